// The digital channel editor driven through its controls.
#include "EditorFixture.h"

#include "support/FormChecks.h"

#include "common/TextIdsChannels.h"
#include "common/TextIdsPageBase.h"
#include "pages/base/FormHelpers.h"
#include "common/controls/ComboHelpers.h"
#include "pages/base/KeptEntry.h"
#include "model/ChannelRefs.h"
#include "model/ContactRefs.h"
#include "model/NewRecords.h"
#include "pages/channels/AnaChanEditDlg.h"
#include "pages/channels/DigiChanEditDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <cstring>
#include <string>

using namespace channel_test;
using namespace editor_test;
using ChannelTable::Kind;

namespace {

class DigiChanEditDlgTest : public EditorTest<CDigiChanEditDlg>
{
protected:
    DigiChanEditDlgTest() : EditorTest(Kind::Digital) {}

    void SetUp() override
    {
        config.ClearChannels();
        config.PutDigital(3, u"One", 150.0, 150.0);
        config.PutDigital(4, u"Two", 151.0, 156.0);
        config.PutDigital(8, u"Three", 152.0, 152.0);
        config.PutAnalog(6, u"Analog", 150.0, 150.0);
        g_pMachineData->m_GeneralSettings.vox_flag_1 = 1;
        g_pMachineData->m_EncryptionKeys.encryption_on = 1;
        g_bConfigModified = false;
    }

