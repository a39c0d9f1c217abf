/*
 * Shows the tuning record and its frequencies in two grids and moves them between the grids, a
 * data file and the radio. m_record is the meeting point: ApplyLayout and ShowFrequencies spread
 * it over the grids, and GridsToRecord collects it again before a write or a save. Radio traffic
 * runs on a worker thread that holds its own copy of the record and posts a SessionResult back;
 * SessionDone joins the worker and updates the grids on the dialog's thread. While a session runs,
 * the commands return at once and the dialog cannot be closed. For the repeater model most
 * commands branch to methods of their own and a separate record.
 */
#include "tuning/TunningGridDlg.h"

#include "platform/FileRead.h"
#include "common/Globals.h"
#include "common/LangText.h"
#include "common/RadioIdentity.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsShared.h"
#include "common/TextIdsTuning.h"
#include "common/controls/ReadingOrder.h"
#include "common/controls/DialogFit.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/MessageBox.h"
#include "common/controls/SubEdit.h"
#include "common/BaseUtil.h"
#include "common/ByteOrder.h"
#include "common/FileReadText.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/GridCellEditors.h"
#include "radiolink/RadioComm.h"
#include "radiolink/RadioDrives.h"
#include "shell/MainFrame.h"
#include "tuning/TestFrequencyRules.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>
#include <cstring>

using Form::Lang;
using namespace TuningRules;

namespace {

// The first payload byte of the open command tells the radio whether a read or a write session
// follows.
constexpr std::uint8_t kModeRead = 4;
constexpr std::uint8_t kModeWrite = 5;
// The payload of the close command: 0 ends a session that succeeded, 1 gives it up.
constexpr std::uint8_t kCloseEnd = 0;
constexpr std::uint8_t kCloseAbort = 1;
// The open reply: status, u16 length, then the identity record; the band
// limits lie at 151 and 153.
constexpr std::size_t kOpenReplyMinimum = 155;
// The limit at 153 takes two bytes, which is where the 155 above comes from. The length the reply
// states is tested on its own as well.
constexpr std::uint16_t kOpenLengthMinimum = 151;
constexpr int kBusyPeriodMs = 300;

QString MhzText(double mhz)
{
    return QString::asprintf("%.6f", mhz);
}

// Counts on consecutive text ids for rows 1 to 18 and again for rows 22 to 25. The other rows are
// named singly, and a row without a label gives 0.
int RowLabel(int row, bool presetRows)
{
    if (row <= 18)
        return TextId::TuningRow1 + row - 1;
    switch (row) {
    case 19: return TextId::TuningRow19;
    case 20: return TextId::TuningRow20;
    case 21: return TextId::TuningRow21;
    case 26: return presetRows ? TextId::TuningRow26Qv435 : TextId::TuningRow26;
    case 27: return presetRows ? TextId::TuningRow27Qv435 : TextId::TuningRow27;
    case 28: return TextId::TuningPointTables;
    default: return row >= 22 && row <= 25 ? TextId::TuningRow22 + row - 22 : 0;
    }
}

// One exchange of the session: false when the send or receive fails or the
// reply is not the expected one.
bool Exchange(std::uint16_t command, std::span<const std::uint8_t> payload, std::vector<std::uint8_t>* reply)
{
    if (SendRadioMessage(command, static_cast<std::uint16_t>(payload.size()), payload.data()) != 0)
        return false;
    std::uint16_t replyCommand = 0;
    std::uint16_t length = 0;
    const std::uint8_t* data = nullptr;
    // A reply belongs to the request only if it carries the same command with the reply flag set;
    // anything else counts as a failure.
    if (ReceiveRadioMessage(&replyCommand, &length, &data) != 0 || replyCommand != (command | RADIO_REPLY_FLAG))
        return false;
    // The bytes are copied out, so the caller does not depend on the receive pointer during the
    // next exchange. A null pointer gives an empty reply.
    if (reply != nullptr)
        reply->assign(data, data + (data != nullptr ? length : 0));
    return true;
}

// The outcome of the close is ignored on purpose: the session's result is already decided by then.
void CloseSession(std::uint8_t how)
{
    const std::uint8_t payload[1] = {how};
    Exchange(RADIO_CMD_CLOSE, payload, nullptr);
}

} // namespace

// What the worker hands to the dialog. messageId has a meaning only when ok is false, and points
// and record are used only after a read. The defaults may be set even in a failed session, if the
// radio had identified itself before the failure.
struct CTunningGridDlg::SessionResult
{
    bool write = false;
    bool ok = false;
    int messageId = 0;
    bool haveDefaults = false;
    TuningRules::DefaultFrequencies defaults{};
    int points = 0;
    TuningRules::RADIO_TUNING_DATA record;
};

