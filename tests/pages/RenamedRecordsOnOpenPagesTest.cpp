// Every page that shows the names of another table follows a rename: with
// every page the menu offers open on a filled configuration, the records of
// one named table at a time get new names (as the table's own page writes
// them, straight into the records) and a page's store announces what
// changed. Every named record first gets a name no other text shows. No open page may then show one of the old names: each page that
// shows them watches their table and reloads. The table's own pages, where
// the renames are typed, are not asked.
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/controls/EntryList.h"
#include "common/controls/SubTabCtrl.h"
#include "model/MachineData.h"
#include "model/SavedFileFixtures.h"
#include "model/TreeFile.h"
#include "pages/AllPages.h"
#include "shell/DeviceCommands.h"
#include "shell/FileCommands.h"
#include "shell/MainFrame.h"
#include "shell/MainMenu.h"
#include "shell/Navigation.h"
#include "shell/PageBase.h"
#include "shell/PageHost.h"
#include "support/PageLooks.h"
#include "support/AllPagesScope.h"
#include "support/LanguageScope.h"
#include "support/MainFrameScope.h"
#include "support/ModalCloser.h"
#include "support/ModelSupport.h"
#include "support/PageCommandModes.h"
#include "support/PageTexts.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QTabBar>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using saved_file_fixtures::FixtureCase;
using Bytes = std::vector<std::uint8_t>;

using main_frame_test::Settle;

// The names of a table's records in use, each given a new name by rename.
using NameField = char16_t*;
// One entry describes a table of named records: how to reach its names, how to build new ones, and
// which pages are left out of the check. Rename works from this description alone, so a further
// table needs only another entry in NamedTables.
struct NAMED_TABLE_DATA
{
    // Appears in the scoped trace, and so in the failure messages for this table.
    const char* what;
    // No two tables share a tag, so a name found on a page tells which table it came from. The
    // digital, MDC1200 and 5-tone emergency systems have one record type but the tags De, Me and
    // Fe.
    const char* tag;                   // the new names: tag and the record's number
    // Compared as text with the class names the page host returns, so an entry must spell the
    // class exactly or the page is checked like the others. The exemption holds for this table
    // only: the same page is still searched for the names of other tables.
    std::vector<const char*> owners;   // the pages where these names are typed
    // Calls its second argument once for each record in use, in array order, with the name field,
    // the field's length in char16_t units and the record's number counted from 1.
    std::function<void(CMachineData&, const std::function<void(NameField, std::size_t, int)>&)> forEachName;
};

// Walks one record array and hands over the name field of the records inUse accepts. The array
// length N and field length U are deduced from the arguments, so they follow the record
// definitions. Callers write R out because a lambda converts to std::function only once R is
// fixed; R could not be deduced from the lambda.
template <typename R, std::size_t N, std::size_t U>
void EachOf(R (&records)[N], char16_t (R::*name)[U], const std::function<bool(const R&)>& inUse,
            const std::function<void(NameField, std::size_t, int)>& f)
{
    // The number passed on is the array position plus one, not a running count, so gaps stay: with
    // records 0 and 2 in use, the callback gets 1 and 3. A record therefore keeps its number from
    // one rename to the next while its position stays the same.
    for (std::size_t i = 0; i < N; ++i)
        if (inUse(records[i]))
            f(records[i].*name, U, static_cast<int>(i) + 1);
}

