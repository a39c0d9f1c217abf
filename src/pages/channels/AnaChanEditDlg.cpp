/*
 * Shows one analog channel record for editing, switches to the railway editor for rows that belong
 * there, and keeps fields that depend on each other in step. LoadRow turns a list row into a
 * record slot and LoadChannel fills the controls from it. Later changes reach OnFieldChanged,
 * which rebuilds the dependent lists or runs a rule: the controls are read into a plain state, the
 * rule alters it and the result is written back. While m_bFilling is set the change handlers
 * return at once, so code that fills lists or loads a record has to set it first.
 */
#include "pages/channels/AnaChanEditDlg.h"

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/Settings.h"
#include "common/TextIdsChannels.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsShared.h"
#include "common/UfApp.h"
#include "common/controls/ComboHelpers.h"
#include "common/controls/HelpTopic.h"
#include "common/controls/NumberEntry.h"
#include "common/controls/QtCombox.h"
#include "common/controls/SubEdit.h"
#include "common/controls/SubSpin.h"
#include "common/controls/ToneComboFill.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "pages/base/NameChecks.h"
#include "pages/channels/AnaChanRules.h"
#include "model/ChannelTable.h"
#include "pages/channels/TrainAnaChanEditDlg.h"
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
#include <cstring>
#include <memory>

using namespace ChanEdit;

// ---------------------------------------------------------------------------
// Opening the analog editors from the list page

int RunAnalogChannelEditors(QWidget* parent, IRowListOwner* owner, int row,
                            const RowEditorRunner& runner)
{
    // A row outside the list opens nothing and comes back unchanged, so the caller can use the
    // result as its row either way.
    if (!owner || row < 1 || row > owner->RowCount())
        return row;
    const bool railwayModel = ModelCaps::Current().railway;
    // The owner is asked about the row only on models with the railway feature; on others the
    // first editor is the plain analog one.
    bool railway = railwayModel && owner->IsRailwayRow(row);
    // A hand-over opens the other editor; two editors never hand the same row
    // back and forth, so the loop ends.
    for (int guard = 0; guard < 4; ++guard) {
        // Declared inside the loop, so the dialog that handed the row over is destroyed before the
        // other editor is created.
        std::unique_ptr<CRowEditDialog> dlg;
        if (railway)
            dlg = std::make_unique<CTrainAnaChanEditDlg>(owner, parent);
        else
            dlg = std::make_unique<CAnaChanEditDlg>(owner, parent);
        dlg->Open(row);
        // Open already loads the row and may hand it over at once; such a dialog is never run. The
        // check after the run catches a hand-over met later, while stepping through the rows.
        if (dlg->HandOverRow() == 0) {
            if (runner)
                runner(*dlg);
            else
                dlg->exec();
        }
        const int handOver = dlg->HandOverRow();
        // Stepping may have moved the dialog, so the row it ended on is returned. CurrentRow() is
        // 0 when no row was loaded, and then the requested row is returned.
        if (handOver == 0)
            return dlg->CurrentRow() > 0 ? dlg->CurrentRow() : row;
        row = handOver;
        // Only two editors exist, so a hand-over from one always means the other; the flag is
        // flipped without asking the owner again.
        railway = !railway;
    }
    return row;
}

// ---------------------------------------------------------------------------

