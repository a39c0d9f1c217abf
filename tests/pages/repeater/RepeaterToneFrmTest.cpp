// The repeater RX CSS tone group page driven through its controls, and its
// rules.
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubTabCtrl.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/GridCellEditors.h"
#include "pages/repeater/RepeaterToneFrm.h"
#include "pages/repeater/RepeaterToneRules.h"
#include "RepeaterPageFixture.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

using namespace RepeaterToneRules;

namespace {

// OpenNode uses this number both to open the page and to find it again, and gives null when the
// page found there is not a CRepeaterToneFrm.
constexpr int kToneNode = 8;

// The order follows the stored type numbers: 0 None, 1 CTCSS, 2 CDCSS, 3 ICDCSS. A cell holds only
// the text, so CellsOfGroup and GroupOfCells must be given the same texts for a type to survive
// the way there and back.
TONE_TYPE_TEXTS Texts()
{
    return {QStringLiteral("None"), QStringLiteral("CTCSS"), QStringLiteral("CDCSS"), QStringLiteral("ICDCSS")};
}

TEST(RepeaterToneRulesTest, TypedFrequenciesAndCodes)
{
    // One typed text and what the check makes of it. The text and the invalid mark are separate
    // results: a value can be corrected without being called invalid.
    struct Case
    {
        // Chooses the check: true for CheckFrequency, false for CheckCode.
        bool frequency;
        const char* typed;
        char16_t decimal;
        const char* text;
        bool invalid;
    };
    // Frequencies are held to 67.0 to 254.1, so "300" gives the upper end and "50" or an empty
    // text the lower, none of them invalid. "1a" is cut to "1", which is then raised to 67.0, and
    // is invalid. Codes are octal: "0298" ends before the 9 and leaves "02", and "989" leaves
    // nothing, both without the invalid mark, while a letter as in "7x4" replaces the whole code
    // by "023".
    const Case cases[] = {
        {true, "300", u'.', "254.1", false},
        {true, "50", u'.', "67.0", false},
        {true, "", u'.', "67.0", false},
        {true, "88.5", u'.', "88.5", false},
        {true, "88,5", u',', "88,5", false},
        {true, "88.5", u',', "88.5", false},  // the point is read under any separator
        {true, "100x5", u'.', "100", true},   // cut before the bad character
        {true, "1a", u'.', "67.0", true},
        {false, "0298", u'.', "02", false},
        {false, "754", u'.', "754", false},
        {false, "7x4", u'.', "023", true},
        {false, "989", u'.', "", false},
    };
    for (const Case& c : cases) {
        const QString typed = QString::fromLatin1(c.typed);
        const TONE_TEXT_CHECK r = c.frequency ? CheckFrequency(typed, QChar(c.decimal)) : CheckCode(typed, QChar(c.decimal));
        EXPECT_EQ(r.text, QString::fromLatin1(c.text)) << c.typed;
        EXPECT_EQ(r.invalid, c.invalid) << c.typed;
    }
    // Takes a group number counted from 1 and gives the index, counted from 0, of the first group
    // on its page of eight: 12 is index 11, on the page that starts at 8. Numbers outside 1 to 16
    // give -1.
    EXPECT_EQ(PageFirstOfGroup(12), 8);
    EXPECT_EQ(PageFirstOfGroup(8), 0);
    EXPECT_EQ(PageFirstOfGroup(1), 0);
    EXPECT_EQ(PageFirstOfGroup(17), -1);
    EXPECT_EQ(PageFirstOfGroup(0), -1);
}

TEST(RepeaterToneRulesTest, GroupToCellsAndBack)
{
    // Zeroed first, because the round trip below compares the whole record and the tones not set
    // here must come back as zeros.
    REPEATER_CSS_GROUP_DATA g{};
    g.enable = 1;
    g.type[0] = 1;
    g.value[0] = 670;
    g.type[2] = 3;
    g.value[2] = 492;
    g.type[5] = 2;
    g.value[5] = 2;
    const GROUP_CELLS cells = CellsOfGroup(g, Texts(), u',');
    EXPECT_EQ(cells[0].type, "CTCSS");
    // A frequency is stored in tenths, so 670 is shown as 67 and 0 around the separator passed in.
    EXPECT_EQ(cells[0].frequency, "67,0");
    EXPECT_EQ(cells[1].type, "None");
    EXPECT_TRUE(cells[1].frequency.isEmpty());
    EXPECT_EQ(cells[2].type, "ICDCSS");
    // A code is stored as a number and shown in octal: 492 is 7*64 + 5*8 + 4, hence "754". Short
    // codes are filled to three digits, so 2 becomes "002".
    EXPECT_EQ(cells[2].code, "754");
    EXPECT_EQ(cells[5].code, "002");
    const REPEATER_CSS_GROUP_DATA back = GroupOfCells(cells, Texts(), u',');
    // The cells carry no enable flag; GroupOfCells must work out the 1 from the tones it finds for
    // the records to match.
    EXPECT_EQ(std::memcmp(&back, &g, sizeof g), 0);

    // A group not enabled shows nothing, whatever tones it holds.
    g.enable = 0;
    for (const TONE_CELLS& c : CellsOfGroup(g, Texts(), u'.'))
        EXPECT_TRUE(c.type.isEmpty() && c.frequency.isEmpty() && c.code.isEmpty());
    // Rows of "None" only: enable 0.
    GROUP_CELLS none{};
    for (TONE_CELLS& c : none)
        c.type = QStringLiteral("None");
    EXPECT_EQ(GroupOfCells(none, Texts(), u'.').enable, 0u);
}

// Drives the page by its grid, lists and pager, and checks the document behind it. Grid rows count
// tones from 1 while the record counts from 0, so row 3 is type[2] and value[2]. Groups are passed
// to Stored and Store as indexes from 0, so index 0 is the group shown as 1.
class RepeaterToneFrmTest : public RepeaterPageTest
{
protected:
    // The channels must be made before the node is opened, since MakeChannels also rebuilds the
    // device tree. The result can be null, so each test asserts it before use.
    CRepeaterToneFrm* Open()
    {
        MakeChannels({REPEATER_CHANNEL_ANALOG});
        m_Frame->show();
        auto* page = OpenNode<CRepeaterToneFrm>(kToneNode);
        EXPECT_NE(page, nullptr);
        if (page)
            page->show();
        QApplication::processEvents();
        return page;
    }
    static REPEATER_CSS_GROUP_DATA Stored(int group)
    {
        // The result of the read is not looked at, so a field that the read leaves alone comes
        // back as 0.
        REPEATER_CSS_GROUP_DATA g{};
        g_RepeaterData.GetRxCssGroup(RepeaterData::GetRxCssGroupSection(static_cast<std::uint8_t>(group)), g);
        return g;
    }
    // Writes to the document without telling the page. A group already on show needs
    // ReloadRepeaterPage afterwards; one that is not shown is read when the user goes to it.
    static void Store(int group, const REPEATER_CSS_GROUP_DATA& g)
    {
        g_RepeaterData.SetRxCssGroup(RepeaterData::GetRxCssGroupSection(static_cast<std::uint8_t>(group)), g);
    }
    static QString Key(const char* key) { return QString::fromStdU16String(std::u16string(GetLangTextByKeyStatic(key))); }
    // Turns the shown group on through its in-use box.
    static void UseGroup(CRepeaterToneFrm* page)
    {
        QCheckBox* box = page->Pager()->InUseCheck();
        // A click toggles the box, so a group already in use must be left alone or it would be
        // switched off.
        if (!box->isChecked())
            box->click();
    }
    // Picks a type for a tone row through the type list.
    static void PickType(CRepeaterToneFrm* page, int row, const QString& type)
    {
        // The signal is emitted by hand, with no mouse event to move the current cell, so the cell
        // is set first.
        page->Grid()->SetRow(row);
        page->Grid()->SetCol(CRepeaterToneFrm::kColType);
        emit page->Grid()->Click(row, CRepeaterToneFrm::kColType);
        // The page's lists are found by object name, which is the control id written in decimal.
        auto* list = page->findChild<QComboBox*>(QString::number(CRepeaterToneFrm::kIdTypeList));
        // A failed ASSERT leaves only this helper; the calling test carries on after it.
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->isVisible());
        const int index = list->findText(type);
        ASSERT_GE(index, 0);
        // Setting the index in code does not make a QComboBox emit activated, which Qt keeps for a
        // choice by the user, so the signal is sent separately.
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
    // Types a value into the value list of a cell and ends the list.
    static void TypeValue(CRepeaterToneFrm* page, int row, int col, const QString& text)
    {
        emit page->Grid()->Click(row, col);
        auto* list = page->findChild<QComboBox*>(
            QString::number(col == CRepeaterToneFrm::kColFrequency ? CRepeaterToneFrm::kIdFrequencyList
                                                                   : CRepeaterToneFrm::kIdCodeList));
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->isVisible());
        // Changes only the edit text and picks no entry, as typing would, so the page has to check
        // the text when the list ends.
        list->setEditText(text);
        // A click elsewhere on the grid ends the list.
        emit page->Grid()->Click(0, 0);
        EXPECT_FALSE(list->isVisible());
    }
};

} // namespace

