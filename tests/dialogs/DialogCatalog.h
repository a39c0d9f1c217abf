#pragma once
// Every dialog of the program, each opened as the user meets it: the row
// editors of the channel lists, the model dialog, the read/write dialog and
// its password prompt and progress window, the downloads, the voice prompt
// tool, test mode, tuning, the repeater test, the firmware loader, the pages'
// own dialogs, the shell's message, save-assist and About dialogs, and the
// message boxes and file choosers every dialog asks through. A dialog with
// layouts of its own (a mode, a model, a marker file) has a row per layout.
#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dialog_test {

// One dialog open, with everything it needs (program folder, configuration,
// simulated radio) held for as long as it lives.
class IOpenDialog
{
public:
    virtual ~IOpenDialog() = default;
    virtual QDialog* Dialog() = 0;
    // What leaving the dialog left behind, as text: two ways out that do the
    // same leave the same text.
    virtual std::string Outcome() { return {}; }
    // What the user types into a dialog that edits records once it is shown,
    // the focus left where the typing leaves it (nothing for other dialogs).
    virtual void TypeEdits() {}
    // Whether the records the dialog edits hold what they held when it
    // opened (true for a dialog that edits none).
    virtual bool RecordsAsOpened() { return true; }
};

// How a user leaves the dialog without choosing anything.
enum class WayOut
{
    CloseBox,      // the window's close box
    CancelButton,  // the Cancel button (the window has no close box)
    None,          // no way: a progress window its owner ends
    Itself,        // the dialog ends itself as it opens (the developer test)
};

struct DIALOG_CASE
{
    const char* name;       // the dialog and what it shows
    const char* className;  // the class that is the dialog
    std::function<std::unique_ptr<IOpenDialog>()> open;
    WayOut wayOut = WayOut::CloseBox;
    int cancelId = 0;       // WayOut::CancelButton: its control id
    bool neverShown = false;  // made and run but never shown (save-assist)
    bool editsRecords = false;  // edits records of the configuration (TypeEdits)
};

// Every dialog of the program, in one table.
const std::vector<DIALOG_CASE>& DialogCases();

// The classes every row names, and those the program shows through Qt's
// own dialogs (message boxes and file choosers).
std::vector<std::string> CataloguedClasses();

} // namespace dialog_test
