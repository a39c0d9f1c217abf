#include "pages/channels/TrainAnaChanEditDlg.h"

#include "common/Globals.h"
#include "common/LangText.h"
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
#include "pages/channels/AnaChanEditDlg.h"
#include "pages/channels/ChannelTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace ChanEdit;

namespace {

// The eight tone combos in railway record order.
constexpr int kToneIds[8] = {1442, 1443, 1070, 1073, 1074, 1075, 1076, 1077};

} // namespace

CTrainAnaChanEditDlg::CTrainAnaChanEditDlg(IRowListOwner* owner, QWidget* parent)
    : CRowEditDialog(owner, parent)
{
}

CTrainAnaChanEditDlg::~CTrainAnaChanEditDlg()
{
    DisconnectControls();
}

void CTrainAnaChanEditDlg::BuildControls()
{
    setWindowTitle(Lang(TextId::EdAnaCaption));
    CMachineData& md = *g_pMachineData;
    AddSnapshotBlock(md.m_Channels, sizeof md.m_Channels);
    AddSnapshotBlock(md.m_TrainChannels, sizeof md.m_TrainChannels);

    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    top->addLayout(grid);
    int row = 0;
    auto place = [&](int labelTextId, QWidget* w, int col) {
        grid->addWidget(new QLabel(Lang(labelTextId), this), row, col * 2);
        grid->addWidget(w, row, col * 2 + 1);
        if (col == 1)
            ++row;
    };

    place(TextId::EdRowLabel, RowPanel(), 0);
    auto* name = Make<CSubEdit>(this, 1440);
    name->setMaxLength(16);
    place(TextId::CsvChanColName, name, 1);
    auto* bandwidth = Make<QComboBox>(this, 1069);
    AddItem(bandwidth, QStringLiteral("12.5").replace(QLatin1Char('.'), QChar(g_UfApp.ToneDecimalSeparator())), 0);
    AddItem(bandwidth, QStringLiteral("20"), 1);
    AddItem(bandwidth, QStringLiteral("25"), 2);
    place(TextId::CsvChanColBandwidth, bandwidth, 0);
    auto* scan = Make<QComboBox>(this, 1411);
    FillScanLists(scan);
    scan->setEnabled(false);
    place(TextId::CsvChanColScanList, scan, 1);

    auto* hold = Make<QLineEdit>(this, 1611);
    // Two digits, or the off text.
    hold->setMaxLength(std::max<int>(2, static_cast<int>(CLangText::GetLangString(TextId::EdHoldTimeOff).size())));
    auto* holdSpin = Make<CSubSpin>(this, 1612);
    holdSpin->AddListValue(CLangText::GetLangString(TextId::EdHoldTimeOff));
    for (int s = 3; s <= 15; ++s)
        holdSpin->AddListValue(QString::number(s).toStdU16String());
    place(TextId::EdHoldTime, SpinPair(this, hold, holdSpin), 0);
    auto* rxOnly = Make<QCheckBox>(this, 1283);
    rxOnly->setText(Lang(TextId::CsvChanColRxOnly));
    grid->addWidget(rxOnly, row++, 2, 1, 2);

    auto* group = Make<QComboBox>(this, 3700);
    auto* groupMirror = Make<QComboBox>(this, 3701);
    for (QComboBox* c : {group, groupMirror})
        for (int g = 1; g <= 8; ++g)
            AddItem(c, Lang(TextId::RailwayFreqGroup) + QStringLiteral(" %1").arg(g), g);
    groupMirror->setEnabled(false);
    place(TextId::EdRxFreq, group, 0);
    place(TextId::EdTxFreq, groupMirror, 1);
    auto* railTone = Make<QComboBox>(this, 3702);
    auto* railToneMirror = Make<QComboBox>(this, 3703);
    for (QComboBox* c : {railTone, railToneMirror}) {
        AddItem(c, Lang(TextId::ToneOff), 0);
        AddItem(c, Lang(TextId::RailwayToneSet), 1);
    }
    railToneMirror->setCurrentIndex(1);
    railToneMirror->setEnabled(false);
    place(TextId::CsvChanColRxTone, railTone, 0);
    place(TextId::CsvChanColTxTone, railToneMirror, 1);

    auto* txLevel = Make<QComboBox>(this, 1392);
    AddItem(txLevel, Lang(TextId::TxPowerLow), 0);
    AddItem(txLevel, Lang(TextId::TxPowerHigh), 2);
    place(TextId::CsvChanColPowerLevel, txLevel, 0);
    auto* timeout = Make<QLineEdit>(this, 1396);
    timeout->setMaxLength(3);
    auto* timeoutSpin = Make<CSubSpin>(this, 1397);
    timeoutSpin->AddListValue(CLangText::GetLangString(TextId::EdTimeoutOff));
    for (int s = 15; s <= 495; s += 5)
        timeoutSpin->AddListValue(QString::number(s).toStdU16String());
    place(TextId::CsvChanColTxTimeout, SpinPair(this, timeout, timeoutSpin), 1);

    auto* recall = Make<QCheckBox>(this, 3761);
    recall->setText(Lang(TextId::EdRecallTone));
    grid->addWidget(recall, row++, 0, 1, 2);
    auto* home = Make<QComboBox>(this, 1404);
    AddItem(home, QStringLiteral("F1-F4"), 0);
    AddItem(home, QStringLiteral("F2,F4"), 1);
    place(TextId::EdHomeScan, home, 0);
    auto* comm = Make<QComboBox>(this, 1405);
    place(TextId::EdCommScan, comm, 1);

    auto* tones = new QGridLayout;
    top->addLayout(tones);
    const int rowLabels[4] = {TextId::EdPlainStation, TextId::EdPlainTrain, TextId::EdMountainStation,
                              TextId::EdMountainTrain};
    for (int r = 0; r < 4; ++r) {
        tones->addWidget(new QLabel(Lang(rowLabels[r]), this), r, 0);
        for (int c = 0; c < 2; ++c) {
            auto* combo = Make<CQtCombox>(this, kToneIds[r * 2 + c]);
            FillToneCombo(combo, 9);
            tones->addWidget(combo, r, 1 + c);
        }
    }

    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    auto* help = Make<QPushButton>(this, 1043);
    help->setText(Lang(TextId::ButtonHelp));
    help->setAutoDefault(false);
    OkButton()->setText(Lang(TextId::AboutOk));
    buttons->addStretch();
    buttons->addWidget(OkButton());
    buttons->addWidget(help);
    SetFontForChildren(this);

    connect(name, &QLineEdit::editingFinished, this, [this, name] {
        if (m_bFilling || !isVisible())
            return;
        if (IsNameTaken() && name->isVisible())
            name->setFocus();
    });
    connect(hold, &QLineEdit::editingFinished, this, [hold, holdSpin] { ValidateSpinBuddy(hold, holdSpin, 1); });
    connect(timeout, &QLineEdit::editingFinished, this,
            [timeout, timeoutSpin] { ValidateSpinBuddy(timeout, timeoutSpin, 1); });
    connect(rxOnly, &QCheckBox::clicked, this, [this] { OnRxOnlyClicked(); });
    connect(group, &QComboBox::currentIndexChanged, this,
            [group, groupMirror](int index) { groupMirror->setCurrentIndex(index); });
    connect(home, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_bFilling)
            OnHomeScanChanged();
    });
    connect(help, &QPushButton::clicked, this,
            [] { ShowHelpTopic(CLangText::GetLangString(TextId::HelpTopicAnalogChannels)); });
}

