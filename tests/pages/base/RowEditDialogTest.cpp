// The row-stepping editor base: wrapping, validation before a move, storing
// and notifying for every row passed, keys, the modified flag.
#include "pages/base/RowEditDialog.h"

#include "common/Globals.h"
#include "model/ModelChanges.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct FakeOwner : IRowListOwner
{
    std::vector<std::string> records{"a", "b", "c", "d"};
    std::vector<int> stored;
    int RowCount() const override { return static_cast<int>(records.size()); }
    int RowRecordNumber(int row) const override { return row + 100; }
    void RowStored(int row) override { stored.push_back(row); }
    int valueEdits = 0;  // ends of editing in the value box that reached the dialog
};

class TestDlg : public CRowEditDialog
{
public:
    explicit TestDlg(FakeOwner* owner) : CRowEditDialog(owner), m_pFake(owner) {}
    // As the channel editors do: their own controls' lambdas go first.
    ~TestDlg() override { DisconnectControls(); }
    QLineEdit* value = nullptr;
    std::vector<int> loads;
    int refused = 0;

protected:
    void BuildControls() override
    {
        value = new QLineEdit(this);
        connect(value, &QLineEdit::editingFinished, this, [this] { ++m_pFake->valueEdits; });
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(RowPanel());
        layout->addWidget(value);
        layout->addWidget(OkButton());
        AddSnapshotBlock(m_Bytes, sizeof(m_Bytes), {ModelTable::DigitalChannels});
    }
    bool ValidateRow() override
    {
        if (value->text().isEmpty()) {
            ++refused;
            return false;
        }
        return true;
    }
    void StoreRow() override
    {
        m_pFake->records[static_cast<std::size_t>(CurrentRow() - 1)] = value->text().toStdString();
        m_Bytes[CurrentRow() - 1] = static_cast<unsigned char>(value->text().size());
    }
    void LoadRow(int row) override
    {
        loads.push_back(row);
        value->setText(QString::fromStdString(m_pFake->records[static_cast<std::size_t>(row - 1)]));
    }

public:
    // What an editor's choice writes into the row's record at once (a
    // contact that moves references, a list the row leaves).
    void WriteAtOnce(unsigned char value) { m_Bytes[CurrentRow() - 1] = value; }
    unsigned char m_Bytes[4] = {1, 1, 1, 1};

private:
    FakeOwner* m_pFake;
};

struct ModifiedGuard
{
    bool saved = g_bConfigModified;
    ModifiedGuard() { g_bConfigModified = false; }
    ~ModifiedGuard() { g_bConfigModified = saved; }
};

TEST(RowEditDialogTest, WrapRowTable)
{
    struct Case { int row, delta, count, expected; };
    const Case cases[] = {
        {1, 1, 4, 2}, {4, 1, 4, 1}, {1, -1, 4, 4}, {3, -1, 4, 2}, {1, 1, 1, 1}, {1, -1, 1, 1}, {2, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << " " << c.delta << " " << c.count);
        EXPECT_EQ(CRowEditDialog::WrapRow(c.row, c.delta, c.count), c.expected);
    }
}

TEST(RowEditDialogTest, SteppingWrapsAndStoresEveryRowPassed)
{
    ModifiedGuard guard;
    FakeOwner owner;
    TestDlg dlg(&owner);
    dlg.Open(3);
    dlg.show();
    EXPECT_EQ(dlg.CurrentRow(), 3);
    EXPECT_EQ(dlg.RowEdit()->text(), "3");

    dlg.value->setText("C2");
    QTest::mouseClick(dlg.RowUpButton(), Qt::LeftButton);
    dlg.value->setText("D2");
    QTest::mouseClick(dlg.RowUpButton(), Qt::LeftButton);  // 4 -> 1
    EXPECT_EQ(dlg.CurrentRow(), 1);
    EXPECT_EQ(dlg.RowEdit()->text(), "1");
    QTest::mouseClick(dlg.RowDownButton(), Qt::LeftButton);  // 1 -> 4
    EXPECT_EQ(dlg.CurrentRow(), 4);
    EXPECT_EQ(dlg.value->text(), "D2");

    EXPECT_EQ(owner.records, (std::vector<std::string>{"a", "b", "C2", "D2"}));
    EXPECT_EQ(owner.stored, (std::vector<int>{3, 4, 1}));
    EXPECT_EQ(dlg.loads, (std::vector<int>{3, 4, 1, 4}));
    EXPECT_TRUE(dlg.RowEdit()->hasSelectedText());
}

