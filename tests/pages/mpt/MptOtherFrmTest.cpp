// The MPT1327 personality page driven through its edits and lists: the
// number rules with their silent restore, the own ID forms, the refusal of
// edit 1942, the own number under MPT 1343, and the rebuilds (with the page
// closings) of a scheme or fleet-size change.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "common/controls/SubSpin.h"
#include "pages/AllPages.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/KeptEntry.h"
#include "pages/mpt/MptOtherFrm.h"
#include "pages/pdt/PdtFixture.h"
#include "support/RecordBytes.h"
#include "support/TempDir.h"
#include "common/TextIdsMpt.h"

namespace {

using namespace pdt_test;
namespace O = MptOtherRules;
using Page = CMptOtherFrm;

// Pins which digit counts and part ranges IsOwnId takes. Under MPT 1343, 200200120 splits into
// 200, 2001 and 20, and 2002001200 into 200, 2001 and 200; a prefix of 199, a fleet of 2000 or an
// ident of 99 or 999 is refused. Under "Zep", 20020200 splits into 200, 20 and 200. There 32779999
// passes with ident 999, while a field of 19 or an ident of 199 does not. The seven-digit 2008170
// passes under both schemes.
TEST(MptOtherRules, OwnIdForms)
{
    struct CASE_DATA
    {
        const char* id;
        bool mpt1343;
        bool accepted;
    } cases[] = {
        {"2008170", true, true},     {"200200120", true, true},  {"2002001200", true, true},
        {"20020012", true, false},   {"2002001999", true, false}, {"200200199", true, false},
        {"1992001200", true, false}, {"2002000200", true, false}, {"2008180", true, false},
        {"2008170", false, true},    {"20020200", false, true},   {"32779999", false, true},
        {"200200120", false, false}, {"20019200", false, false},  {"20020199", false, false},
        {"", false, false},          {"20a8170", false, false},
    };
    // The ID and the scheme go into the failure message because the same digits can be right under
    // one scheme and wrong under the other, as 200200120 is.
    for (const CASE_DATA& c : cases)
        EXPECT_EQ(O::IsOwnId(QString::fromLatin1(c.id), c.mpt1343), c.accepted) << c.id << " " << c.mpt1343;
}

// OwnIdForScheme returns a value only when the ID has to be replaced under the scheme passed in;
// an empty optional means the stored ID may stay. The replacement is 2008170, which OwnIdForms
// shows to be accepted under both schemes.
TEST(MptOtherRules, OwnIdAfterASchemeChangeAndZepFields)
{
    // value_or(0) makes an empty optional fail the comparison with 2008170 instead of reading a
    // value that is not there.
    EXPECT_EQ(O::OwnIdForScheme("20020012", true).value_or(0), 2008170u);
    EXPECT_FALSE(O::OwnIdForScheme("2002001200", true).has_value());
    EXPECT_EQ(O::OwnIdForScheme("200200120", false).value_or(0), 2008170u);
    EXPECT_FALSE(O::OwnIdForScheme("20020012", false).has_value());
    EXPECT_FALSE(O::OwnIdForScheme("3276050899", false).has_value());  // reads as 0: left alone

    // The dial code picks the lists that the two "Zep" number fields may take their values from.
    // For code "10" the single list holds even numbers, so 25 becomes 24 and 26 stays, and a value
    // past the end of a list takes its last entry, as 50 becomes 39 in the group list.
    const O::ZEP_LISTS_DATA ten = O::ZepLists("10");
    EXPECT_TRUE(ten.found);
    EXPECT_EQ(O::ZepFieldValue(25, ten.single), 24);  // even numbers 20..38
    EXPECT_EQ(O::ZepFieldValue(26, ten.single), 26);
    EXPECT_EQ(O::ZepFieldValue(50, ten.group), 39);
    EXPECT_EQ(O::ZepSpinRange(ten.single).maximum, 38);
    // No row for the code: empty lists, 20..79.
    const O::ZEP_LISTS_DATA none = O::ZepLists("315");
    EXPECT_FALSE(none.found);
    EXPECT_TRUE(none.single.empty() && none.group.empty());
    // With an empty list the value is clamped to 20..79 instead of being matched to an entry: 85
    // becomes 79 and 5 becomes 20.
    EXPECT_EQ(O::ZepFieldValue(85, none.single), 79);
    EXPECT_EQ(O::ZepFieldValue(5, none.group), 20);
    EXPECT_EQ(O::ZepSpinRange(none.single).minimum, 20);
    EXPECT_EQ(O::ZepSpinRange(none.single).maximum, 79);
    // The parts are joined as digits, not added: 327, 6050 and 899 make 3276050899. That is above
    // 2147483647, so the result has to stay unsigned.
    EXPECT_EQ(O::JoinOwnNumber("327", "6050", "899"), 3276050899u);
}

// RepairBlocks corrects both blocks in place and returns whether it changed anything. Each case
// gives the stored numbers and the numbers expected afterwards, and the whole of both blocks is
// compared, so a write to a field outside the four listed ones fails too.
TEST(MptOtherRules, RepairStoresTheRangeCorrectionsOfLoading)
{
    // The fields starting with r hold the expected result of the field with the same name. A case
    // that repeats its inputs there expects no change and a return value of false.
    struct CASE_DATA
    {
        const char* what;
        int scheme, fleetSize;
        std::uint32_t ownId, ownNumber;
        int fleet, member;
        std::uint32_t rOwnId, rOwnNumber;
        int rFleet, rMember;
    };
    // Two traces: 2000001201 is 200, 0001 and 201, and the fleet 0001 rises to 2001, giving
    // 2002001201. With two-digit idents 2002001201 has ident 201, above 89, which becomes 20 and
    // gives 200200120. Under "Zep" a first field of 80 falls back to 20, not to the nearer limit
    // 79.
    const CASE_DATA cases[] = {
        {"Zep in range", 0, 1, 2008170, 7, 20, 200, 2008170, 7, 20, 200},
        {"Zep: first field above 79, ident below 200", 0, 1, 2008170, 7, 80, 199, 2008170, 7, 20, 200},
        {"Zep: a nine-digit own ID", 0, 1, 200200120, 7, 79, 899, 2008170, 7, 79, 899},
        {"Zep: an eight-digit own ID stays", 0, 1, 20020200, 7, 79, 899, 20020200, 7, 79, 899},
        {"Zep: an own ID above 2^31 reads as 0 and stays", 0, 1, 3276050899u, 7, 20, 200, 3276050899u, 7, 20, 200},
        {"scheme 7 counts as Zep", 7, 0, 200200120, 7, 99, 0, 2008170, 7, 20, 200},
        {"1343 in range", 1, 1, 2002001200, 2002001201, 250, 5, 2002001200, 2002001201, 250, 5},
        {"1343: an eight-digit own ID", 1, 1, 20020012, 2002001201, 250, 5, 2008170, 2002001201, 250, 5},
        {"1343: fleet below 2001", 1, 1, 2008170, 2000001201, 0, 0, 2008170, 2002001201, 0, 0},
        {"1343: ident below 200", 1, 1, 2008170, 2002001150, 0, 0, 2008170, 2002001200, 0, 0},
        {"1343, two-digit idents: ident above 89", 1, 0, 2008170, 2002001201, 0, 0, 2008170, 200200120, 0, 0},
        {"1343, two-digit idents in range", 1, 0, 2008170, 200200189, 0, 0, 2008170, 200200189, 0, 0},
        {"1343, fleet size 9 counts as three digits", 1, 9, 2008170, 200200189, 0, 0, 2008170, 2002001200, 0, 0},
        {"1343: prefix 520 with the corrected parts passes 32 bits", 1, 1, 2008170, 520159007, 0, 0, 2008170,
         2002001200, 0, 0},
        {"1343: an own number of two digits", 1, 1, 2008170, 99, 0, 0, 2008170, 2002001200, 0, 0},
        {"1343, two-digit idents: own number 0", 1, 0, 2008170, 0, 0, 0, 2008170, 2002001, 0, 0},
        {"1343: the largest number carries its parts", 1, 1, 2008170, 4294967295u, 0, 0, 2008170, 4294967295u, 0, 0},
    };
    for (const CASE_DATA& c : cases) {
        SCOPED_TRACE(c.what);
        MPT_PARAM_DATA p;
        MPT_NUMBERING_DATA n;
        // A fill that is not zero gives the fields no case sets a known value, so the byte
        // comparison shows any of them that the repair overwrites.
        std::memset(&p, 0x5A, sizeof p);
        std::memset(&n, 0x5A, sizeof n);
        n.scheme_selector = static_cast<std::uint8_t>(c.scheme);
        n.fleet_size = static_cast<std::uint8_t>(c.fleetSize);
        n.own_id = c.ownId;
        n.own_number_1343 = c.ownNumber;
        p.own_fleet = static_cast<std::uint8_t>(c.fleet);
        p.own_member = static_cast<std::uint16_t>(c.member);
        // The wanted blocks start as copies of the input, taken before the repair runs, so they
        // differ from it in nothing but the numbers the case lists.
        MPT_PARAM_DATA wantP = p;
        MPT_NUMBERING_DATA wantN = n;
        wantN.own_id = c.rOwnId;
        wantN.own_number_1343 = c.rOwnNumber;
        wantP.own_fleet = static_cast<std::uint8_t>(c.rFleet);
        wantP.own_member = static_cast<std::uint16_t>(c.rMember);
        // Worked out from the input and the wanted blocks before the call, because RepairBlocks
        // overwrites p and n.
        const bool changes = !SameBytes(p, wantP) || !SameBytes(n, wantN);
        EXPECT_EQ(O::RepairBlocks(p, n), changes);
        EXPECT_TRUE(SameBytes(p, wantP));
        EXPECT_TRUE(SameBytes(n, wantN));
        // A second pass must find nothing, otherwise a page would report a change on each opening.
        // It also proves that the replacement numbers themselves lie within the rules.
        EXPECT_FALSE(O::RepairBlocks(p, n)) << "nothing left to repair";
    }
}

// Drives a real page against the record in config. Tests write to the record through w(), open the
// page with Show, act through Type and Choose, then call StoreControls or close the page and look
// at the record again. Pages the tested page is expected to close are plain pages kept in open,
// which the replaced page finder serves by class name.
class MptOtherPage : public ::testing::Test
{
protected:
    // The model's sub type is fixed when the fixture is built, so a test that needs another one
    // derives a fixture and passes it here, as MptOtherPageTierThree does with 50.
    explicit MptOtherPage(std::uint8_t subType = 18) : config(subType)
    {
        RegisterAllPages();  // OpenPages follows the commands of the registered rows
        // The finder captures this fixture, so it must be taken out again before the fixture is
        // gone. The finder it replaces is kept for that.
        m_previous = OpenPages::SetPageFinder([this](std::string_view cls) -> CPageBase* {
            auto it = open.find(std::string(cls));
            // A hidden page counts as not open. A test that wants a page closed a second time
            // therefore has to show it again first.
            return it != open.end() && it->second->isVisible() ? it->second.get() : nullptr;
        });
    }
    // The order matters: the tested page goes first, while the record, the finder and the other
    // pages still exist, then the pages in open, and last the previous finder is put back so that
    // no lookup reaches this fixture after its end.
    ~MptOtherPage() override
    {
        page.reset();
        open.clear();
        OpenPages::SetPageFinder(m_previous);
    }
    void Show()
    {
        // The new page is constructed before the assignment destroys the one held so far. Tests
        // that must not have two pages alive at once reset the pointer first, as Reopen does.
        page = std::make_unique<Page>();
        page->resize(900, 800);
        page->show();
        page->InitialUpdate();
        QApplication::processEvents();  // controls added to the shown page appear
    }
    void Reopen()
    {
        // The controls are stored before the page is destroyed, so the new page reads what the old
        // one showed. The record is the one thing that carries values from one to the other.
        page->StoreControls();
        page.reset();
        Show();
    }
    // A stand-in page of class cls stands open.
    CPageBase* OpenStandIn(const std::string& cls)
    {
        // A plain CPageBase is enough because the finder goes by the map key and not by the type.
        // The map owns the page; the returned pointer stays valid until the entry is replaced or
        // the fixture ends.
        auto p = std::make_unique<CPageBase>();
        p->show();
        CPageBase* raw = p.get();
        open[cls] = std::move(p);
        return raw;
    }
    // The control is looked up in the current page on each call. A pointer kept from an earlier
    // call dangles once Show or Reopen has replaced the page.
    QLineEdit* Edit(int id) { return Form::Ctl<QLineEdit>(page.get(), id); }
    QWidget* LabelOf(int id) { return Form::Ctl<QWidget>(page.get(), id); }
    QComboBox* Combo(int id) { return Form::Ctl<QComboBox>(page.get(), id); }
    // Types text into an edit and leaves it.
    QString Type(int id, const QString& text)
    {
        QLineEdit* e = Edit(id);
        e->setText(text);
        // setText does not raise editingFinished, which Qt sends on Enter or on loss of focus, so
        // it is emitted by hand to run the page's rule. The text is read after that and is what
        // the rule left in the box.
        emit e->editingFinished();
        return e->text();
    }
    void Choose(int id, int index)
    {
        // Qt signals a change only when the index differs, so choosing the entry already shown
        // does nothing.
        Combo(id)->setCurrentIndex(index);
    }
    CMachineData& md() { return config.md(); }
    // A reference into the live record, not a copy: a test sets up data by writing through it and
    // sees the page's stores at once.
    MPT_SYSTEM_DATA& w() { return md().m_MptWork; }
    // MPT 1343 stored and shown.
    void UseMpt1343()
    {
        Show();
        // Choosing the scheme writes the selector and rebuilds tables straight away, without a
        // store. Marks placed in the contacts before this call are lost.
        Choose(Page::kIdScheme, 1);
    }