// The list SetUp and the test both go through. The entries hold no configuration of their own;
// they receive it as an argument, so the same list serves the fresh CMachineData of each test
// case.
const std::vector<NAMED_TABLE_DATA>& NamedTables()
{
    using F = std::function<void(NameField, std::size_t, int)>;
    // Built on the first call and kept for the rest of the run, which is what makes the returned
    // reference valid after the function ends.
    static const std::vector<NAMED_TABLE_DATA> tables = {
        {"channels", "Ch", {"CDigiChanInfoFrm", "CAnaChanInfoFrm"},
         [](CMachineData& md, const F& f) {
             // A channel counts as in use by its own number, 1 to kChannelCapacity; a record with
             // 0 or a larger number is passed over and keeps its name.
             EachOf<CHANNEL_DATA>(md.m_Channels, &CHANNEL_DATA::name,
                                  [](const CHANNEL_DATA& c) { return c.number >= 1 && c.number <= kChannelCapacity; }, f);
         }},
        {"digital contacts", "Dc", {"CDigitalContactFrm", "CDigitalPdtContactFrm"},
         [](CMachineData& md, const F& f) {
             // Contacts carry no flag: an entry number from 1 to 512 marks the record as used. Two
             // pages are owners here, so neither is asked about these names.
             EachOf<DIGITAL_CONTACT_DATA>(md.m_DigitalContacts, &DIGITAL_CONTACT_DATA::name,
                                          [](const DIGITAL_CONTACT_DATA& c) { return c.entry_number >= 1 && c.entry_number <= 512; }, f);
         }},
        {"RX group lists", "Rx", {"CDigitalRxGroupListFrm"},
         [](CMachineData& md, const F& f) {
             // Here a flag decides, and zero means the record is in use.
             EachOf<RX_GROUP_LIST_DATA>(md.m_RxGroupLists, &RX_GROUP_LIST_DATA::name,
                                        [](const RX_GROUP_LIST_DATA& l) { return l.unusedFlag == 0; }, f);
         }},
        {"zones", "Zn", {"CZoneSettingFrm"},
         [](CMachineData& md, const F& f) {
             // Despite its name, in_use is zero for a zone in use. Testing it for non-zero would
             // rename just the unused records and leave the visible names alone.
             EachOf<ZONE_DATA>(md.m_Zones, &ZONE_DATA::name, [](const ZONE_DATA& z) { return z.in_use == 0; }, f);
         }},
        {"scan lists", "Sc", {"CScanListFrm"},
         [](CMachineData& md, const F& f) {
             EachOf<SCAN_LIST_DATA>(md.m_ScanLists, &SCAN_LIST_DATA::name, [](const SCAN_LIST_DATA& l) { return l.in_use == 0; }, f);
         }},
        {"roam lists", "Ro", {"CRoamListFrm"},
         [](CMachineData& md, const F& f) {
             EachOf<ROAM_LIST_DATA>(md.m_RoamLists, &ROAM_LIST_DATA::name, [](const ROAM_LIST_DATA& l) { return l.in_use == 0; }, f);
         }},
        {"PDT contacts", "Pc", {"CPdtContactFrm"},
         [](CMachineData& md, const F& f) {
             // Same rule as the digital contacts, but the numbers run up to 1024, so the longest
             // name made here is seven characters, such as "Pcn1024".
             EachOf<PDT_CONTACT_DATA>(md.m_PdtContacts, &PDT_CONTACT_DATA::name,
                                      [](const PDT_CONTACT_DATA& c) { return c.slot_number >= 1 && c.slot_number <= 1024; }, f);
         }},
        {"PDT group lists", "Pg", {"CDigitalRxGroupListFrm"},
         [](CMachineData& md, const F& f) {
             // This table, the RX group lists and the MPT group lists name the same owner page, so
             // that page is exempt for all three.
             EachOf<PDT_GROUP_LIST_DATA>(md.m_PdtRxGroupLists, &PDT_GROUP_LIST_DATA::name,
                                         [](const PDT_GROUP_LIST_DATA& l) { return l.in_use == 0; }, f);
         }},
        {"PDT monitor groups", "Pm", {"CPdtMoniGroupListFrm"},
         [](CMachineData& md, const F& f) {
             EachOf<PDT_GROUP_LIST_DATA>(md.m_PdtMonitorGroups, &PDT_GROUP_LIST_DATA::name,
                                         [](const PDT_GROUP_LIST_DATA& l) { return l.in_use == 0; }, f);
         }},
        {"MPT contacts", "Mc", {"CMptContactFrm"},
         [](CMachineData& md, const F& f) {
             EachOf<MPT_CONTACT_DATA>(md.m_MptWork.contacts, &MPT_CONTACT_DATA::name,
                                      [](const MPT_CONTACT_DATA& c) { return c.entry_number >= 1 && c.entry_number <= 512; }, f);
         }},
        {"MPT group lists", "Mg", {"CDigitalRxGroupListFrm"},
         [](CMachineData& md, const F& f) {
             // The MPT lists reuse the PDT list record type but live inside m_MptWork, so they
             // need their own entry and tag.
             EachOf<PDT_GROUP_LIST_DATA>(md.m_MptWork.group_lists, &PDT_GROUP_LIST_DATA::name,
                                         [](const PDT_GROUP_LIST_DATA& l) { return l.in_use == 0; }, f);
         }},
        {"2-tone systems", "Ts", {"C2TSystemFrm"},
         [](CMachineData& md, const F& f) {
             EachOf<TWO_TONE_SYSTEM_DATA>(md.m_TwoToneSystems, &TWO_TONE_SYSTEM_DATA::name,
                                          [](const TWO_TONE_SYSTEM_DATA& s) { return s.unusedFlag == 0; }, f);
         }},
        {"2-tone contacts", "Tc", {"C2TContactFrm"},
         [](CMachineData& md, const F& f) {
             EachOf<TWO_TONE_CONTACT_DATA>(md.m_TwoToneContacts, &TWO_TONE_CONTACT_DATA::name,
                                           [](const TWO_TONE_CONTACT_DATA& c) { return c.contactNumber >= 1 && c.contactNumber <= 512; }, f);
         }},
        {"5-tone contacts", "Fc", {"C5TContactFrm"},
         [](CMachineData& md, const F& f) {
             EachOf<FIVE_TONE_CONTACT_DATA>(md.m_FiveToneContacts, &FIVE_TONE_CONTACT_DATA::name,
                                            [](const FIVE_TONE_CONTACT_DATA& c) { return c.number >= 1 && c.number <= 512; }, f);
         }},
        {"5-tone status messages", "Fs", {"C5TStatusFrm"},
         [](CMachineData& md, const F& f) {
             EachOf<FIVE_TONE_STATUS_DATA>(md.m_FiveToneStatus, &FIVE_TONE_STATUS_DATA::name,
                                           [](const FIVE_TONE_STATUS_DATA& s) { return s.unusedFlag == 0; }, f);
         }},
        {"MDC1200 contacts", "Md", {"CMdcContactFrm"},
         [](CMachineData& md, const F& f) {
             EachOf<MDC_CONTACT_DATA>(md.m_MdcContacts, &MDC_CONTACT_DATA::name,
                                      [](const MDC_CONTACT_DATA& c) { return c.number >= 1 && c.number <= 512; }, f);
         }},
        {"MDC1200 status messages", "Ms", {"CMdcStatusFrm"},
         [](CMachineData& md, const F& f) {
             // The string that serves as this record's name is its text field, as it is for the
             // short messages below.
             EachOf<MDC_STATUS_DATA>(md.m_MdcStatus, &MDC_STATUS_DATA::text,
                                     [](const MDC_STATUS_DATA& s) { return s.unusedFlag == 0; }, f);
         }},
        {"MDC1200 short messages", "Mm", {"CMdcShortFrm"},
         [](CMachineData& md, const F& f) {
             EachOf<MDC_SHORT_CALL_DATA>(md.m_MdcShortCalls, &MDC_SHORT_CALL_DATA::text,
                                         [](const MDC_SHORT_CALL_DATA& s) { return s.unusedFlag == 0; }, f);
         }},
        {"DTMF calls", "Dt", {"CDtmfCallListFrm"},
         [](CMachineData& md, const F& f) {
             EachOf<DTMF_CALL_DATA>(md.m_DtmfCallList, &DTMF_CALL_DATA::name,
                                    [](const DTMF_CALL_DATA& c) { return c.unusedFlag == 0; }, f);
         }},
        {"digital emergency systems", "De", {"CEmerDigitalFrm"},
         [](CMachineData& md, const F& f) {
             EachOf<EMERGENCY_SYSTEM_DATA>(md.m_DigitalEmergency, &EMERGENCY_SYSTEM_DATA::name,
                                           [](const EMERGENCY_SYSTEM_DATA& e) { return e.unusedFlag == 0; }, f);
         }},
        {"MDC1200 emergency systems", "Me", {"CEmerMDCFrm"},
         [](CMachineData& md, const F& f) {
             EachOf<EMERGENCY_SYSTEM_DATA>(md.m_MdcEmergency, &EMERGENCY_SYSTEM_DATA::name,
                                           [](const EMERGENCY_SYSTEM_DATA& e) { return e.unusedFlag == 0; }, f);
         }},
        {"5-tone emergency systems", "Fe", {"CEmer5TFrm"},
         [](CMachineData& md, const F& f) {
             EachOf<EMERGENCY_SYSTEM_DATA>(md.m_FiveToneEmergency, &EMERGENCY_SYSTEM_DATA::name,
                                           [](const EMERGENCY_SYSTEM_DATA& e) { return e.unusedFlag == 0; }, f);
         }},
        {"analog emergency systems", "Ae", {"CEmerAnaFrm"},
         [](CMachineData& md, const F& f) {
             EachOf<ANALOG_EMERGENCY_DATA>(md.m_AnalogEmergency, &ANALOG_EMERGENCY_DATA::name,
                                           [](const ANALOG_EMERGENCY_DATA& e) { return e.unusedFlag == 0; }, f);
         }},
        {"encryption keys", "Ek", {"CEncryptFrm"},
         [](CMachineData& md, const F& f) {
             // The keys sit in an array inside m_EncryptionKeys, and a key number from 1 to 128
             // marks one in use. Only key_name is rewritten.
             EachOf<ENCRYPT_KEY_DATA>(md.m_EncryptionKeys.keys, &ENCRYPT_KEY_DATA::key_name,
                                      [](const ENCRYPT_KEY_DATA& k) { return k.key_number >= 1 && k.key_number <= 128; }, f);
         }},
    };
    return tables;
}

