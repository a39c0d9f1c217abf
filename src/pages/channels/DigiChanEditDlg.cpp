#include "pages/channels/DigiChanEditDlg.h"

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIds.h"
#include "common/UfApp.h"
#include "common/controls/ComboHelpers.h"
#include "common/controls/HelpTopic.h"
#include "common/controls/NumberEntry.h"
#include "common/controls/SubEdit.h"
#include "common/controls/SubSpin.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"
#include "pages/base/NameChecks.h"
#include "pages/channels/ChannelTable.h"
#include "pages/channels/ChannelUpkeep.h"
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
#include <memory>

using namespace ChanEdit;
using namespace DigiChanRules;

int RunDigitalChannelEditor(QWidget* parent, IRowListOwner* owner, int row, const RowEditorRunner& runner)
{
    if (!owner || row < 1 || row > owner->RowCount())
        return row;
    CDigiChanEditDlg dlg(owner, parent);
    dlg.Open(row);
    if (runner)
        runner(dlg);
    else
        dlg.exec();
    return dlg.CurrentRow() > 0 ? dlg.CurrentRow() : row;
}

namespace {

bool IsPdtSubType()
{
    return g_byRadioSubType == 18 || g_byRadioSubType == 20;
}

std::uint8_t SelData(const QComboBox* combo)
{
    const int data = ComboGetSelData(combo);
    return data < 0 ? 0xFF : static_cast<std::uint8_t>(data);
}

std::uint8_t SelIndex(const QComboBox* combo)
{
    const int index = combo->currentIndex();
    return index < 0 ? 0xFF : static_cast<std::uint8_t>(index);
}

void SelectIndex(QComboBox* combo, int index)
{
    if (combo->count() > 0)
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : 0);
}

// Check boxes and the fields they hold.
struct CheckField
{
    int id;
    int textId;
    std::uint8_t CHANNEL_DATA::*field;
};

const CheckField kChecks[] = {
    {1283, TextId::CsvChanColRxOnly, &CHANNEL_DATA::rxOnly},
    {1352, TextId::CsvChanColTalkAround, &CHANNEL_DATA::talkAround},
    {1353, TextId::CsvChanColDigitalOptionD3, &CHANNEL_DATA::option1353},
    {1357, TextId::CsvChanColLoneWork, &CHANNEL_DATA::loneWork},
    {1408, TextId::CsvChanColEmergencyCallIndication, &CHANNEL_DATA::emergencyCallIndication},
    {1409, TextId::CsvChanColEmergencyAlarmAck, &CHANNEL_DATA::emergencyAlarmAck},
    {1410, TextId::CsvChanColEmergencyAlarmIndication, &CHANNEL_DATA::emergencyAlarmIndication},
    {1412, TextId::CsvChanColAutoStartScan, &CHANNEL_DATA::autoStartScan},
    {1414, TextId::CsvChanColInhibitTalkAround, &CHANNEL_DATA::inhibitTalkAround},
    {1027, TextId::EdVox, &CHANNEL_DATA::vox},
    {1285, TextId::CsvChanColDigitalOptionD1, &CHANNEL_DATA::option1285},
    {1992, TextId::CsvChanColDigitalOptionD5, &CHANNEL_DATA::option1992},
    {1995, TextId::CsvChanColDigitalOptionD6, &CHANNEL_DATA::option1995},
    {3556, TextId::CsvChanColRoaming, &CHANNEL_DATA::option3556},
    {3557, TextId::CsvChanColDigitalOptionD10, &CHANNEL_DATA::option3557},
    {3666, TextId::CsvChanColTdma, &CHANNEL_DATA::tdmaOption},
    {3728, TextId::CsvChanColSingleFrequencyRepeater, &CHANNEL_DATA::singleFrequencyRepeater},
    {3768, TextId::EdJobInterruption, &CHANNEL_DATA::jobInterruptionEmergency},
    {1339, TextId::CsvChanColEncryption, &CHANNEL_DATA::encryption},
    {1416, TextId::CsvChanColWhisper, &CHANNEL_DATA::whisper},
    {1417, TextId::CsvChanColBeatShift, &CHANNEL_DATA::beatShift},
};