    void UseRoamList(int k, std::initializer_list<int> members)
    {
        ROAM_LIST_DATA& list = g_pMachineData->m_RoamLists[k - 1];
        FillFF(list);
        list.in_use = 0;
        list.list_number = static_cast<std::uint16_t>(k);
        std::fill(std::begin(list.name), std::end(list.name), char16_t{0});
        list.name[0] = u'R';
        list.member_count = 0;
        for (int m : members)
            list.members[list.member_count++] = static_cast<std::uint16_t>(m);
    }
};

TEST_F(DigiChanEditDlgTest, SteppingWrapsAndStoresEachChannelPassed)
{
    auto dlg = Open(3);
    EXPECT_EQ(g_nCurDigitalChannelSlot, 7);
    Type(*dlg, 1440, "Three2");
    QTest::mouseClick(dlg->RowUpButton(), Qt::LeftButton);  // last row -> 1
    EXPECT_EQ(dlg->CurrentRow(), 1);
    EXPECT_EQ(g_nCurDigitalChannel, 1);
    EXPECT_EQ(g_nCurDigitalChannelSlot, 2);
    EXPECT_EQ(NameOf(Ch(8)), u"Three2");
    QTest::mouseClick(dlg->RowDownButton(), Qt::LeftButton);  // 1 -> last row
    EXPECT_EQ(dlg->CurrentRow(), 3);
    EXPECT_EQ(dlg->Ctl<QLineEdit>(1440)->text(), "Three2");
    EXPECT_EQ(owner.stored, (std::vector<int>{3, 1}));

    // An empty name keeps the editor on its channel.
    dlg->Ctl<QLineEdit>(1440)->clear();
    prompts.Clear();
    EXPECT_FALSE(dlg->StepRow(1));
    EXPECT_EQ(prompts.MessageTexts().back(), Lang(TextId::NameEmpty));
    EXPECT_EQ(dlg->CurrentRow(), 3);
    // A duplicate among digital channels is refused; an analog name is not.
    dlg->Ctl<QLineEdit>(1440)->setText("One");
    EXPECT_FALSE(dlg->OnOk());
    EXPECT_EQ(prompts.MessageTexts().back(), Lang(TextId::NameAlreadyUsed));
    dlg->Ctl<QLineEdit>(1440)->setText("Analog");
    EXPECT_TRUE(dlg->OnOk());
    EXPECT_EQ(NameOf(Ch(8)), u"Analog");
}

// The slot priority a new channel takes, 1, which the list does not offer,
// says what it is in both languages ("1 (not offered here)" said nothing)
// and is stored as it is.
TEST_F(DigiChanEditDlgTest, ANewChannelsSlotPrioritySaysWhatItIs)
{
    struct Case
    {
        int langOffset;
        const char* shown;
    } cases[] = {{kLangOffsetEnglish, "1: no priority (new channel) (not offered here)"},
                 {kLangOffsetChinese, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.langOffset);
        g_LangOffset = c.langOffset;
        Ch(3).choice3665 = 1;
        auto dlg = Open(1);
        QComboBox* priority = dlg->Ctl<QComboBox>(3665);
        const QString expected = c.langOffset == kLangOffsetEnglish
                                     ? QString::fromUtf8(c.shown)
                                     : Form::Lang(TextId::FormKeptEntry).arg(Form::Lang(TextId::SlotPriorityNewChannel));
        EXPECT_EQ(priority->currentText(), expected);
        EXPECT_TRUE(priority->currentText().startsWith(c.langOffset == kLangOffsetEnglish ? QStringLiteral("1: no priority")
                                                                                          : QStringLiteral("1：无优先")));
        EXPECT_EQ(priority->currentData().toInt(), 1);
        EXPECT_TRUE(dlg->OnOk());
        EXPECT_EQ(Ch(3).choice3665, 1);
    }
    g_LangOffset = kLangOffsetEnglish;
}

TEST_F(DigiChanEditDlgTest, OffsetTypedInOneEditorIsShownByTheNext)
{
    g_strFrequencyOffset = u"0.000000";
    auto dlg = Open(1);
    Type(*dlg, 1413, "80");
    EXPECT_EQ(dlg->Ctl<QLineEdit>(1413)->text(), "10.000000");
    dlg->StepRow(1);
    EXPECT_EQ(dlg->Ctl<QLineEdit>(1413)->text(), "10.000000");
    EXPECT_TRUE(dlg->OnOk());

    FakeListOwner analogOwner(Kind::Analog);
    CAnaChanEditDlg ana(&analogOwner);
    ana.Open(1);
    EXPECT_EQ(ana.Ctl<QLineEdit>(1413)->text(), "10.000000");
    ana.Ctl<QLineEdit>(1413)->setText("5");
    ana.ClampOffsetEdit();
    ana.OnOk();

    auto again = Open(2);
    EXPECT_EQ(again->Ctl<QLineEdit>(1413)->text(), "5.000000");
}

TEST_F(DigiChanEditDlgTest, TimeoutTexts)
{
    Ch(3).txTimeout = 0;
    auto dlg = Open(1);
    EXPECT_EQ(dlg->Ctl<QLineEdit>(1396)->text(), Lang(TextId::EdTimeoutOff));
    struct Case { const char* typed; int stored; };
    for (const Case& c : {Case{"15", 3}, Case{"495", 99}, Case{"17", 4}}) {
        SCOPED_TRACE(c.typed);
        Type(*dlg, 1396, c.typed);
        EXPECT_TRUE(dlg->StepRow(1));
        EXPECT_EQ(Ch(3).txTimeout, c.stored);
        dlg->StepRow(-1);
    }
}

TEST_F(DigiChanEditDlgTest, RoamListChoiceAndRoamingSwitchedOff)
{
    UseRoamList(7, {3, 4});
    UseRoamList(9, {3});
    Ch(3).option3556 = 1;
    Ch(3).roamList = 7;
    Ch(3).scanList = 0;
    Ch(3).tdmaOption = 0;
    Ch(3).txFrequency = 151.0;  // roaming needs different sides
    auto dlg = Open(1);
    QComboBox* scanRoam = dlg->Ctl<QComboBox>(1411);
    EXPECT_EQ(ComboGetSelData(scanRoam), 307);
    EXPECT_TRUE(dlg->Ctl<QCheckBox>(3556)->isEnabled());
    EXPECT_TRUE(dlg->OnOk());
    EXPECT_EQ(Ch(3).roamList, 7);
    EXPECT_EQ(Ch(3).scanList, 0);

    // Roaming switched off and the dialog left without a store: the channel
    // keeps roaming and its place in the roam lists.
    const ROAM_LIST_DATA& seven = g_pMachineData->m_RoamLists[6];
    {
        auto cancelled = Open(1);
        cancelled->Ctl<QCheckBox>(3556)->click();
        EXPECT_FALSE(cancelled->Ctl<QCheckBox>(3556)->isChecked());
        cancelled->reject();
        EXPECT_EQ(Ch(3).option3556, 1);
        EXPECT_EQ(seven.member_count, 2);
        EXPECT_EQ(g_pMachineData->m_RoamLists[8].member_count, 1);
    }

    // Switched off and stored: the store takes the channel out of every roam
    // list (a list left empty is freed).
    auto again = Open(1);
    again->Ctl<QCheckBox>(3556)->click();
    EXPECT_FALSE(again->Ctl<QCheckBox>(3556)->isChecked());
    EXPECT_EQ(again->Ctl<QComboBox>(1411)->currentIndex(), 0);
    EXPECT_EQ(again->Ctl<QComboBox>(1411)->findData(307), -1);
    EXPECT_TRUE(again->OnOk());
    EXPECT_EQ(Ch(3).roamList, 0);
    EXPECT_EQ(Ch(3).option3556, 0);
    EXPECT_EQ(seven.member_count, 1);
    EXPECT_EQ(seven.members[0], 4);
    EXPECT_TRUE(AllFF(g_pMachineData->m_RoamLists[8]));
}

TEST_F(DigiChanEditDlgTest, ControlRulesReachTheControls)
{
    // Equal sides without TDMA: the time slot is fixed (the stored slot 2
    // shown as it is); TDMA on frees it, TDMA off again sets slot 1.
    Ch(3).tdmaOption = 0;
    Ch(3).timeSlot = 1;
    Ch(3).singleFrequencyRepeater = 0;
    auto dlg = Open(1);
    QComboBox* slot = dlg->Ctl<QComboBox>(1474);
    EXPECT_FALSE(slot->isEnabled());
    EXPECT_EQ(slot->currentIndex(), 1);
    EXPECT_TRUE(dlg->Ctl<QCheckBox>(1352)->isChecked());
    dlg->Ctl<QCheckBox>(3666)->click();
    EXPECT_TRUE(slot->isEnabled());
    EXPECT_TRUE(dlg->Ctl<QComboBox>(3665)->isEnabled());
    dlg->Ctl<QCheckBox>(3666)->click();
    EXPECT_FALSE(slot->isEnabled());
    EXPECT_EQ(slot->currentIndex(), 0);

    // A new transmit frequency clears talk-around once.
    Type(*dlg, 1395, "155");
    EXPECT_TRUE(dlg->Ctl<QCheckBox>(1352)->isEnabled());
    EXPECT_FALSE(dlg->Ctl<QCheckBox>(1352)->isChecked());
    dlg->Ctl<QCheckBox>(1352)->click();
    EXPECT_TRUE(dlg->Ctl<QCheckBox>(1352)->isChecked());
    EXPECT_TRUE(dlg->OnOk());
    EXPECT_EQ(Ch(3).talkAround, 1);
    EXPECT_DOUBLE_EQ(Ch(3).txFrequency, 155.0);
}

// A channel holding what the rules would not let the user choose: each case
// a channel, as a file may hold it, and the field the rules lock.
struct LOCKED_CASE
{
    const char* what;
    int n;  // the channel (3 and 8: equal sides; 4: two frequencies)
    void (*put)(CMachineData& md, CHANNEL_DATA& ch);
};
const LOCKED_CASE kLockedCases[] = {
    {"a single frequency repeater on two frequencies without inhibit talk-around", 4,
     [](CMachineData&, CHANNEL_DATA& ch) {
         ch.singleFrequencyRepeater = 1;
         ch.talkAround = 0;
         ch.inhibitTalkAround = 0;
     }},
    {"a single frequency repeater on two frequencies with talk-around", 4,
     [](CMachineData&, CHANNEL_DATA& ch) {
         ch.singleFrequencyRepeater = 1;
         ch.talkAround = 1;
         ch.inhibitTalkAround = 0;
     }},
    {"lone work without an emergency system", 4,
     [](CMachineData&, CHANNEL_DATA& ch) {
         ch.loneWork = 1;
         ch.emergencySystem = 0;
     }},
    {"TDMA on two frequencies", 4, [](CMachineData&, CHANNEL_DATA& ch) { ch.tdmaOption = 1; }},
    {"VOX while the general VOX switch is off", 4,
     [](CMachineData& md, CHANNEL_DATA& ch) {
         md.m_GeneralSettings.vox_flag_1 = 0;
         ch.vox = 1;
     }},
    {"VOX and inhibit talk-around on a receive-only channel", 4,
     [](CMachineData&, CHANNEL_DATA& ch) {
         ch.rxOnly = 1;
         ch.vox = 1;
         ch.inhibitTalkAround = 1;
     }},
    {"encryption while the key table is switched off", 4,
     [](CMachineData& md, CHANNEL_DATA& ch) {
         md.m_EncryptionKeys.encryption_on = 0;
         ch.encryption = 1;
     }},
    {"time slot 2 on equal frequencies without TDMA", 3,
     [](CMachineData&, CHANNEL_DATA& ch) {
         ch.tdmaOption = 0;
         ch.timeSlot = 1;
         ch.choice1475 = 2;
     }},
    {"option 1353 beside option 1992 on two frequencies", 4,
     [](CMachineData&, CHANNEL_DATA& ch) {
         ch.option1353 = 1;
         ch.option1992 = 1;
         ch.choice1993 = 2;
     }},
    {"auto scan without a scan list, alarm acknowledge without the alarm indication", 4,
     [](CMachineData&, CHANNEL_DATA& ch) {
         ch.autoStartScan = 1;
         ch.scanList = 0;
         ch.emergencyAlarmIndication = 0;
         ch.emergencyAlarmAck = 1;
     }},
    {"a spacing the editor does not offer", 8, [](CMachineData&, CHANNEL_DATA& ch) { ch.bandwidth = 3; }},
    {"a GPS revert channel that names no channel", 8, [](CMachineData&, CHANNEL_DATA& ch) { ch.gpsChannel = 0xFFFF; }},
};

// What the rules lock after a load keeps the value the channel holds: every
// box shows the channel's tick, and OK without an edit, or after every shown
// list chosen again as it shows and the name typed again, stores the channel
// byte for byte.
TEST_F(DigiChanEditDlgTest, OkWithoutAnEditStoresWhatTheRulesLockAsItWas)
{
    for (const LOCKED_CASE& c : kLockedCases) {
        for (bool enterAgain : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (enterAgain ? ", every list chosen again" : ", OK"));
            SetUp();
            CHANNEL_DATA& ch = Ch(c.n);
            c.put(*g_pMachineData, ch);
            const CHANNEL_DATA stored = ch;
            auto dlg = Open(c.n == 3 ? 1 : c.n == 4 ? 2 : 3);
            ASSERT_EQ(g_nCurDigitalChannelSlot, c.n - 1);
            CPageForm<CHANNEL_DATA>& form = *dlg->PageFormOf();
            for (const FORM_FIELD_DATA& row : form.Rows()) {
                auto* box = qobject_cast<QCheckBox*>(form.Control(row.id));
                if (row.kind == FormKind::Check && box != nullptr)
                    EXPECT_EQ(box->isChecked(), row.bind.get(&ch) != 0) << "box " << row.id;
            }
            if (enterAgain) {
                for (const FORM_FIELD_DATA& row : form.Rows()) {
                    auto* combo = qobject_cast<QComboBox*>(form.Control(row.id));
                    if (row.kind != FormKind::List || combo == nullptr || !combo->isEnabled()
                        || !combo->isVisibleTo(dlg.get()) || combo->currentIndex() < 0)
                        continue;
                    form.MarkRowChanged(row.id);
                    emit combo->activated(combo->currentIndex());
                }
                Type(*dlg, 1440, dlg->Ctl<QLineEdit>(1440)->text());
            }
            EXPECT_TRUE(dlg->OnOk());
            EXPECT_EQ(std::memcmp(&ch, &stored, sizeof ch), 0) << "the channel changed";
            // A store of what each row shows, hidden ones too, writes the
            // value the channel holds.
            for (const FORM_FIELD_DATA& row : form.Rows()) {
                if (row.readOnly || row.kind == FormKind::ReadOnly || !row.bind.get || !row.bind.set)
                    continue;
                CHANNEL_DATA copy = ch;
                form.MarkRowChanged(row.id);
                form.StoreRowTo(row.id, &copy);
                EXPECT_EQ(row.bind.get(&copy), row.bind.get(&ch)) << "row " << row.id << " shows another value";
            }
        }
    }
}