namespace {

using C = CHANNEL_DATA;

// Control ids.
constexpr int kBandwidth = 1069;
constexpr int kScanList = 1411;
constexpr int kRxOnly = 1283;
constexpr int kRxFreq = 1394;
constexpr int kTxFreq = 1395;
constexpr int kOffsetLabel = 1472;
constexpr int kRxBox = 15009;
constexpr int kTxBox = 15010;
constexpr int kRxTone = 1430;
constexpr int kTxTone = 1431;
constexpr int kSquelch = 1432;
constexpr int kPersonality = 1429;
constexpr int kAutoReset = 1428;
constexpr int kRxSignalling = 1422;
constexpr int kTxSignalling = 1423;
constexpr int kTxLevel = 1392;
constexpr int kAdmit = 1393;
constexpr int kEmergency = 1407;
constexpr int kTailRevert = 1436;
constexpr int kGpsChannel = 1421;
constexpr int kMonitorSquelch = 1433;
constexpr int kChangeSquelch = 1434;
constexpr int kForcedMonitor = 1435;
constexpr int kTimeout = 1396;
constexpr int kTimeoutSpin = 1397;
constexpr int kPreAlert = 1398;
constexpr int kPreAlertSpin = 1399;
constexpr int kRekey = 1400;
constexpr int kRekeySpin = 1401;
constexpr int kReset = 1402;
constexpr int kResetSpin = 1403;
constexpr int kAlarmIndication = 1410;
constexpr int kAlarmAck = 1409;
constexpr int kCallIndication = 1408;
constexpr int kVox = 1027;
constexpr int kAutoScan = 1412;
constexpr int kTalkAround = 1352;
constexpr int kInhibitTalkAround = 1414;
constexpr int kEmphasis = 1424;
constexpr int kCompandor = 1356;
constexpr int kScrambler = 1426;
constexpr int kDcsTurnOff = 1856;
constexpr int kLoneWork = 1357;
constexpr int kWhisper = 1416;
constexpr int kBeatShift = 1417;

// The places of the form: the head, the receive and transmit groups, the
// check boxes.
enum Place : int
{
    kHeadGrid = 0,
    kRxGrid = 1,
    kTxGrid = 2,
    kCheckGrid = 3,
};

// A list of the channel record: nothing selected stores 0xFF.
FORM_FIELD_DATA List(int id, int textId, FORM_BINDING bind)
{
    return FormRow(FormKind::List, id, textId, std::move(bind)).NoSelection(0xFF);
}

// Binds a tone box to one of the record's six-character tone fields. The member pointer is
// captured in both functions, so the same code serves the receive and the transmit tone; text is
// converted on the way in and on the way out.
FORM_FIELD_DATA Tone(int id, int textId, char (C::*tone)[6])
{
    return FormRow(FormKind::Tone, id, textId,
                   FormTextGetSet<C>([tone](const C& ch) { return ToneToShown(ch.*tone); },
                                     [tone](C& ch, const QString& shown) {
                                         ChannelTable::SetToneText(ch.*tone, ShownToTone(shown));
                                     }));
}

// One check box and the record byte it edits. With the byte given as a member pointer, one loop
// can make the form rows for the whole table.
struct CheckField
{
    int id;
    int textId;
    std::uint8_t CHANNEL_DATA::*field;
};

// Four to a row; lone work, whisper and beat shift are hidden and pass through.
const CheckField kChecks[] = {
    {kAlarmIndication, TextId::CsvChanColEmergencyAlarmIndication, &C::emergencyAlarmIndication},
    {kAlarmAck, TextId::CsvChanColEmergencyAlarmAck, &C::emergencyAlarmAck},
    {kCallIndication, TextId::CsvChanColEmergencyCallIndication, &C::emergencyCallIndication},
    {kVox, TextId::EdVox, &C::vox},
    {kAutoScan, TextId::CsvChanColAutoStartScan, &C::autoStartScan},
    {kTalkAround, TextId::CsvChanColTalkAround, &C::talkAround},
    {kInhibitTalkAround, TextId::CsvChanColInhibitTalkAround, &C::inhibitTalkAround},
    {kEmphasis, TextId::CsvChanColEmphasis, &C::emphasis},
    {kCompandor, TextId::CsvChanColCompandor, &C::compandor},
    {kScrambler, TextId::CsvChanColScrambler, &C::scrambler},
    {kDcsTurnOff, TextId::CsvChanColDcsTurnOffCode, &C::dcsTurnOffCode},
    {kLoneWork, TextId::CsvChanColLoneWork, &C::loneWork},
    {kWhisper, TextId::CsvChanColWhisper, &C::whisper},
    {kBeatShift, TextId::CsvChanColBeatShift, &C::beatShift},
};
constexpr int kHiddenChecks[] = {kLoneWork, kWhisper, kBeatShift};

// Describes the fields the form places and binds; frequencies, name, timers and the row box are
// not among them and are placed by BuildControls. The caller passes the personality label because
// it depends on the model and the signal region.
std::vector<FORM_FIELD_DATA> FormRows(int personalityTextId)
{
    using K = FormKind;
    std::vector<FORM_FIELD_DATA> rows = {
        List(kBandwidth, TextId::CsvChanColBandwidth, FormMember(&C::bandwidth)).In(kHeadGrid).At(1, 0),
        List(kScanList, TextId::CsvChanColScanList, FormMember(&C::scanList)).In(kHeadGrid).At(1, 1),
        FormRow(K::Check, kRxOnly, TextId::CsvChanColRxOnly, FormMember(&C::rxOnly)).In(kHeadGrid).At(2, 0),
        Tone(kRxTone, TextId::CsvChanColRxTone, &C::rxTone).In(kRxGrid).At(1),
        List(kSquelch, TextId::CsvChanColRxSquelchMode, FormMember(&C::decodeCondition)).In(kRxGrid).At(2),
        List(kPersonality, personalityTextId, FormMember(&C::personality)).In(kRxGrid).At(3).Label(1463),
        List(kAutoReset, TextId::EdAutoResetType, FormMember(&C::autoResetType)).In(kRxGrid).At(4).Label(1462).Positions(),
        List(kRxSignalling, TextId::CsvChanColRxSignallingSystem, FormMember(&C::rxSignallingSystem))
            .In(kRxGrid).At(5).Label(1470),
        List(kTailRevert, TextId::CsvChanColCtcssTailRevert,
             FormGetSet<C>([](const C& ch) { return ch.ctcssTailRevert == 1 ? 1 : 0; },
                           [](C& ch, std::int64_t v) { ch.ctcssTailRevert = v == 1 ? 1 : 0; }))
            .In(kRxGrid).At(6).Positions(),
        List(kEmergency, TextId::CsvChanColEmergencySystem, FormMember(&C::emergencySystem)).In(kRxGrid).At(7),
        List(kMonitorSquelch, TextId::CsvChanColMonitorSquelchMode, FormMember(&C::monitorSquelchMode))
            .In(kRxGrid).At(8).Positions(),
        List(kChangeSquelch, TextId::CsvChanColChannelChangeSquelchMode, FormMember(&C::channelChangeSquelchMode))
            .In(kRxGrid).At(9).Positions(),
        List(kForcedMonitor, TextId::CsvChanColForcedMonitorMode, FormMember(&C::forcedMonitorMode))
            .In(kRxGrid).At(10).Positions(),
        Tone(kTxTone, TextId::CsvChanColTxTone, &C::txTone).In(kTxGrid).At(1),
        List(kTxSignalling, TextId::CsvChanColTxSignallingSystem, FormMember(&C::txSignallingSystem))
            .In(kTxGrid).At(2).Label(1471),
        List(kTxLevel, TextId::CsvChanColPowerLevel, FormMember(&C::txLevel)).In(kTxGrid).At(3),
        List(kAdmit, TextId::CsvChanColAdmitCriteria, FormMember(&C::admitCriteria)).In(kTxGrid).At(4),
        List(kGpsChannel, TextId::CsvChanColGpsRevertChannel, FormMember(&C::gpsChannel))
            .In(kTxGrid).At(9).NoSelection(0xFFFF),
    };
    // The position in kChecks decides the cell: kDcsTurnOff at index 10 lands in row 10 / 4 = 2,
    // column 10 % 4 = 2. Inserting an entry moves all those after it.
    int k = 0;
    for (const CheckField& c : kChecks) {
        rows.push_back(FormRow(K::Check, c.id, c.textId, FormMember(c.field)).In(kCheckGrid).At(k / 4, k % 4));
        ++k;
    }
    return rows;
}

// Each logical column takes two grid columns, the label and then the control: col 1 uses grid
// columns 2 and 3.
QLabel* AddRow(QGridLayout* grid, int row, int col, int labelTextId, QWidget* w, QWidget* parent)
{
    auto* label = new QLabel(Lang(labelTextId), parent);
    grid->addWidget(label, row, col * 2);
    grid->addWidget(w, row, col * 2 + 1);
    return label;
}

} // namespace