void CTrainAnaChanEditDlg::FillCommunicationScanList(bool force)
{
    QComboBox* home = Ctl<QComboBox>(1404);
    QComboBox* comm = Ctl<QComboBox>(1405);
    const int h = home->currentIndex() == 1 ? 1 : 0;
    if (!force && h == m_nLastHomeScan)
        return;
    m_nLastHomeScan = h;
    comm->clear();
    if (h == 0) {
        AddItem(comm, QStringLiteral("F1-F4"), 0);
        AddItem(comm, QStringLiteral("F1-F3"), 1);
    } else {
        AddItem(comm, Lang(TextId::EdCommScanOff), 0);
        AddItem(comm, QStringLiteral("F2,F4"), 1);
    }
}

void CTrainAnaChanEditDlg::OnHomeScanChanged()
{
    FillCommunicationScanList(false);
    QComboBox* comm = Ctl<QComboBox>(1405);
    comm->setCurrentIndex(Ctl<QComboBox>(1404)->currentIndex() == 1 ? 0 : 1);
}

void CTrainAnaChanEditDlg::OnRxOnlyClicked()
{
    const bool rxOnly = Ctl<QCheckBox>(1283)->isChecked();
    for (int id : {1392, 1396, 1397})
        findChild<QWidget*>(QString::number(id))->setEnabled(!rxOnly);
}

void CTrainAnaChanEditDlg::LoadRow(int row)
{
    g_nCurAnalogChannel = row;
    const int number = Owner()->RowRecordNumber(row);
    if (!ChannelTable::IsChannelNumber(number))
        return;
    g_nCurAnalogChannelSlot = number - 1;
    if (!Owner()->IsRailwayRow(row)) {
        HandOver(row);
        return;
    }
    LoadChannel(number - 1);
}

