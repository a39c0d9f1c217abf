/*
 * Runs the dialog for one digital channel record. A table of form rows ties controls to fields of
 * CHANNEL_DATA; loading a channel fills the lists that depend on it, loads the form and then runs
 * the main rule for enabling only. A later edit arrives through OnFieldChanged or
 * FrequencyChanged, is read into a DIGI_CHAN_STATE, passed through a rule and written back to the
 * controls. m_bFilling is the shared guard: it is set while the code itself changes controls, so
 * that those changes do not come back as edits. Storing compares the record with the copy in
 * m_Stored and passes real changes on to the tables that name the channel.
 */
#include "pages/channels/DigiChanEditDlg.h"

#include <cstring>

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIdsChannels.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsShared.h"
#include "common/UfApp.h"
#include "common/controls/ComboHelpers.h"
#include "common/controls/HelpTopic.h"
#include "common/controls/NumberEntry.h"
#include "common/controls/SubEdit.h"
#include "common/controls/SubSpin.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/KeptEntry.h"
#include "pages/base/NameChecks.h"
#include "model/ChannelTable.h"
#include "model/ChannelRefs.h"
#include "radiolink/RadioModelDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>

using namespace ChanEdit;
using namespace DigiChanRules;

int RunDigitalChannelEditor(QWidget* parent, IRowListOwner* owner, int row, const RowEditorRunner& runner)
{
    // Rows count from 1, so 0 is refused, and an owner without rows refuses any row. The caller
    // then gets its own number back and no dialog is built.
    if (!owner || row < 1 || row > owner->RowCount())
        return row;
    CDigiChanEditDlg dlg(owner, parent);
    dlg.Open(row);
    // A runner takes the place of the modal loop: with one given, exec() is not called and the
    // runner decides what happens to the opened dialog.
    if (runner)
        runner(dlg);
    else
        dlg.exec();
    // A current row of 0 or less falls back to the row asked for, so the caller gets a row number
    // it can select. Opening row 3 and stepping to row 5 returns 5.
    return dlg.CurrentRow() > 0 ? dlg.CurrentRow() : row;
}