    LanguageScope language;
    ScriptedPrompts prompts;
    PdtConfig config;
    // Keyed by the class name the finder is asked for.
    std::map<std::string, std::unique_ptr<CPageBase>> open;
    std::unique_ptr<Page> page;

private:
    OpenPages::PageFinder m_previous;
};

// All rows run in order on one page, so each refused entry must bring back the value the last
// accepted row left. Prefix 199 gives 200 at first, but 327 once 327 has been accepted.
TEST_F(MptOtherPage, NumberRulesRestoreTheLastValidValueSilently)
{
    UseMpt1343();
    // The prefix runs from 200 to 327 and the ident up to 899. The first field 2002 is refused
    // although it is above 2001, the lowest fleet; the next test adds a scheme row starting at
    // 6050 before it types 6050.
    struct CASE_DATA
    {
        int id;
        const char* typed;
        const char* shown;
    } cases[] = {
        {Page::kIdPrefix, "199", "200"},       {Page::kIdPrefix, "328", "200"},
        {Page::kIdPrefix, "327", "327"},       {Page::kIdPrefix, "199", "327"},
        {Page::kIdFirstField, "2001", "2001"}, {Page::kIdFirstField, "2002", "2001"},
        {Page::kIdIdent, "899", "899"},        {Page::kIdIdent, "900", "899"},
        {Page::kIdOwnId, "2008170", "2008170"}, {Page::kIdOwnId, "200200120", "200200120"},
        {Page::kIdOwnId, "2002001200", "2002001200"}, {Page::kIdOwnId, "20020012", "2002001200"},
        {Page::kIdOwnId, "2002001999", "2002001200"}, {Page::kIdOwnId, "200200199", "2002001200"},
    };
    for (const CASE_DATA& c : cases)
        EXPECT_EQ(Type(c.id, QString::fromLatin1(c.typed)), QString::fromLatin1(c.shown)) << c.id << " " << c.typed;
    // The refusals above must not ask or tell the user anything, unlike the value box, which shows
    // a message.
    EXPECT_TRUE(prompts.Questions().empty());

    // Under "Zep": seven and eight digits with parts in range, not nine.
    Choose(Page::kIdScheme, 0);
    EXPECT_EQ(Type(Page::kIdOwnId, "2008170"), "2008170");
    EXPECT_EQ(Type(Page::kIdOwnId, "32779999"), "32779999");
    // Eight digits are the right count under "Zep", so here it is the ident part, below 200, that
    // gets the entry refused.
    EXPECT_EQ(Type(Page::kIdOwnId, "20020012"), "32779999");  // ident 012
    EXPECT_TRUE(prompts.Questions().empty());
}

TEST_F(MptOtherPage, OwnNumberUnderMpt1343IsStoredAndShownAgain)
{
    // An individual scheme row starting at 6050.
    NUMBER_SCHEME_ROW_DATA& row = w().scheme_1343[2];
    // Overwrites whatever the default row held, so that the four fields set below are the ones
    // that describe it.
    std::memset(&row, 0xFF, sizeof row);
    row.first_identity = 6050;
    row.count = 1;
    row.kind = 0;
    row.entry_number = 3;
    UseMpt1343();
    EXPECT_EQ(Type(Page::kIdPrefix, "327"), "327");
    EXPECT_EQ(Type(Page::kIdFirstField, "6050"), "6050");
    EXPECT_EQ(Type(Page::kIdIdent, "899"), "899");
    Reopen();
    // The number is above the signed 32-bit range, so this also catches a signed conversion on the
    // way into the record or back to the boxes.
    EXPECT_EQ(w().numbering.own_number_1343, 3276050899u);
    EXPECT_EQ(w().numbering.scheme_selector, 1);
    EXPECT_EQ(Edit(Page::kIdPrefix)->text(), "327");
    EXPECT_EQ(Edit(Page::kIdFirstField)->text(), "6050");
    EXPECT_EQ(Edit(Page::kIdIdent)->text(), "899");
    // The "Zep" parts of the parameter block were left alone.
    EXPECT_EQ(w().parameters.own_prefix, 200);
    EXPECT_EQ(w().parameters.own_member, 200);
}

// The own number's three boxes stand for the fields a store writes: under MPT
// 1343 the parts of the numbering block's own number (the "Zep" parts of the
// parameter block kept as they were), under "Zep" those parts, each shown
// whole. Each form row reads from its record what its box shows, and a visit
// keeps every byte.
TEST_F(MptOtherPage, OwnNumberBoxesShowTheFieldsTheyStore)
{
    struct Case
    {
        std::uint8_t scheme;
        const char* prefix;
        const char* fleet;
        const char* ident;
    };
    for (const Case& c : {Case{1, "320", "2001", "200"}, Case{0, "250", "60", "50106"}}) {
        SCOPED_TRACE(c.scheme);
        page.reset();
        w().numbering.scheme_selector = c.scheme;
        w().numbering.fleet_size = 1;
        w().numbering.own_number_1343 = 3202001200u;
        // Under MPT 1343 the "Zep" parts get a prefix of 7 and a fleet of 255, which the "Zep"
        // rules would correct. The byte comparison at the end then proves that they are left alone
        // while the other scheme is in use.
        w().parameters.own_prefix = c.scheme == 1 ? 7 : 250;
        w().parameters.own_fleet = c.scheme == 1 ? 255 : 60;
        w().parameters.own_member = 50106;
        // Copied before the page opens, so a change made by the opening itself is caught as well
        // as one made by the store.
        const MPT_PARAM_DATA parameters = w().parameters;
        const MPT_NUMBERING_DATA numbering = w().numbering;
        Show();
        const std::pair<int, const char*> boxes[] = {
            {Page::kIdPrefix, c.prefix}, {Page::kIdFirstField, c.fleet}, {Page::kIdIdent, c.ident}};
        for (const auto& [id, shown] : boxes) {
            SCOPED_TRACE(id);
            EXPECT_EQ(Edit(id)->text(), shown);
            bool found = false;
            // The page binds several forms to their records, and Row gives null for a form without
            // this box. getText reads the record and not the control, so box and record are
            // checked independently; found guards against a box that no form describes.
            for (const IFormPage::Bound& b : page->PageForms())
                if (const FORM_FIELD_DATA* row = b.form->Row(id)) {
                    found = true;
                    EXPECT_EQ(row->bind.getText(b.record), QString::fromLatin1(shown));
                }
            EXPECT_TRUE(found);
        }
        page->StoreControls();
        EXPECT_EQ(std::memcmp(&w().parameters, &parameters, sizeof parameters), 0);
        EXPECT_EQ(std::memcmp(&w().numbering, &numbering, sizeof numbering), 0);
    }
}

// Here a refusal both restores the last valid value and prompts: 70000 is above 65535, so the box
// returns to 65535 with exactly one message.
TEST_F(MptOtherPage, ValueOutsideItsRangeIsRefusedWithAMessage)
{
    Show();
    EXPECT_EQ(Edit(Page::kIdValue)->text(), "10000");
    EXPECT_EQ(Type(Page::kIdValue, "65535"), "65535");
    EXPECT_EQ(Type(Page::kIdValue, "70000"), "65535");
    // Must stop the test on failure, because the next lines index the first question.
    ASSERT_EQ(prompts.Questions().size(), 1u);
    EXPECT_EQ(prompts.Questions()[0].message.text, Text(TextId::MptValueRange));
    EXPECT_TRUE(prompts.Questions()[0].message.text.contains("65535"));
    page->StoreControls();
    EXPECT_EQ(w().parameters.personality_value, 65535);
}

// The ID box and its label are enabled while the lock is off, and follow each click at once; the
// bytes are checked after a store.
TEST_F(MptOtherPage, OwnIdOptionAndOptionsReachTheirBytes)
{
    Show();
    auto* lock = Form::Ctl<QAbstractButton>(page.get(), Page::kIdOwnIdLock);
    EXPECT_TRUE(lock->isChecked());  // default 1
    EXPECT_FALSE(Edit(Page::kIdOwnId)->isEnabled());
    EXPECT_FALSE(LabelOf(Page::kIdOwnIdLabel)->isEnabled());
    // Clicks close to the left edge at half height, where a check box has its indicator, so the
    // click lands on the box even when the control is wider than its text.
    const auto click = [](QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); };
    click(lock);
    EXPECT_TRUE(Edit(Page::kIdOwnId)->isEnabled());
    EXPECT_TRUE(LabelOf(Page::kIdOwnIdLabel)->isEnabled());
    click(Form::Ctl<QAbstractButton>(page.get(), Page::kIdCompandor));
    click(Form::Ctl<QAbstractButton>(page.get(), 3637));
    // Bits 0 to 4 share the byte with the option under test; they are noted here so that the store
    // can be shown to change bit 5 without disturbing them.
    const std::uint8_t lowBits = w().parameters.option_bits & 0x1F;
    page->StoreControls();
    EXPECT_EQ(w().options.own_id_locked, 0);
    EXPECT_EQ(w().options.call_choice, 0);
    EXPECT_EQ(w().parameters.option_bits & 0x20, 0);  // box on: bit 5 clear
    EXPECT_EQ(w().parameters.option_bits & 0x1F, lowBits);
}