CAnaChanEditDlg::CAnaChanEditDlg(IRowListOwner* owner, QWidget* parent)
    : CChanEditDlgBase(owner, ChannelTable::Kind::Analog, parent)
{
}

CAnaChanEditDlg::~CAnaChanEditDlg()
{
    DisconnectControls();
}

void CAnaChanEditDlg::BuildControls()
{
    setWindowTitle(Lang(TextId::EdAnaCaption));
    CMachineData& md = *g_pMachineData;
    // Both channel tables are named, as the railway table can change along with the channel table.
    // Both are announced as AnalogChannels. They have to be named here because Open copies the
    // blocks after building the controls.
    AddSnapshotBlock(md.m_Channels, sizeof md.m_Channels, {ModelTable::AnalogChannels});
    AddSnapshotBlock(md.m_TrainChannels, sizeof md.m_TrainChannels, {ModelTable::AnalogChannels});
    const bool region2 = g_nSignalRegion == 2;
    const int personalityText = ModelCaps::Current().loudSpeaker
                                    ? TextId::CsvChanColPersonality
                                    : (region2 ? TextId::EdPersonality5Tone : TextId::EdPersonalityMdc);
    m_pForm = std::make_unique<CPageForm<CHANNEL_DATA>>(KeepingUnlisted(FormRows(personalityText)));

    auto* top = new QVBoxLayout(this);
    auto* head = new QGridLayout;
    top->addLayout(head);
    AddRow(head, 0, 0, TextId::EdRowLabel, RowPanel(), this);
    const FREQUENCY_CONTROLS freq = MakeFrequencyControls(this);
    AddRow(head, 0, 1, TextId::CsvChanColName, freq.name, this);

    auto* sides = new QHBoxLayout;
    top->addLayout(sides);
    auto* rxBox = Make<QGroupBox>(this, kRxBox);
    rxBox->setTitle(Lang(TextId::EdRxGroup));
    auto* txBox = Make<QGroupBox>(this, kTxBox);
    txBox->setTitle(Lang(TextId::EdTxGroup));
    sides->addWidget(rxBox);
    sides->addWidget(txBox);
    auto* rxGrid = new QGridLayout(rxBox);
    auto* txGrid = new QGridLayout(txBox);

    // The transmit grid is filled from two sides: rows 0 and 5 to 8 are placed here, rows 1 to 4
    // and 9 by the form. In the receive grid only row 0 is placed here and the form takes 1 to 10.
    // A new field needs a row that neither side uses.
    const TimerControls timers = MakeTimerControls(this);
    AddRow(rxGrid, 0, 0, TextId::EdRxFreq, freq.rxFreq, this);
    AddRow(txGrid, 0, 0, TextId::EdTxFreq, freq.txFreq, this);
    AddRow(txGrid, 5, 0, TextId::CsvChanColTxTimeout, SpinPair(this, timers.timeout, timers.timeoutSpin), this);
    AddRow(txGrid, 6, 0, TextId::CsvChanColTotPreAlert, SpinPair(this, timers.preAlert, timers.preAlertSpin), this);
    AddRow(txGrid, 7, 0, TextId::CsvChanColTotRekeyTime, SpinPair(this, timers.rekey, timers.rekeySpin), this);
    AddRow(txGrid, 8, 0, TextId::CsvChanColTotResetTime, SpinPair(this, timers.reset, timers.resetSpin), this);

    auto* offsetRow = new QHBoxLayout;
    top->addLayout(offsetRow);
    auto* offsetLabel = new QLabel(Lang(TextId::EdOffset), this);
    offsetLabel->setObjectName(QString::number(kOffsetLabel));
    offsetRow->addWidget(offsetLabel);
    offsetRow->addWidget(freq.offset);
    offsetRow->addWidget(freq.copyTx);
    offsetRow->addWidget(freq.copyRx);

    auto* checks = new QGridLayout;
    top->addLayout(checks);
    // The layouts stand in the order of the Place values 0 to 3: head, receive, transmit, check
    // boxes. A change to the enum has to be made here too.
    m_pForm->Build({{this, head}, {this, rxGrid}, {this, txGrid}, {this, checks}});

    // Fields that are never shown keep what they hold.
    for (int id : kHiddenChecks) {
        m_pForm->SetRowVisible(id, false);
        m_pForm->SetRowEnabled(id, false);
    }
    for (int id : {kGpsChannel, kMonitorSquelch, kChangeSquelch, kForcedMonitor}) {
        m_pForm->SetRowVisible(id, false);
        m_pForm->SetRowEnabled(id, false);
    }
    if (ModelCaps::Current().kind == ModelKind::Mobile)
        Ctl<QCheckBox>(kVox)->setVisible(false);

    QPushButton* help = AddButtonRow(top);

    // Region-dependent visibility.
    m_pForm->SetRowVisible(kAutoReset, region2);
    // Hiding does not empty these lists. In region 2 FillLists still fills them, and SameBothWays
    // still compares their selections.
    m_pForm->SetRowVisible(kRxSignalling, !region2);
    m_pForm->SetRowVisible(kTxSignalling, !region2);

    // Runs before the change handler is set below. Adding the first item to an empty combo box can
    // move its selection, and a handler would then run rules before any record is loaded.
    FillLists();
    SetFontForChildren(this);

    // Handlers.
    ConnectFrequencyControls(freq);
    m_pForm->SetChangeHandler([this](int id) { OnFieldChanged(id); });
    connect(Ctl<CQtCombox>(kRxTone), &CQtCombox::FocusLost, this, [this] { OnRxToneChanged(); });
    // FocusLost is handled besides the form's change handler, so a tone typed by hand is taken
    // into account when the box is left. ApplyTalkAroundRule does not test m_bFilling itself,
    // hence the test here; OnRxToneChanged has its own.
    connect(Ctl<CQtCombox>(kTxTone), &CQtCombox::FocusLost, this, [this] {
        if (!m_bFilling)
            ApplyTalkAroundRule();
    });
    ConnectTimerChecks(this, timers);
    connect(help, &QPushButton::clicked, this, [] { ShowHelpTopic(HelpTopicOfClass("CAnaChanEditDlg")); });
}