// Fields behind controls that are never shown pass through unchanged.
bool NeverShown(int id)
{
    return id == 3768 || id == 1416 || id == 1417;
}

} // namespace

CDigiChanEditDlg::CDigiChanEditDlg(IRowListOwner* owner, QWidget* parent)
    : CRowEditDialog(owner, parent)
{
}

CDigiChanEditDlg::~CDigiChanEditDlg()
{
    DisconnectControls();
}

void CDigiChanEditDlg::BuildControls()
{
    setWindowTitle(Lang(TextId::EdDigiCaption));
    CMachineData& md = *g_pMachineData;
    AddSnapshotBlock(md.m_Channels, sizeof md.m_Channels);
    AddSnapshotBlock(md.m_RoamLists, sizeof md.m_RoamLists);
    AddSnapshotBlock(md.m_DigitalEmergency, sizeof md.m_DigitalEmergency);

    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    top->addLayout(grid);
    int row = 0;
    int col = 0;
    auto place = [&](int labelTextId, QWidget* w, int labelId = 0) {
        auto* label = new QLabel(Lang(labelTextId), this);
        if (labelId != 0)
            label->setObjectName(QString::number(labelId));
        grid->addWidget(label, row, col * 2);
        grid->addWidget(w, row, col * 2 + 1);
        if (++col == 2) {
            col = 0;
            ++row;
        }
        return label;
    };

    place(TextId::EdRowLabel, RowPanel());
    auto* name = Make<CSubEdit>(this, 1440);
    name->setMaxLength(16);
    place(TextId::CsvChanColName, name);

    const std::u16string freqChars = std::u16string(u"0123456789") + g_UfApp.ToneDecimalSeparator();
    auto* rxFreq = Make<CSubEdit>(this, 1394);
    auto* txFreq = Make<CSubEdit>(this, 1395);
    for (CSubEdit* e : {rxFreq, txFreq}) {
        e->SetAllowedChars(freqChars, true);
        e->setMaxLength(10);
    }
    place(TextId::EdRxFreq, rxFreq);
    place(TextId::EdTxFreq, txFreq);
    auto* offset = Make<QLineEdit>(this, 1413);
    offset->setMaxLength(10);
    place(TextId::EdOffset, offset);
    auto* copyBox = new QWidget(this);
    auto* copyRow = new QHBoxLayout(copyBox);
    copyRow->setContentsMargins(0, 0, 0, 0);
    auto* copyTx = Make<QPushButton>(copyBox, 1067);
    copyTx->setText(Lang(TextId::EdCopyRxToTx));
    auto* copyRx = Make<QPushButton>(copyBox, 1068);
    copyRx->setText(Lang(TextId::EdCopyTxToRx));
    for (QPushButton* b : {copyTx, copyRx}) {
        b->setAutoDefault(false);
        copyRow->addWidget(b);
    }
    grid->addWidget(copyBox, row, col * 2, 1, 2);
    if (++col == 2) {
        col = 0;
        ++row;
    }

    auto* timeSlot = Make<QComboBox>(this, 1474);
    timeSlot->addItem(QStringLiteral("1"), 0);
    timeSlot->addItem(QStringLiteral("2"), 1);
    place(TextId::CsvChanColTimeSlot, timeSlot);
    auto* scanRoam = Make<QComboBox>(this, 1411);
    place(IsPdtSubType() ? TextId::CsvChanColScanList : TextId::ChanColScanRoamList, scanRoam, 1453);
    auto* c1475 = Make<QComboBox>(this, 1475);
    place(TextId::CsvChanColDigitalOptionD2, c1475, 1476);
    auto* colour = Make<QComboBox>(this, 1406);
    place(TextId::CsvChanColColourCode, colour);
    auto* rxGroup = Make<QComboBox>(this, 1405);
    place(TextId::CsvChanColRxGroupList, rxGroup);
    auto* contact = Make<QComboBox>(this, 1404);
    place(TextId::CsvChanColContact, contact);
    auto* txLevel = Make<QComboBox>(this, 1392);
    place(TextId::CsvChanColPowerLevel, txLevel);
    auto* admit = Make<QComboBox>(this, 1393);
    place(TextId::CsvChanColAdmitCriteria, admit);
    auto* emergency = Make<QComboBox>(this, 1407);
    place(TextId::CsvChanColEmergencySystem, emergency);

    const TimerControls timers = MakeTimerControls(this);
    auto* value1415 = Make<QLineEdit>(this, 1415);
    auto* value1415Spin = Make<CSubSpin>(this, 1418);
    value1415->setMaxLength(3);
    value1415Spin->SetRange(0, 255, 1);
    place(TextId::CsvChanColTxTimeout, SpinPair(this, timers.timeout, timers.timeoutSpin));
    place(TextId::CsvChanColTotPreAlert, SpinPair(this, timers.preAlert, timers.preAlertSpin));
    place(TextId::CsvChanColTotRekeyTime, SpinPair(this, timers.rekey, timers.rekeySpin));
    place(TextId::CsvChanColTotResetTime, SpinPair(this, timers.reset, timers.resetSpin));
    QWidget* valueBox = SpinPair(this, value1415, value1415Spin);
    QLabel* valueLabel = place(TextId::CsvChanColDigitalValueD8, valueBox, 1462);

    auto* c1993 = Make<QComboBox>(this, 1993);
    place(TextId::CsvChanColDigitalOptionD7, c1993, 1994);
    auto* gps = Make<QComboBox>(this, 1421);
    place(TextId::CsvChanColGpsRevertChannel, gps, 1455);
    auto* phone = Make<QComboBox>(this, 1422);
    QLabel* phoneLabel = place(TextId::EdPhoneSystem, phone, 1463);
    auto* c3665 = Make<QComboBox>(this, 3665);
    QLabel* label3665 = place(TextId::CsvChanColDigitalOptionD12, c3665, 3667);
    auto* callType = Make<QComboBox>(this, 3572);
    QLabel* callTypeLabel = place(TextId::EdCallTypeLabel, callType, 3571);
    auto* bandwidth = Make<QComboBox>(this, 1069);
    bandwidth->addItem(QStringLiteral("12.5").replace(QLatin1Char('.'), QChar(g_UfApp.ToneDecimalSeparator())), 0);
    QLabel* bandwidthLabel = place(TextId::CsvChanColBandwidth, bandwidth, 1441);

    auto* encGroup = Make<QGroupBox>(this, 1897);
    encGroup->setTitle(Lang(TextId::CsvChanColEncryption));
    auto* encGrid = new QGridLayout(encGroup);
    auto* c1458 = Make<QComboBox>(encGroup, 1458);
    auto* key = Make<QComboBox>(encGroup, 1420);
    top->addWidget(encGroup);

    auto* checks = new QGridLayout;
    top->addLayout(checks);
    int k = 0;
    for (const CheckField& c : kChecks) {
        auto* box = Make<QCheckBox>(c.id == 1339 ? static_cast<QWidget*>(encGroup) : this, c.id);
        box->setText(Lang(c.textId));
        if (c.id == 1339) {
            encGrid->addWidget(box, 0, 0);
            continue;
        }
        checks->addWidget(box, k / 4, k % 4);
        ++k;
    }
    encGrid->addWidget(new QLabel(Lang(TextId::CsvChanColEncryptionType), encGroup), 0, 1);
    encGrid->addWidget(c1458, 0, 2);
    encGrid->addWidget(new QLabel(Lang(TextId::CsvChanColEncryptionKey), encGroup), 0, 3);
    encGrid->addWidget(key, 0, 4);

    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    auto* help = Make<QPushButton>(this, 1043);
    help->setText(Lang(TextId::ButtonHelp));
    help->setAutoDefault(false);
    auto* cancel = Make<QPushButton>(this, 1088);
    cancel->setText(Lang(TextId::ButtonCancel));
    OkButton()->setText(Lang(TextId::AboutOk));
    buttons->addStretch();
    buttons->addWidget(OkButton());
    buttons->addWidget(help);
    buttons->addWidget(cancel);
    auto* receiveBox = Make<QGroupBox>(this, 15009);
    receiveBox->setTitle(Lang(TextId::EdRxGroup));
    receiveBox->setVisible(false);
    auto* transmitBox = Make<QGroupBox>(this, 15010);
    transmitBox->setTitle(Lang(TextId::EdTxGroup));
    transmitBox->setVisible(false);

    // Model and sub-type layout.
    const bool pdt = IsPdtSubType();
    for (int id : {1353, 1475, 3556, 3557, 1992, 1995})
        findChild<QWidget*>(QString::number(id))->setVisible(!pdt);
    findChild<QWidget*>(QStringLiteral("1476"))->setVisible(!pdt);
    const bool show3665 = !pdt && g_strRadioModel != u"ZN395Q";
    for (QWidget* w : std::initializer_list<QWidget*>{Ctl<QCheckBox>(3666), c3665, label3665})
        w->setVisible(show3665);
    phone->setVisible(g_strRadioModel == u"QV445");
    phoneLabel->setVisible(g_strRadioModel == u"QV445");
    QCheckBox* sfr = Ctl<QCheckBox>(3728);
    QCheckBox* vox = Ctl<QCheckBox>(1027);
    if (ModelIs({u"QL625", u"CL685", u"QL625N", u"CL685N"}) || ModelIs({u"QV465", u"QV467"})) {
        sfr->setVisible(true);
        vox->setVisible(false);
    } else if (ModelIs({u"QL665", u"QL665(E)"})) {
        sfr->setVisible(false);
        vox->setVisible(false);
    } else {
        sfr->setVisible(false);
        vox->setVisible(true);
    }
    callType->setVisible(g_strRadioModel == u"QV435");
    callTypeLabel->setVisible(g_strRadioModel == u"QV435");
    for (QWidget* w : std::initializer_list<QWidget*>{Ctl<QCheckBox>(3768), Ctl<QCheckBox>(1416),
                                                      Ctl<QCheckBox>(1417), valueBox, valueLabel,
                                                      bandwidth, bandwidthLabel, cancel})
        w->setVisible(false);

    FillChoiceLists();
    SetFontForChildren(this);

    // Handlers.
    connect(name, &QLineEdit::editingFinished, this, [this, name] {
        if (m_bLoading || !isVisible())
            return;
        if (!CheckName()) {
            if (name->isVisible())
                name->setFocus();
            return;
        }
        CHANNEL_DATA& ch = g_pMachineData->m_Channels[g_nCurDigitalChannelSlot];
        ChannelTable::SetRecordName(ch, name->text().toStdU16String());
        QComboBox* gpsList = Ctl<QComboBox>(1421);
        const int selected = ComboGetSelData(gpsList);
        const bool old = m_bLoading;
        m_bLoading = true;
        gpsList->clear();
        AddItem(gpsList, Lang(TextId::EdGpsNone), 0);
        for (const CHANNEL_DATA& c : g_pMachineData->m_Channels)
            if (ChannelTable::IsDigitalRecord(c))
                AddItem(gpsList, RecordName(c.name), c.number);
        ComboSelectByData(gpsList, selected);
        m_bLoading = old;
    });
    connect(rxFreq, &QLineEdit::editingFinished, this, [this, rxFreq] { ClampFrequencyEdit(rxFreq); });
    connect(txFreq, &QLineEdit::editingFinished, this, [this, txFreq] { ClampFrequencyEdit(txFreq); });
    connect(offset, &QLineEdit::editingFinished, this, [this] { ClampOffsetEdit(); });
    connect(copyTx, &QPushButton::clicked, this, [this] { CopyRxPlusOffsetToTx(); });
    connect(copyRx, &QPushButton::clicked, this, [this] { CopyTxPlusOffsetToRx(); });
    for (int id : {1283, 1352, 1353, 1992, 1995, 3666, 3728})
        connect(Ctl<QCheckBox>(id), &QCheckBox::clicked, this, [this] { UpdateControlStates(false); });
    connect(Ctl<QCheckBox>(3556), &QCheckBox::clicked, this, [this](bool on) { OnRoamingToggled(on); });
    for (QComboBox* combo : {c1475, c1993})
        connect(combo, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_bLoading)
                UpdateControlStates(false);
        });
    connect(Ctl<QCheckBox>(1339), &QCheckBox::clicked, this, [this] { RunSmallRule(&EncryptionControls); });
    connect(Ctl<QCheckBox>(1410), &QCheckBox::clicked, this, [this] { RunSmallRule(&AlarmIndicationRule); });
    connect(c1458, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_bLoading)
            RunSmallRule(&KeyRule);
    });
    connect(emergency, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_bLoading)
            RunSmallRule(&EmergencyOptionRule);
    });
    connect(scanRoam, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_bLoading)
            RunSmallRule(&ScanOptionRule);
    });
    connect(contact, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_bLoading)
            OnContactChanged();
    });
    ConnectTimerChecks(this, timers);
    connect(value1415, &QLineEdit::editingFinished, this,
            [value1415, value1415Spin] { ValidateSpinBuddy(value1415, value1415Spin, 0); });
    connect(help, &QPushButton::clicked, this,
            [] { ShowHelpTopic(CLangText::GetLangString(TextId::HelpTopicDigitalChannels)); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
}

void CDigiChanEditDlg::FillChoiceLists()
{
    const CMachineData& md = *g_pMachineData;
    QComboBox* c1475 = Ctl<QComboBox>(1475);
    int i = 0;
    for (int t : {TextId::EdChoice1475a, TextId::EdChoice1475b, TextId::EdChoice1475c})
        AddItem(c1475, Lang(t), i++);
    QComboBox* colour = Ctl<QComboBox>(1406);
    for (int c = 0; c <= 15; ++c)
        AddItem(colour, QString::number(c), c);

    QComboBox* contact = Ctl<QComboBox>(1404);
    AddItem(contact, Lang(TextId::ToneOff), 0);
    for (const DIGITAL_CONTACT_DATA& c : md.m_DigitalContacts)
        if (c.entry_number >= 1 && c.entry_number <= 512)
            AddItem(contact, RecordName(c.name), c.entry_number);

    QComboBox* rxGroup = Ctl<QComboBox>(1405);
    AddItem(rxGroup, Lang(TextId::ToneOff), 0);
    for (const RX_GROUP_LIST_DATA& g : md.m_RxGroupLists)
        if (g.unusedFlag == 0)
            AddItem(rxGroup, RecordName(g.name), g.listNumber);

    QComboBox* emergency = Ctl<QComboBox>(1407);
    AddItem(emergency, Lang(TextId::ToneOff), 0);
    for (int k = 1; k <= 32; ++k)
        if (md.m_DigitalEmergency[k - 1].unusedFlag == 0)
            AddItem(emergency, RecordName(md.m_DigitalEmergency[k - 1].name), k);

    QComboBox* key = Ctl<QComboBox>(1420);
    for (const ENCRYPT_KEY_DATA& kd : md.m_EncryptionKeys.keys)
        if (kd.key_number >= 1 && kd.key_number <= 128)
            AddItem(key, RecordName(kd.key_name), kd.key_number);

    QComboBox* gps = Ctl<QComboBox>(1421);
    AddItem(gps, Lang(TextId::EdGpsNone), 0);
    for (const CHANNEL_DATA& c : md.m_Channels)
        if (ChannelTable::IsDigitalRecord(c))
            AddItem(gps, RecordName(c.name), c.number);

    QComboBox* phone = Ctl<QComboBox>(1422);
    AddItem(phone, Lang(TextId::ToneOff), 0);
    for (const PHONE_SYSTEM_DATA& p : md.m_PhoneSystems)
        if (p.systemNumber >= 1 && p.systemNumber <= 16)
            AddItem(phone, QStringLiteral("System %1").arg(p.systemNumber), p.systemNumber);

    QComboBox* c1458 = Ctl<QComboBox>(1458);
    AddItem(c1458, Lang(TextId::EdEncBasic), 0);
    AddItem(c1458, Lang(TextId::EdEncEnhanced), 1);
    if (g_byRadioSubType > 15 &&
        ModelIs({u"QL665", u"QL665(E)", u"QL625", u"QV405", u"QL625N", u"QV005", u"QV065", u"QV365",
                 u"QV465", u"QV467", u"CL685", u"CL685N", u"QV465Id", u"QV402", u"QV445", u"QV442",
                 u"QV462Id"}))
        AddItem(c1458, Lang(TextId::EdEncAdvanced), 2);

    QComboBox* txLevel = Ctl<QComboBox>(1392);
    AddItem(txLevel, Lang(TextId::TxPowerLow), 0);
    AddItem(txLevel, Lang(TextId::TxPowerHigh), 2);

    QComboBox* admit = Ctl<QComboBox>(1393);
    i = 0;
    for (int t : {TextId::EdAdmitAlways, TextId::EdAdmitChannelFree, TextId::EdAdmitColourCode})
        AddItem(admit, Lang(t), i++);

    QComboBox* c3665 = Ctl<QComboBox>(3665);
    AddItem(c3665, Lang(TextId::EdChoice3665a), 0);
    AddItem(c3665, Lang(TextId::EdChoice3665b), 2);
    AddItem(c3665, Lang(TextId::EdChoice3665c), 3);

    QComboBox* callType = Ctl<QComboBox>(3572);
    i = 0;
    for (int t : {TextId::ToneOff, TextId::EdCallType1, TextId::EdCallType2})
        AddItem(callType, Lang(t), i++);
}

void CDigiChanEditDlg::FillScanRoamList(bool withRoamLists)
{
    QComboBox* combo = Ctl<QComboBox>(1411);
    const bool old = m_bLoading;
    m_bLoading = true;
    FillScanLists(combo);
    const bool roamSubType = g_byRadioSubType <= 15 || g_byRadioSubType == 50 || g_byRadioSubType == 52;
    if (withRoamLists && roamSubType) {
        for (const ROAM_LIST_DATA& list : g_pMachineData->m_RoamLists)
            if (list.in_use == 0)
                AddItem(combo, RecordName(list.name), 300 + list.list_number);
    }
    m_bLoading = old;
}

void CDigiChanEditDlg::LoadRow(int row)
{
    g_nCurDigitalChannel = row;
    const int number = Owner()->RowRecordNumber(row);
    if (!ChannelTable::IsChannelNumber(number))
        return;
    g_nCurDigitalChannelSlot = number - 1;
    LoadChannel(number - 1);
}

void CDigiChanEditDlg::LoadChannel(int slot)
{
    const CHANNEL_DATA& ch = g_pMachineData->m_Channels[slot];
    m_bLoading = true;
    m_bFreqChanged = false;

    Ctl<QLineEdit>(1394)->setText(FormatMHz(ch.rxFrequency));
    Ctl<QLineEdit>(1395)->setText(FormatMHz(ch.txFrequency));
    Ctl<QLineEdit>(1415)->setText(QString::number(ch.value1415));
    Ctl<CSubSpin>(1418)->SetText(QString::number(ch.value1415).toStdU16String());
    SelectIndex(Ctl<QComboBox>(1475), ch.choice1475);

    ShowTimeout(this, ch.txTimeout);
    ComboSelectByData(Ctl<QComboBox>(3665), ch.choice3665);
    ComboSelectByData(Ctl<QComboBox>(1422), ch.phoneSystem);
    Ctl<QLineEdit>(1402)->setText(QString::number(ch.totResetTime));
    Ctl<QLineEdit>(1400)->setText(QString::number(ch.totRekeyTime));
    Ctl<QLineEdit>(1398)->setText(QString::number(ch.totPreAlert));

    Ctl<QLineEdit>(1440)->setText(RecordName(ch.name));
    QComboBox* contact = Ctl<QComboBox>(1404);
    ComboSelectByData(contact, ch.contactIndex);
    m_strContactText = contact->currentText();

    FillScanRoamList(ch.option3556 != 0);
    ComboSelectByData(Ctl<QComboBox>(1411), ch.roamList != 0 ? 300 + ch.roamList : ch.scanList);

    ComboSelectByData(Ctl<QComboBox>(1405), ch.rxGroupListIndex);
    ComboSelectByData(Ctl<QComboBox>(1392), ch.txLevel);
    ComboSelectByData(Ctl<QComboBox>(1421), ch.gpsChannel);
    ComboSelectByData(Ctl<QComboBox>(1458), ch.choice1458);
    ComboSelectByData(Ctl<QComboBox>(1420), ch.keyIndex);
    ComboSelectByData(Ctl<QComboBox>(1407), ch.emergencySystem);
    ComboSelectByData(Ctl<QComboBox>(1406), ch.colourCode);
    SelectIndex(Ctl<QComboBox>(1069), ch.bandwidth);
    SelectIndex(Ctl<QComboBox>(1393), ch.admitCriteria);
    SelectIndex(Ctl<QComboBox>(1474), ch.timeSlot);
    SelectIndex(Ctl<QComboBox>(3572), ch.callType);
    for (const CheckField& c : kChecks)
        Ctl<QCheckBox>(c.id)->setChecked(ch.*c.field != 0);

    QComboBox* c1993 = Ctl<QComboBox>(1993);
    ComboFillFromLangList(c1993, TextId::EdChoice1993List);
    if (IsPdtSubType())
        ComboDeleteByData(c1993, 2);
    ComboSelectByData(c1993, ch.choice1993);

    Ctl<QLineEdit>(1413)->setText(QString::fromStdU16String(g_strFrequencyOffset));
    UpdateControlStates(true);
    m_bLoading = false;
}

DIGI_CHAN_CONTEXT CDigiChanEditDlg::RuleContext() const
{
    DIGI_CHAN_CONTEXT ctx;
    ctx.pdtSubType = IsPdtSubType();
    ctx.keyTableEnabled = g_pMachineData->m_EncryptionKeys.encryption_on != 0;
    ctx.voxEnabled = g_pMachineData->m_GeneralSettings.vox_flag_1 != 0;
    const int slot = g_nCurDigitalChannelSlot;
    ctx.storedRxOnly = slot >= 0 && slot < kChannelCapacity && g_pMachineData->m_Channels[slot].rxOnly != 0;
    return ctx;
}

DIGI_CHAN_STATE CDigiChanEditDlg::ReadState() const
{
    DIGI_CHAN_STATE s;
    s.rx = ReadNumber(Ctl<QLineEdit>(1394));
    s.tx = ReadNumber(Ctl<QLineEdit>(1395));
    s.frequencyChanged = m_bFreqChanged;
    s.choice1993HasItem2 = Ctl<QComboBox>(1993)->findData(2) >= 0;
    for (int id : kAllControls) {
        QWidget* w = findChild<QWidget*>(QString::number(id));
        CTL_STATE& c = s[id];
        c.enabled = w->isEnabled();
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
    const bool old = m_bLoading;
    m_bLoading = true;
    QComboBox* c1993 = Ctl<QComboBox>(1993);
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
    m_bFreqChanged = s.frequencyChanged;
    m_bLoading = old;
}

void CDigiChanEditDlg::UpdateControlStates(bool fromRecord)
{
    (void)fromRecord;  // right after a load the controls show the record
    DIGI_CHAN_STATE s = ReadState();
    DigiChanRules::UpdateControlStates(s, RuleContext());
    WriteState(s);
}

void CDigiChanEditDlg::RunSmallRule(void (*rule)(DIGI_CHAN_STATE&))
{
    DIGI_CHAN_STATE s = ReadState();
    rule(s);
    WriteState(s);
}

bool CDigiChanEditDlg::CheckName()
{
    const std::u16string name = Ctl<QLineEdit>(1440)->text().toStdU16String();
    const NameCheck result = CheckChannelName(name, ChannelTable::Kind::Digital, g_nCurDigitalChannelSlot);
    return ReportNameCheck(result);
}

bool CDigiChanEditDlg::ValidateRow()
{
    return CheckName();
}

void CDigiChanEditDlg::StoreRow()
{
    StoreChannel();
}

void CDigiChanEditDlg::StoreChannel()
{
    const int slot = g_nCurDigitalChannelSlot;
    if (slot < 0 || slot >= kChannelCapacity)
        return;
    CHANNEL_DATA& ch = g_pMachineData->m_Channels[slot];
    StoreSharedFields(this, ch);
    const int contact = ComboGetSelData(Ctl<QComboBox>(1404));
    ch.contactIndex = contact < 0 ? 0 : static_cast<std::uint16_t>(contact);
    ch.phoneSystem = SelData(Ctl<QComboBox>(1422));
    const int scanRoam = ComboGetSelData(Ctl<QComboBox>(1411));
    if (scanRoam > 300) {
        ch.roamList = static_cast<std::uint8_t>(scanRoam - 300);
        ch.scanList = 0;
    } else {
        ch.scanList = static_cast<std::uint8_t>(std::max(0, scanRoam));
        ch.roamList = 0;
    }
    const int rxGroup = ComboGetSelData(Ctl<QComboBox>(1405));
    ch.rxGroupListIndex = rxGroup < 0 ? 0 : static_cast<std::uint16_t>(rxGroup);
    ch.txLevel = SelData(Ctl<QComboBox>(1392));
    const int gps = ComboGetSelData(Ctl<QComboBox>(1421));
    ch.gpsChannel = gps < 0 ? 0 : static_cast<std::uint16_t>(gps);
    ch.choice1458 = SelData(Ctl<QComboBox>(1458));
    ch.keyIndex = SelData(Ctl<QComboBox>(1420));
    ch.emergencySystem = SelData(Ctl<QComboBox>(1407));
    ch.colourCode = SelData(Ctl<QComboBox>(1406));
    ch.bandwidth = 0;
    ch.admitCriteria = SelIndex(Ctl<QComboBox>(1393));
    ch.timeSlot = SelIndex(Ctl<QComboBox>(1474));
    ch.choice1475 = SelIndex(Ctl<QComboBox>(1475));
    for (const CheckField& c : kChecks)
        if (!NeverShown(c.id))
            ch.*c.field = Ctl<QCheckBox>(c.id)->isChecked() ? 1 : 0;
    ch.choice1993 = SelData(Ctl<QComboBox>(1993));
    ch.value1415 = static_cast<std::uint8_t>(NumberText::LeadingInteger(Ctl<QLineEdit>(1415)->text()));
    if (g_strRadioModel == u"QV435")
        ch.callType = SelIndex(Ctl<QComboBox>(3572));
    ch.choice3665 = SelData(Ctl<QComboBox>(3665));
}

void CDigiChanEditDlg::ClampFrequencyEdit(QLineEdit* edit)
{
    if (m_bLoading)
        return;
    ClampFrequencyText(edit);
    m_bFreqChanged = true;
    UpdateControlStates(false);
}

void CDigiChanEditDlg::ClampOffsetEdit()
{
    ClampOffsetText(Ctl<QLineEdit>(1413));
}

void CDigiChanEditDlg::CopyRxPlusOffsetToTx()
{
    const double v = ReadNumber(Ctl<QLineEdit>(1394)) + ReadNumber(Ctl<QLineEdit>(1413));
    Ctl<QLineEdit>(1395)->setText(FormatMHz(std::clamp(v, g_dRadioMinRxFreq, g_dRadioMaxRxFreq)));
    m_bFreqChanged = true;
    UpdateControlStates(false);
}

void CDigiChanEditDlg::CopyTxPlusOffsetToRx()
{
    const double v = ReadNumber(Ctl<QLineEdit>(1395)) + ReadNumber(Ctl<QLineEdit>(1413));
    Ctl<QLineEdit>(1394)->setText(FormatMHz(std::clamp(v, g_dRadioMinRxFreq, g_dRadioMaxRxFreq)));
    m_bFreqChanged = true;
    UpdateControlStates(false);
}

void CDigiChanEditDlg::OnRoamingToggled(bool checked)
{
    UpdateControlStates(false);
    QComboBox* combo = Ctl<QComboBox>(1411);
    const int selected = ComboGetSelData(combo);
    FillScanRoamList(checked);
    const bool old = m_bLoading;
    m_bLoading = true;
    if (checked) {
        ComboSelectByData(combo, selected);
    } else {
        combo->setCurrentIndex(0);
        ChannelUpkeep::RemoveFromRoamLists(*g_pMachineData, g_nCurDigitalChannelSlot + 1);
    }
    m_bLoading = old;
    RunSmallRule(&ScanOptionRule);
}

void CDigiChanEditDlg::OnContactChanged()
{
    const QString newText = Ctl<QComboBox>(1404)->currentText();
    // The emergency systems are moved while the record still names the old
    // contact; then the channel is stored with the new one.
    ChannelUpkeep::ReassignEmergencySystemsOnContactChange(*g_pMachineData, g_nCurDigitalChannelSlot + 1,
                                                           newText.toStdU16String(),
                                                           m_strContactText.toStdU16String());
    StoreChannel();
    m_strContactText = newText;
}