// A page whose store announces what changed since the pages were last told,
// as the page where a user typed a rename does; it shows nothing.
class CNoticeSource : public CPageBase
{
};

// What a page shows, with its list boxes' entries and its tabs' captions.
QStringList ShownTexts(const QWidget& page)
{
    QStringList texts = PageTexts(page);
    for (const CEntryList* list : page.findChildren<CEntryList*>()) {
        // Visibility is judged relative to the page, so a page lying behind another in the host is
        // still read in full, while a list hidden within its own page is left out.
        if (!list->isVisibleTo(&page))
            continue;
        // The object name in front lets a failure message tell which control still holds the old
        // name.
        for (int r = 0; r < list->Count(); ++r)
            texts << list->objectName() + QStringLiteral(": ") + list->Text(r);
    }
    for (const QTabBar* tabs : page.findChildren<QTabBar*>()) {
        if (!tabs->isVisibleTo(&page))
            continue;
        for (int t = 0; t < tabs->count(); ++t)
            texts << tabs->objectName() + QStringLiteral(" tab: ") + tabs->tabText(t);
    }
    return texts;
}

// Members are destroyed in reverse order of declaration, so frame goes before data, whose records
// the pages read through g_pMachineData. Keep frame last when adding members.
class RenamedRecordsOnOpenPagesTest : public ::testing::TestWithParam<FixtureCase>
{
protected:
    saved_file_fixtures::FixtureScope scope;
    LanguageScope language{"renamednames"};
    ScriptedPrompts prompts;
    ModalCloser closer;
    AllPagesScope registry;
    std::unique_ptr<CMachineData> data;
    main_frame_test::MainFrameScope frame;