// Builds the widgets and wires them up, but no tuning table yet: that appears after a read, an
// opened file or the defaults. The frequency grid is there from the start.
CTunningGridDlg::CTunningGridDlg(QWidget* parent) : QDialog(parent)
{
    DialogFit::Install(this);
    setObjectName(QStringLiteral("CTunningGridDlg"));
    setWindowTitle(Lang(TextId::TuningCaption));
    // With 0xFF everywhere the first frequency reads 0xFFFFFFFF, which ShowFrequencies takes as no
    // frequencies in the record.
    m_record.bytes.fill(0xFF);

    auto button = [this](int id, int textId) {
        auto* b = new QPushButton(Lang(textId), this);
        b->setObjectName(QString::number(id));
        // Without this, Enter pressed in the dialog could trigger one of the buttons, such as a
        // write.
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* open = button(kIdOpen, TextId::TuningOpen);
    QPushButton* save = button(kIdSave, TextId::TuningSave);
    QPushButton* read = button(kIdRead, TextId::TuningRead);
    QPushButton* write = button(kIdWrite, TextId::TuningWrite);
    QPushButton* defaults = button(kIdDefault, TextId::TuningDefault);
    QPushButton* exit = button(kIdExit, TextId::TuningExit);
    connect(open, &QPushButton::clicked, this, &CTunningGridDlg::OnOpenFile);
    connect(save, &QPushButton::clicked, this, &CTunningGridDlg::OnSaveFile);
    connect(read, &QPushButton::clicked, this, &CTunningGridDlg::OnRead);
    connect(write, &QPushButton::clicked, this, &CTunningGridDlg::OnWrite);
    connect(defaults, &QPushButton::clicked, this, &CTunningGridDlg::OnDefault);
    // Exit goes through reject, so it meets the same check for a running session as the Esc key.
    connect(exit, &QPushButton::clicked, this, &CTunningGridDlg::reject);

    m_pCheckFrequency = new QCheckBox(Lang(TextId::TuningEditFrequencies), this);
    m_pCheckFrequency->setObjectName(QString::number(kIdCheckFrequency));
    m_pCheckTuning = new QCheckBox(Lang(TextId::TuningEditValues), this);
    m_pCheckTuning->setObjectName(QString::number(kIdCheckTuning));
    m_pBusy = new QLabel(this);
    m_pBusy->setObjectName(QString::number(kIdBusy));
    m_pBusy->setAlignment(Qt::AlignCenter);

    m_gridTuning = new CMSHFlexGrid(this);
    m_gridTuning->setObjectName(QString::number(kIdTuningGrid));
    m_gridFrequency = new CMSHFlexGrid(this);
    m_gridFrequency->setObjectName(QString::number(kIdFrequencyGrid));
    m_tuningEditors = std::make_unique<CGridCellEditors>(m_gridTuning, this);
    m_tuningEditors->TextEditor()->setObjectName(QString::number(kIdTuningEdit));
    m_frequencyEditors = std::make_unique<CGridCellEditors>(m_gridFrequency, this);
    m_frequencyEditors->TextEditor()->setObjectName(QString::number(kIdFrequencyEdit));
    // The editors hand over the typed text and leave it to the handler to check it and put it into
    // the grid.
    m_tuningEditors->SetCommitHandler([this](const CGridCellEditors::Commit& c) {
        return CommitTuningCell(c.row, c.col, c.text);
    });
    m_frequencyEditors->SetCommitHandler([this](const CGridCellEditors::Commit& c) {
        return CommitFrequencyCell(c.row, c.col, c.text);
    });
    // A mouse click and an edit request from the grid take the same way, so both pass the same
    // cell checks.
    connect(m_gridTuning, &CMSHFlexGrid::Click, this, &CTunningGridDlg::OnTuningGridClick);
    connect(m_gridTuning, &CMSHFlexGrid::CellEditRequested, this, &CTunningGridDlg::OnTuningGridClick);
    // The captions above the columns follow the current row, because rows hold either one value or
    // eight.
    connect(m_gridTuning->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { ShowColumnCaptions(current.row()); });
    connect(m_gridFrequency, &CMSHFlexGrid::Click, this, &CTunningGridDlg::OnFrequencyGridClick);
    connect(m_gridFrequency, &CMSHFlexGrid::CellEditRequested, this, &CTunningGridDlg::OnFrequencyGridClick);

    // Both grids start disabled; each check box enables its grid.
    m_gridTuning->setEnabled(false);
    m_gridFrequency->setEnabled(false);
    connect(m_pCheckFrequency, &QCheckBox::toggled, m_gridFrequency, &QWidget::setEnabled);
    connect(m_pCheckTuning, &QCheckBox::toggled, m_gridTuning, &QWidget::setEnabled);

    auto* buttons = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(open), static_cast<QWidget*>(save), static_cast<QWidget*>(read),
                       static_cast<QWidget*>(write), static_cast<QWidget*>(defaults), static_cast<QWidget*>(exit)})
        buttons->addWidget(w);
    auto* checks = new QHBoxLayout;
    checks->addWidget(m_pCheckFrequency);
    checks->addWidget(m_pCheckTuning);
    checks->addStretch(1);
    checks->addWidget(m_pBusy, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_gridFrequency);
    layout->addLayout(checks);
    layout->addWidget(m_gridTuning, 1);
    layout->addLayout(buttons);
    m_gridFrequency->setMinimumHeight(90);
    resize(980, 640);

    m_busyTimer.setInterval(kBusyPeriodMs);
    connect(&m_busyTimer, &QTimer::timeout, this, &CTunningGridDlg::TickBusy);

    // A single row means no table yet: HasTable needs three, and saving and writing stay without
    // effect until then.
    m_gridTuning->SetRows(1);
    m_gridTuning->SetCols(9);
    BuildFrequencyGrid();
    if (IsRepeaterTable())
        InitRepeaterMode();
}

