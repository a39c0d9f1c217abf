// What the four emergency pages share for a system out of use, one table over
// the kinds: after a system in use of each alarm type was shown, a system out
// of use shows every row disabled and empty, nothing typed or chosen reaches
// its controls, and leaving it (another tab, the store before a save, the page
// closing) writes nothing over its bytes, whatever they hold.
#include "pages/channels/EditorFixture.h"

#include "common/controls/SubTabCtrl.h"
#include "model/MachineData.h"
#include "model/NewRecords.h"
#include "pages/base/FormHelpers.h"
#include "pages/signalling/AnalogEmergencyRules.h"
#include "pages/signalling/Emer5TFrm.h"
#include "pages/signalling/EmerAnaFrm.h"
#include "pages/signalling/EmerDigitalFrm.h"
#include "pages/signalling/EmerMDCFrm.h"
#include "pages/signalling/EmergencyRules.h"
#include "pages/signalling/TwoToneRules.h"
#include "shell/MainFrame.h"
#include "support/RecordBytes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace channel_test;
using namespace editor_test;

namespace {

// One emergency kind: its page, the table it edits and how a record of it
// is put in use with an alarm type.
struct KIND_DATA
{
    const char* name;
    // Handed to the ConfigScope of each case before the page is built. The 5-tone entry uses 2, 2
    // where the others use 4, 4, and the analog entry has a model of its own.
    RadioChoice radio;
    // Builds a fresh page per case and returns it as the shared base, so one loop can drive all
    // four pages.
    std::function<std::unique_ptr<CEmergencyPageBase>()> make;
    // Gives the address of the live record, not a copy, so bytes read through it later include
    // whatever the page wrote. The index counts from 0.
    std::function<std::uint8_t*(CMachineData&, int index)> record;
    // The analog record is a different struct from the other three, so fills and compares must
    // take their length from here.
    std::size_t size;
    // Writes the new-record values first and the alarm type last, so that the type asked for is
    // the one that stays.
    std::function<void(CMachineData&, int index, int alarmType)> putInUse;
    std::function<void(CMachineData&, int index)> markOutOfUse;  // its in-use mark not 0, the rest kept
};

template <typename R>
std::uint8_t* Bytes(R& r)
{
    return reinterpret_cast<std::uint8_t*>(&r);
}

// The lambdas capture nothing and take the machine data as an argument, because each case builds
// its own ConfigScope while the table is built once for the whole run.
std::vector<KIND_DATA> Kinds()
{
    using E = EMERGENCY_SYSTEM_DATA;
    using A = ANALOG_EMERGENCY_DATA;
    return {
        {"digital", {u"QV005", 4, 4}, [] { return std::make_unique<CEmerDigitalFrm>(); },
         [](CMachineData& md, int i) { return Bytes(md.m_DigitalEmergency[i]); }, sizeof(E),
         [](CMachineData& md, int i, int type) {
             NewDigitalEmergency(md.m_DigitalEmergency[i], i);
             md.m_DigitalEmergency[i].alarmType = static_cast<std::uint8_t>(type);
         },
         [](CMachineData& md, int i) { md.m_DigitalEmergency[i].unusedFlag = 1; }},
        {"MDC1200", {u"QV005", 4, 4}, [] { return std::make_unique<CEmerMDCFrm>(); },
         [](CMachineData& md, int i) { return Bytes(md.m_MdcEmergency[i]); }, sizeof(E),
         [](CMachineData& md, int i, int type) {
             NewMdcEmergency(md.m_MdcEmergency[i], i);
             md.m_MdcEmergency[i].alarmType = static_cast<std::uint8_t>(type);
         },
         [](CMachineData& md, int i) { md.m_MdcEmergency[i].unusedFlag = 1; }},
        {"5-tone", {u"QV005", 2, 2}, [] { return std::make_unique<CEmer5TFrm>(); },
         [](CMachineData& md, int i) { return Bytes(md.m_FiveToneEmergency[i]); }, sizeof(E),
         [](CMachineData& md, int i, int type) {
             NewFiveToneEmergency(md.m_FiveToneEmergency[i], i, 1);
             md.m_FiveToneEmergency[i].alarmType = static_cast<std::uint8_t>(type);
         },
         [](CMachineData& md, int i) { md.m_FiveToneEmergency[i].unusedFlag = 1; }},
        {"analog", {u"ZN395Q", 4, 4}, [] { return std::make_unique<CEmerAnaFrm>(); },
         [](CMachineData& md, int i) { return Bytes(md.m_AnalogEmergency[i]); }, sizeof(A),
         [](CMachineData& md, int i, int type) {
             NewAnalogEmergency(md.m_AnalogEmergency[i], i);
             md.m_AnalogEmergency[i].alarmType = static_cast<std::uint8_t>(type);
         },
         [](CMachineData& md, int i) { md.m_AnalogEmergency[i].unusedFlag = 1; }},
    };
}

// The ways to leave a shown system, each a moment at which a page could write its controls back to
// the record.
enum class Leave
{
    OtherTab,
    StoreShown,
    Closing,
};

const char* LeaveName(Leave leave)
{
    switch (leave) {
    case Leave::OtherTab: return "other tab";
    case Leave::StoreShown: return "store";
    case Leave::Closing: return "closing";
    }
    return "";
}

TEST(EmergencyOutOfUse, EveryKindShowsItDisabledAndStoresNothingOverIt)
{
    ScriptedPrompts prompts;
    AppDirScope app;
    int cases = 0;
    for (const KIND_DATA& kind : Kinds()) {
        // The type belongs to the system shown first. Rows that its rules enabled or filled must
        // not stay that way once the second system is shown.
        for (int alarmType : {1, 2, 3}) {
            for (bool leftovers : {false, true}) {
                for (Leave leave : {Leave::OtherTab, Leave::StoreShown, Leave::Closing}) {
                    const std::string name = std::string(kind.name) + " after type " + std::to_string(alarmType) +
                                             (leftovers ? ", leftovers, " : ", all 0xFF, ") + LeaveName(leave);
                    SCOPED_TRACE(name);
                    ConfigGlobalsGuard globals;
                    ConfigScope config(kind.radio);
                    CMachineData& md = config.md();
                    g_bConfigModified = false;
                    g_MainFrameClosing = false;
                    // A mark of 0xFF means out of use, so after this fill and the next call only
                    // index 0 is in use.
                    for (int i = 0; i < 32; ++i)
                        std::memset(kind.record(md, i), 0xFF, kind.size);
                    kind.putInUse(md, 0, alarmType);
                    std::uint8_t* out = kind.record(md, 1);
                    if (leftovers) {
                        // Out of use (its in-use mark not 0) with what an older
                        // file left behind.
                        kind.putInUse(md, 1, 2);
                        // Must follow putInUse, which would otherwise leave the record in use. The
                        // mark becomes 1 here, so the pages have to accept a nonzero value other
                        // than 0xFF as out of use.
                        kind.markOutOfUse(md, 1);
                    }
                    // Copied before the page exists, so a write made while opening or switching
                    // tabs is caught as well as one made on leaving.
                    const std::vector<std::uint8_t> before(out, out + kind.size);
                    // Declared after config, so it is destroyed first, while the machine data it
                    // edits still exists.
                    std::unique_ptr<CEmergencyPageBase> page = kind.make();
                    page->InitialUpdate();
                    page->show();
                    // Tab 1 shows the record that out points to. A failure ends the test here,
                    // since the checks below would otherwise run against the system in use.
                    ASSERT_TRUE(page->Pager()->Tabs()->SelectTab(1));
                    ASSERT_EQ(page->CurrentIndex(), 1);
                    EXPECT_FALSE(page->Pager()->InUseCheck()->isChecked());
                    CPageFormBase* form = page->PageFormBase();
                    // Walks the form's own row table, so a row added to a page is covered without
                    // a change here.
                    for (const FORM_FIELD_DATA& row : form->Rows()) {
                        QWidget* control = form->Control(row.id);
                        EXPECT_FALSE(control->isEnabled()) << "row " << row.id;
                        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
                            // The keys go to this control whatever has the focus, so an enabled
                            // edit would take them. An empty text also shows that nothing remains
                            // from the first system.
                            QTest::keyClicks(edit, QStringLiteral("12"));
                            EXPECT_TRUE(edit->text().isEmpty()) << "row " << row.id;
                        } else if (auto* list = qobject_cast<QComboBox*>(control)) {
                            QTest::keyClick(list, Qt::Key_Down);
                            // An index of -1 means no entry is chosen; a list that accepted the
                            // key would move to an entry.
                            EXPECT_EQ(list->currentIndex(), -1) << "row " << row.id;
                        }
                    }
                    switch (leave) {
                    case Leave::OtherTab:
                        page->Pager()->Tabs()->SelectTab(0);
                        break;
                    case Leave::StoreShown:
                        page->StoreShown();
                        break;
                    case Leave::Closing:
                        page->PageClosing();
                        break;
                    }
                    // Storing the empty controls would show up here: on the MDC1200 page, for
                    // example, an empty identity is stored as 1, which differs from bytes filled
                    // with 0xFF.
                    EXPECT_EQ(std::memcmp(before.data(), out, kind.size), 0) << name;
                    ++cases;
                }
            }
        }
    }
    // 4 kinds, 3 alarm types, 2 fills and 3 ways of leaving make 72 cases. The count fails if the
    // table or a loop shrinks, and a new kind needs the 4 raised.
    EXPECT_EQ(cases, 4 * 3 * 2 * 3);
}

} // namespace
