// The telemetry page, driven through its grid: the lists of the columns,
// contacts and channels kept by number (never found again by a name two
// records share), a renamed contact left alone, the texts for none, the
// kept entry for a record the list lacks, a list left without a choice, the
// cells that cannot be edited and the value box.
#include "shell/NavFixture.h"

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIdsMenus.h"
#include "common/TextIdsPageBase.h"
#include "common/controls/MSHFlexGrid.h"
#include "model/MachineData.h"
#include "pages/base/GridCellEditors.h"
#include "pages/base/GridNamedFields.h"
#include "pages/base/KeptEntry.h"
#include "pages/menus/TelemetryRules.h"
#include "pages/menus/TelemtryFrm.h"

#include <QComboBox>
#include <QLineEdit>

#include <cstring>
#include <memory>
#include <string>

namespace {

using Frm = CTelemtryFrm;

template <std::size_t N>
void PutName(char16_t (&field)[N], const std::u16string& text)
{
    std::fill(std::begin(field), std::end(field), char16_t{0});
    std::copy_n(text.begin(), std::min(text.size(), N - 1), field);
}

class TelemtryFrmTest : public NavProgramFolderTest
{
protected:
    void SetUp() override
    {
        NavProgramFolderTest::SetUp();
        m_Data = std::make_unique<CMachineData>();
        m_Data->SetDefaults();
        g_pMachineData = m_Data.get();
        g_bConfigModified = false;
        g_MainFrameClosing = false;
        // Contacts 1 "Base", 2 "Car", 4 "Base" (slot 3 free); channels 1..6.
        std::memset(m_Data->m_DigitalContacts, 0xFF, sizeof m_Data->m_DigitalContacts);
        std::memset(m_Data->m_Channels, 0xFF, sizeof m_Data->m_Channels);
        for (auto [slot, name] : {std::pair{0, u"Base"}, std::pair{1, u"Car"}, std::pair{3, u"Base"}}) {
            PutName(m_Data->m_DigitalContacts[slot].name, name);
            m_Data->m_DigitalContacts[slot].entry_number = static_cast<std::uint16_t>(slot + 1);
        }
        struct Ch { int n; const char16_t* name; int mode; int rxOnly; };
        for (const Ch& c : {Ch{1, u"D1", 0, 0}, Ch{2, u"A1", 1, 0}, Ch{3, u"Same", 0, 0}, Ch{4, u"RxOnly", 0, 1},
                            Ch{5, u"Same", 0, 0}, Ch{6, u"D6", 0, 0}}) {
            CHANNEL_DATA& ch = m_Data->m_Channels[c.n - 1];
            PutName(ch.name, c.name);
            ch.mode = static_cast<std::uint8_t>(c.mode);
            ch.rxOnly = static_cast<std::uint8_t>(c.rxOnly);
            ch.number = static_cast<std::uint16_t>(c.n);
        }
    }
    void TearDown() override
    {
        m_Page.reset();
        g_pMachineData = m_SavedData;
        g_bConfigModified = m_SavedModified;
        g_MainFrameClosing = m_SavedClosing;
        NavProgramFolderTest::TearDown();
    }
    TELEMETRY_DATA& Tel() { return m_Data->m_Telemetry; }
    Frm& Open()
    {
        m_Page = std::make_unique<Frm>();
        m_Page->InitialUpdate();
        return *m_Page;
    }
    QString Cell(int row, int col) { return m_Page->Grid()->TextMatrix(row, col); }
    QComboBox* List() { return m_Page->CellEditors()->ListEditor(); }
    // A click on a cell, an entry picked and the list left.
    void Choose(int row, int col, const QString& entry)
    {
        emit m_Page->Grid()->Click(row, col);
        ASSERT_EQ(m_Page->CellEditors()->OpenEditor(), CGridCellEditors::Editor::List);
        const int index = List()->findText(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        List()->setCurrentIndex(index);
        m_Page->CellEditors()->CommitOpen();
    }
    // A click on a cell, the entry at index picked and the list left.
    void ChooseAt(int row, int col, int index)
    {
        emit m_Page->Grid()->Click(row, col);
        ASSERT_EQ(m_Page->CellEditors()->OpenEditor(), CGridCellEditors::Editor::List);
        ASSERT_LT(index, List()->count());
        List()->setCurrentIndex(index);
        m_Page->CellEditors()->CommitOpen();
    }
    static QString Text(int id) { return QString::fromStdU16String(CLangText::GetLangString(id)); }

    std::unique_ptr<CMachineData> m_Data;
    std::unique_ptr<Frm> m_Page;
    CMachineData* m_SavedData = g_pMachineData;
    bool m_SavedModified = g_bConfigModified;
    bool m_SavedClosing = g_MainFrameClosing;
};

TEST_F(TelemtryFrmTest, ColumnListsAndTheCellsThatCannotBeEdited)
{
    Open();
    EXPECT_EQ(m_Page->ColumnItems(2), (QStringList{Text(TextId::TelemetryChoiceA0), Text(TextId::TelemetryChoiceA1)}));
    EXPECT_EQ(m_Page->ColumnItems(3), (QStringList{Text(TextId::TelemetryChoiceB0), Text(TextId::TelemetryChoiceB1),
                                                   Text(TextId::TelemetryChoiceB2)}));
    EXPECT_EQ(m_Page->ColumnItems(4), (QStringList{Text(TextId::AccFnNone), "Base", "Car", "Base"}));
    // Digital, numbered and not receive-only, in channel order.
    EXPECT_EQ(m_Page->ColumnItems(5), (QStringList{Text(TextId::TelemetryChannelNone), "D1", "Same", "Same", "D6"}));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Cell(i + 1, 1), Text(TextId::AccFnTelemetry1 + i));