// Sends a change to whatever depends on the field. Loading a record also changes the controls, and
// without the m_bFilling test the rules would run on a mix of the old and the new record.
void CAnaChanEditDlg::OnFieldChanged(int id)
{
    if (m_bFilling)
        return;
    switch (id) {
    case kRxOnly:
        OnRxOnlyClicked();
        break;
    case kAlarmIndication:
        RunRule(AnaChanRules::AlarmIndicationRule);
        break;
    case kScanList:
        RunRule(AnaChanRules::ScanListRule);
        break;
    case kEmergency:
        RunRule(AnaChanRules::EmergencyRule);
        break;
    case kRxTone:
        OnRxToneChanged();
        break;
    case kTxTone:
    case kRxSignalling:
    case kTxSignalling:
        ApplyTalkAroundRule();
        break;
    case kSquelch:
        OnSquelchModeChanged();
        break;
    case kPersonality:
        OnPersonalityChanged();
        break;
    // The boxes that WriteRuleState sets (VOX, talk-around, its inhibit, alarm acknowledge, auto
    // scan, lone work) all end here, so writing a rule's result starts no further rule. A case
    // added for one of them could make the rules call each other.
    default:
        break;
    }
}

// Fills the lists that do not change from row to row, once per dialog. Each item carries the value
// stored in the record, and system entries marked unused are left out, so the position in a list
// need not match the value.
void CAnaChanEditDlg::FillLists()
{
    const CMachineData& md = *g_pMachineData;
    const bool region2 = g_nSignalRegion == 2;

    // The record stores the codes 0, 1 and 2, not the width. Only the first text has a decimal
    // sign, which is replaced by the separator in use, for example "12,5".
    QComboBox* bandwidth = Ctl<QComboBox>(kBandwidth);
    AddItem(bandwidth, QStringLiteral("12.5").replace(QLatin1Char('.'), QChar(g_UfApp.ToneDecimalSeparator())), 0);
    AddItem(bandwidth, QStringLiteral("20"), 1);
    AddItem(bandwidth, QStringLiteral("25"), 2);

    FillScanLists(Ctl<QComboBox>(kScanList));

    QComboBox* txLevel = Ctl<QComboBox>(kTxLevel);
    // The two levels are stored as 0 and 2; 1 is not offered.
    AddItem(txLevel, Lang(TextId::TxPowerLow), 0);
    AddItem(txLevel, Lang(TextId::TxPowerHigh), 2);

    // One byte covers two tables outside region 2: 1 to 32 are MDC entries and 33 to 64 analog
    // ones, so analog emergency 5 is stored as 37. In region 2 the values 1 to 32 mean five-tone
    // entries instead, so a stored number can be read only together with the region.
    QComboBox* emergency = Ctl<QComboBox>(kEmergency);
    AddItem(emergency, Lang(TextId::ToneOff), 0);
    if (region2) {
        for (int k = 1; k <= 32; ++k)
            if (md.m_FiveToneEmergency[k - 1].unusedFlag == 0)
                AddItem(emergency, Lang(TextId::EdFiveToneEmergency) + QStringLiteral(" %1").arg(k), k);
    } else {
        for (int k = 1; k <= 32; ++k)
            if (md.m_MdcEmergency[k - 1].unusedFlag == 0)
                AddItem(emergency, Lang(TextId::EdMdcSystem) + QStringLiteral(" %1").arg(k), k);
        for (int k = 1; k <= 32; ++k)
            if (md.m_AnalogEmergency[k - 1].unusedFlag == 0)
                AddItem(emergency, Lang(TextId::EdAnalogEmergency) + QStringLiteral(" %1").arg(k), 32 + k);
    }

    const bool tone2 = MarkerExists(u"Tone2.txt");
    // Both signalling lists share one numbering with a fixed range per kind: five-tone 1 to 8, MDC
    // 9 to 16, two-tone 17 to 24, DTMF 25 to 31. Two-tone system 3 is thus stored as 16 + 3 = 19.
    // The region decides which ranges are offered, and two-tone also needs the marker file.
    for (int id : {kRxSignalling, kTxSignalling}) {
        QComboBox* sig = Ctl<QComboBox>(id);
        AddItem(sig, Lang(TextId::ToneOff), 0);
        if (region2) {
            for (int k = 1; k <= 8; ++k)
                if (md.m_FiveToneSystems[k - 1].unusedFlag == 0)
                    AddItem(sig, Lang(TextId::EdFiveToneSystem) + QStringLiteral(" %1").arg(k), k);
        }
        if (g_nSignalRegion == 1 || g_nSignalRegion == 3 || g_nSignalRegion == 4) {
            for (int k = 1; k <= 8; ++k)
                if (md.m_MdcSystems[k - 1].unusedFlag == 0)
                    AddItem(sig, Lang(TextId::EdMdcSystem) + QStringLiteral(" %1").arg(k), 8 + k);
        }
        if (tone2 && (g_nSignalRegion == 3 || g_nSignalRegion == 4)) {
            for (int k = 1; k <= 8; ++k)
                if (md.m_TwoToneSystems[k - 1].unusedFlag == 0)
                    AddItem(sig, Lang(TextId::EdTwoToneSystem) + QStringLiteral(" %1").arg(k), 16 + k);
        }
        if (g_nSignalRegion == 4) {
            for (int k = 1; k <= 7; ++k)
                if (md.m_DtmfSystem[k - 1].unusedFlag == 0)
                    AddItem(sig, Lang(TextId::EdDtmfSystem) + QStringLiteral(" %1").arg(k), 24 + k);
        }
    }

    // The form's binding for this field treats every stored value other than 1 as 0, so such a
    // record shows 120.
    QComboBox* tail = Ctl<QComboBox>(kTailRevert);
    AddItem(tail, QStringLiteral("120"), 0);
    AddItem(tail, QStringLiteral("180"), 1);

    // Items carry the channel number, not the slot, and 0 stands for no channel. Only records that
    // count as analog are listed.
    QComboBox* gps = Ctl<QComboBox>(kGpsChannel);
    AddItem(gps, Lang(TextId::EdGpsNone), 0);
    for (const CHANNEL_DATA& ch : md.m_Channels)
        if (ChannelTable::IsAnalogRecord(ch))
            AddItem(gps, RecordName(ch.name), ch.number);

    QComboBox* autoReset = Ctl<QComboBox>(kAutoReset);
    // The counter gives each text its place as the value, here 0 to 3 and for the forced monitor
    // list below 0 to 2. Reordering the texts would change what stored records mean.
    int i = 0;
    for (int t : {TextId::EdAutoResetNone, TextId::EdAutoReset1, TextId::EdAutoReset2, TextId::EdAutoReset3})
        AddItem(autoReset, Lang(t), i++);
    QComboBox* monitorSq = Ctl<QComboBox>(kMonitorSquelch);
    AddItem(monitorSq, Lang(TextId::EdSquelchCarrier), 0);
    AddItem(monitorSq, Lang(TextId::EdSquelchTone), 1);
    QComboBox* changeSq = Ctl<QComboBox>(kChangeSquelch);
    AddItem(changeSq, Lang(TextId::CsvChanColRxSquelchMode), 0);
    AddItem(changeSq, Lang(TextId::CsvChanColMonitorSquelchMode), 1);
    QComboBox* forced = Ctl<QComboBox>(kForcedMonitor);
    i = 0;
    for (int t : {TextId::EdForcedMonitor0, TextId::EdForcedMonitor1, TextId::EdForcedMonitor2})
        AddItem(forced, Lang(t), i++);
}

