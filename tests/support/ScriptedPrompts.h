#pragma once
// A scripted stand-in for the user in front of message boxes and file and
// folder choosers. Constructing one installs it (InstallUserPrompts); its
// destructor puts back whatever was installed before, so nest them only in
// stack order.
//
//   ScriptedPrompts prompts;
//   prompts.AnswerMessage(PromptResult::Yes);   // next box with a choice
//   prompts.AnswerFile("/tmp/x/out.csv");       // next open/save chooser
//   ... run the code ...
//   EXPECT_EQ(prompts.Questions().size(), 2u);
//   EXPECT_EQ(prompts.Pending(), 0);
//
// Rules:
// - A box with only an OK button needs no answer: it is answered Ok and
//   recorded, and leaves the queued answers alone.
// - Every other question takes the next queued answer of its kind. With none
//   queued the test fails (ADD_FAILURE) and the question gets the answer of a
//   box or chooser closed without a choice (Cancel, else No; empty name).
// - A queued message answer that the box has no button for fails the test.
// - DismissUnscripted() makes a question without a queued answer a box or
//   chooser closed without a choice, recorded but not a failure: for a test
//   that drives whatever a page asks (the page walks).
// - A box that tells one of the program's failures (a transfer, a radio or
//   repeater that is not there or does not answer, a file or port that
//   cannot be read, written or opened: FailureTextIds) without the error
//   icon fails the test, whatever test meets it.
#include "common/TextIds.h"
#include "common/controls/LangQString.h"
#include "common/controls/MessageBox.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <deque>
#include <initializer_list>
#include <vector>

// The texts that tell a failure of what the user asked; a box whose text
// starts with one (its words up to a first placeholder) carries the error
// icon.
inline const std::vector<int>& FailureTextIds()
{
    static const std::vector<int> ids = {
        TextId::RwNoRadio, TextId::RwCommFailed, TextId::RwWriteFailed, TextId::RwReadFailed,
        TextId::DownloadFailed, TextId::DownloadStartFailed, TextId::DownloadFileOpenFailed,
        TextId::RwSavedFileOpenFailed, TextId::BatchSlotFailed, TextId::SaveWriteFailed, TextId::TemplateSaveFailed,
        TextId::TuningFileWriteFailed, TextId::VoiceProjectReadFailed, TextId::VoiceProjectWriteFailed,
        TextId::VoiceWavReadFailed, TextId::LoaderPortOpenFailed, TextId::LoaderRunFailed, TextId::LoaderFileUnreadable,
        TextId::LoaderTftpPortBusy, TextId::LoaderFetchFailed, TextId::CharStringReadFailed,
        TextId::CharStringWriteFailed, TextId::RepeaterKeyRandomFailed, TextId::HelpTopicOpenFailed,
        TextId::HelpTopicMissing, TextId::FileReadCannotOpen, TextId::FileReadDiskError,
    };
    return ids;
}

// The failure text id a box's text starts with (its placeholders, "%1" or
// "%d", standing for anything); 0 for none.
inline int FailureTextOf(const QString& text)
{
    static const QRegularExpression placeholder(QStringLiteral("%(\\d+|d|s)"));
    for (int id : FailureTextIds()) {
        const QString words = LangQString(id).trimmed();
        if (words.isEmpty())
            continue;
        QString pattern;
        qsizetype at = 0;
        for (QRegularExpressionMatchIterator it = placeholder.globalMatch(words); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            pattern += QRegularExpression::escape(words.mid(at, match.capturedStart() - at)) + QStringLiteral(".*");
            at = match.capturedEnd();
        }
        pattern += QRegularExpression::escape(words.mid(at));
        if (QRegularExpression(QStringLiteral("^") + pattern, QRegularExpression::DotMatchesEverythingOption)
                .match(text.trimmed())
                .hasMatch())
            return id;
    }
    return 0;
}

class ScriptedPrompts final : public IUserPrompts
{
public:
    enum class Kind
    {
        Message,
        OpenFile,
        OpenFiles,
        SaveFile,
        Folder,
    };

    // One question the code asked, as it asked it.
    struct Question
    {
        Kind kind = Kind::Message;
        PromptMessage message;  // Kind::Message
        FileChoice file;        // Kind::OpenFile, OpenFiles, SaveFile
        FolderChoice folder;    // Kind::Folder
        bool scripted = false;  // took a queued answer
    };

    ScriptedPrompts() : m_Previous(InstallUserPrompts(this)) {}
    ~ScriptedPrompts() override { InstallUserPrompts(m_Previous); }
    ScriptedPrompts(const ScriptedPrompts&) = delete;
    ScriptedPrompts& operator=(const ScriptedPrompts&) = delete;

    // ---- Answers, used in order per kind ----

    void AnswerMessage(PromptResult answer) { m_Messages.push_back(answer); }
    // The next OpenFileName or SaveFileName; empty: cancelled.
    void AnswerFile(const QString& path) { m_Files.push_back(path); }
    // The next OpenFileNames; empty: cancelled.
    void AnswerFiles(const QStringList& paths) { m_FileLists.push_back(paths); }
    // The next FolderName; empty: cancelled.
    void AnswerFolder(const QString& path) { m_Folders.push_back(path); }
    // Questions without a queued answer are dismissed without failing.
    void DismissUnscripted(bool dismiss = true) { m_DismissUnscripted = dismiss; }