    // Row 0 and columns 0 and 1 open nothing; the others open the list.
    for (auto [row, col] : {std::pair{0, 2}, std::pair{0, 4}, std::pair{1, 0}, std::pair{3, 1}, std::pair{5, 1}}) {
        emit m_Page->Grid()->Click(row, col);
        EXPECT_FALSE(m_Page->CellEditors()->IsOpen()) << row << "," << col;
    }
    emit m_Page->Grid()->Click(2, 5);
    EXPECT_EQ(m_Page->CellEditors()->OpenEditor(), CGridCellEditors::Editor::List);
    EXPECT_EQ(List()->count(), 5);
    EXPECT_EQ(List()->objectName(), QString::number(Frm::kIdList));
}

TEST_F(TelemtryFrmTest, StoresTheChosenEntryByNumber)
{
    Open();
    EXPECT_EQ(Cell(1, 4), Text(TextId::AccFnNone));
    EXPECT_EQ(Cell(1, 5), Text(TextId::TelemetryChannelNone));
    // The first and the second of two entries of one name.
    ChooseAt(1, 4, 1);  // contact 1 "Base"
    ChooseAt(1, 5, 3);  // channel 5 "Same"
    ChooseAt(2, 4, 3);  // contact 4 "Base"
    ChooseAt(2, 5, 2);  // channel 3 "Same"
    Choose(3, 4, QStringLiteral("Car"));
    Choose(3, 5, QStringLiteral("D6"));
    Choose(3, 2, Text(TextId::TelemetryChoiceA1));
    Choose(3, 3, Text(TextId::TelemetryChoiceB2));
    m_Page->PageDeactivated();
    EXPECT_EQ(Tel().entries[0].telemetry_count_a, 1);
    EXPECT_EQ(Tel().entries[0].telemetry_count_b, 5);
    EXPECT_EQ(Tel().entries[1].telemetry_count_a, 4);
    EXPECT_EQ(Tel().entries[1].telemetry_count_b, 3);
    EXPECT_EQ(Tel().entries[2].telemetry_count_a, 2);
    EXPECT_EQ(Tel().entries[2].telemetry_count_b, 6);
    EXPECT_EQ(Tel().entries[2].telemetry_value_a, 1u);
    EXPECT_EQ(Tel().entries[2].telemetry_value_b, 2u);
    EXPECT_EQ(Tel().entries[3].telemetry_value_a, 0u);

    // Opening a cell shows its own record's entry, not the first of its name.
    emit m_Page->Grid()->Click(2, 4);
    EXPECT_EQ(List()->currentIndex(), 3);
    m_Page->CellEditors()->CommitOpen();

    // Back to none.
    Choose(1, 4, Text(TextId::AccFnNone));
    Choose(1, 5, Text(TextId::TelemetryChannelNone));
    m_Page->PageDeactivated();
    EXPECT_EQ(Tel().entries[0].telemetry_count_a, 0);
    EXPECT_EQ(Tel().entries[0].telemetry_count_b, 0);
}

TEST_F(TelemtryFrmTest, AVisitKeepsEveryNumberARecordCanHaveAndWritesTheOthersAsNone)
{
    // The second record of a shared name, a renamed contact, numbers the
    // lists cannot show (a receive-only channel, contact 1 of the table),
    // choices out of range (shown as the entry a store writes: the second of
    // choice A, the third of choice B), and two numbers no record can have:
    // contact 600 and channel 2000.
    const struct { int contact, channel; std::uint32_t a, b; } stored[] = {
        {4, 5, 0, 1}, {2, 4, 1, 2}, {600, 3, 9, 7}, {1, 2000, 0, 0}, {0, 0, 1, 1}};
    for (int i = 0; i < 5; ++i) {
        Tel().entries[i].telemetry_count_a = static_cast<std::uint16_t>(stored[i].contact);
        Tel().entries[i].telemetry_count_b = static_cast<std::uint16_t>(stored[i].channel);
        Tel().entries[i].telemetry_value_a = stored[i].a;
        Tel().entries[i].telemetry_value_b = stored[i].b;
    }
    TELEMETRY_DATA expected = Tel();
    expected.entries[2].telemetry_count_a = 0;
    expected.entries[2].telemetry_value_a = 1;
    expected.entries[2].telemetry_value_b = 2;
    expected.entries[3].telemetry_count_b = 0;
    Open();
    EXPECT_EQ(Cell(1, 4), QStringLiteral("Base"));
    EXPECT_EQ(Cell(3, 4), Text(TextId::AccFnNone));
    EXPECT_EQ(Cell(4, 5), Text(TextId::TelemetryChannelNone));
    EXPECT_EQ(Cell(3, 2), Text(TextId::TelemetryChoiceA1));
    EXPECT_EQ(Cell(3, 3), Text(TextId::TelemetryChoiceB2));
    // Contact 2 is renamed while the page is open.
    PutName(m_Data->m_DigitalContacts[1].name, u"Truck");
    // Into every cell and out again without choosing.
    for (int row = 1; row <= 5; ++row)
        for (int col = 2; col <= 5; ++col) {
            emit m_Page->Grid()->Click(row, col);
            ASSERT_TRUE(m_Page->CellEditors()->IsOpen());
            m_Page->CellEditors()->CommitOpen();
        }
    EXPECT_EQ(Cell(3, 2), Text(TextId::TelemetryChoiceA1));
    EXPECT_EQ(Cell(3, 3), Text(TextId::TelemetryChoiceB2));
    m_Page->PageDeactivated();
    m_Page->close();
    EXPECT_EQ(std::memcmp(&expected, &Tel(), sizeof expected), 0);
    EXPECT_TRUE(g_bConfigModified);

    // Nothing is left to write: a second visit changes nothing.
    g_bConfigModified = false;
    Open();
    m_Page->PageDeactivated();
    m_Page->close();
    EXPECT_EQ(std::memcmp(&expected, &Tel(), sizeof expected), 0);
    EXPECT_FALSE(g_bConfigModified);
}

TEST(TelemetryRulesTest, NumbersNoRecordCanHaveAreRepairedToNone)
{
    struct Case
    {
        int contact, channel;
        int repairedContact, repairedChannel;
    };
    const Case cases[] = {
        {0, 0, 0, 0},           {1, 1, 1, 1},       {512, 1024, 512, 1024}, {513, 1025, 0, 0},
        {600, 7, 0, 7},         {9, 2000, 9, 0},    {0xFFFF, 0xFFFF, 0, 0},
    };
    for (const Case& c : cases) {
        TELEMETRY_ENTRY_DATA e;
        std::memset(&e, 0x5A, sizeof e);
        e.telemetry_count_a = static_cast<std::uint16_t>(c.contact);
        e.telemetry_count_b = static_cast<std::uint16_t>(c.channel);
        TELEMETRY_ENTRY_DATA expected = e;
        expected.telemetry_count_a = static_cast<std::uint16_t>(c.repairedContact);
        expected.telemetry_count_b = static_cast<std::uint16_t>(c.repairedChannel);
        EXPECT_EQ(Telemetry::RepairEntry(e), c.contact != c.repairedContact || c.channel != c.repairedChannel)
            << c.contact << "/" << c.channel;
        EXPECT_EQ(std::memcmp(&e, &expected, sizeof e), 0) << c.contact << "/" << c.channel;
    }
}

TEST_F(TelemtryFrmTest, ARecordTheListLacksShowsAsTheKeptEntryAndStaysAsStored)
{
    // Channel 4 is receive-only, so the list of transmitting digital
    // channels lacks it; contact slot 3 is not in use (its stale name is not
    // shown). Each cell shows its record as the list's kept entry, selected;
    // choosing it keeps the number, and another entry still takes effect.
    PutName(m_Data->m_DigitalContacts[2].name, u"Stale");
    Tel().entries[3].telemetry_count_a = 3;
    Tel().entries[3].telemetry_count_b = 4;
    Open();
    struct Case
    {
        int col;
        QString shown;
    };
    const Case cases[] = {{4, KeptEntryText(QStringLiteral("3"))}, {5, KeptEntryText(QStringLiteral("RxOnly"))}};
    for (const Case& c : cases) {
        EXPECT_EQ(Cell(4, c.col), c.shown);
        emit m_Page->Grid()->Click(4, c.col);
        ASSERT_EQ(m_Page->CellEditors()->OpenEditor(), CGridCellEditors::Editor::List);
        EXPECT_TRUE(ShowsKeptEntry(List())) << c.col;
        EXPECT_EQ(List()->currentText(), c.shown);
        emit List()->activated(List()->currentIndex());
        m_Page->CellEditors()->CommitOpen();
        EXPECT_EQ(Cell(4, c.col), c.shown);
    }
    m_Page->PageDeactivated();
    EXPECT_EQ(Tel().entries[3].telemetry_count_a, 3u);
    EXPECT_EQ(Tel().entries[3].telemetry_count_b, 4u);
    Choose(4, 5, QStringLiteral("D1"));
    Choose(4, 4, QStringLiteral("Car"));
    m_Page->PageDeactivated();
    EXPECT_EQ(Tel().entries[3].telemetry_count_a, 2u);
    EXPECT_EQ(Tel().entries[3].telemetry_count_b, 1u);
}

TEST_F(TelemtryFrmTest, AChoicePastItsListShowsAndSelectsTheEntryAStoreWrites)
{
    // A choice B of 7 is stored as 2, the third entry: the cell shows it,
    // and opening the cell selects it rather than another entry.
    Tel().entries[3].telemetry_value_b = 7;
    Open();
    EXPECT_EQ(Cell(4, 3), Text(TextId::TelemetryChoiceB2));
    emit m_Page->Grid()->Click(4, 3);
    ASSERT_EQ(m_Page->CellEditors()->OpenEditor(), CGridCellEditors::Editor::List);
    EXPECT_EQ(List()->currentText(), Text(TextId::TelemetryChoiceB2));
    m_Page->CellEditors()->CommitOpen();
    m_Page->PageDeactivated();
    EXPECT_EQ(Tel().entries[3].telemetry_value_b, 2u);
    // A cell the list has keeps its entry.
    emit m_Page->Grid()->Click(4, 2);
    EXPECT_EQ(List()->currentText(), Text(TextId::TelemetryChoiceA0));
}

// A choice A other than 0 is 1 and a choice B above 1 is 2: the page
// corrects them as it opens, so each cell shows the value its record holds
// (the grid's named columns say so), a close writes them with the modified
// flag, and a second visit changes nothing.
TEST_F(TelemtryFrmTest, AChoicePastItsListIsCorrectedAsThePageOpens)
{
    struct Case
    {
        std::uint32_t a, b;      // stored
        std::uint32_t wantA, wantB;
    };
    const Case cases[] = {{5, 7, 1, 2}, {0xFFFFFFFFu, 3, 1, 2}, {1, 2, 1, 2}, {0, 1, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + "/" + std::to_string(c.b));
        Tel().entries[1].telemetry_value_a = c.a;
        Tel().entries[1].telemetry_value_b = c.b;
        g_bConfigModified = false;
        const bool corrects = c.a != c.wantA || c.b != c.wantB;
        Open();
        EXPECT_EQ(Tel().entries[1].telemetry_value_a, c.wantA);
        EXPECT_EQ(Tel().entries[1].telemetry_value_b, c.wantB);
        const int aTexts[] = {TextId::TelemetryChoiceA0, TextId::TelemetryChoiceA1};
        const int bTexts[] = {TextId::TelemetryChoiceB0, TextId::TelemetryChoiceB1, TextId::TelemetryChoiceB2};
        EXPECT_EQ(Cell(2, 2), Text(aTexts[c.wantA]));
        EXPECT_EQ(Cell(2, 3), Text(bTexts[c.wantB]));
        const std::vector<GRID_NAMED_FIELD> fields = m_Page->NamedFields(m_Page->Grid());
        // Every column whose cells open an editor: the choices, the contact
        // and the channel.
        ASSERT_EQ(fields.size(), 4u);
        EXPECT_EQ(fields[0].col, 2);
        EXPECT_EQ(fields[1].col, 3);
        EXPECT_EQ(fields[2].col, 4);
        EXPECT_EQ(fields[3].col, 5);
        EXPECT_EQ(fields[0].valueOfRow(2), std::optional<std::int64_t>(c.wantA));
        EXPECT_EQ(fields[1].valueOfRow(2), std::optional<std::int64_t>(c.wantB));
        EXPECT_EQ(NamedFieldText(fields[0], *fields[0].valueOfRow(2)), Cell(2, 2));
        EXPECT_EQ(NamedFieldText(fields[1], *fields[1].valueOfRow(2)), Cell(2, 3));
        // Each choice cell entered again as shown: no byte changes.
        const TELEMETRY_DATA opened = Tel();
        Choose(2, 2, Cell(2, 2));
        Choose(2, 3, Cell(2, 3));
        m_Page->PageDeactivated();
        m_Page->close();
        EXPECT_EQ(std::memcmp(&opened, &Tel(), sizeof opened), 0);
        EXPECT_EQ(g_bConfigModified, corrects);
        // A second visit changes nothing.
        g_bConfigModified = false;
        Open();
        m_Page->PageDeactivated();
        m_Page->close();
        EXPECT_EQ(std::memcmp(&opened, &Tel(), sizeof opened), 0);
        EXPECT_FALSE(g_bConfigModified);
    }
}

TEST_F(TelemtryFrmTest, ValueSnapsAndModifiedFlag)
{
    const TELEMETRY_DATA before = Tel();
    Open();
    m_Page->close();
    EXPECT_FALSE(g_bConfigModified);
    EXPECT_EQ(std::memcmp(&before, &Tel(), sizeof before), 0);

    Open();
    auto* value = m_Page->findChild<QLineEdit*>(QString::number(Frm::kIdValue));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->text(), QStringLiteral("1"));
    value->setText(QStringLiteral("45"));
    emit value->editingFinished();
    EXPECT_EQ(value->text(), QStringLiteral("30"));
    m_Page->close();
    EXPECT_TRUE(g_bConfigModified);
    EXPECT_EQ(Tel().telemetry_mode, 30u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Tel().entries[i].telemetry_id, 24 + i);
}

} // namespace