// Refilled for each row loaded. Outside region 2 no Off item is added, so the list stays empty
// when all 64 personalities are unused.
void CAnaChanEditDlg::FillPersonalityList()
{
    QComboBox* personality = Ctl<QComboBox>(kPersonality);
    // The old flag is put back at the end instead of being cleared, so a caller that is itself
    // filling stays protected. While it is set, clearing and selecting do not reach
    // OnPersonalityChanged.
    const bool old = m_bFilling;
    m_bFilling = true;
    personality->clear();
    const bool region2 = g_nSignalRegion == 2;
    QString prefix = Lang(TextId::EdPersonalityPrefix);
    if (ModelCaps::Current().loudSpeaker)
        prefix = Lang(region2 ? TextId::EdPersonality5Tone : TextId::EdPersonalityMdc);
    if (region2)
        AddItem(personality, Lang(TextId::ToneOff), 0);
    for (int k = 1; k <= 64; ++k)
        if (g_pMachineData->m_Personalities[k - 1].unusedFlag == 0)
            AddItem(personality, prefix + QString::number(k), k);
    if (personality->count() > 0)
        personality->setCurrentIndex(0);
    m_bFilling = old;
}

// Shows the record behind a list row. The current-row global is set first, even when the row turns
// out to have no valid channel number; in that case the controls and m_nLoadedSlot stay as they
// were.
void CAnaChanEditDlg::LoadRow(int row)
{
    g_nCurAnalogChannel = row;
    const int number = Owner()->RowRecordNumber(row);
    if (!ChannelTable::IsChannelNumber(number))
        return;
    // Channel numbers start at 1 and slots at 0: channel 1024 is slot 1023.
    g_nCurAnalogChannelSlot = number - 1;
    // Tested before any control is filled, as a row handed over is shown by the other editor.
    if (ModelCaps::Current().railway && Owner()->IsRailwayRow(row)) {
        HandOver(row);
        return;
    }
    FillPersonalityList();
    LoadChannel(number - 1);
}