namespace {

bool IsPdtSubType()
{
    // Read from the global at each call and not cached, so a change of sub-type is seen by the
    // next dialog, load or rule run.
    return g_byRadioSubType == 18 || g_byRadioSubType == 20;
}

using Form::SelectIndex;
using C = CHANNEL_DATA;

// Ids of the controls that the rules do not name.
constexpr int kRxFreq = 1394;
constexpr int kColourCode = 1406;
constexpr int kRxGroup = 1405;
constexpr int kValue1415 = 1415;
// The spin control that belongs to the edit 1415; FormRows hands it to the form through SpinId.
constexpr int kValue1415Spin = 1418;
constexpr int kPhoneSystem = 1422;
constexpr int kBandwidth = 1069;
constexpr int kEncryptionGroup = 1897;
constexpr int kJobInterruption = 3768;
constexpr int kWhisper = 1416;
constexpr int kBeatShift = 1417;
constexpr int kReceiveBox = 15009;
constexpr int kTransmitBox = 15010;

// The places of the form: the main grid, the check boxes, the encryption group.
enum Place : int
{
    // The values are positions in the list given to m_pForm->Build in BuildControls. Reordering
    // one without the other would move fields into the wrong grid.
    kMainGrid = 0,
    kCheckGrid = 1,
    kEncryptionGrid = 2,
};

// The main grid holds two fields a row; n is a field's position in it.
FORM_FIELD_DATA Field(int n, int id, int textId, FORM_BINDING bind)
{
    // Position n becomes row n / 2 and column n % 2, so 7 lands in row 3, second column.
    return FormRow(FormKind::List, id, textId, std::move(bind)).At(n / 2, n % 2);
}

// A list by position: a value without an entry shows entry 0; nothing
// selected stores 0xFF.
FORM_FIELD_DATA ByIndex(int n, int id, int textId, FORM_BINDING bind)
{
    return Field(n, id, textId, std::move(bind)).Positions().NoSelection(0xFF);
}

// Check boxes and the fields they hold (four to a row; the encryption check
// sits in its group).
struct CheckField
{
    int id;
    int textId;
    // A pointer to member lets one loop in FormRows bind each check box to its own byte of the
    // record.
    std::uint8_t CHANNEL_DATA::*field;
};

// The order here is the order on the form, as FormRows places the boxes while it walks the table.
// An entry whose box is hidden still takes up its place, so moving one shifts the boxes after it.
const CheckField kChecks[] = {
    {kRxOnly, TextId::CsvChanColRxOnly, &C::rxOnly},
    {kTalkAround, TextId::CsvChanColTalkAround, &C::talkAround},
    {kOption1353, TextId::CsvChanColDigitalOptionD3, &C::option1353},
    {kLoneWork, TextId::CsvChanColLoneWork, &C::loneWork},
    {kCallIndication, TextId::CsvChanColEmergencyCallIndication, &C::emergencyCallIndication},
    {kAlarmAck, TextId::CsvChanColEmergencyAlarmAck, &C::emergencyAlarmAck},
    {kAlarmIndication, TextId::CsvChanColEmergencyAlarmIndication, &C::emergencyAlarmIndication},
    {kAutoScan, TextId::CsvChanColAutoStartScan, &C::autoStartScan},
    {kInhibitTalkAround, TextId::CsvChanColInhibitTalkAround, &C::inhibitTalkAround},
    {kVox, TextId::EdVox, &C::vox},
    {kOption1285, TextId::CsvChanColDigitalOptionD1, &C::option1285},
    {kOption1992, TextId::CsvChanColDigitalOptionD5, &C::option1992},
    {kOption1995, TextId::CsvChanColDigitalOptionD6, &C::option1995},
    {kOption3556, TextId::CsvChanColRoaming, &C::option3556},
    {kOption3557, TextId::CsvChanColDigitalOptionD10, &C::option3557},
    {kTdma, TextId::CsvChanColTdma, &C::tdmaOption},
    {kSfr, TextId::CsvChanColSingleFrequencyRepeater, &C::singleFrequencyRepeater},
    {kJobInterruption, TextId::EdJobInterruption, &C::jobInterruptionEmergency},
    {kEncryption, TextId::CsvChanColEncryption, &C::encryption},
    {kWhisper, TextId::CsvChanColWhisper, &C::whisper},
    {kBeatShift, TextId::CsvChanColBeatShift, &C::beatShift},
};

// Fields behind controls that are never shown pass through unchanged.
bool NeverShown(int id)
{
    // FormRows makes these three rows read-only and BuildControls hides them by the same ids. An
    // id added here has to be added there too.
    return id == kJobInterruption || id == kWhisper || id == kBeatShift;
}

// The scan list, or a roam list as 300 + its number, of the shared list.
std::int64_t ScanRoamValue(const C& ch)
{
    // With roamList 4 the value is 304, whatever scanList holds; with roamList 0 it is the scan
    // list's number, and 0 when the channel has neither.
    return ch.roamList != 0 ? 300 + ch.roamList : ch.scanList;
}

void SetScanRoam(C& ch, std::int64_t value)
{
    // Writing one kind clears the other, so the channel ends up with one list at most: 305 stores
    // roam list 5 and scan list 0, 7 stores scan list 7 and roam list 0.
    if (value > 300) {
        ch.roamList = static_cast<std::uint8_t>(value - 300);
        ch.scanList = 0;
    } else {
        // A negative value is raised to 0 before the cast; as a byte, -1 would turn into 255.
        ch.scanList = static_cast<std::uint8_t>(std::max<std::int64_t>(0, value));
        ch.roamList = 0;
    }
}

// Describes the form's controls: the id, the caption, the record field and the place of each.
// Positions 0 to 5 and 15 to 18 of the main grid are left out, because BuildControls puts the row
// panel, the name, the frequencies, the copy buttons and the timers there by hand. A new field
// needs a position that neither of them uses.
std::vector<FORM_FIELD_DATA> FormRows(bool pdt)
{
    using K = FormKind;
    // What is stored with nothing selected differs by field: the scan/roam list, the receive
    // group, the contact and the GPS channel fall back to 0, the other lists to 0xFF. Only one
    // caption depends on pdt; the control and its binding stay the same.
    std::vector<FORM_FIELD_DATA> rows = {
        ByIndex(6, kTimeSlot, TextId::CsvChanColTimeSlot, FormMember(&C::timeSlot)).Entries({{0, "1", 0}, {0, "2", 1}}),
        Field(7, kScanRoam, pdt ? TextId::CsvChanColScanList : TextId::ChanColScanRoamList,
              FormGetSet<C>(&ScanRoamValue, &SetScanRoam))
            .Label(1453).NoSelection(0),
        ByIndex(8, kChoice1475, TextId::CsvChanColDigitalOptionD2, FormMember(&C::choice1475)).Label(1476),
        Field(9, kColourCode, TextId::CsvChanColColourCode, FormMember(&C::colourCode)).NoSelection(0xFF),
        Field(10, kRxGroup, TextId::CsvChanColRxGroupList, FormMember(&C::rxGroupListIndex)).NoSelection(0),
        Field(11, kContact, TextId::CsvChanColContact, FormMember(&C::contactIndex)).NoSelection(0),
        Field(12, kTxLevel, TextId::CsvChanColPowerLevel, FormMember(&C::txLevel)).NoSelection(0xFF),
        ByIndex(13, kAdmit, TextId::CsvChanColAdmitCriteria, FormMember(&C::admitCriteria)),
        Field(14, kEmergency, TextId::CsvChanColEmergencySystem, FormMember(&C::emergencySystem)).NoSelection(0xFF),
        FormRow(K::Spin, kValue1415, TextId::CsvChanColDigitalValueD8, FormMember(&C::value1415))
            .At(19 / 2, 19 % 2).Label(1462).SpinId(kValue1415Spin).Range({0, 255, 1}).MaxLength(3),
        Field(20, kChoice1993, TextId::CsvChanColDigitalOptionD7, FormMember(&C::choice1993)).Label(1994).NoSelection(0xFF),
        Field(21, kGpsChannel, TextId::CsvChanColGpsRevertChannel, FormMember(&C::gpsChannel)).Label(1455).NoSelection(0),
        Field(22, kPhoneSystem, TextId::EdPhoneSystem, FormMember(&C::phoneSystem)).Label(1463).NoSelection(0xFF),
        Field(23, kChoice3665, TextId::CsvChanColDigitalOptionD12, FormMember(&C::choice3665)).Label(3667).NoSelection(0xFF),
        // The call type is the railway model's; other models keep the record's.
        ByIndex(24, kCallType, TextId::EdCallTypeLabel, FormMember(&C::callType))
            .Label(3571).ReadOnly(!ModelCaps::Current().railway),
        // The digital editor offers 12.5 kHz only (0); the list is never
        // shown, so another spacing the channel holds stays as its kept entry.
        ByIndex(25, kBandwidth, TextId::CsvChanColBandwidth, FormMember(&C::bandwidth)).Label(1441),
    };

    // Counts only the boxes of the check grid. The encryption box goes to its group without
    // advancing k, so it leaves no gap: the whisper box, the next entry after it, gets k = 18 and
    // so row 4, column 2.
    int k = 0;
    for (const CheckField& c : kChecks) {
        FORM_FIELD_DATA f = FormRow(K::Check, c.id, c.textId, FormMember(c.field)).ReadOnly(NeverShown(c.id));
        if (c.id == kEncryption) {
            f.In(kEncryptionGrid).At(0, 0);
        } else {
            f.In(kCheckGrid).At(k / 4, k % 4);
            ++k;
        }
        rows.push_back(std::move(f));
    }
    // The two encryption lists share row 0 of the group with the check box. The 0 passed to Field
    // is only a starting position, which In and At replace.
    rows.push_back(Field(0, kChoice1458, TextId::CsvChanColEncryptionType, FormMember(&C::choice1458))
                       .In(kEncryptionGrid).At(0, 1).NoSelection(0xFF));
    rows.push_back(Field(0, kKey, TextId::CsvChanColEncryptionKey, FormMember(&C::keyIndex))
                       .In(kEncryptionGrid).At(0, 2).NoSelection(0xFF));
    return rows;
}

// Whether two states of the controls hold the same values: the frequencies
// and every control's value (not what is enabled).
bool SameValues(const DIGI_CHAN_STATE& a, const DIGI_CHAN_STATE& b)
{
    // Whether choice 1993 has its item 2 counts as a value here, since it changes what the user
    // can pick. The frequencies can be compared exactly: both states come from ReadState, so the
    // same text gives the same number.
    if (a.rx != b.rx || a.tx != b.tx || a.choice1993HasItem2 != b.choice1993HasItem2)
        return false;
    for (std::size_t i = 0; i < a.controls.size(); ++i)
        if (a.controls[i].value != b.controls[i].value)
            return false;
    return true;
}

// The rules' result with every value as shown: only what is enabled changes
// (the choice 1993 list keeps its entries too).
void KeepValues(DIGI_CHAN_STATE& s, const DIGI_CHAN_STATE& shown)
{
    // Only the values are taken back. The enabled flags and frequencyChanged stay as the rule left
    // them, and rx and tx need no copy because WriteState does not write them to the edits.
    for (std::size_t i = 0; i < s.controls.size(); ++i)
        s.controls[i].value = shown.controls[i].value;
    s.choice1993HasItem2 = shown.choice1993HasItem2;
}

} // namespace

