#include "shell/FileCommands.h"
#include "common/controls/LangQString.h"
#include "shell/RepeaterPages.h"

#include "common/FileReadText.h"
#include "common/Globals.h"
#include "common/IniDocument.h"
#include "common/LangText.h"
#include "common/RadioIdentity.h"
#include "common/Settings.h"
#include "common/TextIdsRadiolink.h"
#include "common/TextIdsShell.h"
#include "common/controls/MessageBox.h"
#include "model/CsvImport.h"
#include "model/CsvLayout.h"
#include "model/MachineData.h"
#include "model/TreeFile.h"
#include "radiolink/RadioModelDlg.h"
#include "repeater/RepeaterData.h"
#include "shell/MainFrame.h"
#include "shell/PageHost.h"
#include "shell/VelkoApp.h"

#include <QApplication>
#include <QCursor>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {


// A refused file or command (a file that is no configuration or is damaged,
// a template or CSV file refused) warns; a failed write is an error.
void ShowMessage(CMainFrame& frame, int textId, PromptIcon icon = PromptIcon::Warning)
{
    AppMessageBox(LangQString(textId), PromptButtons::Ok, icon, &frame);
}

PromptResult AskYesNo(CMainFrame& frame, int textId, int captionId)
{
    PromptMessage question;
    question.text = LangQString(textId);
    question.caption = LangQString(captionId);
    question.buttons = PromptButtons::YesNo;
    question.icon = PromptIcon::Question;
    question.parent = &frame;
    return UserPrompts().Message(question);
}

// A file chooser whose filter is a label and one pattern ("Label (*.ext)").
FileChoice Choice(CMainFrame& frame, int labelId, const char* extension, int titleId)
{
    FileChoice choice;
    const QString ext = QString::fromLatin1(extension);
    choice.caption = titleId != 0 ? LangQString(titleId) : QString();
    choice.filter = FileFilterFromMfc((LangQString(labelId) + QStringLiteral(" (*.%1)|*.%1|").arg(ext)).toStdU16String());
    choice.defaultSuffix = ext;
    choice.parent = &frame;
    return choice;
}

std::u16string OpenChoice(CMainFrame& frame, int labelId, const char* extension, int titleId)
{
    return UserPrompts().OpenFileName(Choice(frame, labelId, extension, titleId)).toStdU16String();
}

std::u16string SaveChoice(CMainFrame& frame, int labelId, const char* extension, int titleId)
{
    return UserPrompts().SaveFileName(Choice(frame, labelId, extension, titleId)).toStdU16String();
}