TEST(RowEditDialogTest, RefusedValidationKeepsTheRowAndStoresNothing)
{
    ModifiedGuard guard;
    FakeOwner owner;
    TestDlg dlg(&owner);
    dlg.Open(2);
    dlg.show();
    dlg.value->clear();
    EXPECT_FALSE(dlg.StepRow(1));
    EXPECT_FALSE(dlg.OnOk());
    EXPECT_FALSE(dlg.MoveToRow(4));
    EXPECT_EQ(dlg.CurrentRow(), 2);
    EXPECT_EQ(dlg.RowEdit()->text(), "2");
    EXPECT_EQ(dlg.refused, 3);
    EXPECT_TRUE(owner.stored.empty());
    EXPECT_EQ(owner.records[1], "b");
    EXPECT_TRUE(dlg.isVisible());
}

TEST(RowEditDialogTest, TypedRowStoresFirstAndIsClamped)
{
    ModifiedGuard guard;
    FakeOwner owner;
    TestDlg dlg(&owner);
    dlg.Open(1);
    dlg.show();
    dlg.value->setText("A2");
    dlg.RowEdit()->setFocus();
    dlg.RowEdit()->setText("9");
    QTest::keyClick(dlg.RowEdit(), Qt::Key_Return);
    EXPECT_EQ(dlg.CurrentRow(), 4);
    EXPECT_EQ(owner.records[0], "A2");
    EXPECT_EQ(owner.stored, (std::vector<int>{1}));
}

// A shown editor destroyed while a box holds an edit: the box loses its focus
// on the way, and nothing of the half-destroyed dialog may run (the row box
// would commit the row through ValidateRow and StoreRow, the value box would
// reach the subclass).
TEST(RowEditDialogTest, DestroyingAShownEditorRunsNothingOfIt)
{
    ModifiedGuard guard;
    for (const bool inRowBox : {true, false}) {
        SCOPED_TRACE(inRowBox ? "typed row number" : "typed value");
        FakeOwner owner;
        auto dlg = std::make_unique<TestDlg>(&owner);
        dlg->Open(1);
        dlg->show();
        QApplication::setActiveWindow(dlg.get());
        dlg->value->setText("changed");
        QLineEdit* box = inRowBox ? dlg->RowEdit() : dlg->value;
        box->setFocus();
        if (inRowBox)
            box->setText("3");
        QApplication::processEvents();
        ASSERT_TRUE(box->hasFocus());
        dlg.reset();
        QApplication::processEvents();
        EXPECT_EQ(owner.records, (std::vector<std::string>{"a", "b", "c", "d"}));
        EXPECT_TRUE(owner.stored.empty());
        EXPECT_EQ(owner.valueEdits, 0);
    }
}