TEST_F(RepeaterToneFrmTest, ChoosingCtcssStoresTheFirstTone)
{
    CRepeaterToneFrm* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->Grid()->isEnabled());  // group 1 is not in use
    UseGroup(page);
    EXPECT_TRUE(page->Grid()->isEnabled());
    EXPECT_EQ(page->Grid()->TextMatrix(3, CRepeaterToneFrm::kColType), Key("none"));
    EXPECT_EQ(Stored(0).enable, 0u);  // no tone chosen yet

    // Picking a type fills in its first value and stores the group at once, without
    // StoreRepeaterPage. Row 3 is the third tone, hence index 2 below.
    PickType(page, 3, Key("ctcss"));
    EXPECT_EQ(page->Grid()->TextMatrix(3, CRepeaterToneFrm::kColFrequency), "67.0");
    const REPEATER_CSS_GROUP_DATA g = Stored(0);
    EXPECT_EQ(g.enable, 1u);
    EXPECT_EQ(g.type[2], 1u);
    EXPECT_EQ(g.value[2], 670u);
    std::u16string freq;
    // Reads the raw text of the document: section and key count from 1, and the value is in tenths
    // with no separator.
    EXPECT_TRUE(GetRepeaterText("SECTION_RXCSSGROUP1", "RxCSS3Freq", freq, 15));
    EXPECT_EQ(freq, u"670");

    PickType(page, 1, Key("rcdcss"));
    EXPECT_EQ(page->Grid()->TextMatrix(1, CRepeaterToneFrm::kColCode), "023");
    EXPECT_EQ(Stored(0).type[0], 3u);
    // An octal literal, 19 in decimal, matching the code text "023".
    EXPECT_EQ(Stored(0).value[0], 023u);
}