void CTrainAnaChanEditDlg::LoadChannel(int slot)
{
    const CHANNEL_DATA& ch = g_pMachineData->m_Channels[slot];
    const TRAIN_CHANNEL_DATA& tr = g_pMachineData->m_TrainChannels[slot];
    m_bFilling = true;
    Ctl<QLineEdit>(1440)->setText(RecordName(ch.name));
    QComboBox* bandwidth = Ctl<QComboBox>(1069);
    if (MarkerExists(u"NAmerica.txt")) {
        bandwidth->setCurrentIndex(0);
        bandwidth->setEnabled(false);
    } else {
        ComboSelectByData(bandwidth, ch.bandwidth);
    }
    ComboSelectByData(Ctl<QComboBox>(1411), ch.scanList);
    const std::u16string holdText = tr.holdTime == 0 ? CLangText::GetLangString(TextId::EdHoldTimeOff)
                                                     : QString::number(tr.holdTime).toStdU16String();
    Ctl<CSubSpin>(1612)->SetText(holdText);
    Ctl<QLineEdit>(1611)->setText(QString::fromStdU16String(holdText));
    Ctl<QCheckBox>(1283)->setChecked(ch.rxOnly != 0);
    ComboSelectByData(Ctl<QComboBox>(3700), tr.frequencyGroup);
    Ctl<QComboBox>(3701)->setCurrentIndex(Ctl<QComboBox>(3700)->currentIndex());
    Ctl<QComboBox>(3702)->setCurrentIndex(ch.railwayTone != 0 ? 1 : 0);
    ComboSelectByData(Ctl<QComboBox>(1392), ch.txLevel);
    ShowTimeout(this, ch.txTimeout);
    Ctl<QCheckBox>(3761)->setChecked(tr.recallTone == 1);
    const int homeScan = (tr.scanChoices & 0x0F) == 1 ? 1 : 0;
    const int commScan = ((tr.scanChoices >> 4) & 0x0F) == 1 ? 1 : 0;
    Ctl<QComboBox>(1404)->setCurrentIndex(homeScan);
    FillCommunicationScanList(true);
    Ctl<QComboBox>(1405)->setCurrentIndex(commScan);
    for (int i = 0; i < 8; ++i)
        SetToneShown(Ctl<QComboBox>(kToneIds[i]), ToneToShown(tr.tones[i]));
    OnRxOnlyClicked();
    m_bFilling = false;
}

bool CTrainAnaChanEditDlg::IsNameTaken()
{
    const std::u16string name = Ctl<QLineEdit>(1440)->text().toStdU16String();
    const NameCheck result = CheckChannelName(name, ChannelTable::Kind::Analog, g_nCurAnalogChannelSlot);
    return !ReportNameCheck(result);
}

bool CTrainAnaChanEditDlg::ValidateRow()
{
    return !IsNameTaken();
}

void CTrainAnaChanEditDlg::StoreRow()
{
    const int slot = g_nCurAnalogChannelSlot;
    if (slot < 0 || slot >= kChannelCapacity)
        return;
    CHANNEL_DATA& ch = g_pMachineData->m_Channels[slot];
    TRAIN_CHANNEL_DATA& tr = g_pMachineData->m_TrainChannels[slot];

    ch.txTimeout = ReadTimeout(this);
    ChannelTable::SetRecordName(ch, Ctl<QLineEdit>(1440)->text().toStdU16String());
    const int level = ComboGetSelData(Ctl<QComboBox>(1392));
    ch.txLevel = level < 0 ? 0xFF : static_cast<std::uint8_t>(level);
    const int bandwidth = ComboGetSelData(Ctl<QComboBox>(1069));
    ch.bandwidth = bandwidth < 0 ? 0xFF : static_cast<std::uint8_t>(bandwidth);
    ch.rxOnly = Ctl<QCheckBox>(1283)->isChecked() ? 1 : 0;
    if (ch.rxOnly) {
        ch.vox = 0;
        ch.talkAround = 0;
        ch.inhibitTalkAround = 0;
    }
    // The railway tone keeps the word read from the file while it stays set.
    if (Ctl<QComboBox>(3702)->currentIndex() != 1)
        ch.railwayTone = 0;
    else if (ch.railwayTone == 0)
        ch.railwayTone = 1;

    const QString hold = Ctl<QLineEdit>(1611)->text().trimmed();
    tr.holdTime = hold == Lang(TextId::EdHoldTimeOff) ? 0
                                                       : static_cast<std::uint8_t>(NumberText::LeadingInteger(hold));
    const int group = ComboGetSelData(Ctl<QComboBox>(3700));
    tr.frequencyGroup = group < 0 ? 1 : static_cast<std::uint8_t>(group);
    tr.recallTone = Ctl<QCheckBox>(3761)->isChecked() ? 1 : 0;
    const int homeScan = std::max(0, Ctl<QComboBox>(1404)->currentIndex());
    const int commScan = std::max(0, Ctl<QComboBox>(1405)->currentIndex());
    tr.scanChoices = static_cast<std::uint8_t>((homeScan & 0x0F) | ((commScan & 0x0F) << 4));
    for (int i = 0; i < 8; ++i) {
        auto* combo = Ctl<CQtCombox>(kToneIds[i]);
        combo->NormalizeText();
        ChannelTable::SetToneText(tr.tones[i], ShownToTone(combo->currentText()));
    }
}
