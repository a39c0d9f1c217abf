// Every signalling page that adds or switches on a record, driven through its
// Add button or in-use box: the record it writes is, byte for byte, the
// table's new record (NewRecords.h, the record a new configuration starts
// with), but for the fields the page takes from the user's choice or its own
// context, named per row.
#include "pages/channels/EditorFixture.h"

#include "common/controls/SubTabCtrl.h"
#include "model/MachineData.h"
#include "model/NewRecords.h"
#include "pages/base/FormPagerPage.h"
#include "pages/base/GridListPage.h"
#include "pages/base/RecordPager.h"
#include "pages/signalling/2TContactFrm.h"
#include "pages/signalling/2TDecodeTemFrm.h"
#include "pages/signalling/2TSystemFrm.h"
#include "pages/signalling/5TAutoAckFrm.h"
#include "pages/signalling/5TContactFrm.h"
#include "pages/signalling/5TDecodeDefineFrm.h"
#include "pages/signalling/5TEncodeSeqFrm.h"
#include "pages/signalling/5TEncodeTelFrm.h"
#include "pages/signalling/5TStatusFrm.h"
#include "pages/signalling/5TSystemFrm.h"
#include "pages/signalling/FiveTonePageBase.h"
#include "pages/signalling/DtmfCallListFrm.h"
#include "pages/signalling/DtmfDecodeFrm.h"
#include "pages/signalling/DtmfSystemFrm.h"
#include "pages/signalling/Emer5TFrm.h"
#include "pages/signalling/EmerAnaFrm.h"
#include "pages/signalling/EmerDigitalFrm.h"
#include "pages/signalling/EmerMDCFrm.h"
#include "pages/signalling/MdcContactFrm.h"
#include "pages/signalling/MdcRules.h"
#include "pages/signalling/MdcShortFrm.h"
#include "pages/signalling/MdcStatusFrm.h"
#include "pages/signalling/MdcSystemFrm.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>

#include <cstring>
#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

using namespace channel_test;
using namespace editor_test;