CDigiChanEditDlg::CDigiChanEditDlg(IRowListOwner* owner, QWidget* parent)
    : CChanEditDlgBase(owner, ChannelTable::Kind::Digital, parent)
{
}

CDigiChanEditDlg::~CDigiChanEditDlg()
{
    // Done in this destructor because the child widgets are deleted later, by QWidget's own, when
    // the members of this class are already gone.
    DisconnectControls();
}

void CDigiChanEditDlg::BuildControls()
{
    setWindowTitle(Lang(TextId::EdDigiCaption));
    CMachineData& md = *g_pMachineData;
    // Three tables are registered, not just the channels, because storing a channel can also
    // change the roam lists and the emergency systems through ChannelRefs::DigitalChannelStored.
    AddSnapshotBlock(md.m_Channels, sizeof md.m_Channels, {ModelTable::DigitalChannels});
    AddSnapshotBlock(md.m_RoamLists, sizeof md.m_RoamLists, {ModelTable::RoamLists});
    AddSnapshotBlock(md.m_DigitalEmergency, sizeof md.m_DigitalEmergency, {ModelTable::DigitalEmergency});
    const bool pdt = IsPdtSubType();
    m_pForm = std::make_unique<CPageForm<CHANNEL_DATA>>(KeepingUnlisted(FormRows(pdt)));

    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    top->addLayout(grid);
    // The fields the form cannot say sit at their positions of the main grid.
    auto place = [&](int n, int labelTextId, QWidget* w) {
        // Each field takes two grid columns, label first: position 3 puts its label in row 1,
        // column 2 and its control in column 3.
        grid->addWidget(new QLabel(Lang(labelTextId), this), n / 2, (n % 2) * 2);
        grid->addWidget(w, n / 2, (n % 2) * 2 + 1);
    };

    place(0, TextId::EdRowLabel, RowPanel());
    // The copy buttons sit side by side in one cell of the grid.
    auto* copyBox = new QWidget(this);
    auto* copyRow = new QHBoxLayout(copyBox);
    copyRow->setContentsMargins(0, 0, 0, 0);
    const FREQUENCY_CONTROLS freq = MakeFrequencyControls(copyBox);
    place(1, TextId::CsvChanColName, freq.name);
    place(2, TextId::EdRxFreq, freq.rxFreq);
    place(3, TextId::EdTxFreq, freq.txFreq);
    place(4, TextId::EdOffset, freq.offset);
    copyRow->addWidget(freq.copyTx);
    copyRow->addWidget(freq.copyRx);
    // Position 5 has no label, so the box starts in the label column of row 2 and spans the
    // control column as well.
    grid->addWidget(copyBox, 5 / 2, (5 % 2) * 2, 1, 2);

    const TimerControls timers = MakeTimerControls(this);
    place(15, TextId::CsvChanColTxTimeout, SpinPair(this, timers.timeout, timers.timeoutSpin));
    place(16, TextId::CsvChanColTotPreAlert, SpinPair(this, timers.preAlert, timers.preAlertSpin));
    place(17, TextId::CsvChanColTotRekeyTime, SpinPair(this, timers.rekey, timers.rekeySpin));
    place(18, TextId::CsvChanColTotResetTime, SpinPair(this, timers.reset, timers.resetSpin));

    auto* encGroup = Make<QGroupBox>(this, kEncryptionGroup);
    encGroup->setTitle(Lang(TextId::CsvChanColEncryption));
    auto* encGrid = new QGridLayout(encGroup);
    top->addWidget(encGroup);
    auto* checks = new QGridLayout;
    top->addLayout(checks);
    // The form's own controls exist only from here on. Code that looks one of them up with Ctl, as
    // the next line and FillChoiceLists do, must stay below this call.
    m_pForm->Build({{this, grid}, {this, checks}, {encGroup, encGrid}});
    QComboBox* bandwidth = Ctl<QComboBox>(kBandwidth);
    // The only entry stands for the record value 0. The point is replaced by the configured
    // decimal separator, so it may read 12,5.
    bandwidth->addItem(QStringLiteral("12.5").replace(QLatin1Char('.'), QChar(g_UfApp.ToneDecimalSeparator())), 0);

    QPushButton* help = AddButtonRow(top);
    auto* receiveBox = Make<QGroupBox>(this, kReceiveBox);
    receiveBox->setTitle(Lang(TextId::EdRxGroup));
    receiveBox->setVisible(false);
    auto* transmitBox = Make<QGroupBox>(this, kTransmitBox);
    transmitBox->setTitle(Lang(TextId::EdTxGroup));
    transmitBox->setVisible(false);

    // Model and sub-type layout.
    const MODEL_CAPS_DATA& caps = ModelCaps::Current();
    // Hiding a row leaves its control in the dialog, which ReadState and WriteState depend on:
    // they look controls up by id whether these are visible or not.
    for (int id : {kOption1353, kChoice1475, kOption3556, kOption3557, kOption1992, kOption1995})
        m_pForm->SetRowVisible(id, !pdt);
    // The TDMA box and choice 3665 appear and vanish together; both need the model's capability
    // and a sub-type other than the two of IsPdtSubType.
    const bool show3665 = !pdt && caps.digitalOption3665;
    m_pForm->SetRowVisible(kTdma, show3665);
    m_pForm->SetRowVisible(kChoice3665, show3665);
    m_pForm->SetRowVisible(kPhoneSystem, caps.phoneSystems);
    m_pForm->SetRowVisible(kSfr, caps.singleFrequencyRepeater);
    m_pForm->SetRowVisible(kVox, caps.digitalVox);
    m_pForm->SetRowVisible(kCallType, caps.railway);
    for (int id : {kJobInterruption, kWhisper, kBeatShift, kValue1415, kBandwidth})
        m_pForm->SetRowVisible(id, false);

    // Filled after Build, which makes the lists, and before the change handler is set, so that the
    // first entries selected while filling do not reach OnFieldChanged.
    FillChoiceLists();
    SetFontForChildren(this);

    // Handlers.
    ConnectFrequencyControls(freq);
    m_pForm->SetChangeHandler([this](int id) { OnFieldChanged(id); });
    ConnectTimerChecks(this, timers);
    connect(help, &QPushButton::clicked, this,
            [] { ShowHelpTopic(HelpTopicOfClass("CDigiChanEditDlg")); });
}