// The wait cursor for the rest of a command.
class CWaitCursor
{
public:
    CWaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~CWaitCursor() { QApplication::restoreOverrideCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

void RefreshTitleAndPane(CMainFrame& frame)
{
    frame.SetWindowText();
    frame.OnUpdateFilePane();
}

// The repeater document's modified state stands for the configuration's.
void TakeRepeaterModifiedState()
{
    if (CFileCommands::IsRepeaterMode() && g_pRepeaterIni != nullptr)
        g_bConfigModified = g_pRepeaterIni->modified != 0;
}

void MarkModified()
{
    g_bConfigModified = true;
    if (CFileCommands::IsRepeaterMode() && g_pRepeaterIni != nullptr)
        g_pRepeaterIni->modified = 1;
}

// The question of a save prompt and the save it may run. False when the user
// chose to save and the configuration was not saved.
bool AskAndSave(CMainFrame& frame)
{
    if (g_ReadNotSaved) {
        if (AskYesNo(frame, TextId::SavePromptReadNotSaved, TextId::ConfirmCaption) == PromptResult::Yes)
            return CFileCommands::SaveConfiguration(frame);
        return true;
    }
    if (g_bConfigModified) {
        const int question =
            g_CurrentFilePath.empty() ? TextId::SavePromptModifiedNew : TextId::SavePromptModifiedFile;
        if (AskYesNo(frame, question, TextId::SavePromptCaption) == PromptResult::Yes)
            return CFileCommands::SaveConfiguration(frame) && !g_bConfigModified;
    }
    return true;
}

// The name part of a path (after the last "/" or "\"), its last 32
// characters when longer.
std::u16string FileNameField(const std::u16string& path)
{
    const auto slash = path.find_last_of(u"/\\");
    std::u16string name = slash == std::u16string::npos ? path : path.substr(slash + 1);
    if (name.size() > 32)
        name = name.substr(name.size() - 32);
    return name;
}

// What a radio file is before it is loaded.
enum class FileShape
{
    Configuration,  // a sound tree file
    Other,          // no configuration file at all
    Damaged,        // the root of a configuration file, but cut short or altered
    Unreadable,     // a folder, a device, or a file the disk fails to read
};

// A configuration file starts with a root header (id 0) that names a first
// child; any configuration file has one, whatever its model, and a file of
// other bytes has none. A file with such a root whose links leave the file
// (cut short) or run in circles is a damaged configuration file.
FileShape ShapeOfFile(const std::u16string& path, FileReadFault& fault)
{
    CTreeFile image;
    fault = FileReadFault::None;
    if (!image.LoadFromFile(std::u16string_view(path), &fault))
        return fault == FileReadFault::TooLarge ? FileShape::Other : FileShape::Unreadable;
    if (image.Size() < kTreeNodeHeaderSize)
        return FileShape::Other;
    TREE_NODE_HEADER_DATA root{};
    std::memcpy(&root, image.Bytes().data(), sizeof(root));
    if (root.id != 0 || root.reserved != 0 || root.firstChild == 0)
        return FileShape::Other;
    if (!CMachineData::IsSoundImage(image))
        return FileShape::Damaged;
    return TreeFileFirstChild(&image, kTreeRootHandle, kTreeStateAny) != 0 ? FileShape::Configuration
                                                                           : FileShape::Other;
}

// What a repeater file lacked, for the user: the pages whose sections were
// missing, the pages whose sections lacked keys and a last line cut off.
// What the file's cut last line lost: a value cut short is quoted as the
// value of its key; a line cut before its "=" lost a key (or, opened with
// "[", a section), whose cut name is no value.
QString RepeaterCutLineMessage(const QString& line)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals >= 0)
        return LangQString(TextId::RepeaterFileLineCut).arg(line.left(equals).trimmed(), line.mid(equals + 1));
    const QString cut = line.trimmed();
    if (cut.startsWith(QLatin1Char('[')))
        return LangQString(TextId::RepeaterFileSectionCut).arg(cut);
    return LangQString(TextId::RepeaterFileKeyCut).arg(cut);
}

QString RepeaterGapsMessage(const REPEATER_FILE_GAPS_DATA& gaps)
{
    QStringList parts;
    if (!gaps.sections.empty())
        parts << QString::fromStdU16String(RepeaterPageList(gaps.sections));
    for (const auto& [section, count] : gaps.keys)
        parts << LangQString(TextId::RepeaterFileKeysOf)
                     .arg(QString::fromStdU16String(RepeaterPageOfSection(section)))
                     .arg(count);
    QString message;
    if (!parts.isEmpty())
        message = LangQString(TextId::RepeaterFileIncomplete).arg(parts.join(QStringLiteral(", ")));
    if (gaps.lineCut) {
        if (!message.isEmpty())
            message += QLatin1Char('\n');
        message += RepeaterCutLineMessage(QString::fromStdU16String(gaps.cutLine));
    }
    return message;
}

// ---- Default hooks -------------------------------------------------------

} // namespace

void CFileCommands::LoadRepeaterConfig(CMainFrame&)
{
    ::LoadRepeaterConfig();
}

bool CFileCommands::LoadRepeaterModelInfo(CMainFrame&)
{
    return ::LoadRepeaterModelInfo() != 0;
}

namespace {

bool DefaultRunModelDialog(CMainFrame& frame)
{
    CRadioModelDlg dialog(&frame);
    return dialog.exec() == QDialog::Accepted;
}

// What the model dialog asks of the main frame when it applies a choice.
class CShellModelChangeHost final : public QObject, public IModelChangeHost
{
public:
    explicit CShellModelChangeHost(CMainFrame& frame) : QObject(&frame), m_pFrame(&frame)
    {
        setObjectName(QStringLiteral("ModelChangeHost"));
        SetModelChangeHost(this);
    }
    ~CShellModelChangeHost() override
    {
        if (ModelChangeHost() == this)
            SetModelChangeHost(nullptr);
    }
    void CloseAllPages() override
    {
        if (m_pFrame)
            m_pFrame->CloseAllPages();
    }
    void LoadRepeaterConfig() override
    {
        if (m_pFrame)
            m_pFrame->LoadRepeaterConfig();
    }
    void StoreRepeaterModel(const REPEATER_MODEL_INFO_DATA& info) override
    {
        g_RepeaterData.SetModelInfo(info);
        // The model written into the fresh document is the user's choice of
        // a model, not an edit: until something is edited there is nothing
        // to save, as after New.
        if (g_pRepeaterIni != nullptr)
            g_pRepeaterIni->modified = 0;
    }
    void RefreshTitle() override
    {
        if (m_pFrame)
            RefreshTitleAndPane(*m_pFrame);
    }
    void RebuildTree() override
    {
        if (m_pFrame)
            m_pFrame->RebuildTree();
    }
    void RebuildMenu() override
    {
        if (m_pFrame)
            m_pFrame->RebuildMenu();
    }

private:
    QPointer<CMainFrame> m_pFrame;
};

} // namespace