TEST(RowEditDialogTest, KeysOkCloseBoxAndEscape)
{
    ModifiedGuard guard;
    FakeOwner owner;
    TestDlg dlg(&owner);
    dlg.Open(1);
    dlg.show();
    dlg.value->setText("x");
    dlg.value->setFocus();
    QTest::keyClick(dlg.value, Qt::Key_Return);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(owner.stored.empty());

    dlg.OkButton()->setFocus();
    QTest::keyClick(dlg.OkButton(), Qt::Key_Return);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(owner.records[0], "x");
    EXPECT_EQ(owner.stored, (std::vector<int>{1}));

    // The close box discards the row shown.
    TestDlg dlg2(&owner);
    dlg2.Open(2);
    dlg2.show();
    dlg2.value->setText("never");
    dlg2.close();
    EXPECT_EQ(owner.records[1], "b");
    EXPECT_EQ(dlg2.result(), QDialog::Rejected);

    // Escape does what the close box does, wherever the focus is.
    TestDlg dlg3(&owner);
    dlg3.Open(3);
    dlg3.show();
    dlg3.value->setText("never either");
    dlg3.value->setFocus();
    QTest::keyClick(dlg3.value, Qt::Key_Escape);
    EXPECT_FALSE(dlg3.isVisible());
    EXPECT_EQ(dlg3.result(), QDialog::Rejected);
    EXPECT_EQ(owner.records[2], "c");
    EXPECT_EQ(owner.stored, (std::vector<int>{1}));
}

// Escape and the close box put back what the dialog wrote into the row
// shown since its last store, announce the table and have the list refill
// the row; what a step stored stays, and OK keeps what it wrote.
TEST(RowEditDialogTest, EndsWithoutOkPutBackTheRowShownAsItWasStored)
{
    enum class End { Escape, CloseBox, Ok };
    for (End end : {End::Escape, End::CloseBox, End::Ok}) {
        SCOPED_TRACE(static_cast<int>(end));
        ModifiedGuard guard;
        FakeOwner owner;
        std::vector<std::uint32_t> notes;
        CModelChanges::Watch watch = CModelChanges::Instance().Subscribe(
            &owner, {ModelTable::DigitalChannels}, [&notes](TableSet t) { notes.push_back(t.Bits()); });
        TestDlg dlg(&owner);
        dlg.Open(1);
        dlg.show();
        dlg.value->setText("stepped");
        dlg.WriteAtOnce(7);
        ASSERT_TRUE(dlg.StepRow(1));  // row 1 stored: final
        owner.stored.clear();
        dlg.WriteAtOnce(9);           // row 2 written at once, then the end
        dlg.value->setText("typed");
        dlg.value->setFocus();
        switch (end) {
        case End::Escape: QTest::keyClick(dlg.value, Qt::Key_Escape); break;
        case End::CloseBox: dlg.close(); break;
        case End::Ok: QTest::mouseClick(dlg.OkButton(), Qt::LeftButton); break;
        }
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(owner.records[0], "stepped");
        EXPECT_EQ(dlg.m_Bytes[0], 7);
        if (end == End::Ok) {
            EXPECT_EQ(owner.records[1], "typed");
            EXPECT_EQ(dlg.m_Bytes[1], 5);
            EXPECT_TRUE(notes.empty());
        } else {
            EXPECT_EQ(owner.records[1], "b");
            EXPECT_EQ(dlg.m_Bytes[1], 1) << "the row shown keeps what was written at once";
            EXPECT_EQ(notes.size(), 1u) << "the table put back is announced";
            EXPECT_EQ(owner.stored, (std::vector<int>{2})) << "the list refills the row put back";
        }
        EXPECT_TRUE(g_bConfigModified);  // the step's store stays
    }
}

TEST(RowEditDialogTest, ModifiedFlagOnlyAfterAChange)
{
    {
        ModifiedGuard guard;
        FakeOwner owner;
        TestDlg dlg(&owner);
        dlg.Open(1);
        dlg.show();
        dlg.StepRow(1);  // stores "a" unchanged: same bytes
        dlg.OnOk();
        EXPECT_FALSE(g_bConfigModified);
    }
    {
        ModifiedGuard guard;
        FakeOwner owner;
        TestDlg dlg(&owner);
        dlg.Open(1);
        dlg.show();
        dlg.value->setText("longer");
        dlg.OnOk();
        EXPECT_TRUE(g_bConfigModified);
    }
}

} // namespace
