#include "pages/channels/AnaChanEditDlg.h"

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/Settings.h"
#include "common/TextIds.h"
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
#include "pages/base/NameChecks.h"
#include "pages/channels/ChannelTable.h"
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

// ---------------------------------------------------------------------------
// Helpers shared by the channel editors

namespace ChanEdit {

QString Lang(int textId)
{
    return QString::fromStdU16String(CLangText::GetLangString(textId));
}

QString FormatMHz(double mhz)
{
    return NumberText::FormatUnits(NumberText::ScaleToUnits(mhz + (mhz >= 0 ? 5e-7 : -5e-7), 1000000), 6);
}

double ReadNumber(const QLineEdit* edit)
{
    return edit ? NumberText::LeadingDecimal(edit->text()) : 0.0;
}

bool MarkerExists(std::u16string_view name)
{
    return CSettings::FileExists(AppFilePath(name));
}

bool ModelIs(std::initializer_list<const char16_t*> models)
{
    return std::any_of(models.begin(), models.end(),
                       [](const char16_t* m) { return g_strRadioModel == m; });
}

bool IsMobileModel()
{
    return ModelIs({u"QL625", u"CL685", u"QL625N", u"CL685N", u"QL665", u"QL665(E)"});
}

void AddItem(QComboBox* combo, const QString& text, int data)
{
    combo->addItem(text, data);
}

double ClampFrequencyText(QLineEdit* edit)
{
    double value = g_dRadioMinRxFreq;
    if (!edit->text().trimmed().isEmpty())
        value = std::clamp(ReadNumber(edit), g_dRadioMinRxFreq, g_dRadioMaxRxFreq);
    edit->setText(FormatMHz(value));
    return value;
}

void ClampOffsetText(QLineEdit* edit)
{
    double value = ReadNumber(edit);
    if (value < -70.0 || value > 70.0)
        value = 10.0;
    edit->setText(FormatMHz(value));
    g_strFrequencyOffset = edit->text().toStdU16String();
}

QString ToneToShown(const char (&tone)[6])
{
    const std::string text = ChannelTable::ToneText(tone);
    if (text.empty())
        return Lang(TextId::ToneOff);
    QString shown = QString::fromLatin1(text.c_str());
    shown.replace(QLatin1Char('.'), QChar(g_UfApp.ToneDecimalSeparator()));
    return shown;
}

std::string ShownToTone(const QString& shown)
{
    const QString t = shown.trimmed();
    if (t.isEmpty() || t == Lang(TextId::ToneOff))
        return {};
    QString text = t;
    text.replace(QChar(g_UfApp.ToneDecimalSeparator()), QLatin1Char('.'));
    return text.left(5).toStdString();
}

void SetToneShown(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text);
    if (index >= 0)
        combo->setCurrentIndex(index);
    else
        combo->setEditText(text);
}

QString RecordName(const char16_t (&name)[17])
{
    int n = 0;
    while (n < 16 && name[n] != 0 && name[n] != 0xFFFF)
        ++n;
    return QString::fromUtf16(name, n);
}

void FillScanLists(QComboBox* combo)
{
    combo->clear();
    AddItem(combo, Lang(TextId::ToneOff), 0);
    for (const SCAN_LIST_DATA& list : g_pMachineData->m_ScanLists)
        if (list.in_use == 0)
            AddItem(combo, RecordName(list.name), list.list_number);
}

QWidget* SpinPair(QWidget* parent, QLineEdit* edit, CSubSpin* spin)
{
    auto* box = new QWidget(parent);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(edit);
    h->addWidget(spin);
    spin->SetBuddy(edit);
    return box;
}

TimerControls MakeTimerControls(QWidget* parent)
{
    TimerControls t{};
    t.timeout = Make<QLineEdit>(parent, 1396);
    t.timeoutSpin = Make<CSubSpin>(parent, 1397);
    t.preAlert = Make<QLineEdit>(parent, 1398);
    t.preAlertSpin = Make<CSubSpin>(parent, 1399);
    t.rekey = Make<QLineEdit>(parent, 1400);
    t.rekeySpin = Make<CSubSpin>(parent, 1401);
    t.reset = Make<QLineEdit>(parent, 1402);
    t.resetSpin = Make<CSubSpin>(parent, 1403);
    t.timeout->setMaxLength(3);
    t.preAlert->setMaxLength(2);
    t.rekey->setMaxLength(2);
    t.reset->setMaxLength(3);
    t.timeoutSpin->AddListValue(CLangText::GetLangString(TextId::EdTimeoutOff));
    for (int s = 15; s <= 495; s += 5)
        t.timeoutSpin->AddListValue(QString::number(s).toStdU16String());
    t.preAlertSpin->SetRange(0, 10, 1);
    t.rekeySpin->SetRange(0, 60, 1);
    t.resetSpin->SetRange(0, 255, 1);
    return t;
}

void ShowTimeout(const QWidget* dlg, int txTimeout)
{
    const std::u16string text = txTimeout == 0 ? CLangText::GetLangString(TextId::EdTimeoutOff)
                                               : QString::number(txTimeout * 5).toStdU16String();
    dlg->findChild<CSubSpin*>(QStringLiteral("1397"))->SetText(text);
    dlg->findChild<QLineEdit*>(QStringLiteral("1396"))->setText(QString::fromStdU16String(text));
}

