/*
 * Puts a recording layer in front of the installed prompts. Message notes the first focus and
 * answers repeated OK boxes itself; other questions, file and folder ones included, are forwarded.
 * A forward runs Previous(), the question, then StepBack(), which leaves the watch installed
 * again.
 */
#include "shell/StorePromptWatch.h"

#include <QApplication>

CStorePromptWatch::CStorePromptWatch() : m_Previous(InstallUserPrompts(this))
{
    // Null when the earlier prompts are of another kind, which ends AlreadySaid's walk outward.
    m_Outer = dynamic_cast<CStorePromptWatch*>(m_Previous);
}

CStorePromptWatch::~CStorePromptWatch()
{
    InstallUserPrompts(m_Previous);
}

bool CStorePromptWatch::AlreadySaid(const QString& text) const
{
    for (const CStorePromptWatch* w = this; w != nullptr; w = w->m_Outer)
        if (w->m_Said.contains(text))
            return true;
    return false;
}

IUserPrompts& CStorePromptWatch::Previous()
{
    if (m_Previous != nullptr)
        return *m_Previous;
    // Were the watch still installed, UserPrompts() would hand it back and the question would call
    // itself without end.
    InstallUserPrompts(nullptr);
    m_SteppedAside = true;
    return UserPrompts();
}

void CStorePromptWatch::StepBack()
{
    if (m_SteppedAside) {
        InstallUserPrompts(this);
        m_SteppedAside = false;
    }
}

PromptResult CStorePromptWatch::Message(const PromptMessage& message)
{
    if (!m_Spoke) {
        m_Spoke = true;
        // Taken before forwarding, since an opening box moves the focus.
        m_Focus = QApplication::focusWidget();
    }
    const bool okOnly = message.buttons == PromptButtons::Ok;
    // A box with other buttons is forwarded even when repeated, since its answer can differ.
    if (okOnly && AlreadySaid(message.text))
        return PromptResult::Ok;
    if (okOnly)
        m_Said.insert(message.text);
    const PromptResult answer = Previous().Message(message);
    StepBack();
    return answer;
}

QString CStorePromptWatch::OpenFileName(const FileChoice& choice)
{
    const QString answer = Previous().OpenFileName(choice);
    StepBack();
    return answer;
}

QStringList CStorePromptWatch::OpenFileNames(const FileChoice& choice)
{
    const QStringList answer = Previous().OpenFileNames(choice);
    StepBack();
    return answer;
}

QString CStorePromptWatch::SaveFileName(const FileChoice& choice)
{
    const QString answer = Previous().SaveFileName(choice);
    StepBack();
    return answer;
}

QString CStorePromptWatch::FolderName(const FolderChoice& choice)
{
    const QString answer = Previous().FolderName(choice);
    StepBack();
    return answer;
}
