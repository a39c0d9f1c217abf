#pragma once
// CStorePromptWatch: what a store of the pages says to the user, watched
// while the store runs. A store that speaks (a typed value refused, a value
// put back, a confirmation that differs) has not taken all that its page
// shows: the watch answers whether anything was said, and keeps the widget
// that had the keyboard focus when the first message came (the control that
// refused has it then).
//
// The same refusal reached by several routes of one store (the box left as
// the focus moves, then committed again by the store) is said once: an OK
// box whose text the watch, or a watch around it, has already shown is
// answered OK without showing it again. Every other question, and every
// first message, goes on to the prompts installed before the watch (the
// program's own boxes when none is).
//
// The watch installs itself for its lifetime (InstallUserPrompts) and puts
// back what was installed before; watches nest in stack order.
#include "common/controls/MessageBox.h"

#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

class CStorePromptWatch final : public IUserPrompts
{
public:
    CStorePromptWatch();
    ~CStorePromptWatch() override;
    CStorePromptWatch(const CStorePromptWatch&) = delete;
    CStorePromptWatch& operator=(const CStorePromptWatch&) = delete;

    // A message came while the watch was installed (said or answered again).
    bool Spoke() const { return m_Spoke; }
    // The focus widget when the first message came; null when none had it.
    QWidget* FocusAtFirstMessage() const { return m_Focus.data(); }

    PromptResult Message(const PromptMessage& message) override;
    QString OpenFileName(const FileChoice& choice) override;
    QStringList OpenFileNames(const FileChoice& choice) override;
    QString SaveFileName(const FileChoice& choice) override;
    QString FolderName(const FolderChoice& choice) override;

private:
    // True when this watch or one around it has shown an OK box with text.
    bool AlreadySaid(const QString& text) const;
    // The prompts installed before answer; with none installed, the
    // program's own boxes (the watch steps aside while they run).
    IUserPrompts& Previous();
    void StepBack();

    IUserPrompts* m_Previous = nullptr;
    CStorePromptWatch* m_Outer = nullptr;  // the watch installed before, if any
    bool m_Spoke = false;
    QPointer<QWidget> m_Focus;
    QSet<QString> m_Said;
    bool m_SteppedAside = false;
};