TEST_F(MptOtherPage, TierThreeChoiceHiddenOnAPdtModelKeepsItsByte)
{
    // 7 matches no regular entry of the list, so a store that simply took the selected regular
    // entry would lose it. The kept entry carries the byte through the visit.
    w().parameters.tier3_choice = 7;
    Show();
    EXPECT_TRUE(Edit(Page::kIdValue)->isVisible());
    // isHidden tells that the control itself was hidden, whereas isVisible would also be false if
    // just the page were not shown. The value box checked above shows that the page is up.
    EXPECT_TRUE(Combo(Page::kIdTierThree)->isHidden());
    EXPECT_TRUE(LabelOf(3523)->isHidden());
    // The hidden list shows the byte it keeps as an entry of its own.
    EXPECT_TRUE(ShowsKeptEntry(Combo(Page::kIdTierThree)));
    EXPECT_EQ(Combo(Page::kIdTierThree)->currentData().toInt(), 7);
    page->StoreControls();
    EXPECT_EQ(w().parameters.tier3_choice, 7);
}

// The same page on sub type 50, where the tier three list is shown and can be changed.
class MptOtherPageTierThree : public MptOtherPage
{
protected:
    MptOtherPageTierThree() : MptOtherPage(50) {}
};

TEST_F(MptOtherPageTierThree, TierThreeChoiceShownAndStored)
{
    Show();
    ASSERT_TRUE(Combo(Page::kIdTierThree)->isVisible());
    EXPECT_EQ(Combo(Page::kIdTierThree)->currentData().toInt(), 1);
    Choose(Page::kIdTierThree, 0);
    page->StoreControls();
    EXPECT_EQ(w().parameters.tier3_choice, 0);
}