    void SetUp() override
    {
        prompts.DismissUnscripted();
        data = std::make_unique<CMachineData>();
        // The filled configuration goes through a saved image and LoadImage, so the test starts
        // from records as a load leaves them.
        CTreeFile image(saved_file_fixtures::SaveFilled(GetParam()));
        // On failure SetUp ends here, before the globals are set and the frame is made; googletest
        // then skips the test body.
        ASSERT_TRUE(data->LoadImage(image));
        // Every named record a name no other text of any page shows: its
        // table's tag, "o" and its number.
        for (const NAMED_TABLE_DATA& table : NamedTables())
            Rename(table, u"o");
        // The renames come before this point and before the frame exists, so no page has seen the
        // names from the fixture. The global is a plain pointer; data keeps ownership.
        g_pMachineData = data.get();
        g_CurrentFilePath.clear();
        g_bConfigModified = false;
        frame.Make();
    }

    void TearDown() override
    {
        frame.Close();
    }

    // The records of the table in use named tag + mark + number; their names
    // before.
    std::vector<QString> Rename(const NAMED_TABLE_DATA& table, std::u16string_view mark)
    {
        // Filled in the order the records are visited, and left empty when the table has no record
        // in use, which the test takes as a sign to skip the table.
        std::vector<QString> before;
        table.forEachName(*data, [&](NameField field, std::size_t units, int k) {
            // The old name must be copied out before the write below: View refers to the field
            // itself, and toString makes a separate string of it.
            before.push_back(QStringView(fixed_text::View(field, units, fixed_text::End::ZeroOrFree)).toString());
            const std::string digits = std::to_string(k);
            const std::string tag = table.tag;
            // Channel 12 becomes "Cho12" with the mark "o" and "Chn12" with "n". The last argument
            // is the field length capped at 16: a field of 64 units passes 16, one of 10 passes
            // 10.
            fixed_text::Write(field, units,
                              std::u16string(tag.begin(), tag.end()) + std::u16string(mark) +
                                  std::u16string(digits.begin(), digits.end()),
                              fixed_text::Pad::MarkThenFree, std::min<std::size_t>(units, 16));
        });
        return before;
    }

