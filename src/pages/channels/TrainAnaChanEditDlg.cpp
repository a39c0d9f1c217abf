/*
 * Edits one railway channel through two records at the same slot, the general channel record and
 * its railway record. Two forms built from row tables move most fields between records and
 * controls, while the name, hold time, transmit timeout and the disabled transmit-side mirrors are
 * made and handled by hand. The controls must be built before a row is loaded. Loading a row sets
 * the global channel slot, which the name check, the form list and the store step then read.
 * Storing creates a missing railway record just when the user has changed something in it.
 */
#include "pages/channels/TrainAnaChanEditDlg.h"

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIdsChannels.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsShared.h"
#include "common/UfApp.h"
#include "common/controls/ComboHelpers.h"
#include "common/controls/HelpTopic.h"
#include "common/controls/ReadingOrder.h"
#include "common/controls/NumberEntry.h"
#include "common/controls/QtCombox.h"
#include "common/controls/SubEdit.h"
#include "common/controls/SubSpin.h"
#include "common/controls/ToneComboFill.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"
#include "pages/base/NameChecks.h"
#include "pages/base/PageForm.h"
#include "pages/channels/AnaChanEditDlg.h"
#include "model/ChannelTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <utility>

using namespace ChanEdit;

namespace {

using C = CHANNEL_DATA;
using T = TRAIN_CHANNEL_DATA;

// Control ids.
constexpr int kName = 1440;
constexpr int kBandwidth = 1069;
constexpr int kScanList = 1411;
constexpr int kHoldTime = 1611;
constexpr int kHoldTimeSpin = 1612;
constexpr int kRxOnly = 1283;
constexpr int kFrequencyGroup = 3700;
constexpr int kFrequencyGroupMirror = 3701;
constexpr int kRailwayTone = 3702;
constexpr int kRailwayToneMirror = 3703;
constexpr int kTxLevel = 1392;
constexpr int kTimeout = 1396;
constexpr int kTimeoutSpin = 1397;
constexpr int kRecallTone = 3761;
constexpr int kHomeScan = 1404;
constexpr int kCommScan = 1405;
constexpr int kHelp = 1043;
// The eight tone combos in railway record order.
constexpr int kToneIds[8] = {1442, 1443, 1070, 1073, 1074, 1075, 1076, 1077};

// Places of the forms: the main grid and the tone grid.
enum Place : int
{
    // The numbers are positions in the grid list given to Build() in BuildControls: main grid
    // first, tone grid second. Reorder both places together.
    kMainGrid = 0,
    kToneGrid = 1,
};

// The channel record's rows.
std::vector<FORM_FIELD_DATA> ChannelRows()
{
    using K = FormKind;
    // The At() cells left out here, such as the second column of rows 3, 4 and 5, are filled by
    // place() in BuildControls, so a new row must not take them. The power list offers the stored
    // values 0 and 2; a record holding 1 depends on the kept entry for unlisted values.
    return {
        FormRow(K::List, kBandwidth, TextId::CsvChanColBandwidth, FormMember(&C::bandwidth))
            .At(1, 0).NoSelection(0xFF).Entries({{0, "12.5", 0}, {0, "20", 1}, {0, "25", 2}}),
        FormRow(K::List, kScanList, TextId::CsvChanColScanList, FormMember(&C::scanList))
            .At(1, 1).Fill(&FillScanLists).ReadOnly(),
        FormRow(K::Check, kRxOnly, TextId::CsvChanColRxOnly, FormMember(&C::rxOnly)).At(2, 1),
        // The railway tone keeps the word read from the file while it stays set.
        FormRow(K::List, kRailwayTone, TextId::CsvChanColRxTone,
                FormGetSet<C>([](const C& ch) { return ch.railwayTone != 0 ? 1 : 0; },
                              [](C& ch, std::int64_t v) {
                                  // The getter folds any nonzero word into 1, so a word of 5 shows
                                  // as set. Storing "set" leaves that 5 alone, a word of 0 becomes
                                  // 1, and choosing off writes 0.
                                  if (v != 1)
                                      ch.railwayTone = 0;
                                  else if (ch.railwayTone == 0)
                                      ch.railwayTone = 1;
                              }))
            .At(4, 0).Positions(false).Entries({{TextId::ToneOff}, {TextId::RailwayToneSet}}),
        FormRow(K::List, kTxLevel, TextId::CsvChanColPowerLevel, FormMember(&C::txLevel))
            .At(5, 0).NoSelection(0xFF).Entries({{TextId::TxPowerLow, "", 0}, {TextId::TxPowerHigh, "", 2}}),
    };
}

// The railway record's rows.
std::vector<FORM_FIELD_DATA> TrainRows()
{
    using K = FormKind;
    std::vector<FORM_FIELD_DATA> rows = {
        FormRow(K::List, kFrequencyGroup, TextId::EdRxFreq, FormMember(&T::frequencyGroup))
            .At(3, 0).NoSelection(1).Fill([](QComboBox* c) {
                // Each item carries its group number as data, one more than its index: group 3
                // sits at index 2.
                for (int g = 1; g <= 8; ++g)
                    c->addItem(Lang(TextId::RailwayFreqGroup) + QStringLiteral(" %1").arg(g), g);
            }),
        FormRow(K::Check, kRecallTone, TextId::EdRecallTone,
                // A byte the box shows as it is (any but 1 shows cleared)
                // is kept until the box changes.
                FormGetSet<T>([](const T& t) { return t.recallTone == 1 ? 1 : 0; },
                              [](T& t, std::int64_t v) {
                                  // A byte of 7 shows cleared: left cleared it stays 7, ticked it
                                  // becomes 1. A byte of 1 turns to 0 when the box is cleared.
                                  // StoreRow relies on this to tell an untouched record from a
                                  // changed one.
                                  if ((t.recallTone == 1) != (v != 0))
                                      t.recallTone = v != 0 ? 1 : 0;
                              }))
            .At(6, 0),
        // Home scan in the low nibble, communication scan in the high one; any
        // value but 1 shows the first entry.
        FormRow(K::List, kHomeScan, TextId::EdHomeScan, FormBits(&T::scanChoices, 0, 4))
            .At(7, 0).Positions().NoSelection(0).Entries({{0, "F1-F4", 0}, {0, "F2,F4", 1}}),
        FormRow(K::List, kCommScan, TextId::EdCommScan, FormBits(&T::scanChoices, 4, 4))
            .At(7, 1).Positions().NoSelection(0),
    };
    const int rowLabels[4] = {TextId::EdPlainStation, TextId::EdPlainTrain, TextId::EdMountainStation,
                              TextId::EdMountainTrain};
    // Two tones share a row, and just the left one carries a label. For i = 5 the cell is row 2,
    // column 1, without label, next to i = 4, which has rowLabels[2]. The lambdas capture i by
    // value because they run long after this loop has ended.
    for (int i = 0; i < 8; ++i)
        rows.push_back(FormRow(K::Tone, kToneIds[i], i % 2 == 0 ? rowLabels[i / 2] : 0,
                               FormTextGetSet<T>([i](const T& t) { return ToneToShown(t.tones[i]); },
                                                 [i](T& t, const QString& shown) {
                                                     // The bytes of the tone shown stay (an empty
                                                     // record's, say).
                                                     if (ToneToShown(t.tones[i]) != shown)
                                                         ChannelTable::SetToneText(t.tones[i], ShownToTone(shown));
                                                 }))
                           .In(kToneGrid)
                           .At(i / 2, i % 2));
    return rows;
}

} // namespace