// The two directions differ. Going to MPT 1343 resets the contacts and closes their page but
// leaves the dial scheme and its page; going back to "Zep" resets both tables and closes both
// pages.
TEST_F(MptOtherPage, SchemeChangesRebuildTheirTablesAndCloseTheirPages)
{
    Show();
    EXPECT_FALSE(Combo(Page::kIdFleetSize)->isEnabled());  // "Zep"
    // Marks in the tables a rebuild would reset.
    w().contacts[0].name[0] = u'Q';
    w().dial_scheme[0].individual_count = 1;
    CPageBase* contacts = OpenStandIn("CMptContactFrm");
    CPageBase* dial = OpenStandIn("CMptZepSchemeFrm");
    // An eight-digit ID is valid under "Zep" alone, so the switch to MPT 1343 has to replace it
    // with 2008170.
    Type(Page::kIdOwnId, "20020200");

    Choose(Page::kIdScheme, 1);  // "1343"
    // Read without a StoreControls call: the selector must reach the record as part of the change
    // itself.
    EXPECT_EQ(w().numbering.scheme_selector, 1);
    EXPECT_EQ(Edit(Page::kIdOwnId)->text(), "2008170");
    EXPECT_NE(w().contacts[0].name[0], u'Q');
    EXPECT_FALSE(contacts->isVisible());
    EXPECT_TRUE(dial->isVisible());
    EXPECT_EQ(w().dial_scheme[0].individual_count, 1);
    EXPECT_TRUE(Combo(Page::kIdFleetSize)->isEnabled());

    w().contacts[0].name[0] = u'Q';
    // The first switch closed this page, and the finder passes over hidden pages, so it is shown
    // again to prove that the way back closes it too.
    contacts->show();
    Choose(Page::kIdScheme, 0);  // back to "Zep"
    EXPECT_EQ(w().numbering.scheme_selector, 0);
    EXPECT_NE(w().contacts[0].name[0], u'Q');
    EXPECT_FALSE(contacts->isVisible());
    EXPECT_FALSE(dial->isVisible());
    EXPECT_EQ(w().dial_scheme[0].individual_count, 700);
    EXPECT_EQ(Edit(Page::kIdFirstField)->text(), "20");
    EXPECT_EQ(Edit(Page::kIdSecondField)->text(), "20");
}

