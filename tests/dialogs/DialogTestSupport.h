#pragma once
// What the dialog tests share: a row of the catalogue as a test parameter,
// and showing a dialog as the user meets it (shown, active, its events run).
#include "dialogs/DialogCatalog.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <sstream>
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

// A control the user works with (labels and frames only show).
inline bool IsControl(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) != nullptr || qobject_cast<const QComboBox*>(w) != nullptr
           || qobject_cast<const QLineEdit*>(w) != nullptr || qobject_cast<const QAbstractSpinBox*>(w) != nullptr
           || qobject_cast<const QAbstractItemView*>(w) != nullptr || qobject_cast<const QTabBar*>(w) != nullptr
           || qobject_cast<const QTextEdit*>(w) != nullptr || qobject_cast<const QPlainTextEdit*>(w) != nullptr
           || qobject_cast<const QSlider*>(w) != nullptr || qobject_cast<const QProgressBar*>(w) != nullptr;
}

// A part of another control (a combo box's edit, a spin box's edit, a tab
// bar's scroll buttons, a list's cell editors, a scroll area's bars), below
// top (a dialog, a page).
inline bool IsPartOfAControl(const QWidget* w, const QWidget* top)
{
    for (const QWidget* p = w->parentWidget(); p != nullptr && p != top; p = p->parentWidget()) {
        if (qobject_cast<const QComboBox*>(p) != nullptr || qobject_cast<const QAbstractSpinBox*>(p) != nullptr
            || qobject_cast<const QTabBar*>(p) != nullptr || qobject_cast<const QAbstractItemView*>(p) != nullptr
            || qobject_cast<const QScrollBar*>(p) != nullptr)
            return true;
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(p);
            area != nullptr && qobject_cast<const QScrollArea*>(p) == nullptr)
            return true;  // a text box's or list's own parts
    }
    return qobject_cast<const QScrollBar*>(w) != nullptr;
}

// The scroll area below top (a dialog) that holds w; null when none does.
inline QScrollArea* AreaHolding(const QWidget* w, const QWidget* top)
{
    for (QWidget* p = w->parentWidget(); p != nullptr && p != top; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p))
            return area;
    return nullptr;
}

// The part of w that shows inside stop: its rectangle in stop's
// coordinates, cut by every widget between them.
inline QRect ShownPart(const QWidget* w, const QWidget* stop)
{
    QRect r = w->rect();
    const QWidget* at = w;
    while (at != stop && at->parentWidget() != nullptr) {
        r.translate(at->pos());
        at = at->parentWidget();
        r &= at->rect();
    }
    return r;
}

inline std::string Describe(const QWidget* w)
{
    std::ostringstream out;
    out << w->metaObject()->className() << " \"" << w->objectName().toStdString() << "\"";
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        out << " (" << b->text().toStdString() << ")";
    return out.str();
}

} // namespace dialog_test