void CDigiChanEditDlg::NameAccepted()
{
    // The name goes into the record with the channel (stepping, OK); the
    // GPS channel list names the channel shown by the name typed.
    const QString typed = Ctl<QLineEdit>(kIdName)->text();
    // The slot counts from 0 and the channel number from 1: slot 4 is channel 5.
    const int shownNumber = g_nCurDigitalChannelSlot + 1;
    QComboBox* gpsList = Ctl<QComboBox>(kGpsChannel);
    // Taken before clear(), which drops the selection along with the entries.
    const int selected = ComboGetSelData(gpsList);
    // The earlier value is put back at the end instead of a plain false. If this runs inside a
    // load, the load's own guard must not end early; the other methods that save m_bFilling do it
    // for the same reason.
    const bool old = m_bFilling;
    m_bFilling = true;
    gpsList->clear();
    AddItem(gpsList, Lang(TextId::EdGpsNone), 0);
    for (const CHANNEL_DATA& c : g_pMachineData->m_Channels)
        if (ChannelTable::IsDigitalRecord(c))
            AddItem(gpsList, c.number == shownNumber ? typed : RecordName(c.name), c.number);
    // The channel chosen stays chosen; one the list does not offer stays as
    // its kept entry.
    ShowKeptEntry(gpsList, selected);
    m_bFilling = old;
}