// Both forms stay null until BuildControls runs, which is why PageForms tests them.
CTrainAnaChanEditDlg::CTrainAnaChanEditDlg(IRowListOwner* owner, QWidget* parent)
    : CRowEditDialog(owner, parent)
{
}

CTrainAnaChanEditDlg::~CTrainAnaChanEditDlg()
{
    // The child controls are deleted later, in the base destructor, when the two forms and the
    // flags of this class are already gone. The connections have to end here, while the lambdas
    // that use those members can still run.
    DisconnectControls();
}

std::vector<IFormPage::Bound> CTrainAnaChanEditDlg::PageForms()
{
    const int slot = g_nCurAnalogChannelSlot;
    // An empty result covers the time before the controls are built as well as a slot outside the
    // tables. The pointers returned lead straight into the machine data, so they hold for the slot
    // current at this call and not for a later row.
    if (!m_pChannelForm || !m_pTrainForm || g_pMachineData == nullptr || slot < 0 || slot >= kChannelCapacity)
        return {};
    return {{m_pChannelForm.get(), &g_pMachineData->m_Channels[slot]},
            {m_pTrainForm.get(), &g_pMachineData->m_TrainChannels[slot]}};
}

void CTrainAnaChanEditDlg::BuildControls()
{
    setWindowTitle(Lang(TextId::EdAnaCaption));
    CMachineData& md = *g_pMachineData;
    // Both tables are registered whole, not as single records, because the dialog can step from
    // row to row and so change several slots before it ends.
    AddSnapshotBlock(md.m_Channels, sizeof md.m_Channels, {ModelTable::AnalogChannels});
    AddSnapshotBlock(md.m_TrainChannels, sizeof md.m_TrainChannels, {ModelTable::AnalogChannels});
    // A value a list does not offer shows as its kept entry and is written
    // back unchanged, as in the analog editor.
    m_pChannelForm = std::make_unique<CPageForm<CHANNEL_DATA>>(KeepingUnlisted(ChannelRows()));
    m_pTrainForm = std::make_unique<CPageForm<TRAIN_CHANNEL_DATA>>(KeepingUnlisted(TrainRows()));

    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    top->addLayout(grid);
    auto* tones = new QGridLayout;
    top->addLayout(tones);
    // A form cell takes two grid columns, label and control: cell column 1 lands in grid columns 2
    // and 3.
    auto place = [&](int row, int col, int labelTextId, QWidget* w) {
        grid->addWidget(new QLabel(Lang(labelTextId), this), row, col * 2);
        grid->addWidget(w, row, col * 2 + 1);
    };

    place(0, 0, TextId::EdRowLabel, RowPanel());
    auto* name = Make<CSubEdit>(this, kName);
    name->setMaxLength(16);
    place(0, 1, TextId::CsvChanColName, name);

    auto* hold = Make<QLineEdit>(this, kHoldTime);
    // Two digits, or the off text.
    hold->setMaxLength(std::max<int>(2, static_cast<int>(CLangText::GetLangString(TextId::EdHoldTimeOff).size())));
    auto* holdSpin = Make<CSubSpin>(this, kHoldTimeSpin);
    holdSpin->AddListValue(CLangText::GetLangString(TextId::EdHoldTimeOff));
    // The spin list is the off text followed by 3 to 15. Values 1 and 2 are not offered, yet a
    // stored 2 is still shown as "2" and goes back as 2 if nobody edits the box.
    for (int s = 3; s <= 15; ++s)
        holdSpin->AddListValue(QString::number(s).toStdU16String());
    place(2, 0, TextId::EdHoldTime, SpinPair(this, hold, holdSpin));

    // The transmit side mirrors the receive side.
    auto* groupMirror = Make<QComboBox>(this, kFrequencyGroupMirror);
    // These items must match the receive list one for one, since the mirror follows it by index
    // and not by group number.
    for (int g = 1; g <= 8; ++g)
        AddItem(groupMirror, Lang(TextId::RailwayFreqGroup) + QStringLiteral(" %1").arg(g), g);
    groupMirror->setEnabled(false);
    place(3, 1, TextId::EdTxFreq, groupMirror);
    auto* railToneMirror = Make<QComboBox>(this, kRailwayToneMirror);
    AddItem(railToneMirror, Lang(TextId::ToneOff), 0);
    AddItem(railToneMirror, Lang(TextId::RailwayToneSet), 1);
    // The tone mirror is put on its "set" entry once. Unlike the frequency group mirror it has no
    // connection to the receive list.
    railToneMirror->setCurrentIndex(1);
    railToneMirror->setEnabled(false);
    place(4, 1, TextId::CsvChanColTxTone, railToneMirror);

    auto* timeout = Make<QLineEdit>(this, kTimeout);
    timeout->setMaxLength(3);
    auto* timeoutSpin = Make<CSubSpin>(this, kTimeoutSpin);
    timeoutSpin->AddListValue(CLangText::GetLangString(TextId::EdTimeoutOff));
    // With the off text in front, the list has 97 times, from 15 to 495 in steps of five.
    for (int s = 15; s <= 495; s += 5)
        timeoutSpin->AddListValue(QString::number(s).toStdU16String());
    place(5, 1, TextId::CsvChanColTxTimeout, SpinPair(this, timeout, timeoutSpin));

    // Build makes the widgets of the table rows, so the lookups by id further down, bandwidth and
    // frequency group among them, must come after both calls.
    m_pChannelForm->Build({{this, grid}, {this, tones}});
    m_pTrainForm->Build({{this, grid}, {this, tones}});
    QComboBox* bandwidth = Ctl<QComboBox>(kBandwidth);
    // Just the shown text takes the application's decimal separator; the item's stored value 0 is
    // not touched.
    bandwidth->setItemText(0, QStringLiteral("12.5").replace(QLatin1Char('.'), QChar(g_UfApp.ToneDecimalSeparator())));

    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    auto* help = Make<QPushButton>(this, kHelp);
    help->setText(Lang(TextId::ButtonHelp));
    help->setAutoDefault(false);
    ReadingOrder::PutLast(help);
    OkButton()->setText(Lang(TextId::AboutOk));
    buttons->addStretch();
    buttons->addWidget(OkButton());
    buttons->addWidget(help);
    SetFontForChildren(this);

    connect(name, &QLineEdit::editingFinished, this, [this, name] {
        // (A name left as the editor goes is checked by nobody.)
        if (m_bFilling || !isVisible() || IsEnding())
            return;
        // IsNameTaken reports a bad name by itself, so the visibility tested above may no longer
        // hold when it returns. It is tested again before the focus goes back.
        if (IsNameTaken() && name->isVisible())
            name->setFocus();
    });
    // A box left with the text it was shown or last accepted with is no
    // edit: a stored value its list lacks stays as it is.
    for (const auto& [edit, spin] : {std::pair{hold, holdSpin}, std::pair{timeout, timeoutSpin}})
        connect(edit, &QLineEdit::editingFinished, this, [edit, spin] {
            if (LeftAsAccepted(edit))
                return;
            ValidateSpinBuddy(edit, spin, 1);
            // Taken after validation, so whatever text validation leaves in the box is the new
            // baseline. Leaving the box again without typing then does not validate a second time.
            TakeAsAccepted(edit);
        });
    QComboBox* group = Ctl<QComboBox>(kFrequencyGroup);
    connect(group, &QComboBox::currentIndexChanged, this,
            [groupMirror](int index) { groupMirror->setCurrentIndex(index); });
    m_pChannelForm->SetChangeHandler([this](int id) {
        if (id == kRxOnly)
            OnRxOnlyClicked();
    });
    // Filling must be left out here: OnHomeScanChanged picks a default communication scan and
    // would replace the one the record holds. The receive-only handler needs no such test, as it
    // just derives enabled states from its box.
    m_pTrainForm->SetChangeHandler([this](int id) {
        if (id == kHomeScan && !m_bFilling)
            OnHomeScanChanged();
    });
    connect(help, &QPushButton::clicked, this,
            [] { ShowHelpTopic(HelpTopicOfClass("CTrainAnaChanEditDlg")); });
}