FILE_COMMAND_HOOKS_DATA FileCommandHooksDefaults()
{
    FILE_COMMAND_HOOKS_DATA hooks;
    hooks.releaseEncryptFocus = [](CMainFrame&) {};
    hooks.commitRepeaterTone = [](CMainFrame&) {};
    hooks.commitActiveRepeaterPage = [](CMainFrame&) { return true; };
    hooks.runModelDialog = DefaultRunModelDialog;
    return hooks;
}

FILE_COMMAND_HOOKS_DATA& FileCommandHooks()
{
    static FILE_COMMAND_HOOKS_DATA hooks = FileCommandHooksDefaults();
    return hooks;
}

bool CFileCommands::IsRepeaterMode()
{
    return g_strRadioModel == kRepeaterModelName;
}

void CFileCommands::Install(CMainFrame& frame)
{
    using namespace FileCommandId;
    CMainFrame* f = &frame;
    frame.SetCommandHandler(kNew, [f] { OnFileNew(*f); });
    frame.SetCommandHandler(kOpen, [f] { OnFileOpen(*f); });
    frame.SetCommandHandler(kSave, [f] { SaveConfiguration(*f); });
    frame.SetCommandHandler(kSaveAs, [f] { SaveConfigurationAs(*f); });
    frame.SetCommandHandler(kTemplateCopy, [f] { OnTemplateCopy(*f); });
    frame.SetCommandHandler(kTemplatePaste, [f] { OnTemplatePaste(*f); });
    frame.SetCommandHandler(kExportCsv, [f] { OnExportCsv(*f); });
    frame.SetCommandHandler(kImportCsv, [f] { OnImportCsv(*f); });
    MainFrameHooks& frameHooks = CMainFrame::Hooks();
    frameHooks.confirmSaveOnClose = [](CMainFrame& target) { return ConfirmSaveOnClose(target); };
    frameHooks.loadRepeaterConfig = [](CMainFrame& target) { LoadRepeaterConfig(target); };
    frameHooks.loadRepeaterModelInfo = [](CMainFrame& target) { return LoadRepeaterModelInfo(target); };
    QObject* host = frame.findChild<QObject*>(QStringLiteral("ModelChangeHost"), Qt::FindDirectChildrenOnly);
    if (host == nullptr)
        new CShellModelChangeHost(frame);
    else
        SetModelChangeHost(static_cast<CShellModelChangeHost*>(host));
}

void CFileCommands::WriteLastFilePath()
{
    CSettings::WriteIniString(u"file_path", u"file", g_CurrentFilePath);
}

bool CFileCommands::SaveConfiguration(CMainFrame& frame)
{
    return Save(frame, false);
}