// An edit runs the rules whole: what they lock after a load is set as they
// say once the user changes a control they follow.
TEST_F(DigiChanEditDlgTest, AnEditRunsTheRulesOverWhatTheyLock)
{
    g_pMachineData->m_EncryptionKeys.encryption_on = 0;
    g_pMachineData->m_GeneralSettings.vox_flag_1 = 0;
    CHANNEL_DATA& ch = Ch(4);
    ch.encryption = 1;
    ch.vox = 1;
    ch.loneWork = 1;
    ch.emergencySystem = 0;
    ch.talkAround = 0;
    auto dlg = Open(2);
    for (int id : {1339, 1027, 1357}) {
        EXPECT_TRUE(dlg->Ctl<QCheckBox>(id)->isChecked()) << id;
        EXPECT_FALSE(dlg->Ctl<QCheckBox>(id)->isEnabled()) << id;
    }
    QCheckBox* talkAround = dlg->Ctl<QCheckBox>(1352);
    ASSERT_TRUE(talkAround->isEnabled());
    talkAround->click();
    for (int id : {1339, 1027, 1357})
        EXPECT_FALSE(dlg->Ctl<QCheckBox>(id)->isChecked()) << id;
    EXPECT_TRUE(dlg->OnOk());
    EXPECT_EQ(ch.talkAround, 1);
    EXPECT_EQ(ch.encryption, 0);
    EXPECT_EQ(ch.vox, 0);
    EXPECT_EQ(ch.loneWork, 0);

    // A single frequency repeater switched on again on two frequencies
    // inhibits talk-around.
    ch.singleFrequencyRepeater = 1;
    ch.talkAround = 0;
    ch.inhibitTalkAround = 0;
    auto again = Open(2);
    QCheckBox* sfr = again->Ctl<QCheckBox>(3728);
    EXPECT_FALSE(again->Ctl<QCheckBox>(1414)->isChecked());
    ASSERT_TRUE(sfr->isEnabled());
    sfr->click();
    sfr->click();
    EXPECT_TRUE(again->Ctl<QCheckBox>(1414)->isChecked());
    EXPECT_TRUE(again->OnOk());
    EXPECT_EQ(ch.singleFrequencyRepeater, 1);
    EXPECT_EQ(ch.inhibitTalkAround, 1);
}

