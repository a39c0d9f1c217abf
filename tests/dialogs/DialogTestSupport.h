#pragma once
// What the dialog tests share: a row of the catalogue as a test parameter,
// and showing a dialog as the user meets it (shown, active, its events run).
#include "dialogs/DialogCatalog.h"

#include <QApplication>
#include <QDialog>

#include <gtest/gtest.h>

#include <string>

namespace dialog_test {

// The rows' positions in the catalogue, for TEST_P.
inline std::vector<std::size_t> CaseIndices(bool shownOnly)
{
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < DialogCases().size(); ++i)
        if (!shownOnly || !DialogCases()[i].neverShown)
            indices.push_back(i);
    return indices;
}

// A test name made of the row's name.
inline std::string CaseName(const testing::TestParamInfo<std::size_t>& info)
{
    std::string name;
    bool upper = true;
    for (const char ch : std::string(DialogCases()[info.param].name)) {
        if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) {
            name += upper && ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
            upper = false;
        } else {
            upper = true;
        }
    }
    return name;
}

// Runs the events posted so far, a few rounds (a dialog that fits itself
// after a change does it on a later round).
inline void Settle()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

// Shows the dialog as the user meets it: shown, the active window.
inline void ShowAsTheUserMeetsIt(QDialog* dialog)
{
    dialog->show();
    QApplication::setActiveWindow(dialog);
    dialog->activateWindow();
    Settle();
}

// Opens the dialog of a row and shows it as the user meets it; null (and a
// failure) when it does not open.
inline std::unique_ptr<IOpenDialog> OpenShown(const DIALOG_CASE& c)
{
    std::unique_ptr<IOpenDialog> opened = c.open();
    if (opened == nullptr || opened->Dialog() == nullptr) {
        ADD_FAILURE() << c.name << " did not open";
        return nullptr;
    }
    ShowAsTheUserMeetsIt(opened->Dialog());
    opened->TypeEdits();
    return opened;
}

} // namespace dialog_test