void CDigiChanEditDlg::OnFieldChanged(int id)
{
    // Changes made by the code arrive here as well. Without this test a load or a WriteState would
    // start rules on controls that are only half filled.
    if (m_bFilling)
        return;
    // The first group runs the main rule, the next ids run one small rule each, and roaming and
    // the contact have handlers of their own because they do more than run a rule. A field not
    // named here changes no other control and simply waits for the store.
    switch (id) {
    case kRxOnly:
    case kTalkAround:
    case kOption1353:
    case kOption1992:
    case kOption1995:
    case kTdma:
    case kSfr:
    case kChoice1475:
    case kChoice1993:
        UpdateControlStates(false);
        break;
    case kOption3556:
        OnRoamingToggled(Ctl<QCheckBox>(kOption3556)->isChecked());
        break;
    case kEncryption:
        RunSmallRule(&EncryptionControls);
        break;
    case kAlarmIndication:
        RunSmallRule(&AlarmIndicationRule);
        break;
    case kChoice1458:
        RunSmallRule(&KeyRule);
        break;
    case kEmergency:
        RunSmallRule(&EmergencyOptionRule);
        break;
    case kScanRoam:
        RunSmallRule(&ScanOptionRule);
        break;
    case kContact:
        OnContactChanged();
        break;
    default:
        break;
    }
}