TEST_F(RepeaterToneFrmTest, TypedValuesAreCheckedAndStoredWithTheGroup)
{
    CRepeaterToneFrm* page = Open();
    ASSERT_NE(page, nullptr);
    UseGroup(page);
    PickType(page, 1, Key("ctcss"));
    PickType(page, 2, Key("ctcss"));
    PickType(page, 3, Key("cdcss"));
    PickType(page, 4, Key("rcdcss"));
    // The four rows cover a frequency above the range, one below it, a code cut at a digit that is
    // not octal, and a code taken as typed.
    TypeValue(page, 1, CRepeaterToneFrm::kColFrequency, "300");
    TypeValue(page, 2, CRepeaterToneFrm::kColFrequency, "50");
    TypeValue(page, 3, CRepeaterToneFrm::kColCode, "0298");
    TypeValue(page, 4, CRepeaterToneFrm::kColCode, "754");
    EXPECT_EQ(page->Grid()->TextMatrix(1, CRepeaterToneFrm::kColFrequency), "254.1");
    EXPECT_EQ(page->Grid()->TextMatrix(2, CRepeaterToneFrm::kColFrequency), "67.0");
    EXPECT_EQ(page->Grid()->TextMatrix(3, CRepeaterToneFrm::kColCode), "02");
    // Bringing a value into range or cutting it at an 8 or 9 happens without a message.
    EXPECT_TRUE(m_Prompts.MessageTexts().empty());
    // The cells wait for the next store.
    EXPECT_EQ(Stored(0).value[0], 670u);
    EXPECT_TRUE(page->StoreRepeaterPage());
    const REPEATER_CSS_GROUP_DATA g = Stored(0);
    EXPECT_EQ(g.value[0], 2541u);
    EXPECT_EQ(g.value[1], 670u);
    // The cell keeps the short text "02", and reading it as octal still gives 2.
    EXPECT_EQ(g.value[2], 2u);
    EXPECT_EQ(g.type[3], 3u);
    EXPECT_EQ(g.value[3], 492u);

    // A bad character: "invalid", and a code becomes 023.
    TypeValue(page, 3, CRepeaterToneFrm::kColCode, "7x");
    // The earlier values raised no message, so this count belongs to "7x" alone.
    ASSERT_EQ(m_Prompts.MessageTexts().size(), 1);
    EXPECT_EQ(m_Prompts.MessageTexts().back(), Key("invalid"));
    EXPECT_EQ(page->Grid()->TextMatrix(3, CRepeaterToneFrm::kColCode), "023");
}