TEST_F(MptOtherPage, TablesAChangeRebuildsMarkTheChangeWhenThePageCloses)
{
    // Another scheme and back, and another fleet size and back: the page's
    // own blocks are as they were, the tables it rebuilt are not.
    struct Case
    {
        const char* what;
        bool mpt1343;  // the page opens on MPT 1343
        int list;
        // Tells from the record whether the marks placed before the visit have been reset.
        std::function<bool(const MPT_SYSTEM_DATA&)> rebuilt;
    };
    const Case cases[] = {
        {"dial scheme", false, Page::kIdScheme,
         [](const MPT_SYSTEM_DATA& w) { return w.contacts[0].name[0] != u'Q' && w.dial_scheme[0].individual_count == 700; }},
        {"fleet size", true, Page::kIdFleetSize,
         [](const MPT_SYSTEM_DATA& w) { return w.scheme_1343[0].count != 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        md().SetDefaults();
        // The scheme is chosen before the marks are placed, because that choice rebuilds the
        // contacts and would wipe them. Closing the page stores it, and the page opened for the
        // test then starts on MPT 1343.
        if (c.mpt1343) {
            UseMpt1343();
            page->close();
        }
        w().contacts[0].name[0] = u'Q';
        w().dial_scheme[0].individual_count = 1;
        w().scheme_1343[0].count = 1;
        // Cleared after all the setup, since the choice and the closing above may already have set
        // it.
        g_bConfigModified = false;
        Show();
        const MPT_SYSTEM_DATA before = w();
        const int shown = Combo(c.list)->currentIndex();
        // Picks the other entry and then the first one again: a list showing 1 goes to 0 and back
        // to 1. Two real changes happen, yet the page's own values end where they began.
        Choose(c.list, shown == 0 ? 1 : 0);
        Choose(c.list, shown);
        page->close();
        EXPECT_TRUE(SameBytes(before.parameters, w().parameters));
        EXPECT_TRUE(SameBytes(before.numbering, w().numbering));
        EXPECT_TRUE(SameBytes(before.options, w().options));
        EXPECT_TRUE(c.rebuilt(w()));
        // Comparing the page's own blocks would find no difference here, so the flag has to come
        // from the tables that were rebuilt.
        EXPECT_TRUE(g_bConfigModified);
    }
}

// Switching to two-digit idents moves the ident from 200 to 20 and takes effect in the record, the
// global flag and the scheme table without a store.
TEST_F(MptOtherPage, FleetSizeChangeRebuildsTheMpt1343Scheme)
{
    UseMpt1343();
    EXPECT_EQ(Edit(Page::kIdIdent)->text(), "200");
    CPageBase* scheme = OpenStandIn("CMpt1343SchemeFrm");
    CPageBase* contacts = OpenStandIn("CMptContactFrm");
    Choose(Page::kIdFleetSize, 0);  // two-digit idents
    EXPECT_EQ(Edit(Page::kIdIdent)->text(), "20");
    EXPECT_EQ(w().numbering.fleet_size, 0);
    EXPECT_EQ(g_byMptFleetSizeFlag, 0);
    EXPECT_FALSE(scheme->isVisible());
    EXPECT_FALSE(contacts->isVisible());
    // 70 equals the count of two-digit idents from 20 to 89 (89 - 20 + 1), the same upper limit
    // the typed 89 and 90 test below.
    EXPECT_EQ(w().scheme_1343[0].count, 70);
    EXPECT_EQ(w().scheme_1343[1].first_identity, 2351);
    EXPECT_EQ(Type(Page::kIdIdent, "89"), "89");
    EXPECT_EQ(Type(Page::kIdIdent, "90"), "89");
}

TEST_F(MptOtherPage, ReopeningWithoutAChangeRebuildsNothing)
{
    // Also right after a switch of systems.
    md().SwitchMptSystem(2);
    w().contacts[0].name[0] = u'Q';
    w().dial_scheme[0].individual_count = 1;
    w().scheme_1343[0].count = 5;
    MPT_SYSTEM_DATA before;
    // Copied and compared as raw bytes over the whole system, so any table touched by opening or
    // storing shows up, not just the three marked ones.
    std::memcpy(&before, &w(), sizeof before);
    Show();
    Reopen();
    Reopen();
    page->StoreControls();
    EXPECT_EQ(std::memcmp(&before, &w(), sizeof before), 0);
}

TEST_F(MptOtherPage, ReopeningRightAfterALoadRebuildsNothing)
{
    // Marks a rebuild of the contacts, the dial scheme or the 1343 scheme
    // would reset, saved and loaded back as a file.
    w().contacts[0].name[0] = u'Q';
    w().dial_scheme[0].individual_count = 1;
    w().scheme_1343[0].count = 5;
    TempDir dir("mptother");
    const std::u16string file = (dir.Path() / "marks.dat").u16string();
    ASSERT_TRUE(md().SaveFile(file));
    // Resetting to the defaults between saving and loading makes sure that the marks found
    // afterwards come from the file.
    md().SetDefaults();
    ASSERT_TRUE(md().LoadFile(file));
    // Without this check a mark lost in the file would make the comparison below pass without
    // testing anything.
    ASSERT_EQ(w().contacts[0].name[0], u'Q');
    MPT_SYSTEM_DATA before;
    std::memcpy(&before, &w(), sizeof before);
    Show();
    Reopen();
    page->StoreControls();
    EXPECT_EQ(std::memcmp(&before, &w(), sizeof before), 0);
}

// The corrections the page shows on opening are stored by a visit, which
// sets the modified flag; a second visit changes nothing. Blocks in range
// are not touched.
TEST_F(MptOtherPage, RangeCorrectionsShownOnOpeningAreStoredByAVisit)
{
    // set puts numbers out of range into the record; repaired applies to a copy the corrections
    // that a visit is expected to store.
    struct CASE_DATA
    {
        const char* what;
        std::function<void(MPT_SYSTEM_DATA&)> set;
        std::function<void(MPT_SYSTEM_DATA&)> repaired;
    };
    const CASE_DATA cases[] = {
        {"Zep: first field 200 and ident 150",
         [](MPT_SYSTEM_DATA& w) {
             w.parameters.own_fleet = 200;
             w.parameters.own_member = 150;
         },
         [](MPT_SYSTEM_DATA& w) {
             w.parameters.own_fleet = 20;
             w.parameters.own_member = 200;
         }},
        {"Zep: a nine-digit own ID", [](MPT_SYSTEM_DATA& w) { w.numbering.own_id = 200200120; },
         [](MPT_SYSTEM_DATA& w) { w.numbering.own_id = 2008170; }},
        {"1343: an eight-digit own ID and fleet 0001",
         [](MPT_SYSTEM_DATA& w) {
             w.numbering.scheme_selector = 1;
             w.numbering.own_id = 20020012;
             w.numbering.own_number_1343 = 2000001201;
         },
         [](MPT_SYSTEM_DATA& w) {
             w.numbering.own_id = 2008170;
             w.numbering.own_number_1343 = 2002001201;
         }},
        {"1343 with two-digit idents: ident 201",
         [](MPT_SYSTEM_DATA& w) {
             w.numbering.scheme_selector = 1;
             w.numbering.fleet_size = 0;
             w.numbering.own_number_1343 = 2002001201;
         },
         [](MPT_SYSTEM_DATA& w) { w.numbering.own_number_1343 = 200200120; }},
        {"in range", [](MPT_SYSTEM_DATA&) {}, [](MPT_SYSTEM_DATA&) {}},
    };
    for (const CASE_DATA& c : cases) {
        SCOPED_TRACE(c.what);
        md().SetDefaults();
        g_byMptFleetSizeFlag = w().numbering.fleet_size;
        c.set(w());
        // The record was written directly, past the page that keeps this global equal to the
        // stored fleet size, so it is brought into line by hand before the page opens.
        g_byMptFleetSizeFlag = w().numbering.fleet_size;
        MPT_SYSTEM_DATA want;
        std::memcpy(&want, &w(), sizeof want);
        c.repaired(want);
        // False for the case already in range, where neither visit may set the flag. For the
        // others the first visit sets it and the second must not.
        const bool changes = std::memcmp(&want, &w(), sizeof want) != 0;
        for (int visit = 0; visit < 2; ++visit) {
            g_bConfigModified = false;
            Show();
            page->close();
            EXPECT_EQ(std::memcmp(&want, &w(), sizeof want), 0) << visit;
            EXPECT_EQ(g_bConfigModified, changes && visit == 0) << visit;
        }
    }
}

// Under MPT 1343 the three boxes make one 32-bit number: parts it cannot hold
// once the opening rules have corrected them (a prefix from a file that takes
// the number past 4294967295 or has fewer than three digits, a "Zep" ident of
// five digits brought along by a scheme change) take the prefix 200, then the
// ident 200. The boxes show what the store keeps, and the page opened again
// shows the same.
TEST_F(MptOtherPage, OwnNumberPartsOneNumberCannotHoldShowWhatAStoreKeeps)
{
    struct CASE_DATA
    {
        const char* what;
        std::function<void(MPT_SYSTEM_DATA&)> set;
        bool toMpt1343;  // the scheme chosen on the page
        const char* prefix;
        const char* fleet;
        const char* ident;
        std::uint32_t stored;
    };
    // Traces: 520159007 is 520, 1590 and 07; fleet and ident become 2001 and 200, and 5202001200
    // passes 4294967295, so the prefix becomes 200. Coming from "Zep", ident 65535 makes even
    // 200200165535 too large, so the ident becomes 200 as well. With two-digit idents, own number
    // 0 keeps an empty ident, and the parts join to 2002001.
    const CASE_DATA cases[] = {
        {"520 1590 07: 520 2001 200 would pass 32 bits",
         [](MPT_SYSTEM_DATA& w) {
             w.numbering.scheme_selector = 1;
             w.numbering.own_number_1343 = 520159007;
         },
         false, "200", "2001", "200", 2002001200},
        {"an own number of two digits",
         [](MPT_SYSTEM_DATA& w) {
             w.numbering.scheme_selector = 1;
             w.numbering.own_number_1343 = 99;
         },
         false, "200", "2001", "200", 2002001200},
        {"two-digit idents, own number 0",
         [](MPT_SYSTEM_DATA& w) {
             w.numbering.scheme_selector = 1;
             w.numbering.fleet_size = 0;
             w.numbering.own_number_1343 = 0;
         },
         false, "200", "2001", "", 2002001},
        {"429 4967 295 fits and stays",
         [](MPT_SYSTEM_DATA& w) {
             w.numbering.scheme_selector = 1;
             w.numbering.own_number_1343 = 4294967295u;
         },
         false, "429", "4967", "295", 4294967295u},
        {"from Zep with prefix 520 and ident 65535",
         [](MPT_SYSTEM_DATA& w) {
             w.parameters.own_prefix = 520;
             w.parameters.own_member = 65535;
         },
         true, "200", "2001", "200", 2002001200},
    };
    for (const CASE_DATA& c : cases) {
        SCOPED_TRACE(c.what);
        md().SetDefaults();
        c.set(w());
        g_byMptFleetSizeFlag = w().numbering.fleet_size;
        Show();
        if (c.toMpt1343)
            Choose(Page::kIdScheme, 1);
        const QStringList shown{Edit(Page::kIdPrefix)->text(), Edit(Page::kIdFirstField)->text(),
                                Edit(Page::kIdIdent)->text()};
        EXPECT_EQ(shown, (QStringList{c.prefix, c.fleet, c.ident}));
        page->StoreControls();
        EXPECT_EQ(w().numbering.own_number_1343, c.stored);
        // Taken after the first store, because that store is meant to change the record. From here
        // on, reopening and storing again must not alter a byte.
        MPT_SYSTEM_DATA stored;
        std::memcpy(&stored, &w(), sizeof stored);
        page.reset();
        Show();
        EXPECT_EQ((QStringList{Edit(Page::kIdPrefix)->text(), Edit(Page::kIdFirstField)->text(),
                               Edit(Page::kIdIdent)->text()}),
                  shown);
        page->StoreControls();
        EXPECT_EQ(std::memcmp(&stored, &w(), sizeof stored), 0) << "a second store changes nothing";
        // The page goes before the next case resets and refills the record it works on.
        page.reset();
    }
}

// A number the opening rules keep shows whole, however long its box may be
// typed: the box shows what a store keeps.
TEST_F(MptOtherPage, NumbersTheOpeningRulesKeepShowWhole)
{
    struct CASE_DATA
    {
        const char* what;
        std::function<void(MPT_SYSTEM_DATA&)> set;
        int id;
        const char* shown;
    };
    // On opening, a "Zep" ident is corrected from below but not for being above 899, though typing
    // stops there. In the last case 2002001089 ends in three digits; 089 is not above 89, so it
    // stays and keeps its leading zero.
    const CASE_DATA cases[] = {
        {"Zep: ident 25038, above 899 (three characters typed)",
         [](MPT_SYSTEM_DATA& w) { w.parameters.own_member = 25038; }, Page::kIdIdent, "25038"},
        {"Zep: ident 65535", [](MPT_SYSTEM_DATA& w) { w.parameters.own_member = 65535; }, Page::kIdIdent, "65535"},
        {"1343 with two-digit idents: ident 089 (two characters typed)",
         [](MPT_SYSTEM_DATA& w) {
             w.numbering.scheme_selector = 1;
             w.numbering.fleet_size = 0;
             w.numbering.own_number_1343 = 2002001089;
         },
         Page::kIdIdent, "089"},
    };
    for (const CASE_DATA& c : cases) {
        SCOPED_TRACE(c.what);
        md().SetDefaults();
        c.set(w());
        g_byMptFleetSizeFlag = w().numbering.fleet_size;
        // Copied before the page opens: cutting a number to the length its box may be typed would
        // show as a changed byte after the store.
        MPT_SYSTEM_DATA before;
        std::memcpy(&before, &w(), sizeof before);
        Show();
        EXPECT_EQ(Edit(c.id)->text(), QString::fromLatin1(c.shown));
        page->StoreControls();
        EXPECT_EQ(std::memcmp(&before, &w(), sizeof before), 0) << "a store keeps what the box shows";
        page.reset();
    }
}

// The same rules as ZepFieldValue, reached through the boxes. Unlike the MPT 1343 boxes, a value
// outside the list is moved to a listed one instead of bringing back the last value.
TEST_F(MptOtherPage, ZepFieldsFollowTheirListsOrTwentyToSeventyNineWithoutATableRow)
{
    Show();  // code "10": first field even 20..38, second 20..39
    EXPECT_EQ(Type(Page::kIdFirstField, "25"), "24");
    EXPECT_EQ(Type(Page::kIdFirstField, "70"), "38");
    EXPECT_EQ(Type(Page::kIdSecondField, "39"), "39");
    EXPECT_EQ(Type(Page::kIdSecondField, "50"), "39");
    page->StoreControls();
    EXPECT_EQ(w().parameters.own_fleet, 38);
    EXPECT_EQ(w().parameters.second_fleet, 39);
    page.reset();

    // Parts out of order (from a file): no row, both lists empty.
    std::uint8_t parts[3] = {3, 1, 5};
    // The digits 3, 1 and 5 form code "315", the one the rule test above finds no row for. The
    // page was destroyed first, so the new one reads the changed digits when it opens.
    std::memcpy(w().numbering.dial_digits, parts, 3);
    Show();
    EXPECT_FALSE(page->ZepLists().found);
    EXPECT_EQ(Type(Page::kIdFirstField, "85"), "79");
    EXPECT_EQ(Type(Page::kIdSecondField, "5"), "20");
    // The arrows wrap within 20..79.
    auto* spin = Form::Ctl<CSubSpin>(page.get(), Page::kIdFirstSpin);
    // Only the text is set, without leaving the edit; one click on the up arrow from the top value
    // 79 must then come out at 20 instead of stopping.
    Edit(Page::kIdFirstField)->setText("79");
    QTest::mouseClick(spin->UpButton(), Qt::LeftButton);
    EXPECT_EQ(Edit(Page::kIdFirstField)->text(), "20");
}

} // namespace