// Fills the lists that stay the same from channel to channel, once for each dialog. The scan/roam
// list and choice 1993 depend on the record and are filled by LoadChannel. The number added with a
// text is the entry's data, which lookups by data use; it need not equal the entry's position.
void CDigiChanEditDlg::FillChoiceLists()
{
    const CMachineData& md = *g_pMachineData;
    QComboBox* c1475 = Ctl<QComboBox>(kChoice1475);
    int i = 0;
    // Data and position are the same number in this list, which matters because the form and the
    // rules both treat choice 1475 by position.
    for (int t : {TextId::EdChoice1475a, TextId::EdChoice1475b, TextId::EdChoice1475c})
        AddItem(c1475, Lang(t), i++);
    QComboBox* colour = Ctl<QComboBox>(kColourCode);
    for (int c = 0; c <= 15; ++c)
        AddItem(colour, QString::number(c), c);

    QComboBox* contact = Ctl<QComboBox>(kContact);
    AddItem(contact, Lang(TextId::ToneOff), 0);
    // A contact is in use when its number lies in 1 to 512. Because the number goes in as data,
    // gaps do no harm: with contact 2 unused, the entry at position 2 is contact 3 and carries 3.
    for (const DIGITAL_CONTACT_DATA& c : md.m_DigitalContacts)
        if (c.entry_number >= 1 && c.entry_number <= 512)
            AddItem(contact, RecordName(c.name), c.entry_number);

    QComboBox* rxGroup = Ctl<QComboBox>(kRxGroup);
    AddItem(rxGroup, Lang(TextId::ToneOff), 0);
    // The flag is 0 for a group that is in use, and the same holds for the emergency systems
    // below.
    for (const RX_GROUP_LIST_DATA& g : md.m_RxGroupLists)
        if (g.unusedFlag == 0)
            AddItem(rxGroup, RecordName(g.name), g.listNumber);

    QComboBox* emergency = Ctl<QComboBox>(kEmergency);
    AddItem(emergency, Lang(TextId::ToneOff), 0);
    for (int k = 1; k <= 32; ++k)
        if (md.m_DigitalEmergency[k - 1].unusedFlag == 0)
            AddItem(emergency, RecordName(md.m_DigitalEmergency[k - 1].name), k);

    QComboBox* key = Ctl<QComboBox>(kKey);
    // There is no entry for "none" here. With nothing selected, the form stores the key list's
    // NoSelection value, 0xFF.
    for (const ENCRYPT_KEY_DATA& kd : md.m_EncryptionKeys.keys)
        if (kd.key_number >= 1 && kd.key_number <= 128)
            AddItem(key, RecordName(kd.key_name), kd.key_number);

    // The edited channel itself is offered too. NameAccepted builds this list a second time, so a
    // change to its filter or its first entry belongs in both places.
    QComboBox* gps = Ctl<QComboBox>(kGpsChannel);
    AddItem(gps, Lang(TextId::EdGpsNone), 0);
    for (const CHANNEL_DATA& c : md.m_Channels)
        if (ChannelTable::IsDigitalRecord(c))
            AddItem(gps, RecordName(c.name), c.number);

    QComboBox* phone = Ctl<QComboBox>(kPhoneSystem);
    AddItem(phone, Lang(TextId::ToneOff), 0);
    for (const PHONE_SYSTEM_DATA& p : md.m_PhoneSystems)
        if (p.systemNumber >= 1 && p.systemNumber <= 16)
            AddItem(phone, Lang(TextId::NumberedSystem).arg(p.systemNumber), p.systemNumber);

    QComboBox* c1458 = Ctl<QComboBox>(kChoice1458);
    AddItem(c1458, Lang(TextId::EdEncBasic), 0);
    AddItem(c1458, Lang(TextId::EdEncEnhanced), 1);
    // The third entry needs both a sub-type above 15 and the model's capability; one alone is not
    // enough.
    if (g_byRadioSubType > 15 && ModelCaps::Current().advancedEncryption)
        AddItem(c1458, Lang(TextId::EdEncAdvanced), 2);

    // The entries carry the stored levels 0 and 2, so the entry at position 1 means level 2. This
    // list has to be selected by data, not by position.
    QComboBox* txLevel = Ctl<QComboBox>(kTxLevel);
    AddItem(txLevel, Lang(TextId::TxPowerLow), 0);
    AddItem(txLevel, Lang(TextId::TxPowerHigh), 2);

    QComboBox* admit = Ctl<QComboBox>(kAdmit);
    i = 0;
    for (int t : {TextId::EdAdmitAlways, TextId::EdAdmitChannelFree, TextId::EdAdmitColourCode})
        AddItem(admit, Lang(t), i++);

    QComboBox* c3665 = Ctl<QComboBox>(kChoice3665);
    AddItem(c3665, Lang(TextId::EdChoice3665a), 0);
    AddItem(c3665, Lang(TextId::EdChoice3665b), 2);
    AddItem(c3665, Lang(TextId::EdChoice3665c), 3);
    // A new channel's slot priority, 1, which the list does not offer: its
    // kept entry says what it is.
    SetKeptValueText(c3665, 1, Lang(TextId::SlotPriorityNewChannel));

    QComboBox* callType = Ctl<QComboBox>(kCallType);
    i = 0;
    for (int t : {TextId::ToneOff, TextId::EdCallType1, TextId::EdCallType2})
        AddItem(callType, Lang(t), i++);
}