TEST_F(RepeaterToneFrmTest, SaveStoresTheShownGroupWithAnOpenList)
{
    CRepeaterToneFrm* page = Open();
    ASSERT_NE(page, nullptr);
    UseGroup(page);
    PickType(page, 2, Key("ctcss"));
    // The list stays open with its text when Save runs the hook.
    emit page->Grid()->Click(2, CRepeaterToneFrm::kColFrequency);
    auto* list = page->findChild<QComboBox*>(QString::number(CRepeaterToneFrm::kIdFrequencyList));
    ASSERT_TRUE(list->isVisible());
    list->setEditText("88.5");
    // The hook must be installed before it can be called. It is given the frame and not the page,
    // so it has to find the open page itself.
    ASSERT_TRUE(FileCommandHooks().commitRepeaterTone);
    FileCommandHooks().commitRepeaterTone(*m_Frame);
    EXPECT_FALSE(list->isVisible());
    // The typed text had to reach the cell before the group was stored; otherwise the 670 from
    // PickType would still be here.
    EXPECT_EQ(Stored(0).value[1], 885u);
}

TEST_F(RepeaterToneFrmTest, InUseBoxAndTabStates)
{
    CRepeaterToneFrm* page = Open();
    ASSERT_NE(page, nullptr);
    CSubTabCtrl* tabs = page->Pager()->Tabs();
    // A checked group without a tone stores enable 0 and is greyed when left.
    UseGroup(page);
    // Leaving a group is what stores it and settles its tab, so the checks on group index 0 come
    // after the move to index 1.
    tabs->SelectTab(1);
    QApplication::processEvents();
    EXPECT_EQ(page->CurrentGroup(), 1);
    EXPECT_EQ(Stored(0).enable, 0u);
    EXPECT_FALSE(tabs->IsTabEnabled(0));

    // Unchecking empties every cell and stores enable 0.
    UseGroup(page);
    PickType(page, 1, Key("cdcss"));
    EXPECT_EQ(Stored(1).enable, 1u);
    page->Pager()->InUseCheck()->click();
    EXPECT_TRUE(page->Grid()->TextMatrix(1, CRepeaterToneFrm::kColType).isEmpty());
    EXPECT_TRUE(page->Grid()->TextMatrix(1, CRepeaterToneFrm::kColCode).isEmpty());
    EXPECT_EQ(Stored(1).enable, 0u);
    EXPECT_FALSE(page->Grid()->isEnabled());
    // Here the tab goes grey at once, while its group is still the one shown.
    EXPECT_FALSE(tabs->IsTabEnabled(1));
}