// Refills the communication scan list to suit the home scan shown. clear() drops the selection, so
// a caller has to select an entry afterwards: OnHomeScanChanged does it outright, LoadChannel
// through the load of the railway form. LoadChannel passes force, so each record starts from the
// plain two entries even if the home scan is the same as before.
void CTrainAnaChanEditDlg::FillCommunicationScanList(bool force)
{
    QComboBox* home = Ctl<QComboBox>(kHomeScan);
    QComboBox* comm = Ctl<QComboBox>(kCommScan);
    const int h = home->currentIndex() == 1 ? 1 : 0;
    if (!force && h == m_nLastHomeScan)
        return;
    m_nLastHomeScan = h;
    comm->clear();
    // The same stored number reads differently under each home scan. With scanChoices 0x10 the
    // home scan is F1-F4 and communication scan 1 means F1-F3; with 0x11 the home scan is F2,F4
    // and communication scan 1 means F2,F4.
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
    QComboBox* comm = Ctl<QComboBox>(kCommScan);
    // A change of the home scan resets the communication scan: to off for home scan F2,F4, to
    // F1-F3 for F1-F4. This has to follow the refill, which would drop the selection.
    comm->setCurrentIndex(Ctl<QComboBox>(kHomeScan)->currentIndex() == 1 ? 0 : 1);
}