    std::vector<PAGE_OPENING_DATA> Offered() const { return page_looks::MenuOpenings(); }
};

// Works table by table on one set of open pages: rename, announce, then search the pages for the
// names just replaced. Earlier tables keep their new names while later ones are renamed.
TEST_P(RenamedRecordsOnOpenPagesTest, NoOpenPageShowsAnOldName)
{
    CPageHost& host = *frame->PageHost();
    const std::vector<PAGE_OPENING_DATA> openings = Offered();
    // With few or no openings the search below would find nothing and pass without having tested
    // much.
    ASSERT_GE(openings.size(), 20u);
    // A page not open after one round gets another try, up to three in all; pages already open are
    // skipped.
    for (int round = 0; round < 3; ++round)
        for (const PAGE_OPENING_DATA& opening : openings)
            if (!host.IsPageOpen(opening.pageClass))
                opening.OpenIn(host);
    Settle();
    // Stands in for the page where a rename was typed. It is created directly, not through the
    // host, and gets its InitialUpdate before the first rename of the loop.
    CNoticeSource source;
    source.InitialUpdate();

    int renamedTables = 0;
    std::set<std::string> following;
    for (const NAMED_TABLE_DATA& table : NamedTables()) {
        SCOPED_TRACE(table.what);
        // SetUp left the "o" names, so this returns names like "Cho12" and leaves "Chn12" in the
        // records. The new name does not contain the old one, so a page that reloaded cannot match
        // by accident.
        const std::vector<QString> oldNames = Rename(table, u"n");
        if (oldNames.empty())
            continue;
        ++renamedTables;
        // Rename wrote to the records without telling any page, so this call is what has to set
        // off the reloads. The pages must be read after it and after Settle, or they could still
        // show the old names.
        source.StoreShown();
        Settle();
        // The open pages are asked for again for each table, so the check follows the host's
        // present state and not the list of openings.
        for (const std::string& pageClass : host.OpenPageClasses()) {
            if (std::find(table.owners.begin(), table.owners.end(), pageClass) != table.owners.end())
                continue;
            CPageBase* page = host.FindPage(pageClass);
            if (page == nullptr)
                continue;
            const QStringList texts = ShownTexts(*page);
            for (const QString& old : oldNames) {
                // filter keeps the texts that contain the old name anywhere, so a name inside a
                // longer caption is found too. Searching for "Cho1" also hits "Cho12", which is
                // harmless since both are old names. With no hit, value(0) gives an empty string.
                const QString shown = texts.filter(old).value(0);
                if (!shown.isEmpty()) {
                    ADD_FAILURE() << pageClass << " still shows the " << table.what << " name \"" << old.toStdString()
                                  << "\" after a rename: " << shown.left(160).toStdString();
                    // One report per page and table is enough; the failure is not fatal, so the
                    // remaining pages and tables are still checked.
                    break;
                }
            }
        }
    }
    source.close();
    std::cout << saved_file_fixtures::CaseName(GetParam()) << ": " << renamedTables << " named tables renamed with "
              << host.OpenPageClasses().size() << " pages open" << std::endl;
    // Tables without records in use were skipped silently above; this keeps a nearly empty
    // configuration from passing as a success.
    EXPECT_GE(renamedTables, 5);
}

INSTANTIATE_TEST_SUITE_P(Radios, RenamedRecordsOnOpenPagesTest,
                         ::testing::Values(FixtureCase{u"QV005", 4}, FixtureCase{u"QL625", 2}, FixtureCase{u"ZN395Q", 4},
                                           FixtureCase{u"QV005", 20}, FixtureCase{u"QV065", 50},
                                           FixtureCase{u"ZN395Q", 52}),
                         [](const ::testing::TestParamInfo<FixtureCase>& info) {
                             // Two of the models appear twice with different second values, so the
                             // model alone would not give the unique test names googletest
                             // requires.
                             return saved_file_fixtures::CaseName(info.param);
                         });

} // namespace
