// Escape does what a dialog's close box does, or its Cancel button where the
// window has no close box: on every dialog of the program, with the focus
// where the dialog puts it when it opens (or, on a dialog that edits
// records, where the user's typing left it).
#include "dialogs/DialogTestSupport.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QLineEdit>
#include <QTest>

namespace dialog_test {
namespace {

struct LEFT_DATA
{
    bool visible = true;
    int result = -1;
    std::string outcome;
    bool recordsAsOpened = false;
};

LEFT_DATA Leave(const DIALOG_CASE& c, bool byEscape)
{
    const std::unique_ptr<IOpenDialog> opened = OpenShown(c);
    if (opened == nullptr)
        return {};
    QDialog* dialog = opened->Dialog();
    if (byEscape) {
        QWidget* focus = QApplication::focusWidget();
        QWidget* target = focus != nullptr && (focus == dialog || dialog->isAncestorOf(focus)) ? focus : dialog;
        QTest::keyClick(target, Qt::Key_Escape);
    } else if (c.wayOut == WayOut::CloseBox) {
        dialog->close();
    } else if (c.wayOut == WayOut::CancelButton) {
        auto* cancel = dialog->findChild<QAbstractButton*>(QString::number(c.cancelId));
        if (cancel == nullptr) {
            ADD_FAILURE() << c.name << " has no Cancel button " << c.cancelId;
            return {};
        }
        QTest::mouseClick(cancel, Qt::LeftButton);
    }
    // A dialog that ends after a last exchange (the repeater test) ends on
    // its worker's answer: waited for, up to a limit.
    if (c.wayOut == WayOut::None)
        Settle();
    else // whether it ended is read from the dialog just below
        static_cast<void>(QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 5000));
    LEFT_DATA left{dialog->isVisible(), dialog->result(), opened->Outcome(), opened->RecordsAsOpened()};
    dialog->hide();
    return left;
}

class DialogEscape : public testing::TestWithParam<std::size_t>
{
};

TEST_P(DialogEscape, DoesWhatTheCloseBoxOrCancelDoes)
{
    const DIALOG_CASE& c = DialogCases()[GetParam()];
    SCOPED_TRACE(c.name);
    const LEFT_DATA escaped = Leave(c, true);
    const LEFT_DATA closed = Leave(c, false);
    EXPECT_EQ(escaped.visible, closed.visible);
    EXPECT_EQ(escaped.result, closed.result);
    EXPECT_EQ(escaped.outcome, closed.outcome);
    // A dialog the user can leave without a choice is left; a progress
    // window stays for its owner to end.
    EXPECT_EQ(escaped.visible, c.wayOut == WayOut::None);
}

// Every dialog a user can press Escape in (the developer test ends as it
// opens).
std::vector<std::size_t> EscapeCases()
{
    std::vector<std::size_t> indices;
    for (const std::size_t i : CaseIndices(true))
        if (DialogCases()[i].wayOut != WayOut::Itself)
            indices.push_back(i);
    return indices;
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, DialogEscape, testing::ValuesIn(EscapeCases()), CaseName);

// A dialog that edits records, left by Escape or its close box after the
// user typed into it (the focus still in the box typed in), keeps nothing
// of what was typed: its records hold what they held when it opened.
class RecordDialogLeft : public testing::TestWithParam<std::size_t>
{
};

TEST_P(RecordDialogLeft, KeepsNothingTypedByEscapeOrItsCloseBox)
{
    const DIALOG_CASE& c = DialogCases()[GetParam()];
    SCOPED_TRACE(c.name);
    const LEFT_DATA escaped = Leave(c, true);
    EXPECT_FALSE(escaped.visible);
    EXPECT_TRUE(escaped.recordsAsOpened) << "Escape kept what was typed: " << escaped.outcome;
    const LEFT_DATA closed = Leave(c, false);
    EXPECT_FALSE(closed.visible);
    EXPECT_TRUE(closed.recordsAsOpened) << "the close box kept what was typed: " << closed.outcome;
}

std::vector<std::size_t> RecordDialogCases()
{
    std::vector<std::size_t> indices;
    for (const std::size_t i : CaseIndices(true))
        if (DialogCases()[i].editsRecords)
            indices.push_back(i);
    return indices;
}

INSTANTIATE_TEST_SUITE_P(EveryRecordDialog, RecordDialogLeft, testing::ValuesIn(RecordDialogCases()), CaseName);

// Return where OK is the default: in the dial scheme settings (whose OK is
// the default button) Return in a part box acts as OK; the channel editors
// (whose OK is no default) take Return as OK on their OK button only, which
// the channel page tests drive.
TEST(RecordDialogReturn, ReturnInABoxActsAsOkWhereOkIsTheDefault)
{
    for (const DIALOG_CASE& c : DialogCases()) {
        if (!c.editsRecords)
            continue;
        SCOPED_TRACE(c.name);
        const std::unique_ptr<IOpenDialog> opened = c.open();
        ASSERT_NE(opened, nullptr);
        QDialog* dialog = opened->Dialog();
        ShowAsTheUserMeetsIt(dialog);
        QAbstractButton* ok = nullptr;
        for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
            if (auto* push = qobject_cast<QPushButton*>(b); push != nullptr && push->isDefault() && push->isVisible())
                ok = b;
        QLineEdit* box = nullptr;
        for (QLineEdit* e : dialog->findChildren<QLineEdit*>())
            if (e->isVisible() && e->isEnabled() && box == nullptr)
                box = e;
        ASSERT_NE(box, nullptr);
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_Return);
        Settle();
        if (ok != nullptr) {
            EXPECT_FALSE(dialog->isVisible()) << "Return did not act as OK";
            EXPECT_EQ(dialog->result(), QDialog::Accepted);
        } else {
            EXPECT_TRUE(dialog->isVisible()) << "Return in a box ended a dialog without a default button";
        }
        dialog->hide();
    }
}

} // namespace
} // namespace dialog_test