bool CFileCommands::Save(CMainFrame& frame, bool askName)
{
    FILE_COMMAND_HOOKS_DATA& hooks = FileCommandHooks();
    if (hooks.releaseEncryptFocus)
        hooks.releaseEncryptFocus(frame);
    if (g_KeysMasked) {
        ShowMessage(frame, TextId::RwKeysMasked, PromptIcon::Critical);
        return false;
    }

    // Every open page stores what it shows first (in repeater mode the tone
    // page and the active repeater page); a page that refuses an entry stops
    // the save, Save As too.
    if (!StoreOpenPages(frame))
        return false;

    // Save As asks for a name whatever the current file is; the current file
    // (the status bar, the last file of the settings, what Save writes to)
    // changes only once the new one is written.
    std::u16string path = askName ? std::u16string() : g_CurrentFilePath;
    const bool repeater = IsRepeaterMode();
    if (path.empty()) {
        path = SaveChoice(frame, TextId::ConfigFileFilter, "dat", 0);
        if (path.empty())
            return false;
    }

    bool written = false;
    {
        CWaitCursor wait;
        if (repeater) {
            // The document is written to a temporary file renamed over the
            // target; it takes the target as its name only when that worked.
            if (g_pRepeaterIni != nullptr) {
                const std::u16string previousName = g_pRepeaterIni->fileName;
                g_pRepeaterIni->fileName = path;
                written = SaveIniFile(g_pRepeaterIni);
                if (!written)
                    g_pRepeaterIni->fileName = previousName;
            }
        } else if (g_pMachineData != nullptr) {
            // SaveFile writes a temporary file beside the target and renames
            // it over the target; an existing file survives a failure.
            written = g_pMachineData->SaveFile(path);
        }
    }

    if (written) {
        g_CurrentFilePath = path;
        g_ReadNotSaved = false;
        g_bConfigModified = false;
        // Open pages compare against the state just saved.
        if (!repeater && frame.PageHost() != nullptr)
            frame.PageHost()->RefreshOpenPageSnapshots();
    }
    WriteLastFilePath();
    RefreshTitleAndPane(frame);
    if (!written) {
        ShowMessage(frame, TextId::SaveWriteFailed, PromptIcon::Critical);
        return false;
    }
    return true;
}