TEST_F(RepeaterToneFrmTest, GoToAndPaging)
{
    CRepeaterToneFrm* page = Open();
    ASSERT_NE(page, nullptr);
    CRecordPager* pager = page->Pager();
    EXPECT_EQ(pager->Tabs()->tabText(0), Key("group") + " 1");
    EXPECT_FALSE(pager->FirstButton()->isEnabled());
    EXPECT_FALSE(pager->PreviousButton()->isEnabled());
    EXPECT_TRUE(pager->NextButton()->isEnabled());

    // Prepares the twelfth group, on the second page of tabs, with only its fifth tone set. The
    // leading 0 makes the value octal.
    REPEATER_CSS_GROUP_DATA g{};
    g.enable = 1;
    g.type[4] = 2;
    g.value[4] = 0754;
    Store(11, g);
    QLineEdit* go = pager->GoToEdit();
    // The user types a number from 1: 12 means index 11, whose page starts at 8, so it sits on tab
    // 11 - 8 = 3 and tab 0 reads 9.
    go->setText("12");
    // sendEvent does not take ownership, so one event on the stack can serve both sends.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(go, &enter);
    EXPECT_EQ(page->CurrentGroup(), 11);
    EXPECT_EQ(pager->FirstShown(), 8);
    EXPECT_EQ(pager->Tabs()->currentIndex(), 3);
    EXPECT_EQ(pager->Tabs()->tabText(0), Key("group") + " 9");
    EXPECT_TRUE(pager->FirstButton()->isEnabled());
    EXPECT_TRUE(pager->PreviousButton()->isEnabled());
    // Sixteen groups at eight to a page make two pages, so the second is also the last.
    EXPECT_FALSE(pager->NextButton()->isEnabled());
    EXPECT_FALSE(pager->LastButton()->isEnabled());
    EXPECT_EQ(page->Grid()->TextMatrix(5, CRepeaterToneFrm::kColCode), "754");
    EXPECT_TRUE(pager->InUseCheck()->isChecked());
    EXPECT_TRUE(pager->Tabs()->IsTabEnabled(3));
    EXPECT_FALSE(pager->Tabs()->IsTabEnabled(2));

    // Numbers outside 1..16 are ignored.
    go->setText("17");
    QApplication::sendEvent(go, &enter);
    EXPECT_EQ(page->CurrentGroup(), 11);
}

TEST_F(RepeaterToneFrmTest, DisabledGroupShowsNothingAndClicksOnEmptyValuesOpenNothing)
{
    REPEATER_CSS_GROUP_DATA g{};
    g.enable = 0;
    g.type[0] = 1;
    g.value[0] = 885;
    CRepeaterToneFrm* page = Open();
    ASSERT_NE(page, nullptr);
    // Stored after the page opened, so the reload is needed before the cells say anything about
    // this record.
    Store(0, g);
    page->ReloadRepeaterPage();
    EXPECT_TRUE(page->Grid()->TextMatrix(1, CRepeaterToneFrm::kColType).isEmpty());
    EXPECT_TRUE(page->Grid()->TextMatrix(1, CRepeaterToneFrm::kColFrequency).isEmpty());
    EXPECT_FALSE(page->Pager()->InUseCheck()->isChecked());

    UseGroup(page);
    emit page->Grid()->Click(2, CRepeaterToneFrm::kColFrequency);
    for (int id : {CRepeaterToneFrm::kIdFrequencyList, CRepeaterToneFrm::kIdCodeList, CRepeaterToneFrm::kIdTypeList})
        EXPECT_FALSE(page->findChild<QComboBox*>(QString::number(id))->isVisible()) << id;
    // A click on a value cell of a row without a tone opens no list and moves the current cell to
    // the type column of that row.
    EXPECT_EQ(page->Grid()->Row(), 2);
    EXPECT_EQ(page->Grid()->Col(), CRepeaterToneFrm::kColType);
}