// The worker uses this object, so it is joined before any member goes away; destroying a
// std::thread that is still joinable would end the program. The commit handlers are cleared next,
// so that the editors cannot call back into a dialog that is being taken down.
CTunningGridDlg::~CTunningGridDlg()
{
    if (m_worker.joinable())
        m_worker.join();
    m_tuningEditors->SetCommitHandler({});
    m_frequencyEditors->SetCommitHandler({});
}

int CTunningGridDlg::Run(QWidget* parent)
{
    CTunningGridDlg dialog(parent);
    return dialog.exec();
}

// Asks the global model name each time, so the answer follows the selected model and is not fixed
// when the dialog opens.
bool CTunningGridDlg::IsRepeaterTable() const
{
    return g_strRadioModel == u"ECX6585";
}

bool CTunningGridDlg::HasTable() const
{
    // The smallest table, for one point, already has 30 rows, so three rows are enough to tell it
    // from the bare header.
    return m_gridTuning->Rows() >= 3;
}

void CTunningGridDlg::closeEvent(QCloseEvent* event)
{
    // Closing the window arrives here while Esc and the Exit button reach reject, so both places
    // need the check. The worker still has to post its result to this object.
    if (SessionRunning()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void CTunningGridDlg::reject()
{
    // The session's worker is joined before the dialog may end; a repeater
    // write is asked to stop between two lines.
    if (SessionRunning()) {
        // The flag only asks for the stop; the dialog stays open, and the user leaves with a later
        // Exit.
        if (IsRepeaterTable())
            m_bCancel = true;
        return;
    }
    QDialog::reject();
}

void CTunningGridDlg::ShowText(int textId)
{
    ShowMessage(Lang(textId));
}

// Takes finished text, for messages with numbers filled in or a reason from elsewhere; ShowText is
// the short way for a plain text id.
void CTunningGridDlg::ShowMessage(const QString& text)
{
    PromptMessage message;
    message.text = text;
    message.caption = MessageCaption();
    message.parent = this;
    UserPrompts().Message(message);
}

// ---------------------------------------------------------------------------
// Grids

void CTunningGridDlg::BuildTuningGrid(int rows)
{
    // An editor left open would float over a cell that is about to be cleared.
    m_tuningEditors->HideAll();
    m_gridTuning->SetRedraw(false);
    // Going down to the header first drops the rows of the previous table before the new ones are
    // made.
    m_gridTuning->SetRows(1);
    m_gridTuning->SetRows(rows);
    m_gridTuning->SetCols(9);
    m_gridTuning->SetFixedRows(1);
    m_gridTuning->SetFixedCols(1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 9; ++c)
            m_gridTuning->SetTextMatrix(r, c, QString());
    m_gridTuning->SetColWidth(0, 2250);
    m_gridTuning->SetColWidth(1, 1300);
    for (int c = 2; c < 9; ++c)
        m_gridTuning->SetColWidth(c, 1150);
    m_gridTuning->SetTextMatrix(0, 0, Lang(TextId::TuningItemHeader));
    for (int c = 0; c < 9; ++c) {
        m_gridTuning->SetColAlignment(c, CMSHFlexGrid::flexAlignCenterCenter);
        m_gridTuning->SetFixedAlignment(c, CMSHFlexGrid::flexAlignCenterCenter);
    }
    for (int r = 0; r < rows; ++r)
        m_gridTuning->SetRowHeight(r, 320);
    const MODEL_CAPS_DATA& caps = ModelCaps::Current();
    // Height 0 hides a row without removing it. RecordToGrid still fills its cells and
    // GridToRecord still reads them, so the row numbers keep matching kRowTable.
    if (caps.tuningRow3Hidden)
        m_gridTuning->SetRowHeight(3, 0);
    // These indexes need a grid of at least 28 rows; a table shaped by PointLayout has 30 or more.
    for (int r : {8, 12, 19})
        m_gridTuning->SetRowHeight(r, 0);
    if (!caps.tuningPresetRows) {
        m_gridTuning->SetRowHeight(26, 0);
        m_gridTuning->SetRowHeight(27, 0);
    }
    // Row 28 gets the caption of the point tables; the rows after it keep an empty label.
    for (int r = 1; r <= 28 && r < rows; ++r)
        m_gridTuning->SetTextMatrix(r, 0, Lang(RowLabel(r, caps.tuningPresetRows)));
    m_gridTuning->SetRedraw(true);
}

// Row 1 holds the receive and row 2 the transmit frequencies, with F1 to F8 in columns 1 to 8. The
// other frequency methods rely on this order.
void CTunningGridDlg::BuildFrequencyGrid()
{
    m_gridFrequency->SetRows(3);
    m_gridFrequency->SetCols(9);
    m_gridFrequency->SetFixedRows(1);
    m_gridFrequency->SetFixedCols(1);
    for (int c = 0; c < 9; ++c) {
        m_gridFrequency->SetColWidth(c, 1250);
        m_gridFrequency->SetColAlignment(c, CMSHFlexGrid::flexAlignCenterCenter);
        m_gridFrequency->SetFixedAlignment(c, CMSHFlexGrid::flexAlignCenterCenter);
    }
    for (int r = 0; r < 3; ++r)
        m_gridFrequency->SetRowHeight(r, 320);
    m_gridFrequency->SetTextMatrix(0, 0, Lang(TextId::TestFrequencyCaption));
    m_gridFrequency->SetTextMatrix(1, 0, Lang(TextId::CsvChanColRxFrequency));
    m_gridFrequency->SetTextMatrix(2, 0, Lang(TextId::CsvChanColTxFrequency));
    for (int c = 1; c <= 8; ++c)
        m_gridFrequency->SetTextMatrix(0, c, QStringLiteral("F%1").arg(c));
}

// Fills rows 1 to 27 only, and the grid must already have them. Value i goes to column i + 1, as
// column 0 is the label.
void CTunningGridDlg::RecordToGrid()
{
    for (int row = 1; row <= 27; ++row) {
        const TUNING_ROW_DATA& r = kRowTable[static_cast<std::size_t>(row - 1)];
        for (int i = 0; i < r.count; ++i)
            m_gridTuning->SetTextMatrix(row, i + 1, QString::fromStdU16String(StoredToCell(m_record, row, i)));
    }
}

void CTunningGridDlg::GridToRecord()
{
    // Wipes the header, the point tables and the frequencies too, so this method must run before
    // GridToPointTables and FrequenciesToRecord. Slots that no cell covers end as 0xFFFF.
    std::memset(m_record.bytes.data(), 0xFF, m_record.bytes.size());
    for (int row = 1; row <= 27; ++row) {
        const TUNING_ROW_DATA& r = kRowTable[static_cast<std::size_t>(row - 1)];
        // An empty cell reads as 0 and is stored as 0.
        for (int i = 0; i < r.count; ++i)
            CellToStored(m_record, row, i, ReadInteger(m_gridTuning->TextMatrix(row, i + 1).toStdU16String()));
    }
}

void CTunningGridDlg::PointTablesToGrid()
{
    m_gridTuning->SetRedraw(false);
    for (int k = 0; k < m_layout.pointCount; ++k) {
        // Example with 20 points, three rows for each table: point k = 10 goes to column 3, in row
        // 29 from slot 116 for table A and in row 32 from slot 196 for table B.
        const int col = k % 8 + 1;
        m_gridTuning->SetTextMatrix(kTableRowsFirst + k / 8, col, QString::number(m_record.Slot(kPointTableA + k)));
        m_gridTuning->SetTextMatrix(kTableRowsFirst + m_layout.tableRows + k / 8, col,
                                    QString::number(m_record.Slot(kPointTableB + k)));
    }
    m_gridTuning->SetRedraw(true);
}

// The reverse of PointTablesToGrid with the same cell arithmetic; a change to one must be made in
// the other. Slots beyond the point count are not touched and keep the 0xFFFF that GridToRecord
// left.
void CTunningGridDlg::GridToPointTables()
{
    for (int k = 0; k < m_layout.pointCount; ++k) {
        const int col = k % 8 + 1;
        const auto a = ReadInteger(m_gridTuning->TextMatrix(kTableRowsFirst + k / 8, col).toStdU16String());
        const auto b = ReadInteger(
            m_gridTuning->TextMatrix(kTableRowsFirst + m_layout.tableRows + k / 8, col).toStdU16String());
        m_record.SetSlot(kPointTableA + k, static_cast<std::uint16_t>(a & 0xFFFF));
        m_record.SetSlot(kPointTableB + k, static_cast<std::uint16_t>(b & 0xFFFF));
    }
}

// Picks one source for all sixteen cells: the configuration's test frequencies when asked for,
// else the record's own, else the band defaults if allowed, else the test frequencies again. The
// Default button asks for the first, a read allows the band defaults, and an opened file does not.
void CTunningGridDlg::ShowFrequencies(bool fromConfiguration, bool useDefaults)
{
    auto fromTest = [this] {
        // Without machine data the cells keep what they show.
        if (g_pMachineData == nullptr)
            return;
        for (int c = 1; c <= 8; ++c) {
            const CHANNEL_DATA& ch = g_pMachineData->m_TestFrequencies[c - 1];
            m_gridFrequency->SetTextMatrix(1, c, MhzText(ch.rxFrequency));
            m_gridFrequency->SetTextMatrix(2, c, MhzText(ch.txFrequency));
        }
    };
    if (fromConfiguration) {
        fromTest();
    } else if (m_record.Slot32(kRxFrequencySlot) != 0xFFFFFFFFu) {
        // The first receive frequency alone decided that the record has frequencies; the other
        // fifteen are shown as they are stored.
        for (int c = 1; c <= 8; ++c) {
            m_gridFrequency->SetTextMatrix(1, c, MhzText(m_record.Slot32(kRxFrequencySlot + 2 * (c - 1)) / 1e6));
            m_gridFrequency->SetTextMatrix(2, c, MhzText(m_record.Slot32(kTxFrequencySlot + 2 * (c - 1)) / 1e6));
        }
    } else if (useDefaults) {
        for (int c = 1; c <= 8; ++c) {
            m_gridFrequency->SetTextMatrix(1, c, MhzText(m_defaultFreq[0][static_cast<std::size_t>(c - 1)]));
            m_gridFrequency->SetTextMatrix(2, c, MhzText(m_defaultFreq[1][static_cast<std::size_t>(c - 1)]));
        }
    } else {
        fromTest();
    }
}

void CTunningGridDlg::FrequenciesToRecord()
{
    for (int c = 1; c <= 8; ++c) {
        // Each frequency takes two slots, so F3 is received at slot 324 and transmitted at slot
        // 340. A cell without a number is stored as 0.
        m_record.SetSlot32(kRxFrequencySlot + 2 * (c - 1),
                           FrequencyHz(m_gridFrequency->TextMatrix(1, c).toStdU16String()));
        m_record.SetSlot32(kTxFrequencySlot + 2 * (c - 1),
                           FrequencyHz(m_gridFrequency->TextMatrix(2, c).toStdU16String()));
    }
}

void CTunningGridDlg::ShowColumnCaptions(int row)
{
    const bool repeater = IsRepeaterTable();
    // A point table row lies outside this range, so the captions of the row visited before stay.
    if (row < 1 || row > (repeater ? RepeaterTuning::kGridRows - 1 : 27))
        return;
    // All eight are cleared first, since a row with one value would otherwise keep F2 to F8 from
    // the row before.
    for (int c = 1; c <= 8; ++c)
        m_gridTuning->SetTextMatrix(0, c, QString());
    const int count = repeater ? (row == 1 ? 0 : 8) : kRowTable[static_cast<std::size_t>(row - 1)].count;
    for (int c = 1; c <= count; ++c)
        m_gridTuning->SetTextMatrix(0, c, Lang(TextId::TuningColumnF1 + c - 1));
}

// The order matters: PointTablesToGrid reads m_layout, and BuildTuningGrid empties the cells that
// the two calls after it fill.
void CTunningGridDlg::ApplyLayout(const POINT_LAYOUT_DATA& layout)
{
    m_layout = layout;
    BuildTuningGrid(layout.gridRows);
    RecordToGrid();
    PointTablesToGrid();
}

// ---------------------------------------------------------------------------
// In-place edits

void CTunningGridDlg::OnTuningGridClick(int row, int col)
{
    // A click on the header or a label closes the editor and opens none.
    if (row <= 0 || col <= 0) {
        m_tuningEditors->HideAll();
        return;
    }
    if (IsRepeaterTable()) {
        // CommitOpen stands last so that an open edit is committed only when the new cell can
        // really be edited.
        if (!HasTable() || row >= RepeaterTuning::kGridRows || col > RepeaterTuning::RowValueCount(row)
            || !m_tuningEditors->CommitOpen())
            return;
        m_gridTuning->SetRow(row);
        m_gridTuning->SetCol(col);
        m_tuningEditors->OpenText(row, col, u"", 0);
        return;
    }
    // Cells past a row's value count, or past the last point of a table, take no editor.
    if (!HasTable() || !CellHoldsValue(m_layout, row, col))
        return;
    OpenValueEditor(m_gridTuning, *m_tuningEditors, row, col);
}

void CTunningGridDlg::OpenValueEditor(CMSHFlexGrid* grid, CGridCellEditors& editors, int row, int col)
{
    // The open edit is committed before the first column is looked at, because that commit may be
    // what fills it. If it does not go through, the new cell is not opened.
    if (!editors.CommitOpen())
        return;
    // A row without a first value is typed from its first column.
    if (grid->TextMatrix(row, 1).isEmpty())
        col = 1;
    grid->SetRow(row);
    grid->SetCol(col);
    editors.OpenText(row, col, u"", 0);
}

bool CTunningGridDlg::CommitTuningCell(int row, int col, const QString& text)
{
    if (IsRepeaterTable())
        return CommitRepeaterCell(row, col, text);
    // Point table rows take the plain 16-bit range, with no limit of their own.
    const bool pointRow = row >= kTableRowsFirst;
    const std::optional<std::u16string> kept = TypedCellText(text.toStdU16String(), row, pointRow);
    if (!kept) {
        // A number its slot cannot hold is refused; the cell keeps its value.
        const SLOT_RANGE_DATA range = SlotRange(row, pointRow);
        // The message names what the slot can hold, not the narrower limit of the row. In row 8
        // the entry 40000 is refused, while 9 is accepted and becomes 5 without a message.
        ShowMessage(Lang(TextId::TuningValueRange).arg(range.minimum).arg(range.maximum));
        return true;
    }
    m_gridTuning->SetTextMatrix(row, col, QString::fromStdU16String(*kept));
    return true;
}

void CTunningGridDlg::OnFrequencyGridClick(int row, int col)
{
    if (row <= 0 || col <= 0) {
        m_frequencyEditors->HideAll();
        return;
    }
    OpenValueEditor(m_gridFrequency, *m_frequencyEditors, row, col);
}

bool CTunningGridDlg::CommitFrequencyCell(int row, int col, const QString& text)
{
    // Read as the test frequency page reads it: the user's decimal separator
    // or "."; a text whose number would lose digits is refused and the cell
    // keeps its value.
    const std::optional<double> mhz = TestFrequencyRules::ReadTypedMhz(text.toStdU16String());
    if (!mhz) {
        ShowMessage(TestFrequencyRules::RefusalText(text));
        return true;
    }
    // The number is written back with six decimals, so 136.5 shows as 136.500000.
    m_gridFrequency->SetTextMatrix(row, col, MhzText(*mhz));
    return true;
}

// ---------------------------------------------------------------------------
// Commands

void CTunningGridDlg::OnRead()
{
    if (SessionRunning())
        return;
    if (IsRepeaterTable()) {
        ReadRepeater();
        return;
    }
    StartSession(false);
}

void CTunningGridDlg::OnWrite()
{
    if (SessionRunning() || !HasTable())
        return;
    if (IsRepeaterTable()) {
        WriteRepeater();
        return;
    }
    // The grids are what gets written, not the record as last read, so they are collected first
    // and the session then copies m_record.
    GridsToRecord();
    StartSession(true);
}

void CTunningGridDlg::OnDefault()
{
    // New defaults during a session would be overwritten by, or mixed with, the result it brings.
    if (SessionRunning())
        return;
    if (IsRepeaterTable()) {
        m_RepeaterRecord = RepeaterTuning::DefaultRecord(g_dRadioMaxRxFreq);
        BuildRepeaterGrid();
        RepeaterRecordToGrid();
        return;
    }
    // One point for each MHz with both ends counted: 136 to 174 gives 39 points, which makes five
    // rows in each table with seven points in the last.
    const auto points = static_cast<int>(g_dRadioMaxRxFreq - g_dRadioMinRxFreq + 1);
    const std::optional<POINT_LAYOUT_DATA> layout = PointLayout(points);
    if (!layout) {
        ShowText(TextId::RwCommFailed);
        return;
    }
    // Runs only once the layout is known to exist, so a band without one leaves the record as it
    // was.
    SetDefaultSlots(m_record);
    ApplyLayout(*layout);
    // SetDefaultSlots leaves the frequency slots unset, so the cells are filled from the
    // configuration's test frequencies.
    ShowFrequencies(true, false);
}

FileChoice CTunningGridDlg::DataFileChoice()
{
    FileChoice choice;
    choice.filter = FileFilterFromMfc(u"Data File (*.bat)|*.bat|");
    choice.defaultSuffix = QStringLiteral("bat");
    choice.parent = this;
    return choice;
}

void CTunningGridDlg::GridsToRecord()
{
    // A value still being typed is in the editor and not in the cell, and would be missing from
    // the record without this.
    m_tuningEditors->CommitOpen();
    m_frequencyEditors->CommitOpen();
    // Must come first of the three, as it resets the entire record before writing its own rows.
    GridToRecord();
    GridToPointTables();
    FrequenciesToRecord();
}

void CTunningGridDlg::OnOpenFile()
{
    if (SessionRunning())
        return;
    const QString path = UserPrompts().OpenFileName(DataFileChoice());
    if (path.isEmpty())
        return;
    if (IsRepeaterTable()) {
        OpenRepeaterFile(path);
        return;
    }
    // One byte more than a data file holds tells a longer file. A file that
    // cannot be read (a folder, a read error) or that the table cannot hold
    // changes nothing and says why.
    std::vector<std::uint8_t> bytes;
    const FileReadFault fault =
        PlatformReadFile(ToFsPath(path.toStdU16String()), bytes, kFileBytes + 1, FileReadPart::Start);
    if (fault != FileReadFault::None) {
        ShowMessage(QString::fromStdU16String(FileReadFaultText(fault)));
        return;
    }
    // Decoding goes into a copy, so a refused file leaves the record and the grids alone. The copy
    // also keeps the header, which the file does not contain.
    RADIO_TUNING_DATA record = m_record;
    const std::optional<int> points = DecodeDataFile(bytes, record);
    if (!points) {
        ShowText(TextId::TuningFileNotData);
        return;
    }
    m_record = record;
    // The layout can be used without a test, because DecodeDataFile has already refused counts
    // that have none.
    ApplyLayout(*PointLayout(*points));
    ShowFrequencies(false, false);
}

void CTunningGridDlg::OnSaveFile()
{
    if (SessionRunning() || !HasTable())
        return;
    const QString path = UserPrompts().SaveFileName(DataFileChoice());
    if (path.isEmpty())
        return;
    if (IsRepeaterTable()) {
        SaveRepeaterFile(path);
        return;
    }
    // Saves what the grids show now, together with the point count of the current layout, which a
    // later open needs to rebuild the table.
    GridsToRecord();
    const std::vector<std::uint8_t> bytes = EncodeDataFile(m_record, m_layout.pointCount);
    WriteDataFile(path, bytes.data(), bytes.size());
}

bool CTunningGridDlg::WriteDataFile(const QString& path, const std::uint8_t* bytes, std::size_t size)
{
    // Whole or not at all (CBaseUtil writes beside the file and renames): a
    // failed write keeps the old file, and says so.
    const bool written = CBaseUtil::WriteBufferToFile(path.toStdU16String(), bytes, static_cast<int>(size))
                         == static_cast<int>(size);
    if (!written)
        ShowText(TextId::TuningFileWriteFailed);
    return written;
}

// ---------------------------------------------------------------------------
// The session

void CTunningGridDlg::StartSession(bool write)
{
    // Callers must have made sure that no session is running: assigning to m_worker while it is
    // still joinable would end the program.
    if (!g_RadioPresent) {
        ShowText(TextId::RwNoRadio);
        return;
    }
    const std::string path = CurrentRadioDrives()->DevicePath();
    // The worker gets its own copy, so the two threads share no record. The write header goes into
    // that copy and m_record stays as it is.
    RADIO_TUNING_DATA record = m_record;
    if (write)
        record.SetWriteHeader();
    m_busyTextId = write ? TextId::RwStatusBusy : TextId::RwStatusDone;
    m_busyDots = 0;
    m_pBusy->setText(Lang(m_busyTextId));
    m_pBusy->show();
    m_busyTimer.start();
    // Everything the worker needs from the dialog is captured by value; this is used only to post
    // the result.
    m_worker = std::thread([this, write, path, record] {
        SessionResult result;
        result.write = write;
        result.record = record;
        if (path.empty() || !OpenRadioDevice(path)) {
            result.messageId = TextId::RwNoRadio;
        } else {
            const std::uint8_t mode[1] = {write ? kModeWrite : kModeRead};
            std::vector<std::uint8_t> reply;
            if (!Exchange(RADIO_CMD_OPEN, mode, &reply)) {
                result.messageId = TextId::RwCommFailed;
            } else {
                // The identity serves only to find the band defaults. A reply too short for it
                // sets none, and the session goes on to its own length test.
                if (reply.size() >= 3 + sizeof(RADIO_IDENTITY_DATA)) {
                    RADIO_IDENTITY_DATA identity;
                    // Copied byte by byte because the identity starts at offset 3, where a cast
                    // pointer might not be aligned.
                    std::memcpy(&identity, reply.data() + 3, sizeof identity);
                    std::u16string name;
                    // Band 0xFF is not a known band, so FillDefaultFrequencies returns false if
                    // parsing leaves it as it is.
                    std::uint8_t code = 0, band = 0xFF, attribute = 0;
                    CRadioIdentity::ParseRadioIdentity(name, code, band, attribute, identity);
                    result.haveDefaults = FillDefaultFrequencies(band, CRadioIdentity::GetModelFamily(name), name,
                                                                 result.defaults);
                }
                // The reply is read only within the bytes it brought.
                const bool longEnough = reply.size() >= kOpenReplyMinimum
                    && byte_order::GetU16(reply.data() + 1) >= kOpenLengthMinimum;
                if (!longEnough) {
                    result.messageId = TextId::RwCommFailed;
                } else {
                    // Upper limit minus lower limit plus one, as the Default button counts: limits
                    // of 400 and 470 give 71 points.
                    result.points = byte_order::GetU16(reply.data() + 153) - byte_order::GetU16(reply.data() + 151) + 1;
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    if (write) {
                        // The radio took the record when its reply has no
                        // payload or a status byte 0; any other status is
                        // a refusal and the session is aborted.
                        if (Exchange(RADIO_CMD_WRITE_TUNING, record.bytes, &reply) && TuningWriteAccepted(reply)) {
                            CloseSession(kCloseEnd);
                            result.ok = true;
                        } else {
                            CloseSession(kCloseAbort);
                            result.messageId = TextId::RwCommFailed;
                        }
                    } else if (!PointLayout(result.points)) {
                        // A band without a point, or with more than 80, has no table to show, so
                        // the session is given up before the record is requested.
                        CloseSession(kCloseAbort);
                        result.messageId = TextId::RwCommFailed;
                    } else if (!Exchange(RADIO_CMD_READ_INFO, {}, &reply) || reply.size() != kRecordBytes) {
                        CloseSession(kCloseAbort);
                        result.messageId = TextId::RwCommFailed;
                    } else {
                        // Only the data part is taken from the reply; the 26 header bytes stay
                        // those of the copy.
                        std::memcpy(result.record.bytes.data() + kDataOffset, reply.data() + kDataOffset, kDataBytes);
                        CloseSession(kCloseEnd);
                        result.ok = true;
                    }
                }
            }
        }
        // Widgets may be touched only on the dialog's thread, so the result is queued to it by
        // value. The call must not wait for SessionDone, which joins this very thread.
        QMetaObject::invokeMethod(this, [this, result] { SessionDone(result); }, Qt::QueuedConnection);
    });
}

// Runs on the dialog's thread as the last step of a session, whether it succeeded or not.
void CTunningGridDlg::SessionDone(const SessionResult& result)
{
    // Posting the result was the worker's last act, so this wait is short. It comes before the
    // messages, whose boxes would otherwise open with the thread still unjoined.
    if (m_worker.joinable())
        m_worker.join();
    m_busyTimer.stop();
    m_pBusy->clear();
    // Taken before ok is looked at, so defaults found in a failed session are kept for a later
    // read.
    if (result.haveDefaults)
        m_defaultFreq = result.defaults;
    if (!result.ok) {
        ShowText(result.messageId);
        return;
    }
    // After a write the grids already show what was sent, so nothing is refreshed.
    if (result.write) {
        ShowText(TextId::RwWriteDone);
        return;
    }
    m_record = result.record;
    // The worker sets ok for a read only after PointLayout accepted this count, so the result can
    // be used directly. m_record must be set before, as the grids are filled from it.
    ApplyLayout(*PointLayout(result.points));
    ShowFrequencies(false, true);
    ShowText(TextId::RwReadDone);
}

void CTunningGridDlg::TickBusy()
{
    // Runs 1, 2, 3 and back to 1, one step for each timer tick, starting from the 0 that
    // StartSession sets.
    m_busyDots = m_busyDots % 3 + 1;
    m_pBusy->setText(Lang(m_busyTextId) + QString(m_busyDots, QLatin1Char('.')));
}

bool CTunningGridDlg::focusNextPrevChild(bool next)
{
    // Tab follows the reading order of the controls first; Qt's own order is used only when that
    // finds no stop.
    return ReadingOrder::FocusNextStop(this, next) || QDialog::focusNextPrevChild(next);
}