TEST_F(DigiChanEditDlgTest, PhoneSystemsListedOnQv445)
{
    g_strRadioModel = u"QV445";
    g_pMachineData->SetDefaultPhoneSystems();
    PHONE_SYSTEM_DATA& three = g_pMachineData->m_PhoneSystems[2];
    three = g_pMachineData->m_PhoneSystems[0];
    three.systemNumber = 3;
    Ch(3).phoneSystem = 3;
    auto dlg = Open(1);
    QComboBox* phone = dlg->Ctl<QComboBox>(1422);
    EXPECT_TRUE(phone->isVisible());
    EXPECT_EQ(phone->currentText(), "System 3");
    EXPECT_EQ(phone->findData(1), 1);
    phone->setCurrentIndex(phone->findData(1));
    EXPECT_TRUE(dlg->OnOk());
    EXPECT_EQ(Ch(3).phoneSystem, 1);
}

TEST_F(DigiChanEditDlgTest, ModifiedFlagAndListSnapshot)
{
    {
        auto dlg = Open(1);
        dlg->OnOk();  // the channel takes the editor's form once
    }
    g_bConfigModified = false;
    std::memcpy(g_pMachineData->m_ChannelsBackup, g_pMachineData->m_Channels, sizeof g_pMachineData->m_Channels);
    const auto backup = std::make_unique<CHANNEL_DATA[]>(kChannelCapacity);
    std::memcpy(backup.get(), g_pMachineData->m_ChannelsBackup, sizeof g_pMachineData->m_Channels);
    {
        auto dlg = Open(1);
        EXPECT_TRUE(dlg->OnOk());
    }
    EXPECT_FALSE(g_bConfigModified);
    EXPECT_EQ(std::memcmp(backup.get(), g_pMachineData->m_ChannelsBackup, sizeof g_pMachineData->m_Channels), 0);
    {
        auto dlg = Open(1);
        dlg->Ctl<QComboBox>(1406)->setCurrentIndex(5);
        EXPECT_TRUE(dlg->OnOk());
    }
    EXPECT_TRUE(g_bConfigModified);
    EXPECT_EQ(Ch(3).colourCode, 5);
}