std::uint8_t ReadTimeout(const QWidget* dlg)
{
    const QString timeout = dlg->findChild<QLineEdit*>(QStringLiteral("1396"))->text().trimmed();
    return timeout == Lang(TextId::EdTimeoutOff) ? 0
                                                 : static_cast<std::uint8_t>(NumberText::LeadingInteger(timeout) / 5);
}

void StoreSharedFields(const QWidget* dlg, CHANNEL_DATA& ch)
{
    auto edit = [dlg](int id) { return dlg->findChild<QLineEdit*>(QString::number(id)); };
    ch.txTimeout = ReadTimeout(dlg);
    ch.totPreAlert = static_cast<std::uint8_t>(NumberText::LeadingInteger(edit(1398)->text()));
    ch.totRekeyTime = static_cast<std::uint8_t>(NumberText::LeadingInteger(edit(1400)->text()));
    ch.totResetTime = static_cast<std::uint8_t>(NumberText::LeadingInteger(edit(1402)->text()));
    ch.rxFrequency = ReadNumber(edit(1394));
    ch.txFrequency = ReadNumber(edit(1395));
    ChannelTable::SetRecordName(ch, edit(1440)->text().toStdU16String());
}

NameCheck CheckChannelName(std::u16string_view name, ChannelTable::Kind kind, int selfSlot)
{
    return ::CheckName(name, [kind, selfSlot](std::u16string_view n) {
        for (int s = 0; s < kChannelCapacity; ++s) {
            const CHANNEL_DATA& ch = g_pMachineData->m_Channels[s];
            if (s != selfSlot && ChannelTable::IsRecordOfKind(ch, kind) && ChannelTable::RecordName(ch) == n)
                return true;
        }
        return false;
    });
}

void ConnectTimerChecks(QWidget* context, const TimerControls& t)
{
    const std::pair<QLineEdit*, CSubSpin*> boxes[] = {
        {t.timeout, t.timeoutSpin}, {t.preAlert, t.preAlertSpin}, {t.rekey, t.rekeySpin}, {t.reset, t.resetSpin}};
    for (const auto& [edit, spin] : boxes) {
        // The timeout box is checked against its list (the off text first).
        const int mode = edit == t.timeout ? 1 : 0;
        QObject::connect(edit, &QLineEdit::editingFinished, context,
                         [edit, spin, mode] { ValidateSpinBuddy(edit, spin, mode); });
    }
}

} // namespace ChanEdit

using namespace ChanEdit;

// ---------------------------------------------------------------------------
// Opening the analog editors from the list page

int RunAnalogChannelEditors(QWidget* parent, IRowListOwner* owner, int row,
                            const RowEditorRunner& runner)
{
    if (!owner || row < 1 || row > owner->RowCount())
        return row;
    const bool railwayModel = g_strRadioModel == u"QV435";
    bool railway = railwayModel && owner->IsRailwayRow(row);
    // A hand-over opens the other editor; two editors never hand the same row
    // back and forth, so the loop ends.
    for (int guard = 0; guard < 4; ++guard) {
        std::unique_ptr<CRowEditDialog> dlg;
        if (railway)
            dlg = std::make_unique<CTrainAnaChanEditDlg>(owner, parent);
        else
            dlg = std::make_unique<CAnaChanEditDlg>(owner, parent);
        dlg->Open(row);
        if (dlg->HandOverRow() == 0) {
            if (runner)
                runner(*dlg);
            else
                dlg->exec();
        }
        const int handOver = dlg->HandOverRow();
        if (handOver == 0)
            return dlg->CurrentRow() > 0 ? dlg->CurrentRow() : row;
        row = handOver;
        railway = !railway;
    }
    return row;
}

// ---------------------------------------------------------------------------

namespace {

QCheckBox* MakeCheck(QWidget* parent, int id, int textId)
{
    auto* c = Make<QCheckBox>(parent, id);
    c->setText(Lang(textId));
    return c;
}

void SetCheck(QCheckBox* c, int value)
{
    c->setChecked(value != 0);
}

std::uint8_t Checked(const QCheckBox* c)
{
    return c->isChecked() ? 1 : 0;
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
    if (combo->count() == 0)
        return;
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : 0);
}

QLabel* AddRow(QGridLayout* grid, int row, int col, int labelTextId, QWidget* w, QWidget* parent)
{
    auto* label = new QLabel(Lang(labelTextId), parent);
    grid->addWidget(label, row, col * 2);
    grid->addWidget(w, row, col * 2 + 1);
    return label;
}

} // namespace