// Fills the controls from one record and then applies the rules to them. m_nLoadedSlot is set
// first because the helpers called with fromLoad read the record through it.
void CAnaChanEditDlg::LoadChannel(int slot)
{
    const CHANNEL_DATA& ch = g_pMachineData->m_Channels[slot];
    m_nLoadedSlot = slot;
    m_bFilling = true;

    ShowSharedFields(this, ch);

    // The squelch modes follow the record's tone and personality, the admit
    // criteria the squelch mode: both lists are built before the form shows
    // the record.
    QComboBox* squelch = Ctl<QComboBox>(kSquelch);
    squelch->clear();
    // Reads tone and personality from the record: the form has not loaded them yet, so the
    // controls still show the previous row.
    RebuildSquelchList(true, ch.personality);
    // RebuildAdmitList takes the mode from this box, so the record's mode has to be selected
    // before it runs.
    ComboSelectByData(squelch, ch.decodeCondition);
    // Emptied first so that RebuildAdmitList finds no choice of the previous row to carry over.
    // The form then selects the record's own value.
    Ctl<QComboBox>(kAdmit)->clear();
    RebuildAdmitList();
    m_pForm->Load(ch);
    QComboBox* bandwidth = Ctl<QComboBox>(kBandwidth);
    // Has to follow the form's load, which would otherwise select the stored bandwidth again. With
    // the marker file present the box is fixed on its first item, 12.5.
    if (MarkerExists(u"NAmerica.txt")) {
        bandwidth->setCurrentIndex(0);
        bandwidth->setEnabled(false);
    }

    // Receive only, pairing, scan, lone work, VOX and talk-around for this
    // record. The lone-work box stays hidden; its field passes through (it is
    // only cleared when no emergency system is chosen). A receive-only
    // channel shows its transmit-side boxes cleared.
    AnaChanRules::ANA_CHAN_STATE state = ReadRuleState(true);
    AnaChanRules::AfterLoad(state, RuleContext());
    // Written while m_bFilling is still set, so the changed boxes do not trigger the handlers.
    WriteRuleState(state, true);
    m_bFilling = false;
}