TEST_F(DigiChanEditDlgTest, TheFormGivesBackTheChannelItShows)
{
    CHANNEL_DATA& ch = g_pMachineData->m_Channels[3];
    ch.choice3665 = 2;  // a new channel's 1 has no entry in the list (0, 2, 3)
    ch.bandwidth = 3;   // a spacing the hidden list does not offer, kept
    auto dlg = Open(2);
    EXPECT_EQ(form_checks::CheckFormRoundTrip(*dlg->PageFormOf(), &ch), "");
}

// The digital editor's lists keep a stored value they do not offer (shown as
// the kept entry), and a frequency box left with the text it shows runs no
// rule: OK stores the channel as it was, talk-around tick included.
TEST_F(DigiChanEditDlgTest, AKeptValueAndARetypedFrequencyLeaveTheChannelAsStored)
{
    CHANNEL_DATA& ch = Ch(4);
    ch.colourCode = 0;
    ch.contactIndex = 600;
    ch.talkAround = 1;
    ch.rxOnly = 0;
    const CHANNEL_DATA stored = ch;
    auto dlg = Open(2);
    QComboBox* contact = dlg->Ctl<QComboBox>(1404);
    EXPECT_TRUE(ShowsKeptEntry(contact)) << contact->currentText().toStdString();
    EXPECT_EQ(ComboGetSelData(contact), 600);
    for (int id : {1394, 1395}) {
        const QString shown = dlg->Ctl<QLineEdit>(id)->text();
        Type(*dlg, id, shown);
    }
    EXPECT_TRUE(dlg->Ctl<QCheckBox>(1352)->isChecked());
    EXPECT_TRUE(dlg->OnOk());
    EXPECT_EQ(std::memcmp(&ch, &stored, sizeof ch), 0) << "OK without an edit changed the channel";
}