void CTrainAnaChanEditDlg::OnRxOnlyClicked()
{
    const bool rxOnly = Ctl<QCheckBox>(kRxOnly)->isChecked();
    // Control ids double as object names, and all three controls must exist by now. Disabling
    // leaves their contents alone, and StoreRow still reads the timeout of a receive-only channel.
    for (int id : {kTxLevel, kTimeout, kTimeoutSpin})
        findChild<QWidget*>(QString::number(id))->setEnabled(!rxOnly);
}

void CTrainAnaChanEditDlg::LoadRow(int row)
{
    g_nCurAnalogChannel = row;
    const int number = Owner()->RowRecordNumber(row);
    // A row without a valid channel number leaves the slot and the controls as they were.
    if (!ChannelTable::IsChannelNumber(number))
        return;
    // Channel numbers start at 1 and slots at 0, so channel 7 is slot 6. This is set ahead of the
    // hand-over too, so the slot already belongs to the new row at that point.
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
    // While this is set, the name check and the home scan handler do nothing, so values put into
    // the controls are not taken for edits by the user.
    m_bFilling = true;
    Ctl<QLineEdit>(kName)->setText(RecordName(ch.name));
    // The communication scan list follows the home scan shown.
    Ctl<QComboBox>(kHomeScan)->setCurrentIndex((tr.scanChoices & 0x0F) == 1 ? 1 : 0);
    // The right entries must be in the list before the railway form loads, because that load
    // selects one of them from the high nibble of scanChoices.
    FillCommunicationScanList(true);
    m_pChannelForm->Load(ch);
    m_pTrainForm->Load(tr);
    QComboBox* bandwidth = Ctl<QComboBox>(kBandwidth);
    // With the marker file present the list shows its first entry, 12.5, whatever the record
    // holds. This has to follow the form load, which would select the record's own bandwidth
    // again.
    if (MarkerExists(u"NAmerica.txt")) {
        bandwidth->setCurrentIndex(0);
        bandwidth->setEnabled(false);
    }
    const std::u16string holdText = tr.holdTime == 0 ? CLangText::GetLangString(TextId::EdHoldTimeOff)
                                                     : QString::number(tr.holdTime).toStdU16String();
    Ctl<CSubSpin>(kHoldTimeSpin)->SetText(holdText);
    ShowWhole(Ctl<QLineEdit>(kHoldTime), QString::fromStdU16String(holdText));
    // The connected handler runs just on a change of index. Setting the mirror outright makes the
    // two lists agree even if the load sent no such signal.
    Ctl<QComboBox>(kFrequencyGroupMirror)->setCurrentIndex(Ctl<QComboBox>(kFrequencyGroup)->currentIndex());
    ShowTimeout(this, ch.txTimeout);
    // The texts just shown become the baseline for the LeftAsAccepted test, so tabbing through a
    // box does not validate a stored value its list lacks.
    TakeAsAccepted(Ctl<QLineEdit>(kHoldTime));
    TakeAsAccepted(Ctl<QLineEdit>(kTimeout));
    // If the receive-only box has the same state as on the previous row there is no change signal,
    // so the enabled states are worked out here.
    OnRxOnlyClicked();
    m_bFilling = false;
}