namespace {

// The transmit-side controls receive only turns off.
constexpr int kTransmitSide[] = {kTxFreq,    kAdmit,         kTxTone, kTxLevel,   kTimeout,   kTimeoutSpin, kPreAlert,
                                 kPreAlertSpin, kRekey,      kRekeySpin, kReset, kResetSpin, kTxSignalling};

} // namespace

// Holds what the rules need from outside the channel record: whether VOX is turned on in the
// general settings.
AnaChanRules::ANA_CHAN_CONTEXT CAnaChanEditDlg::RuleContext() const
{
    AnaChanRules::ANA_CHAN_CONTEXT ctx;
    ctx.voxEnabled = g_pMachineData->m_GeneralSettings.vox_flag_1 != 0;
    return ctx;
}

// Gathers what the rules look at into a plain structure, so the rules never touch a control. With
// fromLoad, pairing, receive only and alarm indication come from the loaded record; the rest is
// read from the controls in both cases.
AnaChanRules::ANA_CHAN_STATE CAnaChanEditDlg::ReadRuleState(bool fromLoad)
{
    AnaChanRules::ANA_CHAN_STATE s;
    const auto box = [this](int id) {
        const QCheckBox* c = Ctl<QCheckBox>(id);
        return AnaChanRules::BOX_STATE{c->isEnabled(), c->isChecked()};
    };
    s.sameRxTx = SameBothWays(fromLoad);
    if (fromLoad && m_nLoadedSlot >= 0) {
        const CHANNEL_DATA& ch = g_pMachineData->m_Channels[m_nLoadedSlot];
        s.rxOnly = ch.rxOnly != 0;
        s.alarmIndication = ch.emergencyAlarmIndication != 0;
    } else {
        s.rxOnly = Ctl<QCheckBox>(kRxOnly)->isChecked();
        s.alarmIndication = Ctl<QCheckBox>(kAlarmIndication)->isChecked();
    }
    s.scanListChosen = ComboGetSelData(Ctl<QComboBox>(kScanList)) > 0;
    // Index 0 is the Off item and -1 means nothing selected; neither counts as an emergency
    // system.
    s.emergencyChosen = Ctl<QComboBox>(kEmergency)->currentIndex() > 0;
    // The transmit frequency box stands for the whole kTransmitSide group, which WriteRuleState
    // enables or disables together. Enabling one of the group on its own would make this reading
    // wrong.
    s.transmitSideEnabled = Ctl<QWidget>(kTxFreq)->isEnabled();
    s.vox = box(kVox);
    s.talkAround = box(kTalkAround);
    s.inhibitTalkAround = box(kInhibitTalkAround);
    s.alarmAck = box(kAlarmAck);
    s.autoScan = box(kAutoScan);
    s.loneWork = box(kLoneWork);
    return s;
}

// Writes a rule's result back. Only the six boxes below are set; receive only, the scan list, the
// emergency system and alarm indication are input to the rules and stay as the user left them.
// With transmitSide false the transmit group is not touched.
void CAnaChanEditDlg::WriteRuleState(const AnaChanRules::ANA_CHAN_STATE& s, bool transmitSide)
{
    if (transmitSide)
        for (int id : kTransmitSide)
            Ctl<QWidget>(id)->setEnabled(s.transmitSideEnabled);
    const auto put = [this](int id, const AnaChanRules::BOX_STATE& b) {
        QCheckBox* c = Ctl<QCheckBox>(id);
        c->setEnabled(b.enabled);
        c->setChecked(b.checked);
    };
    put(kVox, s.vox);
    put(kTalkAround, s.talkAround);
    put(kInhibitTalkAround, s.inhibitTalkAround);
    put(kAlarmAck, s.alarmAck);
    put(kAutoScan, s.autoScan);
    put(kLoneWork, s.loneWork);
}

// Read, apply, write: the common path for rules that need no context and leave the transmit group
// alone.
void CAnaChanEditDlg::RunRule(void (*rule)(AnaChanRules::ANA_CHAN_STATE&))
{
    AnaChanRules::ANA_CHAN_STATE s = ReadRuleState(false);
    rule(s);
    WriteRuleState(s, false);
}

void CAnaChanEditDlg::OnRxOnlyClicked()
{
    AnaChanRules::ANA_CHAN_STATE s = ReadRuleState(false);
    AnaChanRules::RxOnlyLock(s);
    // VOX is looked at again only when transmitting is allowed; for a receive-only channel the
    // result of RxOnlyLock stands.
    if (!s.rxOnly)
        AnaChanRules::VoxRule(s, RuleContext());
    WriteRuleState(s, true);
    if (!s.rxOnly)
        ClampFrequencyEdit(Ctl<QLineEdit>(kRxFreq));
}