namespace {

// One record's bytes.
template <typename R>
std::vector<std::uint8_t> BytesOf(const R& r)
{
    // Takes the whole record as it lies in memory, including padding and fields that no row
    // mentions, so a difference anywhere shows up. Both records must therefore agree in those
    // bytes too.
    const auto* p = reinterpret_cast<const std::uint8_t*>(&r);
    return std::vector<std::uint8_t>(p, p + sizeof r);
}

// How the test adds the record. With the box the test chooses the record; with the button the page
// chooses it, and the test only knows which one to expect.
enum class Add
{
    InUseBox,   // record `index` shown and its in-use box ticked
    AddButton,  // the grid list's Add button (the lowest free record)
};

// One page under test: how to make it, how to add a record on it, and how to build the record it
// should have written. The single test body below runs once for each row.
struct ADD_CASE
{
    // Also the source of the test's name, so it must differ from row to row even after its
    // punctuation has been replaced.
    const char* page;
    RadioChoice radio;
    // A factory and not a page, because the rows are built before the tests run, while a page must
    // be made after its configuration is in place.
    std::function<std::unique_ptr<CPageBase>()> make;
    Add how;
    int index;  // the record switched on; with the Add button the record expected
    // The added record and the table's new record with the fields the page
    // chose copied from the added one (those named by `chosen`).
    std::function<std::pair<std::vector<std::uint8_t>, std::vector<std::uint8_t>>(const CMachineData&, int index)>
        compare;
    // Only text for the failure output. The fields really left to the page are those the compare
    // function copies, so the two must be kept in step.
    const char* chosen;  // the fields the page fills itself, and why
};

template <typename P>
std::function<std::unique_ptr<CPageBase>()> Make()
{
    // The new page is owned through its base class from the start, which lets one row type hold
    // factories for unrelated pages.
    return [] { return std::unique_ptr<CPageBase>(new P()); };
}

// In each compare function, a value taken from the added record matches by construction and is not
// tested by that row; a value written as a constant, such as a 0 or a 1, is tested. A new field
// should be copied only if the page really chooses it.
std::vector<ADD_CASE> Cases()
{
    // mdcSet and fiveToneSet name the same model and differ only in the last number. The analog
    // emergency row is the only one that uses pdtTerminal.
    const RadioChoice mdcSet{u"QV465", 0, 4};
    const RadioChoice pdtTerminal{u"ZN395Q", 4, 4};
    const RadioChoice fiveToneSet{u"QV465", 0, 2};
    using Pair = std::pair<std::vector<std::uint8_t>, std::vector<std::uint8_t>>;
    return {
        {"2-tone systems", mdcSet, Make<C2TSystemFrm>(), Add::InUseBox, 2,
         [](const CMachineData& md, int i) {
             // Declared without an initializer, here and in the rows below, so the byte comparison
             // relies on the New function filling the whole record.
             TWO_TONE_SYSTEM_DATA e;
             NewTwoToneSystem(e, i);
             return Pair{BytesOf(md.m_TwoToneSystems[i]), BytesOf(e)};
         },
         ""},
        {"2-tone decode", mdcSet, Make<C2TDecodeTemFrm>(), Add::InUseBox, 1,
         [](const CMachineData& md, int i) {
             TWO_TONE_DECODE_DATA e;
             NewTwoToneDecode(e, i);
             return Pair{BytesOf(md.m_TwoToneDecode[i]), BytesOf(e)};
         },
         ""},
        {"2-tone contacts", mdcSet, Make<C2TContactFrm>(), Add::AddButton, 1,
         [](const CMachineData& md, int i) {
             TWO_TONE_CONTACT_DATA e;
             // The second argument is the record's number, one above its index: record 1 is built
             // as number 2. The 5-tone contacts count the same way, while the MDC1200 contacts
             // pass the index itself.
             NewTwoToneContact(e, i + 1, md.m_TwoToneContacts[i].systemNumber);
             return Pair{BytesOf(md.m_TwoToneContacts[i]), BytesOf(e)};
         },
         "systemNumber: the first system in use"},
        {"5-tone contacts", RadioChoice{u"QV465", 0, 2}, Make<C5TContactFrm>(), Add::AddButton, 1,
         [](const CMachineData& md, int i) {
             FIVE_TONE_CONTACT_DATA e;
             NewFiveToneContact(e, i + 1);
             return Pair{BytesOf(md.m_FiveToneContacts[i]), BytesOf(e)};
         },
         ""},
        {"5-tone systems", fiveToneSet, Make<C5TSystemFrm>(), Add::InUseBox, 2,
         [](const CMachineData& md, int i) {
             FIVE_TONE_SYSTEM_DATA e;
             NewFiveToneSystem(e, i);
             return Pair{BytesOf(md.m_FiveToneSystems[i]), BytesOf(e)};
         },
         ""},
        {"5-tone encode sequences", fiveToneSet, Make<C5TEncodeSeqFrm>(), Add::InUseBox, 2,
         [](const CMachineData& md, int i) {
             FIVE_TONE_ENCODE_SEQ_DATA e;
             // No index is passed, so a new sequence is the same record wherever it is added,
             // apart from its system.
             NewFiveToneSequence(e, md.m_FiveToneEncodeSeqs[i].system);
             return Pair{BytesOf(md.m_FiveToneEncodeSeqs[i]), BytesOf(e)};
         },
         "system: the lowest system in use"},
        {"5-tone telegrams", fiveToneSet, Make<C5TEncodeTelFrm>(), Add::InUseBox, 2,
         [](const CMachineData& md, int i) {
             const FIVE_TONE_TELEGRAM_DATA& added = md.m_FiveToneTelegrams[i];
             FIVE_TONE_TELEGRAM_DATA e;
             // Both references come from the added record; the rest of the telegram is what the
             // comparison tests.
             NewFiveToneTelegram(e, added.sequence1, added.dtmfSystem);
             return Pair{BytesOf(added), BytesOf(e)};
         },
         "sequence1: the lowest sequence in use; dtmfSystem: the first DTMF system in use"},
        {"5-tone decode definitions", fiveToneSet, Make<C5TDecodeDefineFrm>(), Add::InUseBox, 2,
         [](const CMachineData& md, int i) {
             FIVE_TONE_DECODE_DEF_DATA e;
             NewFiveToneDecode(e, md.m_FiveToneDecode[i].system);
             return Pair{BytesOf(md.m_FiveToneDecode[i]), BytesOf(e)};
         },
         "system: the lowest system in use"},
        {"5-tone status messages", fiveToneSet, Make<C5TStatusFrm>(), Add::InUseBox, 2,
         [](const CMachineData& md, int i) {
             FIVE_TONE_STATUS_DATA e;
             NewFiveToneStatus(e, i);
             return Pair{BytesOf(md.m_FiveToneStatus[i]), BytesOf(e)};
         },
         ""},
        {"5-tone acknowledgements", fiveToneSet, Make<C5TAutoAckFrm>(), Add::InUseBox, 2,
         [](const CMachineData& md, int i) {
             FIVE_TONE_AUTO_ACK_DATA e;
             NewFiveToneAutoAck(e, md.m_FiveToneAutoAck[i].telegram);
             return Pair{BytesOf(md.m_FiveToneAutoAck[i]), BytesOf(e)};
         },
         "telegram: the lowest telegram in use"},
        {"DTMF systems", mdcSet, Make<CDtmfSystemFrm>(), Add::InUseBox, 2,
         [](const CMachineData& md, int i) {
             DTMF_SYSTEM_DATA e;
             // A static member of CMachineData, unlike the free New functions that the other rows
             // call.
             CMachineData::NewDtmfSystem(e, i);
             return Pair{BytesOf(md.m_DtmfSystem[i]), BytesOf(e)};
         },
         ""},
        {"DTMF call list", mdcSet, Make<CDtmfCallListFrm>(), Add::InUseBox, 2,
         [](const CMachineData& md, int i) {
             const DTMF_CALL_DATA& added = md.m_DtmfCallList[i];
             DTMF_CALL_DATA e;
             NewDtmfCall(e, i, added.systemNumber);
             // Must follow NewDtmfCall, which would otherwise write over the copied name. The
             // whole field is copied, so the bytes after the end of the text match as well.
             std::memcpy(e.name, added.name, sizeof e.name);
             return Pair{BytesOf(added), BytesOf(e)};
         },
         "systemNumber: the first system in use; name: the page's \"Call List\" and the number"},
        {"DTMF decode", mdcSet, Make<CDtmfDecodeFrm>(), Add::InUseBox, 2,
         [](const CMachineData& md, int i) {
             const DTMF_DECODE_DATA& added = md.m_DtmfDecode[i];
             DTMF_DECODE_DATA e;
             NewDtmfDecode(e);
             // Taken over after NewDtmfDecode has filled the record, so only this one field
             // departs from the table's default.
             e.flag2 = added.flag2;
             return Pair{BytesOf(added), BytesOf(e)};
         },
         "flag2: off while no alert tone is chosen (the page's alert rule)"},
        {"MDC1200 systems", mdcSet, Make<CMdcSystemFrm>(), Add::InUseBox, 2,
         [](const CMachineData& md, int i) {
             MDC_SYSTEM_DATA e;
             NewMdcSystem(e, i);
             // These two are set to fixed values and not copied, so the row also tests that the
             // page switches them off.
             e.identityFlag1 = 0;
             e.choiceA = 0;
             return Pair{BytesOf(md.m_MdcSystems[i]), BytesOf(e)};
         },
         "identityFlag1, choiceA: off, as the page switches a system on"},
        {"MDC1200 contacts", mdcSet, Make<CMdcContactFrm>(), Add::AddButton, 1,
         [](const CMachineData& md, int i) {
             const MDC_CONTACT_DATA& added = md.m_MdcContacts[i];
             MDC_CONTACT_DATA e;
             // The name goes through text: ContactName reads it from the added record and
             // NewMdcContact writes it again. The bytes of the name field must therefore also
             // match what NewMdcContact writes.
             NewMdcContact(e, i, MdcRules::ContactName(added), added.callId);
             return Pair{BytesOf(added), BytesOf(e)};
         },
         "name: unique among the contacts; callId: the next free call ID"},
        {"MDC1200 status messages", mdcSet, Make<CMdcStatusFrm>(), Add::InUseBox, 3,
         [](const CMachineData& md, int i) {
             MDC_STATUS_DATA e;
             NewMdcStatus(e, i, md.m_MdcStatus[i].systemNumber);
             return Pair{BytesOf(md.m_MdcStatus[i]), BytesOf(e)};
         },
         "systemNumber: the first system in use"},
        {"MDC1200 short messages", mdcSet, Make<CMdcShortFrm>(), Add::InUseBox, 3,
         [](const CMachineData& md, int i) {
             MDC_SHORT_CALL_DATA e;
             NewMdcShortCall(e, i, md.m_MdcShortCalls[i].systemNumber);
             return Pair{BytesOf(md.m_MdcShortCalls[i]), BytesOf(e)};
         },
         "systemNumber: the first system in use"},
        {"5-tone emergency systems", RadioChoice{u"QV465", 0, 2}, Make<CEmer5TFrm>(), Add::InUseBox, 2,
         [](const CMachineData& md, int i) {
             EMERGENCY_SYSTEM_DATA e;
             NewFiveToneEmergency(e, i, md.m_FiveToneEmergency[i].telegram);
             // A fixed value, so a page that leaves optionA unticked fails the row, whereas the
             // telegram is accepted as the page chose it.
             e.optionA = 1;
             return Pair{BytesOf(md.m_FiveToneEmergency[i]), BytesOf(e)};
         },
         "telegram: the first telegram in use; optionA: ticked, as the page switches a system on"},
        {"MDC1200 emergency systems", mdcSet, Make<CEmerMDCFrm>(), Add::InUseBox, 2,
         [](const CMachineData& md, int i) {
             EMERGENCY_SYSTEM_DATA e;
             NewMdcEmergency(e, i);
             return Pair{BytesOf(md.m_MdcEmergency[i]), BytesOf(e)};
         },
         ""},
        {"analog emergency systems", pdtTerminal, Make<CEmerAnaFrm>(), Add::InUseBox, 2,
         [](const CMachineData& md, int i) {
             // A record type of its own; the other three emergency rows share
             // EMERGENCY_SYSTEM_DATA.
             ANALOG_EMERGENCY_DATA e;
             NewAnalogEmergency(e, i);
             return Pair{BytesOf(md.m_AnalogEmergency[i]), BytesOf(e)};
         },
         ""},
        {"digital emergency systems", mdcSet, Make<CEmerDigitalFrm>(), Add::InUseBox, 2,
         [](const CMachineData& md, int i) {
             EMERGENCY_SYSTEM_DATA e;
             NewDigitalEmergency(e, i);
             // Depends on the channel the test prepares: the digital channel calling a group
             // contact gives the revert list something to offer.
             e.revertChannel = md.m_DigitalEmergency[i].revertChannel;
             return Pair{BytesOf(md.m_DigitalEmergency[i]), BytesOf(e)};
         },
         "revertChannel: the first channel the revert list offers"},
    };
}

// Names the case in test output.
void PrintTo(const ADD_CASE& c, std::ostream* os)
{
    *os << c.page;
}

// Both members are made anew for each row and outlive everything in the test body, including the
// page. The prompts collect any message a page shows, which the test then requires to be none.
class AddedRecords : public ::testing::TestWithParam<ADD_CASE>
{
protected:
    AppDirScope app;
    ScriptedPrompts prompts;
};

// The three page families each bring their own Pager, so each base is tried in turn. A page of any
// other kind, such as a grid list, gives null.
CRecordPager* PagerOf(CPageBase& page)
{
    if (auto* p = dynamic_cast<CFormPagerPage*>(&page))
        return p->Pager();
    if (auto* p = dynamic_cast<CEmergencyPageBase*>(&page))
        return p->Pager();
    if (auto* p = dynamic_cast<CFiveTonePageBase*>(&page))
        return p->Pager();
    return nullptr;
}

TEST_P(AddedRecords, AreTheTablesNewRecordButForWhatThePageChooses)
{
    const ADD_CASE& c = GetParam();
    // Adds the row's note on the chosen fields to any failure below, which helps to tell a page's
    // choice from a wrong default.
    SCOPED_TRACE(c.chosen);
    // Declared before the page, so it is destroyed after it and the configuration outlasts the
    // page that works on it.
    ConfigScope config{c.radio};
    // A digital channel calling a group contact: the digital emergency
    // systems revert to it.
    config.ClearChannels();
    // The contact is referred to by its number from 1, so contactIndex 1 means the record at index
    // 0 filled in below.
    config.PutDigital(5, u"D5").contactIndex = 1;
    DIGITAL_CONTACT_DATA& contact = config.md().m_DigitalContacts[0];
    contact.entry_number = 1;
    contact.call_type = 1;
    g_bConfigModified = false;

    std::unique_ptr<CPageBase> page = c.make();
    page->resize(1100, 700);
    // Comes before show, so the page is already filled from the configuration when it appears.
    page->InitialUpdate();
    page->show();
    QApplication::setActiveWindow(page.get());
    if (c.how == Add::InUseBox) {
        CRecordPager* pager = PagerOf(*page);
        ASSERT_NE(pager, nullptr);
        ASSERT_TRUE(pager->Tabs()->SelectTab(c.index));
        // The tab position is used as the record index, which holds while the pager shows its
        // first page; this check would catch a shift.
        ASSERT_EQ(pager->Current(), c.index);
        // The record must start out unused. If it were already in use, the click would switch it
        // off and nothing would be added.
        ASSERT_FALSE(pager->InUseCheck()->isChecked());
        pager->InUseCheck()->click();
        // A page can refuse the tick, so the box is read again before the record is compared.
        ASSERT_TRUE(pager->InUseCheck()->isChecked());
    } else {
        auto* list = dynamic_cast<CGridListPage*>(page.get());
        ASSERT_NE(list, nullptr);
        // The page is not told which record to use. If it picked another one than c.index, the
        // comparison would look at an untouched record and fail.
        list->AddButton()->click();
    }
    // Whatever the page shows is written to the record first, so a control that displays a default
    // wrongly also spoils the bytes.
    page->StoreShown();
    EXPECT_TRUE(prompts.MessageTexts().isEmpty()) << prompts.MessageTexts().join("; ").toStdString();
    // Each row gives the added record first and the expected one second, both read after the
    // store.
    const auto [added, expected] = c.compare(config.md(), c.index);
    EXPECT_EQ(added, expected);
    // Comes after the comparison, so nothing the page does on closing can affect the result.
    page->PageClosing();
}

// The names are built from the page texts because a test name may hold only letters, digits and
// underscores: "2-tone systems" becomes "2_tone_systems".
INSTANTIATE_TEST_SUITE_P(Pages, AddedRecords, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<ADD_CASE>& info) {
                             std::string name;
                             // The cast is needed because isalnum is undefined for negative
                             // values, which a plain char can hold.
                             for (const char* p = info.param.page; *p != '\0'; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

} // namespace