bool CTrainAnaChanEditDlg::IsNameTaken()
{
    const std::u16string name = Ctl<QLineEdit>(kName)->text().toStdU16String();
    const NameCheck result = CheckChannelName(name, ChannelTable::Kind::Analog, g_nCurAnalogChannelSlot);
    // ReportNameCheck gives true for a name that may stand. The inverted result makes ValidateRow
    // refuse the row and sends the focus back to the name box.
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
    ChannelTable::SetRecordName(ch, Ctl<QLineEdit>(kName)->text().toStdU16String());
    m_pChannelForm->Store(ch);
    // Looks at the value the form has just stored, so it must follow Store(). The three fields
    // cleared have no control in this dialog; for other channels they keep what the record held.
    if (ch.rxOnly) {
        ch.vox = 0;
        ch.talkAround = 0;
        ch.inhibitTalkAround = 0;
    }
    // Takes the record as a parameter because it runs on a trial copy as well as on the real
    // record.
    const auto storeTrain = [this](TRAIN_CHANNEL_DATA& record) {
        const QString hold = Ctl<QLineEdit>(kHoldTime)->text().trimmed();
        record.holdTime = hold == Lang(TextId::EdHoldTimeOff)
                              ? 0
                              : static_cast<std::uint8_t>(NumberText::LeadingInteger(hold));
        m_pTrainForm->Store(record);
    };
    // A railway channel whose file holds no train record for it shows the
    // empty record; a record without the channel's number is not saved, so
    // a change to it makes the channel's record first. Without a change the
    // channel keeps having none.
    if (tr.channelNumber != slot + 1) {
        TRAIN_CHANNEL_DATA shown = tr;
        storeTrain(shown);
        // Works because the recall tone and tone setters leave bytes alone whose shown value did
        // not change. A setter that tidied up its field would make a mere visit look like an edit
        // and create a record. The general channel record has already been written when this
        // returns.
        if (std::memcmp(&shown, &tr, sizeof tr) == 0)
            return;
        ChannelTable::InitNewTrainChannel(*g_pMachineData, slot + 1);
    }
    // tr refers to the table itself, so after InitNewTrainChannel it is the new record, and the
    // values shown are written over its defaults.
    storeTrain(tr);
}
