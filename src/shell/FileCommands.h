#pragma once
// The main frame's configuration file commands: New, Open, Save, Save As,
// the save prompts, template copy and paste, CSV export and import. Each has
// a radio flavour (CMachineData) and a repeater flavour (RepeaterData), the
// latter while the selected model is the repeater model.
//
// Every question and file chooser goes through UserPrompts(). A save clears
// the modified and read-not-saved states only once the target file has been
// written; a save that fails says so and keeps them, so no prompt lets the
// configuration go unsaved.
#include <functional>

class CMainFrame;

// Set by the encryption key page while its key list holds masked keys beside
// visible ones; Save and the write to a radio refuse while it is set. It
// lives beside the key texts (radiolink/RadioModelDlg.h), which Open, the
// radio read and a model change reset with it (ResetEncryptKeyState).
extern bool g_KeysMasked;

// Command ids of the file commands.
namespace FileCommandId {
inline constexpr int kNew = 57600;
inline constexpr int kOpen = 57601;
inline constexpr int kSave = 57603;
inline constexpr int kSaveAs = 57604;
inline constexpr int kTemplateCopy = 32977;
inline constexpr int kTemplatePaste = 32978;
inline constexpr int kExportCsv = 32976;
inline constexpr int kImportCsv = 32975;
} // namespace FileCommandId

// Parts of other components the file commands call. Each has a working
// default (see FileCommandHooks() below); a component that owns the step
// replaces it.
struct FILE_COMMAND_HOOKS_DATA
{
    // Before Save looks at g_KeysMasked: the open encryption key page stores
    // the cell being edited. Default: nothing.
    std::function<void(CMainFrame&)> releaseEncryptFocus;
    // Repeater mode, before Save: the open repeater tone page stores its
    // grid. Default: nothing.
    std::function<void(CMainFrame&)> commitRepeaterTone;
    // Repeater mode: the active repeater page stores its controls into the
    // repeater document; false when it refuses. Default: true.
    std::function<bool(CMainFrame&)> commitActiveRepeaterPage;
    // Runs the model selection dialog modally; true when it ended with OK.
    std::function<bool(CMainFrame&)> runModelDialog;
};

// The hooks in use; FileCommandHooksDefaults() gives the defaults.
FILE_COMMAND_HOOKS_DATA& FileCommandHooks();
FILE_COMMAND_HOOKS_DATA FileCommandHooksDefaults();

class CFileCommands
{
public:
    // Installs the eight commands on frame, the close-time save prompt and
    // the repeater document hooks (loadRepeaterConfig, loadRepeaterModelInfo)
    // of the main frame, and the model dialog's host.
    static void Install(CMainFrame& frame);

    // The repeater document and its model record (see LoadRepeaterConfig and
    // LoadRepeaterModelInfo in RepeaterPages.h).
    static void LoadRepeaterConfig(CMainFrame& frame);
    static bool LoadRepeaterModelInfo(CMainFrame& frame);

    // True while the selected model is the repeater model.
    static bool IsRepeaterMode();

    // Save: true when the configuration was written. False when the save was
    // refused (masked keys, a repeater page refused its values), cancelled
    // (no file chosen) or failed (the file could not be written; the user is
    // told). On false the path and the modified states stay as they were.
    static bool SaveConfiguration(CMainFrame& frame);
    // Every open page stores everything it shows, whatever has the focus
    // (CPageHost::StoreOpenPages; in repeater mode the tone page and the
    // active repeater page). Run before every command that reads the
    // configuration. False when a page did not take all it shows (a typed
    // value refused, a confirmation that differs, a cell editor refusing):
    // the user is told that nothing was done, the refusing page is brought
    // to the front with its control in the focus, and the command stops.
    static bool StoreOpenPages(CMainFrame& frame);

    // Save As: once the pages took all they show, asks for a file name and
    // saves there as Save does. Cancelled or failed, it keeps the open file
    // and what Save writes to.
    static bool SaveConfigurationAs(CMainFrame& frame);

    // The save prompt that New and Open run first: closes every page, then
    // asks to save a configuration read from a radio or modified. False when
    // the command must stop (the user chose to save and the save did not
    // happen).
    static bool RunSavePrompt(CMainFrame& frame);
    // The close-time prompt: writes the last file path, then asks as above.
    // False keeps the program open.
    static bool ConfirmSaveOnClose(CMainFrame& frame);

    static void OnFileNew(CMainFrame& frame);
    static void OnFileOpen(CMainFrame& frame);
    static void OnTemplateCopy(CMainFrame& frame);
    static void OnTemplatePaste(CMainFrame& frame);
    static void OnExportCsv(CMainFrame& frame);
    static void OnImportCsv(CMainFrame& frame);

    // Writes g_CurrentFilePath as the last file of "system.ini".
    static void WriteLastFilePath();

private:
    // Save and Save As (askName: a file name is asked for even when there
    // is a current file).
    static bool Save(CMainFrame& frame, bool askName);
};