void CDigiChanEditDlg::FillScanRoamList(bool withRoamLists)
{
    QComboBox* combo = Ctl<QComboBox>(kScanRoam);
    const bool old = m_bFilling;
    m_bFilling = true;
    FillScanLists(combo);
    // RoamListsOffered() on the list page tests the same sub-types. The two must stay alike, or
    // the dialog and the grid cell would offer different lists.
    const bool roamSubType = g_byRadioSubType <= 15 || g_byRadioSubType == 50 || g_byRadioSubType == 52;
    if (withRoamLists && roamSubType) {
        // A list is offered when in_use is 0, despite the field's name. Adding 300 keeps roam
        // lists apart from scan lists within one combo box and matches ScanRoamValue and
        // SetScanRoam.
        for (const ROAM_LIST_DATA& list : g_pMachineData->m_RoamLists)
            if (list.in_use == 0)
                AddItem(combo, RecordName(list.name), 300 + list.list_number);
    }
    m_bFilling = old;
}

void CDigiChanEditDlg::LoadRow(int row)
{
    g_nCurDigitalChannel = row;
    // The row counts within the owner's list, the number within the whole channel table, so they
    // usually differ: row 2 may hold channel 40, which is slot 39.
    const int number = Owner()->RowRecordNumber(row);
    if (!ChannelTable::IsChannelNumber(number))
        return;
    g_nCurDigitalChannelSlot = number - 1;
    LoadChannel(number - 1);
}

void CDigiChanEditDlg::LoadChannel(int slot)
{
    const CHANNEL_DATA& ch = g_pMachineData->m_Channels[slot];
    m_bFilling = true;
    // Cleared for each channel, so that a frequency edit made on the channel before does not count
    // for this one.
    m_bFreqChanged = false;

    // The lists whose entries depend on the record come first.
    FillScanRoamList(ch.option3556 != 0);
    QComboBox* c1993 = Ctl<QComboBox>(kChoice1993);
    // Filled afresh for each record, since a rule may have taken item 2 out while the previous
    // channel was shown.
    ComboFillFromLangList(c1993, TextId::EdChoice1993List);
    if (IsPdtSubType())
        ComboDeleteByData(c1993, 2);
    m_pForm->Load(ch);
    ShowSharedFields(this, ch);
    m_nContact = ch.contactIndex;
    // This copy is the "before" side of the comparison in StoreRow, so it has to be the record
    // itself and not what the controls make of it.
    m_Stored = ch;
    UpdateControlStates(true);
    m_bFilling = false;
}

DIGI_CHAN_CONTEXT CDigiChanEditDlg::RuleContext() const
{
    DIGI_CHAN_CONTEXT ctx;
    ctx.pdtSubType = IsPdtSubType();
    ctx.keyTableEnabled = g_pMachineData->m_EncryptionKeys.encryption_on != 0;
    ctx.voxEnabled = g_pMachineData->m_GeneralSettings.vox_flag_1 != 0;
    const int slot = g_nCurDigitalChannelSlot;
    // Taken from the record and not from the check box, so a tick that is not stored yet does not
    // show here. A slot outside the table counts as not receive-only.
    ctx.storedRxOnly = slot >= 0 && slot < kChannelCapacity && g_pMachineData->m_Channels[slot].rxOnly != 0;
    return ctx;
}

DIGI_CHAN_STATE CDigiChanEditDlg::ReadState() const
{
    DIGI_CHAN_STATE s;
    s.rx = ReadNumber(Ctl<QLineEdit>(kRxFreq));
    s.tx = ReadNumber(Ctl<QLineEdit>(kTxFreq));
    s.frequencyChanged = m_bFreqChanged;
    // findData gives -1 for a missing entry. The item is part of the state because a rule can take
    // it out of the list or bring it back.
    s.choice1993HasItem2 = Ctl<QComboBox>(kChoice1993)->findData(2) >= 0;
    // A widget has to exist for each id in kAllControls, hidden or not, as the result of findChild
    // is used directly. An id added to the rules needs its row in FormRows first.
    for (int id : kAllControls) {
        QWidget* w = findChild<QWidget*>(QString::number(id));
        CTL_STATE& c = s[id];
        c.enabled = w->isEnabled();
        // Three lists report their position and the others their data; WriteState must make the
        // same split, or a value would select a different entry. With system 3 the only emergency
        // system in use, its entry carries 3 but is reported as 1.
        if (auto* check = qobject_cast<QCheckBox*>(w))
            c.value = check->isChecked() ? 1 : 0;
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            c.value = (id == kTimeSlot || id == kChoice1475 || id == kEmergency) ? combo->currentIndex()
                                                                                  : ComboGetSelData(combo);
        else
            c.value = 0;
    }
    return s;
}