CAnaChanEditDlg::CAnaChanEditDlg(IRowListOwner* owner, QWidget* parent)
    : CRowEditDialog(owner, parent)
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
    AddSnapshotBlock(md.m_Channels, sizeof md.m_Channels);
    AddSnapshotBlock(md.m_TrainChannels, sizeof md.m_TrainChannels);

    auto* top = new QVBoxLayout(this);
    auto* head = new QGridLayout;
    top->addLayout(head);
    AddRow(head, 0, 0, TextId::EdRowLabel, RowPanel(), this);

    auto* name = Make<CSubEdit>(this, 1440);
    name->setMaxLength(16);
    AddRow(head, 0, 1, TextId::CsvChanColName, name, this);
    auto* bandwidth = Make<QComboBox>(this, 1069);
    AddRow(head, 1, 0, TextId::CsvChanColBandwidth, bandwidth, this);
    auto* scan = Make<QComboBox>(this, 1411);
    AddRow(head, 1, 1, TextId::CsvChanColScanList, scan, this);
    auto* rxOnly = MakeCheck(this, 1283, TextId::CsvChanColRxOnly);
    head->addWidget(rxOnly, 2, 0, 1, 2);

    const std::u16string freqChars = std::u16string(u"0123456789") + g_UfApp.ToneDecimalSeparator();
    auto* rxFreq = Make<CSubEdit>(this, 1394);
    auto* txFreq = Make<CSubEdit>(this, 1395);
    for (CSubEdit* e : {rxFreq, txFreq}) {
        e->SetAllowedChars(freqChars, true);
        e->setMaxLength(10);
    }
    auto* offset = Make<QLineEdit>(this, 1413);
    offset->setMaxLength(10);
    auto* copyTx = Make<QPushButton>(this, 1067);
    copyTx->setText(Lang(TextId::EdCopyRxToTx));
    auto* copyRx = Make<QPushButton>(this, 1068);
    copyRx->setText(Lang(TextId::EdCopyTxToRx));
    for (QPushButton* b : {copyTx, copyRx})
        b->setAutoDefault(false);

    auto* sides = new QHBoxLayout;
    top->addLayout(sides);
    auto* rxBox = Make<QGroupBox>(this, 15009);
    rxBox->setTitle(Lang(TextId::EdRxGroup));
    auto* txBox = Make<QGroupBox>(this, 15010);
    txBox->setTitle(Lang(TextId::EdTxGroup));
    sides->addWidget(rxBox);
    sides->addWidget(txBox);
    auto* rxGrid = new QGridLayout(rxBox);
    auto* txGrid = new QGridLayout(txBox);

    auto* rxTone = Make<CQtCombox>(this, 1430);
    auto* txTone = Make<CQtCombox>(this, 1431);
    FillToneCombo(rxTone, 9);
    FillToneCombo(txTone, 9);
    auto* squelch = Make<QComboBox>(this, 1432);
    auto* personality = Make<QComboBox>(this, 1429);
    auto* autoReset = Make<QComboBox>(this, 1428);
    auto* rxSignal = Make<QComboBox>(this, 1422);
    auto* txSignal = Make<QComboBox>(this, 1423);
    auto* txLevel = Make<QComboBox>(this, 1392);
    auto* admit = Make<QComboBox>(this, 1393);
    auto* emergency = Make<QComboBox>(this, 1407);
    auto* tailRevert = Make<QComboBox>(this, 1436);
    auto* gps = Make<QComboBox>(this, 1421);
    auto* monitorSq = Make<QComboBox>(this, 1433);
    auto* changeSq = Make<QComboBox>(this, 1434);
    auto* forced = Make<QComboBox>(this, 1435);

    const TimerControls timers = MakeTimerControls(this);

    int r = 0;
    AddRow(rxGrid, r++, 0, TextId::EdRxFreq, rxFreq, this);
    AddRow(rxGrid, r++, 0, TextId::CsvChanColRxTone, rxTone, this);
    AddRow(rxGrid, r++, 0, TextId::CsvChanColRxSquelchMode, squelch, this);
    QLabel* personalityLabel = AddRow(rxGrid, r++, 0, TextId::CsvChanColPersonality, personality, this);
    personalityLabel->setObjectName(QStringLiteral("1463"));
    QLabel* autoResetLabel = AddRow(rxGrid, r++, 0, TextId::EdAutoResetType, autoReset, this);
    autoResetLabel->setObjectName(QStringLiteral("1462"));
    QLabel* rxSignalLabel = AddRow(rxGrid, r++, 0, TextId::CsvChanColRxSignallingSystem, rxSignal, this);
    rxSignalLabel->setObjectName(QStringLiteral("1470"));
    AddRow(rxGrid, r++, 0, TextId::CsvChanColCtcssTailRevert, tailRevert, this);
    AddRow(rxGrid, r++, 0, TextId::CsvChanColEmergencySystem, emergency, this);
    AddRow(rxGrid, r++, 0, TextId::CsvChanColMonitorSquelchMode, monitorSq, this)->setVisible(false);
    AddRow(rxGrid, r++, 0, TextId::CsvChanColChannelChangeSquelchMode, changeSq, this)->setVisible(false);
    AddRow(rxGrid, r++, 0, TextId::CsvChanColForcedMonitorMode, forced, this)->setVisible(false);

    r = 0;
    AddRow(txGrid, r++, 0, TextId::EdTxFreq, txFreq, this);
    AddRow(txGrid, r++, 0, TextId::CsvChanColTxTone, txTone, this);
    QLabel* txSignalLabel = AddRow(txGrid, r++, 0, TextId::CsvChanColTxSignallingSystem, txSignal, this);
    txSignalLabel->setObjectName(QStringLiteral("1471"));
    AddRow(txGrid, r++, 0, TextId::CsvChanColPowerLevel, txLevel, this);
    AddRow(txGrid, r++, 0, TextId::CsvChanColAdmitCriteria, admit, this);
    AddRow(txGrid, r++, 0, TextId::CsvChanColTxTimeout, SpinPair(this, timers.timeout, timers.timeoutSpin), this);
    AddRow(txGrid, r++, 0, TextId::CsvChanColTotPreAlert, SpinPair(this, timers.preAlert, timers.preAlertSpin), this);
    AddRow(txGrid, r++, 0, TextId::CsvChanColTotRekeyTime, SpinPair(this, timers.rekey, timers.rekeySpin), this);
    AddRow(txGrid, r++, 0, TextId::CsvChanColTotResetTime, SpinPair(this, timers.reset, timers.resetSpin), this);
    AddRow(txGrid, r++, 0, TextId::CsvChanColGpsRevertChannel, gps, this)->setVisible(false);

    auto* offsetRow = new QHBoxLayout;
    top->addLayout(offsetRow);
    auto* offsetLabel = new QLabel(Lang(TextId::EdOffset), this);
    offsetLabel->setObjectName(QStringLiteral("1472"));
    offsetRow->addWidget(offsetLabel);
    offsetRow->addWidget(offset);
    offsetRow->addWidget(copyTx);
    offsetRow->addWidget(copyRx);

    auto* checks = new QGridLayout;
    top->addLayout(checks);
    const struct { int id; int text; bool hidden; } checkDefs[] = {
        {1410, TextId::CsvChanColEmergencyAlarmIndication, false}, {1409, TextId::CsvChanColEmergencyAlarmAck, false},
        {1408, TextId::CsvChanColEmergencyCallIndication, false}, {1027, TextId::EdVox, false},
        {1412, TextId::CsvChanColAutoStartScan, false}, {1352, TextId::CsvChanColTalkAround, false},
        {1414, TextId::CsvChanColInhibitTalkAround, false}, {1424, TextId::CsvChanColEmphasis, false},
        {1356, TextId::CsvChanColCompandor, false}, {1426, TextId::CsvChanColScrambler, false},
        {1856, TextId::CsvChanColDcsTurnOffCode, false}, {1357, TextId::CsvChanColLoneWork, true},
        {1416, TextId::CsvChanColWhisper, true}, {1417, TextId::CsvChanColBeatShift, true},
    };
    int k = 0;
    for (const auto& d : checkDefs) {
        QCheckBox* c = MakeCheck(this, d.id, d.text);
        checks->addWidget(c, k / 4, k % 4);
        ++k;
        if (d.hidden) {
            c->setVisible(false);
            c->setEnabled(false);
        }
    }
    for (QComboBox* hidden : {gps, monitorSq, changeSq, forced}) {
        hidden->setVisible(false);
        hidden->setEnabled(false);
    }
    if (IsMobileModel())
        Ctl<QCheckBox>(1027)->setVisible(false);

    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    auto* help = Make<QPushButton>(this, 1043);
    help->setText(Lang(TextId::ButtonHelp));
    help->setAutoDefault(false);
    auto* cancel = Make<QPushButton>(this, 1088);
    cancel->setText(Lang(TextId::ButtonCancel));
    cancel->setVisible(false);
    OkButton()->setText(Lang(TextId::AboutOk));
    buttons->addStretch();
    buttons->addWidget(OkButton());
    buttons->addWidget(help);
    buttons->addWidget(cancel);

    // Region-dependent visibility.
    const bool region2 = g_nSignalRegion == 2;
    autoReset->setVisible(region2);
    autoResetLabel->setVisible(region2);
    for (QWidget* w : std::initializer_list<QWidget*>{rxSignal, txSignal, rxSignalLabel, txSignalLabel})
        w->setVisible(!region2);
    if (ModelIs({u"QV465", u"QV467", u"QV365", u"QV465Id", u"QV462Id"}))
        personalityLabel->setText(Lang(TextId::CsvChanColPersonality));
    else
        personalityLabel->setText(Lang(region2 ? TextId::EdPersonality5Tone : TextId::EdPersonalityMdc));

    FillLists();
    SetFontForChildren(this);

    // Handlers.
    connect(name, &QLineEdit::editingFinished, this, [this, name] {
        if (m_bFilling || !isVisible())
            return;
        if (!CheckName() && name->isVisible())
            name->setFocus();
    });
    connect(rxFreq, &QLineEdit::editingFinished, this, [this, rxFreq] { ClampFrequencyEdit(rxFreq); });
    connect(txFreq, &QLineEdit::editingFinished, this, [this, txFreq] { ClampFrequencyEdit(txFreq); });
    connect(offset, &QLineEdit::editingFinished, this, [this] { ClampOffsetEdit(); });
    connect(copyTx, &QPushButton::clicked, this, [this] { CopyRxPlusOffsetToTx(); });
    connect(copyRx, &QPushButton::clicked, this, [this] { CopyTxPlusOffsetToRx(); });
    connect(rxOnly, &QCheckBox::clicked, this, [this] { OnRxOnlyClicked(); });
    connect(Ctl<QCheckBox>(1410), &QCheckBox::clicked, this, [this](bool on) {
        QCheckBox* ack = Ctl<QCheckBox>(1409);
        ack->setEnabled(on);
        if (!on)
            ack->setChecked(false);
    });
    connect(scan, &QComboBox::currentIndexChanged, this, [this, scan] {
        if (m_bFilling)
            return;
        QCheckBox* autoScan = Ctl<QCheckBox>(1412);
        const bool chosen = ComboGetSelData(scan) > 0;
        autoScan->setEnabled(chosen);
        if (!chosen)
            autoScan->setChecked(false);
    });
    connect(emergency, &QComboBox::currentIndexChanged, this, [this, emergency] {
        if (m_bFilling)
            return;
        QCheckBox* lone = Ctl<QCheckBox>(1357);
        const bool chosen = emergency->currentIndex() > 0;
        lone->setEnabled(chosen);
        if (!chosen)
            lone->setChecked(false);
    });
    connect(rxTone, &QComboBox::currentIndexChanged, this, [this] { OnRxToneChanged(); });
    connect(rxTone, &CQtCombox::FocusLost, this, [this] { OnRxToneChanged(); });
    connect(txTone, &CQtCombox::FocusLost, this, [this] {
        if (!m_bFilling)
            ApplyTalkAroundRule(false);
    });
    connect(txTone, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_bFilling)
            ApplyTalkAroundRule(false);
    });
    for (QComboBox* sig : {rxSignal, txSignal})
        connect(sig, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_bFilling)
                ApplyTalkAroundRule(false);
        });
    connect(squelch, &QComboBox::currentIndexChanged, this, [this] { OnSquelchModeChanged(); });
    connect(personality, &QComboBox::currentIndexChanged, this, [this] { OnPersonalityChanged(); });
    ConnectTimerChecks(this, timers);
    connect(help, &QPushButton::clicked, this, [] { ShowHelpTopic(CLangText::GetLangString(TextId::HelpTopicAnalogChannels)); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
}

void CAnaChanEditDlg::FillLists()
{
    const CMachineData& md = *g_pMachineData;
    const bool region2 = g_nSignalRegion == 2;

    QComboBox* bandwidth = Ctl<QComboBox>(1069);
    AddItem(bandwidth, QStringLiteral("12.5").replace(QLatin1Char('.'), QChar(g_UfApp.ToneDecimalSeparator())), 0);
    AddItem(bandwidth, QStringLiteral("20"), 1);
    AddItem(bandwidth, QStringLiteral("25"), 2);

    FillScanLists(Ctl<QComboBox>(1411));

    QComboBox* txLevel = Ctl<QComboBox>(1392);
    AddItem(txLevel, Lang(TextId::TxPowerLow), 0);
    AddItem(txLevel, Lang(TextId::TxPowerHigh), 2);

    QComboBox* emergency = Ctl<QComboBox>(1407);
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
    for (int id : {1422, 1423}) {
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

    QComboBox* tail = Ctl<QComboBox>(1436);
    AddItem(tail, QStringLiteral("120"), 0);
    AddItem(tail, QStringLiteral("180"), 1);

    QComboBox* gps = Ctl<QComboBox>(1421);
    AddItem(gps, Lang(TextId::EdGpsNone), 0);
    for (const CHANNEL_DATA& ch : md.m_Channels)
        if (ChannelTable::IsAnalogRecord(ch))
            AddItem(gps, RecordName(ch.name), ch.number);

    QComboBox* autoReset = Ctl<QComboBox>(1428);
    int i = 0;
    for (int t : {TextId::EdAutoResetNone, TextId::EdAutoReset1, TextId::EdAutoReset2, TextId::EdAutoReset3})
        AddItem(autoReset, Lang(t), i++);
    QComboBox* monitorSq = Ctl<QComboBox>(1433);
    AddItem(monitorSq, Lang(TextId::EdSquelchCarrier), 0);
    AddItem(monitorSq, Lang(TextId::EdSquelchTone), 1);
    QComboBox* changeSq = Ctl<QComboBox>(1434);
    AddItem(changeSq, Lang(TextId::CsvChanColRxSquelchMode), 0);
    AddItem(changeSq, Lang(TextId::CsvChanColMonitorSquelchMode), 1);
    QComboBox* forced = Ctl<QComboBox>(1435);
    i = 0;
    for (int t : {TextId::EdForcedMonitor0, TextId::EdForcedMonitor1, TextId::EdForcedMonitor2})
        AddItem(forced, Lang(t), i++);
}

void CAnaChanEditDlg::FillPersonalityList()
{
    QComboBox* personality = Ctl<QComboBox>(1429);
    const bool old = m_bFilling;
    m_bFilling = true;
    personality->clear();
    const bool region2 = g_nSignalRegion == 2;
    QString prefix = Lang(TextId::EdPersonalityPrefix);
    if (ModelIs({u"QV465", u"QV467", u"QV365", u"QV465Id", u"QV462Id"}))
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

void CAnaChanEditDlg::LoadRow(int row)
{
    g_nCurAnalogChannel = row;
    const int number = Owner()->RowRecordNumber(row);
    if (!ChannelTable::IsChannelNumber(number))
        return;
    g_nCurAnalogChannelSlot = number - 1;
    if (g_strRadioModel == u"QV435" && Owner()->IsRailwayRow(row)) {
        HandOver(row);
        return;
    }
    FillPersonalityList();
    LoadChannel(number - 1);
}

void CAnaChanEditDlg::LoadChannel(int slot)
{
    const CHANNEL_DATA& ch = g_pMachineData->m_Channels[slot];
    m_nLoadedSlot = slot;
    m_bFilling = true;

    ShowTimeout(this, ch.txTimeout);
    Ctl<QLineEdit>(1398)->setText(QString::number(ch.totPreAlert));
    Ctl<QLineEdit>(1400)->setText(QString::number(ch.totRekeyTime));
    Ctl<QLineEdit>(1402)->setText(QString::number(ch.totResetTime));
    SetCheck(Ctl<QCheckBox>(1283), ch.rxOnly);
    ApplyRxOnlyLock(ch.rxOnly != 0, true);
    Ctl<QLineEdit>(1394)->setText(FormatMHz(ch.rxFrequency));
    Ctl<QLineEdit>(1395)->setText(FormatMHz(ch.txFrequency));
    Ctl<QLineEdit>(1440)->setText(RecordName(ch.name));
    Ctl<QLineEdit>(1440)->setModified(false);

    QComboBox* scan = Ctl<QComboBox>(1411);
    ComboSelectByData(scan, ch.scanList);
    ComboSelectByData(Ctl<QComboBox>(1392), ch.txLevel);
    ComboSelectByData(Ctl<QComboBox>(1421), ch.gpsChannel);
    ComboSelectByData(Ctl<QComboBox>(1407), ch.emergencySystem);
    QComboBox* bandwidth = Ctl<QComboBox>(1069);
    if (MarkerExists(u"NAmerica.txt")) {
        bandwidth->setCurrentIndex(0);
        bandwidth->setEnabled(false);
    } else {
        ComboSelectByData(bandwidth, ch.bandwidth);
    }
    ComboSelectByData(Ctl<QComboBox>(1423), ch.txSignallingSystem);
    ComboSelectByData(Ctl<QComboBox>(1422), ch.rxSignallingSystem);
    SelectIndex(Ctl<QComboBox>(1434), ch.channelChangeSquelchMode);
    SelectIndex(Ctl<QComboBox>(1435), ch.forcedMonitorMode);
    Ctl<QComboBox>(1436)->setCurrentIndex(ch.ctcssTailRevert == 1 ? 1 : 0);
    SelectIndex(Ctl<QComboBox>(1428), ch.autoResetType);
    ComboSelectByData(Ctl<QComboBox>(1429), ch.personality);
    SetToneShown(Ctl<QComboBox>(1431), ToneToShown(ch.txTone));
    SetToneShown(Ctl<QComboBox>(1430), ToneToShown(ch.rxTone));

    QComboBox* squelch = Ctl<QComboBox>(1432);
    squelch->clear();
    RebuildSquelchList(true, ch.personality);
    ComboSelectByData(squelch, ch.decodeCondition);
    Ctl<QComboBox>(1393)->clear();
    RebuildAdmitList();
    ComboSelectByData(Ctl<QComboBox>(1393), ch.admitCriteria);
    SelectIndex(Ctl<QComboBox>(1433), ch.monitorSquelchMode);

    SetCheck(Ctl<QCheckBox>(1410), ch.emergencyAlarmIndication);
    SetCheck(Ctl<QCheckBox>(1409), ch.emergencyAlarmAck);
    SetCheck(Ctl<QCheckBox>(1408), ch.emergencyCallIndication);
    SetCheck(Ctl<QCheckBox>(1027), ch.vox);
    SetCheck(Ctl<QCheckBox>(1412), ch.autoStartScan);
    SetCheck(Ctl<QCheckBox>(1352), ch.talkAround);
    SetCheck(Ctl<QCheckBox>(1414), ch.inhibitTalkAround);
    SetCheck(Ctl<QCheckBox>(1424), ch.emphasis);
    SetCheck(Ctl<QCheckBox>(1356), ch.compandor);
    SetCheck(Ctl<QCheckBox>(1426), ch.scrambler);
    SetCheck(Ctl<QCheckBox>(1856), ch.dcsTurnOffCode);
    SetCheck(Ctl<QCheckBox>(1357), ch.loneWork);
    SetCheck(Ctl<QCheckBox>(1416), ch.whisper);
    SetCheck(Ctl<QCheckBox>(1417), ch.beatShift);
    Ctl<QLineEdit>(1413)->setText(QString::fromStdU16String(g_strFrequencyOffset));

    // Pairing, scan, lone work, VOX and talk-around for this record.
    QCheckBox* ack = Ctl<QCheckBox>(1409);
    ack->setEnabled(ch.emergencyAlarmIndication != 0);
    if (ch.emergencyAlarmIndication == 0)
        ack->setChecked(false);
    QCheckBox* autoScan = Ctl<QCheckBox>(1412);
    autoScan->setEnabled(ComboGetSelData(scan) > 0);
    if (ComboGetSelData(scan) <= 0)
        autoScan->setChecked(false);
    // The lone-work box stays hidden; its field passes through (it is only
    // cleared when no emergency system is chosen).
    if (Ctl<QComboBox>(1407)->currentIndex() <= 0)
        Ctl<QCheckBox>(1357)->setChecked(false);
    ApplyVoxRule(ch.rxOnly != 0);
    ApplyTalkAroundRule(true);
    // A receive-only channel shows its transmit-side boxes cleared.
    if (ch.rxOnly != 0)
        ApplyRxOnlyLock(true, true);
    m_bFilling = false;
}

void CAnaChanEditDlg::ApplyRxOnlyLock(bool rxOnly, bool fromLoad)
{
    for (int id : {1395, 1393, 1431, 1392, 1396, 1397, 1398, 1399, 1400, 1401, 1402, 1403, 1423})
        findChild<QWidget*>(QString::number(id))->setEnabled(!rxOnly);
    // The GPS revert box is never shown; it keeps its hidden, disabled state.
    for (int id : {1027, 1352, 1414}) {
        QCheckBox* c = Ctl<QCheckBox>(id);
        c->setEnabled(!rxOnly);
        if (rxOnly)
            c->setChecked(false);
    }
    if (!rxOnly && !fromLoad) {
        ApplyVoxRule(false);
        ClampFrequencyEdit(Ctl<QLineEdit>(1394));
    }
}

void CAnaChanEditDlg::OnRxOnlyClicked()
{
    ApplyRxOnlyLock(Ctl<QCheckBox>(1283)->isChecked(), false);
}

void CAnaChanEditDlg::ApplyVoxRule(bool rxOnly)
{
    QCheckBox* vox = Ctl<QCheckBox>(1027);
    const bool on = g_pMachineData->m_GeneralSettings.vox_flag_1 != 0 && !rxOnly;
    vox->setEnabled(on);
    if (!on)
        vox->setChecked(false);
}

void CAnaChanEditDlg::ApplyTalkAroundRule(bool fromLoad)
{
    bool same = false;
    bool rxOnly = false;
    if (fromLoad && m_nLoadedSlot >= 0) {
        const CHANNEL_DATA& ch = g_pMachineData->m_Channels[m_nLoadedSlot];
        same = ChannelTable::SameFrequencyToHz(ch.rxFrequency, ch.txFrequency) &&
               ChannelTable::ToneText(ch.rxTone) == ChannelTable::ToneText(ch.txTone) &&
               ch.rxSignallingSystem == ch.txSignallingSystem;
        rxOnly = ch.rxOnly != 0;
    } else {
        same = ChannelTable::SameFrequencyToHz(ReadNumber(Ctl<QLineEdit>(1394)), ReadNumber(Ctl<QLineEdit>(1395))) &&
               Ctl<QComboBox>(1431)->currentText().trimmed() == Ctl<QComboBox>(1430)->currentText().trimmed() &&
               ComboGetSelData(Ctl<QComboBox>(1422)) == ComboGetSelData(Ctl<QComboBox>(1423));
        rxOnly = Ctl<QCheckBox>(1283)->isChecked();
    }
    for (int id : {1352, 1414}) {
        QCheckBox* c = Ctl<QCheckBox>(id);
        if (same) {
            c->setChecked(false);
            c->setEnabled(false);
        } else {
            c->setEnabled(!rxOnly);
        }
    }
}

void CAnaChanEditDlg::RebuildSquelchList(bool fromLoad, int personality)
{
    QComboBox* squelch = Ctl<QComboBox>(1432);
    const int previous = ComboGetSelData(squelch);
    bool tone = false;
    bool pers = false;
    if (fromLoad && m_nLoadedSlot >= 0) {
        const CHANNEL_DATA& ch = g_pMachineData->m_Channels[m_nLoadedSlot];
        tone = !ChannelTable::ToneText(ch.rxTone).empty();
        pers = personality != 0;
    } else {
        tone = !ShownToTone(Ctl<QComboBox>(1430)->currentText()).empty();
        pers = ComboGetSelData(Ctl<QComboBox>(1429)) > 0;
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
    ComboSelectByData(squelch, previous);
    m_bFilling = old;
}

void CAnaChanEditDlg::RebuildAdmitList()
{
    QComboBox* admit = Ctl<QComboBox>(1393);
    const int previous = ComboGetSelData(admit);
    const int mode = ComboGetSelData(Ctl<QComboBox>(1432));
    const bool old = m_bFilling;
    m_bFilling = true;
    admit->clear();
    AddItem(admit, Lang(TextId::EdAdmitAlways), 0);
    AddItem(admit, Lang(TextId::EdAdmitChannelFree), 1);
    if (mode == 1 || mode == 3 || mode == 4)
        AddItem(admit, Lang(TextId::EdAdmitCorrectTone), 2);
    ComboSelectByData(admit, previous);
    m_bFilling = old;
}

void CAnaChanEditDlg::OnRxToneChanged()
{
    if (m_bFilling)
        return;
    RebuildSquelchList(false, 0);
    RebuildAdmitList();
    ApplyTalkAroundRule(false);
}

void CAnaChanEditDlg::OnSquelchModeChanged()
{
    if (m_bFilling)
        return;
    RebuildAdmitList();
}

void CAnaChanEditDlg::OnPersonalityChanged()
{
    if (m_bFilling)
        return;
    RebuildSquelchList(false, 0);
    RebuildAdmitList();
}

void CAnaChanEditDlg::ClampFrequencyEdit(QLineEdit* edit)
{
    if (m_bFilling)
        return;
    ClampFrequencyText(edit);
    ApplyTalkAroundRule(false);
}

void CAnaChanEditDlg::ClampOffsetEdit()
{
    ClampOffsetText(Ctl<QLineEdit>(1413));
}

void CAnaChanEditDlg::CopyRxPlusOffsetToTx()
{
    const double v = ReadNumber(Ctl<QLineEdit>(1394)) + ReadNumber(Ctl<QLineEdit>(1413));
    Ctl<QLineEdit>(1395)->setText(FormatMHz(std::clamp(v, g_dRadioMinRxFreq, g_dRadioMaxRxFreq)));
    ApplyTalkAroundRule(false);
}

void CAnaChanEditDlg::CopyTxPlusOffsetToRx()
{
    const double v = ReadNumber(Ctl<QLineEdit>(1395)) + ReadNumber(Ctl<QLineEdit>(1413));
    Ctl<QLineEdit>(1394)->setText(FormatMHz(std::clamp(v, g_dRadioMinRxFreq, g_dRadioMaxRxFreq)));
    ApplyTalkAroundRule(false);
}

bool CAnaChanEditDlg::CheckName()
{
    const std::u16string name = Ctl<QLineEdit>(1440)->text().toStdU16String();
    const NameCheck result = CheckChannelName(name, ChannelTable::Kind::Analog, g_nCurAnalogChannelSlot);
    return ReportNameCheck(result);
}

bool CAnaChanEditDlg::ValidateRow()
{
    return CheckName();
}

void CAnaChanEditDlg::StoreRow()
{
    if (g_nCurAnalogChannelSlot < 0 || g_nCurAnalogChannelSlot >= kChannelCapacity)
        return;
    CHANNEL_DATA& ch = g_pMachineData->m_Channels[g_nCurAnalogChannelSlot];
    Ctl<CQtCombox>(1430)->NormalizeText();
    Ctl<CQtCombox>(1431)->NormalizeText();

    StoreSharedFields(this, ch);
    ch.scanList = SelData(Ctl<QComboBox>(1411));
    ch.txLevel = SelData(Ctl<QComboBox>(1392));
    const int gps = ComboGetSelData(Ctl<QComboBox>(1421));
    ch.gpsChannel = gps < 0 ? 0xFFFF : static_cast<std::uint16_t>(gps);
    ch.emergencySystem = SelData(Ctl<QComboBox>(1407));
    ch.bandwidth = SelData(Ctl<QComboBox>(1069));
    ch.admitCriteria = SelData(Ctl<QComboBox>(1393));
    ch.rxSignallingSystem = SelData(Ctl<QComboBox>(1422));
    ch.txSignallingSystem = SelData(Ctl<QComboBox>(1423));
    ch.decodeCondition = SelData(Ctl<QComboBox>(1432));
    ch.monitorSquelchMode = SelIndex(Ctl<QComboBox>(1433));
    ch.channelChangeSquelchMode = SelIndex(Ctl<QComboBox>(1434));
    ch.forcedMonitorMode = SelIndex(Ctl<QComboBox>(1435));
    ch.autoResetType = SelIndex(Ctl<QComboBox>(1428));
    ch.ctcssTailRevert = Ctl<QComboBox>(1436)->currentIndex() == 1 ? 1 : 0;
    QComboBox* personality = Ctl<QComboBox>(1429);
    ch.personality = personality->count() == 0 ? 0xFF : SelData(personality);
    ChannelTable::SetToneText(ch.txTone, ShownToTone(Ctl<QComboBox>(1431)->currentText()));
    ChannelTable::SetToneText(ch.rxTone, ShownToTone(Ctl<QComboBox>(1430)->currentText()));
    ch.emergencyAlarmIndication = Checked(Ctl<QCheckBox>(1410));
    ch.emergencyAlarmAck = Checked(Ctl<QCheckBox>(1409));
    ch.emergencyCallIndication = Checked(Ctl<QCheckBox>(1408));
    ch.vox = Checked(Ctl<QCheckBox>(1027));
    ch.autoStartScan = Checked(Ctl<QCheckBox>(1412));
    ch.talkAround = Checked(Ctl<QCheckBox>(1352));
    ch.inhibitTalkAround = Checked(Ctl<QCheckBox>(1414));
    ch.emphasis = Checked(Ctl<QCheckBox>(1424));
    ch.compandor = Checked(Ctl<QCheckBox>(1356));
    ch.scrambler = Checked(Ctl<QCheckBox>(1426));
    ch.dcsTurnOffCode = Checked(Ctl<QCheckBox>(1856));
    ch.loneWork = Checked(Ctl<QCheckBox>(1357));
    ch.whisper = Checked(Ctl<QCheckBox>(1416));
    ch.beatShift = Checked(Ctl<QCheckBox>(1417));
    ch.rxOnly = Checked(Ctl<QCheckBox>(1283));
}