    // ---- What was asked ----

    const std::vector<Question>& Questions() const { return m_Questions; }

    // The texts of the message boxes shown, in order.
    QStringList MessageTexts() const
    {
        QStringList texts;
        for (const Question& question : m_Questions) {
            if (question.kind == Kind::Message)
                texts.push_back(question.message.text);
        }
        return texts;
    }

    // Answers queued and not yet used.
    int Pending() const
    {
        return static_cast<int>(m_Messages.size() + m_Files.size() + m_FileLists.size() + m_Folders.size());
    }

    // Forgets the answers queued and not used (a command that stopped before
    // it asked); what was asked stays recorded.
    void DropAnswers()
    {
        m_Messages.clear();
        m_Files.clear();
        m_FileLists.clear();
        m_Folders.clear();
    }

    void Clear()
    {
        m_Questions.clear();
        m_Messages.clear();
        m_Files.clear();
        m_FileLists.clear();
        m_Folders.clear();
    }

    // ---- IUserPrompts ----

    PromptResult Message(const PromptMessage& message) override
    {
        if (const int failure = FailureTextOf(message.text); failure != 0 && message.icon != PromptIcon::Critical)
            ADD_FAILURE() << "a failure (text " << failure << ") without the error icon: "
                          << message.text.toStdString();
        Question question;
        question.kind = Kind::Message;
        question.message = message;
        const std::vector<PromptResult> offered = Offered(message.buttons);
        PromptResult answer = PromptResult::Ok;
        if (message.buttons == PromptButtons::Ok) {
            answer = PromptResult::Ok;
        } else if (!m_Messages.empty()) {
            answer = m_Messages.front();
            m_Messages.pop_front();
            question.scripted = true;
            bool offeredAnswer = false;
            for (PromptResult result : offered)
                offeredAnswer = offeredAnswer || result == answer;
            if (!offeredAnswer)
                ADD_FAILURE() << "scripted answer " << static_cast<int>(answer)
                              << " is no button of the message: " << message.text.toStdString();
        } else {
            if (!m_DismissUnscripted)
                ADD_FAILURE() << "unscripted message: " << message.text.toStdString();
            answer = Dismissed(offered);
        }
        m_Questions.push_back(question);
        return answer;
    }

    QString OpenFileName(const FileChoice& choice) override { return NextFile(Kind::OpenFile, choice); }

    QStringList OpenFileNames(const FileChoice& choice) override
    {
        Question question;
        question.kind = Kind::OpenFiles;
        question.file = choice;
        QStringList answer;
        if (!m_FileLists.empty()) {
            answer = m_FileLists.front();
            m_FileLists.pop_front();
            question.scripted = true;
        } else if (!m_DismissUnscripted) {
            ADD_FAILURE() << "unscripted file chooser: " << choice.caption.toStdString();
        }
        m_Questions.push_back(question);
        return answer;
    }

    QString SaveFileName(const FileChoice& choice) override { return NextFile(Kind::SaveFile, choice); }

    QString FolderName(const FolderChoice& choice) override
    {
        Question question;
        question.kind = Kind::Folder;
        question.folder = choice;
        QString answer;
        if (!m_Folders.empty()) {
            answer = m_Folders.front();
            m_Folders.pop_front();
            question.scripted = true;
        } else if (!m_DismissUnscripted) {
            ADD_FAILURE() << "unscripted folder chooser: " << choice.caption.toStdString();
        }
        m_Questions.push_back(question);
        return answer;
    }

private:
    static std::vector<PromptResult> Offered(PromptButtons buttons)
    {
        switch (buttons) {
        case PromptButtons::Ok:
            return {PromptResult::Ok};
        case PromptButtons::OkCancel:
            return {PromptResult::Ok, PromptResult::Cancel};
        case PromptButtons::YesNo:
            return {PromptResult::Yes, PromptResult::No};
        case PromptButtons::YesNoCancel:
            return {PromptResult::Yes, PromptResult::No, PromptResult::Cancel};
        case PromptButtons::RetryCancel:
            return {PromptResult::Retry, PromptResult::Cancel};
        case PromptButtons::AbortRetryIgnore:
            return {PromptResult::Abort, PromptResult::Retry, PromptResult::Ignore};
        }
        return {PromptResult::Ok};
    }

    static PromptResult Dismissed(const std::vector<PromptResult>& offered)
    {
        for (PromptResult wanted : {PromptResult::Cancel, PromptResult::No, PromptResult::Ok, PromptResult::Abort}) {
            for (PromptResult result : offered) {
                if (result == wanted)
                    return wanted;
            }
        }
        return offered.front();
    }

    QString NextFile(Kind kind, const FileChoice& choice)
    {
        Question question;
        question.kind = kind;
        question.file = choice;
        QString answer;
        if (!m_Files.empty()) {
            answer = m_Files.front();
            m_Files.pop_front();
            question.scripted = true;
        } else if (!m_DismissUnscripted) {
            ADD_FAILURE() << "unscripted file chooser: " << choice.caption.toStdString();
        }
        m_Questions.push_back(question);
        return answer;
    }

    IUserPrompts* m_Previous = nullptr;
    bool m_DismissUnscripted = false;
    std::vector<Question> m_Questions;
    std::deque<PromptResult> m_Messages;
    std::deque<QString> m_Files;
    std::deque<QStringList> m_FileLists;
    std::deque<QString> m_Folders;
};