TEST_F(RepeaterToneFrmTest, UnchangedPageWritesNothing)
{
    CRepeaterToneFrm* page = Open();
    ASSERT_NE(page, nullptr);
    REPEATER_CSS_GROUP_DATA g{};
    g.enable = 0;
    g.type[0] = 1;
    g.value[0] = 885;
    Store(0, g);
    page->ReloadRepeaterPage();
    // The store succeeds but must leave the document alone. The cells are empty because the group
    // is not enabled, and writing them back would wipe the tone the document still holds.
    EXPECT_TRUE(page->StoreRepeaterPage());
    // The tone keys of a group not enabled stay as the document has them.
    EXPECT_EQ(Stored(0).type[0], 1u);
    EXPECT_EQ(Stored(0).value[0], 885u);
}

// A tone's value is read back whole from its cell, whatever its size: a
// frequency as tenths, a code as an octal number, up to the 32-bit field's
// largest; so the store after another tone's edit keeps every tone as shown.
TEST(RepeaterToneRulesTest, EveryStoredValueReadsBackFromItsCell)
{
    // Includes the ends of the 32-bit range, the step from three to four octal digits (0777 and
    // 01000), and 16777216, which is 2 to the 24th, beyond which a float no longer holds each
    // whole number.
    const std::uint32_t values[] = {0u,        1u,          670u,        2541u,      0777u,       01000u,
                                    1000009u,  1000010u,    16777215u,   16777216u,  123456789u,  4294967294u,
                                    4294967295u};
    for (std::uint32_t type : {1u, 2u, 3u}) {
        for (std::uint32_t v : values) {
            REPEATER_CSS_GROUP_DATA g{};
            g.enable = 1;
            g.type[4] = type;
            g.value[4] = v;
            // Type 1 passes through the frequency text and types 2 and 3 through the octal code
            // text, so both ways of reading are tried with each value.
            const REPEATER_CSS_GROUP_DATA back = GroupOfCells(CellsOfGroup(g, Texts(), u'.'), Texts(), u'.');
            EXPECT_EQ(back.value[4], v) << "type " << type;
        }
    }
    // Longer texts than the field holds read as its largest.
    GROUP_CELLS cells{};
    cells[0].type = QStringLiteral("CTCSS");
    cells[0].frequency = QStringLiteral("99999999999.9");
    cells[1].type = QStringLiteral("CDCSS");
    cells[1].code = QStringLiteral("777777777777");
    const REPEATER_CSS_GROUP_DATA big = GroupOfCells(cells, Texts(), u'.');
    // As tenths the text would be 999999999999, and twelve octal sevens are 68719476735; both
    // exceed 4294967295 and must stop there, not wrap round.
    EXPECT_EQ(big.value[0], 4294967295u);
    EXPECT_EQ(big.value[1], 4294967295u);
}

TEST_F(RepeaterToneFrmTest, AnotherTonesEditKeepsALargeStoredValue)
{
    CRepeaterToneFrm* page = Open();
    ASSERT_NE(page, nullptr);
    REPEATER_CSS_GROUP_DATA g{};
    g.enable = 1;
    g.type[0] = 1;
    g.value[0] = 2000000;  // shown 200000.0
    g.type[1] = 2;
    // 0x1000000 is 8 to the 8th, a 1 followed by eight zeros in octal.
    g.value[1] = 0x1000000;  // shown 100000000
    Store(0, g);
    page->ReloadRepeaterPage();
    EXPECT_EQ(page->Grid()->TextMatrix(1, CRepeaterToneFrm::kColFrequency), "200000.0");
    EXPECT_EQ(page->Grid()->TextMatrix(2, CRepeaterToneFrm::kColCode), "100000000");
    // An edit to the third tone makes the page store the whole group from its cells, so the first
    // two values also pass through their texts.
    PickType(page, 3, Key("ctcss"));
    EXPECT_TRUE(page->StoreRepeaterPage());
    const REPEATER_CSS_GROUP_DATA stored = Stored(0);
    EXPECT_EQ(stored.type[2], 1u);
    EXPECT_EQ(stored.value[2], 670u);
    EXPECT_EQ(stored.value[0], 2000000u);
    EXPECT_EQ(stored.value[1], 0x1000000u);
}