// Every digital channel transmits and calls a group contact, so the digital
// emergency page offers none and system 1 reverts to none. A channel made
// receive-only in the editor takes none off the list: the editor's store
// moves the system to the first channel offered, as the emergency page
// shows it, so a look there changes nothing.
TEST_F(DigiChanEditDlgTest, AChannelMadeReceiveOnlyMovesTheEmergencySystemOnNone)
{
    CMachineData& md = *g_pMachineData;
    int group = 0;
    for (const DIGITAL_CONTACT_DATA& c : md.m_DigitalContacts)
        if (group == 0 && ContactRefs::ContactInUse(md, c.entry_number) && c.call_type == ContactRefs::kGroupCall)
            group = c.entry_number;
    ASSERT_GT(group, 0) << "the configuration holds no group contact";
    for (int n : {3, 4, 8}) {
        Ch(n).contactIndex = static_cast<std::uint16_t>(group);
        Ch(n).rxOnly = 0;
    }
    NewDigitalEmergency(md.m_DigitalEmergency[0], 0);
    md.m_DigitalEmergency[0].revertChannel = 0;
    ASSERT_TRUE(ChannelRefs::DigitalRevertChoices(md).noneOffered);
    ASSERT_TRUE(ChannelRefs::UpholdDigitalRevertChannels(md).Empty()) << "none is offered: the system stays on it";

    auto dlg = Open(1);
    QCheckBox* rxOnly = dlg->Ctl<QCheckBox>(1283);
    ASSERT_FALSE(rxOnly->isChecked());
    rxOnly->click();
    EXPECT_TRUE(dlg->OnOk());
    EXPECT_EQ(Ch(3).rxOnly, 1);
    const ChannelRefs::DIGITAL_REVERT_CHOICES offered = ChannelRefs::DigitalRevertChoices(md);
    ASSERT_FALSE(offered.noneOffered);
    ASSERT_FALSE(offered.channels.empty());
    EXPECT_EQ(md.m_DigitalEmergency[0].revertChannel, offered.channels.front())
        << "the system on none stays where the emergency page no longer offers none";
    EXPECT_TRUE(ChannelRefs::UpholdDigitalRevertChannels(md).Empty()) << "a look at the emergency page would change it";
}

} // namespace