// Tells whether receive and transmit agree in frequency (to the hertz), tone and signalling
// system. A single difference is enough for false: equal frequencies with a receive tone but no
// transmit tone do not match. The answer becomes sameRxTx in the rule state.
bool CAnaChanEditDlg::SameBothWays(bool fromLoad)
{
    if (fromLoad && m_nLoadedSlot >= 0) {
        const CHANNEL_DATA& ch = g_pMachineData->m_Channels[m_nLoadedSlot];
        return ChannelTable::SameFrequencyToHz(ch.rxFrequency, ch.txFrequency) &&
               ChannelTable::ToneText(ch.rxTone) == ChannelTable::ToneText(ch.txTone) &&
               ch.rxSignallingSystem == ch.txSignallingSystem;
    }
    return ChannelTable::SameFrequencyToHz(ReadNumber(Ctl<QLineEdit>(kRxFreq)), ReadNumber(Ctl<QLineEdit>(kTxFreq))) &&
           Ctl<QComboBox>(kTxTone)->currentText().trimmed() == Ctl<QComboBox>(kRxTone)->currentText().trimmed() &&
           ComboGetSelData(Ctl<QComboBox>(kRxSignalling)) == ComboGetSelData(Ctl<QComboBox>(kTxSignalling));
}

void CAnaChanEditDlg::ApplyTalkAroundRule()
{
    RunRule(AnaChanRules::TalkAroundRule);
}

// Offers the squelch modes that the tone and the personality allow: carrier with neither, 0 and 1
// with a tone, 0 and 2 with a personality, 0 to 4 with both. The personality argument counts only
// with fromLoad; otherwise the box is read and callers pass 0.
void CAnaChanEditDlg::RebuildSquelchList(bool fromLoad, int personality)
{
    QComboBox* squelch = Ctl<QComboBox>(kSquelch);
    const int previous = ComboGetSelData(squelch);
    bool tone = false;
    bool pers = false;
    if (fromLoad && m_nLoadedSlot >= 0) {
        const CHANNEL_DATA& ch = g_pMachineData->m_Channels[m_nLoadedSlot];
        tone = !ChannelTable::ToneText(ch.rxTone).empty();
        pers = personality != 0;
    } else {
        tone = !ShownToTone(Ctl<QComboBox>(kRxTone)->currentText()).empty();
        pers = ComboGetSelData(Ctl<QComboBox>(kPersonality)) > 0;
    }
    const bool old = m_bFilling;
    m_bFilling = true;
    squelch->clear();
    AddItem(squelch, Lang(TextId::EdSquelchCarrier), 0);
    if (tone)
        AddItem(squelch, Lang(TextId::EdSquelchTone), 1);
    if (pers)
        AddItem(squelch, Lang(TextId::EdSquelchSignal), 2);
    if (tone && pers) {
        AddItem(squelch, Lang(TextId::EdSquelchToneAndSignal), 3);
        AddItem(squelch, Lang(TextId::EdSquelchToneOrSignal), 4);
    }
    // Selects by value because positions shift: mode 2 is the third item when a tone is set and
    // the second when it is not.
    ComboSelectByData(squelch, previous);
    m_bFilling = old;
}

// Depends on the selected squelch mode, so it has to run after RebuildSquelchList whenever both
// are rebuilt.
void CAnaChanEditDlg::RebuildAdmitList()
{
    QComboBox* admit = Ctl<QComboBox>(kAdmit);
    const int previous = ComboGetSelData(admit);
    const int mode = ComboGetSelData(Ctl<QComboBox>(kSquelch));
    const bool old = m_bFilling;
    m_bFilling = true;
    admit->clear();
    AddItem(admit, Lang(TextId::EdAdmitAlways), 0);
    AddItem(admit, Lang(TextId::EdAdmitChannelFree), 1);
    // Modes 1, 3 and 4 are the ones that involve a tone; carrier (0) and signal only (2) leave the
    // correct-tone choice out.
    if (mode == 1 || mode == 3 || mode == 4)
        AddItem(admit, Lang(TextId::EdAdmitCorrectTone), 2);
    ComboSelectByData(admit, previous);
    m_bFilling = old;
}

// The tone decides the squelch modes, these decide the admit choices, and the tone is also part of
// the pairing test, hence three steps in this order.
void CAnaChanEditDlg::OnRxToneChanged()
{
    if (m_bFilling)
        return;
    RebuildSquelchList(false, 0);
    RebuildAdmitList();
    ApplyTalkAroundRule();
}

void CAnaChanEditDlg::OnSquelchModeChanged()
{
    if (m_bFilling)
        return;
    RebuildAdmitList();
}

// The personality is no part of what SameBothWays compares, so the talk-around rule is not run
// here.
void CAnaChanEditDlg::OnPersonalityChanged()
{
    if (m_bFilling)
        return;
    RebuildSquelchList(false, 0);
    RebuildAdmitList();
}

// Frequencies are the part of the pairing that is not a form field, so they come in here and not
// through OnFieldChanged.
void CAnaChanEditDlg::FrequencyChanged()
{
    ApplyTalkAroundRule();
}