void CDigiChanEditDlg::WriteState(const DIGI_CHAN_STATE& s)
{
    const bool old = m_bFilling;
    m_bFilling = true;
    QComboBox* c1993 = Ctl<QComboBox>(kChoice1993);
    // The list is filled again only when item 2 has to come or go. It happens before the loop,
    // because the loop selects among the entries then present.
    if ((c1993->findData(2) >= 0) != s.choice1993HasItem2) {
        ComboFillFromLangList(c1993, TextId::EdChoice1993List);
        if (!s.choice1993HasItem2)
            ComboDeleteByData(c1993, 2);
    }
    for (int id : kAllControls) {
        QWidget* w = findChild<QWidget*>(QString::number(id));
        const CTL_STATE& c = s[id];
        w->setEnabled(c.enabled);
        if (auto* check = qobject_cast<QCheckBox*>(w)) {
            check->setChecked(c.value != 0);
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            if (id == kTimeSlot || id == kChoice1475 || id == kEmergency)
                SelectIndex(combo, c.value);
            else
                ComboSelectByData(combo, c.value);
        }
    }
    // Taken back from the state, since the rule is given the flag and may change it.
    m_bFreqChanged = s.frequencyChanged;
    m_bFilling = old;
}

void CDigiChanEditDlg::UpdateControlStates(bool fromRecord)
{
    const DIGI_CHAN_CONTEXT ctx = RuleContext();
    // Capturing the context by reference is sound because RunRules calls the rule before it
    // returns and does not keep it.
    RunRules([&ctx](DIGI_CHAN_STATE& s) { DigiChanRules::UpdateControlStates(s, ctx); }, fromRecord);
}

void CDigiChanEditDlg::RunSmallRule(void (*rule)(DIGI_CHAN_STATE&))
{
    RunRules(rule, false);
}

void CDigiChanEditDlg::RunRules(const std::function<void(DIGI_CHAN_STATE&)>& rule, bool fromRecord)
{
    DIGI_CHAN_STATE s = ReadState();
    // The copy serves twice: it shows whether the controls differ from the last run, and it
    // supplies the values to put back if they do not.
    const DIGI_CHAN_STATE shown = s;
    // The rule runs in full even when its values are dropped afterwards, because the enabled flags
    // come out of the same run.
    rule(s);
    // Right after a load, and after a control chosen again as it showed,
    // the rules only say which controls are open: every control keeps the
    // value the record gave it, so that OK without an edit stores the
    // channel as it was. An edit runs them whole.
    if (fromRecord || SameValues(shown, m_Shown))
        KeepValues(s, shown);
    WriteState(s);
    // Read back from the controls and not copied from s, as a control may not end up with the
    // value asked for, for example when a list has no such entry. The next comparison must start
    // from what is really shown.
    m_Shown = ReadState();
}

void CDigiChanEditDlg::FrequencyChanged()
{
    // Set before the rules run, because ReadState copies the flag into the state that the rule
    // sees.
    m_bFreqChanged = true;
    UpdateControlStates(false);
}

void CDigiChanEditDlg::OnRoamingToggled(bool checked)
{
    // The main rule works on the list as it was. Only then are the entries changed, and the scan
    // rule at the end sees the final selection.
    UpdateControlStates(false);
    QComboBox* combo = Ctl<QComboBox>(kScanRoam);
    // Kept as data, not as a position, so that it can be found again in the refilled list.
    const int selected = ComboGetSelData(combo);
    FillScanRoamList(checked);
    const bool old = m_bFilling;
    m_bFilling = true;
    // Roaming switched off: the store takes the channel out of every roam
    // list (ChannelRefs::DigitalChannelStored); a dialog ended without a
    // store leaves the lists as they are.
    if (checked)
        ComboSelectByData(combo, selected);
    else
        combo->setCurrentIndex(0);
    m_bFilling = old;
    // The selection above changed under the guard, so the kScanRoam case of OnFieldChanged did not
    // run; its rule is run here in its place.
    RunSmallRule(&ScanOptionRule);
}

void CDigiChanEditDlg::OnContactChanged()
{
    // The channel is stored with the new contact at once; the store moves
    // the emergency systems (ChannelRefs::DigitalChannelStored).
    StoreRow();
    m_nContact = ComboGetSelData(Ctl<QComboBox>(kContact));
}

void CDigiChanEditDlg::StoreRow()
{
    // The base class stores the channel first; only after that does the table hold the new record
    // to compare.
    CChanEditDlgBase::StoreRow();
    const int slot = g_nCurDigitalChannelSlot;
    if (g_pMachineData == nullptr || slot < 0 || slot >= kChannelCapacity)
        return;
    // m_Stored moves on with each store, so the next one is compared with this one and not with
    // the load. If a new contact stores the channel and OK stores it again, the second pass
    // reports only what changed in between.
    const CHANNEL_DATA before = m_Stored;
    m_Stored = g_pMachineData->m_Channels[slot];
    // A store that changed no byte sends no notice. Otherwise the earlier record goes along, so
    // that the old references can be told from the new ones.
    if (std::memcmp(&before, &m_Stored, sizeof before) != 0)
        NotifyModelChanges(ChannelRefs::DigitalChannelStored(*g_pMachineData, slot + 1, before));
}