bool CFileCommands::StoreOpenPages(CMainFrame& frame)
{
    // A page that did not take all it shows has said why; the command then
    // says that it did nothing, and the user is left at what to mend.
    const auto tellRefused = [&frame](const QString& caption) {
        AppMessageBox(LangQString(TextId::StoreRefusedNothingDone).arg(caption), PromptButtons::Ok,
                      PromptIcon::Warning, &frame);
    };
    if (IsRepeaterMode()) {
        FILE_COMMAND_HOOKS_DATA& hooks = FileCommandHooks();
        if (hooks.commitRepeaterTone)
            hooks.commitRepeaterTone(frame);
        if (!hooks.commitActiveRepeaterPage || hooks.commitActiveRepeaterPage(frame))
            return true;
        QMdiArea* area = frame.PageHost() != nullptr ? frame.PageHost()->MdiArea() : nullptr;
        QMdiSubWindow* active = area != nullptr ? area->activeSubWindow() : nullptr;
        QPointer<QWidget> focus = active != nullptr ? active->focusWidget() : nullptr;
        tellRefused(active != nullptr ? active->windowTitle() : QString());
        if (!focus.isNull() && focus->isVisible())
            focus->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (frame.PageHost() == nullptr)
        return true;
    CPageHost::STORE_REFUSAL_DATA refused;
    if (frame.PageHost()->StoreOpenPages(&refused))
        return true;
    tellRefused(refused.caption);
    frame.PageHost()->ShowRefusedControl(refused);
    return false;
}

bool CFileCommands::SaveConfigurationAs(CMainFrame& frame)
{
    return Save(frame, true);
}

bool CFileCommands::RunSavePrompt(CMainFrame& frame)
{
    frame.CloseAllPages();
    TakeRepeaterModifiedState();
    return AskAndSave(frame);
}

bool CFileCommands::ConfirmSaveOnClose(CMainFrame& frame)
{
    WriteLastFilePath();
    TakeRepeaterModifiedState();
    return AskAndSave(frame);
}

void CFileCommands::OnFileNew(CMainFrame& frame)
{
    if (!RunSavePrompt(frame))
        return;
    bool accepted = false;
    g_bCreatingNew = 1;
    if (FileCommandHooks().runModelDialog)
        accepted = FileCommandHooks().runModelDialog(frame);
    g_bCreatingNew = 0;
    if (accepted && IsRepeaterMode() && g_pRepeaterIni != nullptr)
        g_pRepeaterIni->modified = 0;
    RefreshTitleAndPane(frame);
}

void CFileCommands::OnFileOpen(CMainFrame& frame)
{
    if (!RunSavePrompt(frame))
        return;
    const std::u16string path = OpenChoice(frame, TextId::StatusFileCaption, "dat", 0);
    if (path.empty())
        return;
    const std::u16string previousPath = g_CurrentFilePath;
    const bool previousReadNotSaved = g_ReadNotSaved;
    g_ReadNotSaved = false;
    g_CurrentFilePath = path;
    // A refused file leaves the configuration open before, and with it the
    // path the title and the status bar name.
    const auto putBack = [&] {
        g_CurrentFilePath = previousPath;
        g_ReadNotSaved = previousReadNotSaved;
        RefreshTitleAndPane(frame);
    };
    const auto refuseRepeaterFile = [&](const std::u16string& why) {
        putBack();
        AppMessageBox(LangQString(TextId::RepeaterFileRefused).arg(QString::fromStdU16String(why)),
                      PromptButtons::Ok, PromptIcon::Warning, &frame);
    };

    REPEATER_MODEL_INFO_DATA info;
    std::memset(&info, 0, sizeof(info));
    if (g_RepeaterData.ReadModelInfo(info, path)) {
        // A name or text the open document could not hold as the file has
        // it refuses the file, with its channel and reason; nothing changes.
        if (const std::u16string why = RepeaterFileRefusal(path); !why.empty()) {
            refuseRepeaterFile(why);
            return;
        }
        frame.CloseAllPages();
        frame.LoadRepeaterConfig();
        frame.LoadRepeaterModelInfo();
        // A file this program saved is complete and holds no unsaved change.
        // A file cut short (or written by hand) lacks sections or keys that
        // now hold their defaults: the user is told which, and the document
        // counts as changed, so that nothing of it is taken for the file's.
        const REPEATER_FILE_GAPS_DATA gaps = RepeaterFileGaps(path, g_pRepeaterIni);
        if (g_pRepeaterIni != nullptr)
            g_pRepeaterIni->modified = gaps.Any() ? 1 : 0;
        g_bConfigModified = gaps.Any();
        RefreshTitleAndPane(frame);
        frame.RebuildTree();
        frame.RebuildMenu();
        if (gaps.Any())
            AppMessageBox(RepeaterGapsMessage(gaps), PromptButtons::Ok, PromptIcon::Warning, &frame);
        return;
    }

    // A repeater file saved in a form the reader does not read (another
    // encoding, lines that end in CR alone) is refused as such, not as a
    // file of no known kind.
    if (const std::u16string why = RepeaterFileFormRefusalOf(path); !why.empty()) {
        refuseRepeaterFile(why);
        return;
    }

    CWaitCursor wait;
    const auto refuse = [&](int textId, PromptIcon icon = PromptIcon::Warning) {
        putBack();
        ShowMessage(frame, textId, icon);
    };
    // A file cut short or altered is named damaged before its model is
    // looked at: a cut file may still name its model, or no longer hold it.
    FileReadFault fault = FileReadFault::None;
    switch (ShapeOfFile(path, fault)) {
    case FileShape::Unreadable:
        refuse(FileReadFaultTextId(fault), FileReadFaultIsFailure(fault) ? PromptIcon::Critical : PromptIcon::Warning);
        return;
    case FileShape::Other:
        refuse(TextId::OpenNotConfiguration);
        return;
    case FileShape::Damaged:
        refuse(TextId::OpenDamaged);
        return;
    case FileShape::Configuration:
        break;
    }
    if (CRadioIdentity::GetFileModelCode(path) == 0) {
        refuse(TextId::OpenUnknownModel);
        return;
    }
    // LoadFile reads into a fresh configuration and takes it over only when
    // the whole file was read; a sound file of a known model that does not
    // load holds records no radio writes.
    if (g_pMachineData == nullptr || !g_pMachineData->LoadFile(path)) {
        refuse(TextId::OpenDamaged);
        return;
    }
    ResetEncryptKeyState();
    const std::u16string name = FileNameField(path);
    char16_t* field = g_pMachineData->m_RadioInfo.description;
    std::fill(field, field + std::size(g_pMachineData->m_RadioInfo.description), u'\0');
    std::copy(name.begin(), name.end(), field);
    RefreshTitleAndPane(frame);
    frame.RebuildTree();
    frame.RebuildMenu();
    g_bConfigModified = false;
}

void CFileCommands::OnTemplateCopy(CMainFrame& frame)
{
    const std::u16string path = SaveChoice(frame, TextId::TemplateFileFilter, "tat", TextId::TemplateCopyTitle);
    if (path.empty() || !StoreOpenPages(frame))
        return;
    // Both writers replace the target through a temporary file, so a failure
    // leaves an existing template as it was.
    bool written = false;
    if (IsRepeaterMode())
        written = g_RepeaterData.SaveCopyAs(path);
    else if (g_pMachineData != nullptr)
        written = g_pMachineData->SaveTemplate(path);
    if (!written)
        ShowMessage(frame, TextId::TemplateSaveFailed, PromptIcon::Critical);
}

void CFileCommands::OnTemplatePaste(CMainFrame& frame)
{
    const std::u16string path = OpenChoice(frame, TextId::TemplateFileFilter, "tat", TextId::TemplatePasteTitle);
    if (path.empty())
        return;
    frame.CloseAllPages();
    if (IsRepeaterMode()) {
        // A template without a model record, or one whose configuration
        // would not save as a file that opens again, is refused with why.
        std::u16string refusal;
        if (!g_RepeaterData.ImportTemplate(path, &refusal)) {
            if (!refusal.empty())
                AppMessageBox(QString::fromStdU16String(refusal), PromptButtons::Ok, PromptIcon::Warning, &frame);
            return;
        }
        frame.LoadRepeaterModelInfo();
        MarkModified();
        frame.RebuildTree();
        RefreshTitleAndPane(frame);
        // What the template lacked now holds defaults: the user is told, as
        // for a file opened.
        if (const REPEATER_FILE_GAPS_DATA gaps = RepeaterFileGaps(path, g_pRepeaterIni); gaps.Any())
            AppMessageBox(RepeaterGapsMessage(gaps), PromptButtons::Ok, PromptIcon::Warning, &frame);
        return;
    }
    if (g_pMachineData == nullptr)
        return;
    int messageId = 0;
    TEMPLATE_PASTE_DATA pasted;
    if (!g_pMachineData->LoadTemplate(path, &messageId, &pasted)) {
        ShowMessage(frame, messageId != 0 ? messageId : CMachineData::kTemplateRejectedTextId,
                    IsFileReadFailureTextId(messageId) ? PromptIcon::Critical : PromptIcon::Warning);
        return;
    }
    MarkModified();
    RefreshTitleAndPane(frame);
    // A template carries part of a configuration: the user is told what it
    // brought, what this configuration kept and what it held unused.
    AppMessageBox(QString::fromStdU16String(TemplatePasteMessage(pasted)), PromptButtons::Ok, PromptIcon::Information,
                  &frame);
}

void CFileCommands::OnExportCsv(CMainFrame& frame)
{
    const std::u16string path = SaveChoice(frame, kCsvTextFilter, "csv", kCsvTextSaveTitle);
    if (path.empty() || !StoreOpenPages(frame))
        return;
    bool written = false;
    if (IsRepeaterMode())
        written = g_RepeaterData.ExportCsv(path);
    else if (g_pMachineData != nullptr)
        written = ExportCsvFile(*g_pMachineData, path);
    if (!written)
        ShowMessage(frame, TextId::SaveWriteFailed, PromptIcon::Critical);
}

void CFileCommands::OnImportCsv(CMainFrame& frame)
{
    const std::u16string path = OpenChoice(frame, kCsvTextFilter, "csv", TextId::CsvImportTitle);
    if (path.empty())
        return;
    frame.CloseAllPages();
    if (IsRepeaterMode()) {
        // The file is checked whole; a refusal names the cell that refused it.
        CSV_IMPORT_RESULT_DATA result;
        if (!g_RepeaterData.ImportCsv(path, &result)) {
            AppMessageBox(QString::fromStdU16String(CsvImportMessage(result)), PromptButtons::Ok,
                          IsFileReadFailureTextId(result.detailTextId) ? PromptIcon::Critical : PromptIcon::Warning,
                          &frame);
            return;
        }
        MarkModified();
        frame.RebuildTree();
        RefreshTitleAndPane(frame);
        return;
    }
    if (g_pMachineData == nullptr)
        return;
    // The file is checked whole before anything is taken over.
    const CSV_IMPORT_RESULT_DATA result = ImportCsvFile(*g_pMachineData, path);
    if (!result.ok) {
        // The refusal names the row and column of the cell that refused it;
        // a file that cannot be read is a failure.
        AppMessageBox(QString::fromStdU16String(CsvImportMessage(result)), PromptButtons::Ok,
                      IsFileReadFailureTextId(result.detailTextId) ? PromptIcon::Critical : PromptIcon::Warning, &frame);
        return;
    }
    MarkModified();
    RefreshTitleAndPane(frame);
}
