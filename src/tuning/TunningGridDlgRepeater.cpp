// The repeater model's tuning table: the repeater's alignment record in
// rows 1..17, read and written over the repeater link on the table's
// worker, the ".bat" file of 292 bytes, the defaults and the link caption.
#include "tuning/TunningGridDlgRepeater.h"

#include "platform/FileRead.h"
#include "common/Globals.h"
#include "common/FileReadText.h"
#include "common/LangText.h"
#include "common/TextIdsShared.h"
#include "common/TextIdsTuning.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/NumberEntry.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/GridCellEditors.h"
#include "radiolink/CommProgress.h"
#include "repeater/BaseSock.h"
#include "repeater/RepeaterLink.h"
#include "shell/RepeaterNetLink.h"
#include "tuning/TestFrequencyRules.h"

#include <QCheckBox>

#include <cstring>

using Form::Lang;
using namespace RepeaterTuning;

namespace {

constexpr int kCaptionPeriodMs = 1000;

// A key without a text gives an empty string, so a missing translation leaves a label or message
// blank instead of passing a null pointer to fromStdU16String.
QString KeyText(const char* key)
{
    const char16_t* text = GetLangTextByKeyStatic(key);
    return text != nullptr ? QString::fromStdU16String(text) : QString();
}

// The label of a repeater row: a keyed text (key set) or a numbered one.
struct ROW_LABEL_DATA
{
    const char* key;
    int textId;
};

// Exactly one half of the result counts: where key is null the caller takes textId through Lang,
// otherwise it looks up the key and textId is 0.
ROW_LABEL_DATA RepeaterRowLabel(int row)
{
    // Ids are counted from 5201, which stands for TextId::TuningRow1. Row 5 passes 5204 and so
    // gets TuningRow1 + 3.
    auto numbered = [](int id) { return ROW_LABEL_DATA{nullptr, TextId::TuningRow1 + id - 5201}; };
    switch (row) {
    case 1: return {"clock128", 0};
    case 2: return {"recv_freq", 0};
    case 3: return {"send_freq", 0};
    case 4: return {"bpf", 0};
    case 5: return numbered(5204);
    case 6: return numbered(5202);
    case 15: return numbered(5206);
    case 16: return {"dcoffset", 0};
    case 17: return numbered(5207);
    default:
        // These four rows have a run of texts of their own: row 7 gives TuningRow22, row 10 gives
        // TuningRow22 + 3.
        if (row >= 7 && row <= 10)
            return {nullptr, TextId::TuningRow22 + row - 7};
        // Of the table's rows only 11 to 14 get here, since 15 to 17 have their own cases. Row 11
        // passes 5213 and row 14 passes 5216, that is TuningRow1 + 12 to TuningRow1 + 15.
        return numbered(5213 + row - 11);
    }
}

} // namespace

CRepeaterTunningGridDlg::CRepeaterTunningGridDlg(QWidget* parent) : CTunningGridDlg(parent)
{
    // The repeater's table is edited directly; the frequency grid is not used.
    m_gridTuning->setEnabled(true);
    m_pCheckTuning->setChecked(true);
    m_gridFrequency->hide();
    m_pProgress = new CCommProgress(this, 0, kProgressRange, 0, QString());
    m_pProgress->hide();
    // The plain title has to be taken before OnCaptionTimer first runs. That method sets the title
    // to this text plus the link state, so a later copy would carry a state text into every new
    // caption.
    m_strCaption = windowTitle();
    m_captionTimer.setInterval(kCaptionPeriodMs);
    connect(&m_captionTimer, &QTimer::timeout, this, &CRepeaterTunningGridDlg::OnCaptionTimer);
    m_captionTimer.start();
    // The first interval ends only after a second, so the state is shown once right away.
    OnCaptionTimer();
}

// The join has to happen in this destructor: the members declared in this class are destroyed
// before the base class destructor runs, so a join there would come too late.
CRepeaterTunningGridDlg::~CRepeaterTunningGridDlg()
{
    // The worker uses the record, the link and the cancel flag of this side.
    JoinSession();
}

// A link set by SetRepeaterLink wins over the shared one. The choice is made anew at each call and
// the result may be null, so callers test it before use.
BaseSock* CRepeaterTunningGridDlg::RepeaterLink() const
{
    return m_pLink != nullptr ? m_pLink : RepeaterLinkSock();
}

// The pointer is only stored and is not deleted by this class, so the link must outlive its use
// here. A worker already running keeps the link it was started with.
void CRepeaterTunningGridDlg::SetRepeaterLink(BaseSock* link)
{
    m_pLink = link;
    if (m_pProgress != nullptr)
        OnCaptionTimer();
}

void CRepeaterTunningGridDlg::ShowKey(const char* key, PromptIcon icon)
{
    ShowMessage(KeyText(key), icon);
}

void CRepeaterTunningGridDlg::OnCaptionTimer()
{
    const BaseSock* link = RepeaterLink();
    setWindowTitle(m_strCaption + KeyText(link != nullptr && CRepeaterLink::IsUp(*link) ? "netok" : "netxx"));
}

// Brings the grid to its empty, labelled state. RepeaterRecordToGrid fills only the value cells a
// row has, so the remaining cells are blank because they are cleared here first.
void CRepeaterTunningGridDlg::BuildRepeaterGrid()
{
    m_tuningEditors->HideAll();
    // Drawing stays off until the last line, so the steps between are not painted one by one. An
    // early return added in between would leave the grid frozen.
    m_gridTuning->SetRedraw(false);
    m_gridTuning->SetRows(1);
    m_gridTuning->SetRows(kGridRows);
    m_gridTuning->SetCols(9);
    m_gridTuning->SetFixedRows(1);
    m_gridTuning->SetFixedCols(1);
    for (int r = 0; r < kGridRows; ++r) {
        m_gridTuning->SetRowHeight(r, 320);
        for (int c = 0; c < 9; ++c)
            m_gridTuning->SetTextMatrix(r, c, QString());
    }
    m_gridTuning->SetColWidth(0, 2250);
    for (int c = 1; c < 9; ++c)
        m_gridTuning->SetColWidth(c, 1300);
    for (int c = 0; c < 9; ++c) {
        m_gridTuning->SetColAlignment(c, CMSHFlexGrid::flexAlignCenterCenter);
        m_gridTuning->SetFixedAlignment(c, CMSHFlexGrid::flexAlignCenterCenter);
    }
    // Row 0 is the fixed heading row and keeps the empty texts set above; labels start at row 1 in
    // column 0.
    for (int r = 1; r < kGridRows; ++r) {
        const ROW_LABEL_DATA label = RepeaterRowLabel(r);
        m_gridTuning->SetTextMatrix(r, 0, label.key != nullptr ? KeyText(label.key) : Lang(label.textId));
    }
    m_gridTuning->SetRedraw(true);
}

void CRepeaterTunningGridDlg::RepeaterRecordToGrid()
{
    for (int row = 1; row < kGridRows; ++row)
        for (int col = 1; col <= RowValueCount(row); ++col)
            m_gridTuning->SetTextMatrix(row, col, QString::fromStdU16String(CellText(m_RepeaterRecord, row, col)));
}

// The counterpart of RepeaterRecordToGrid. An edit changes only the text in the grid, so the
// record lags behind it until this runs; writing and saving both call it first.
void CRepeaterTunningGridDlg::GridToRepeaterRecord()
{
    for (int row = 1; row < kGridRows; ++row)
        for (int col = 1; col <= RowValueCount(row); ++col)
            StoreCell(m_RepeaterRecord, row, col, m_gridTuning->TextMatrix(row, col).toStdU16String());
}

// Row 1 is the exception among the table's rows with 0; the heading row and rows past the end give
// -1.
int CRepeaterTunningGridDlg::CaptionedValues(int row) const
{
    if (row < 1 || row >= kGridRows)
        return -1;
    return row == 1 ? 0 : 8;
}

void CRepeaterTunningGridDlg::OpenTableCell(int row, int col)
{
    // CommitOpen stands last on purpose: the open editor is committed only when the new cell can
    // really be opened. If that commit fails, the selection stays where it is.
    if (!HasTable() || row >= kGridRows || col > RowValueCount(row) || !m_tuningEditors->CommitOpen())
        return;
    m_gridTuning->SetRow(row);
    m_gridTuning->SetCol(col);
    m_tuningEditors->OpenText(row, col, u"", 0);
}

// Returns true on every path, also when the text is refused. A refusal shows a message and leaves
// the grid cell alone, and the record is not touched here in either case.
bool CRepeaterTunningGridDlg::CommitTableCell(int row, int col, const QString& text)
{
    if ((row == 2 || row == 3) && !NumberText::TypedDecimalText(text)) {
        // A frequency whose digits the reading would drop is refused.
        ShowMessage(TestFrequencyRules::RefusalText(text));
        return true;
    }
    // The text stored in the cell is the one returned by TypedCellText, which need not be what was
    // typed; no value means a refusal.
    const std::optional<std::u16string> kept = TypedCellText(text.toStdU16String(), row);
    if (!kept) {
        // A number its field cannot hold is refused; cell and record keep
        // their values.
        if (row == 2 || row == 3) {
            ShowText(TextId::RepeaterTuningFrequencyRange);
        } else {
            const FIELD_RANGE_DATA range = FieldRange(row);
            ShowMessage(Lang(TextId::RepeaterTuningValueRange).arg(range.minimum).arg(range.maximum));
        }
        return true;
    }
    m_gridTuning->SetTextMatrix(row, col, QString::fromStdU16String(*kept));
    return true;
}

void CRepeaterTunningGridDlg::ReadTable()
{
    BaseSock* link = RepeaterLink();
    if (link == nullptr || !link->IsConnected()) {
        ShowKey("checkcon", PromptIcon::Critical);
        return;
    }
    // The worker fills a copy, so the dialog's record is not changed from the other thread. It
    // takes over the result only in RepeaterDone.
    REPEATER_TUNING_DATA record = m_RepeaterRecord;
    const int waitMs = m_nQueryWaitMs;
    // Assigning to a std::thread that is still joinable ends the program, so the previous session
    // must have been joined before a new one starts.
    m_worker = std::thread([this, link, record, waitMs]() mutable {
        const int answered = ReadRecord(*link, record, waitMs);
        // The queued call makes RepeaterDone run in the dialog's thread. It joins the worker, and
        // a thread cannot join itself, so a direct call from here would fail.
        QMetaObject::invokeMethod(
            this, [this, answered, record] { RepeaterDone(false, answered, record); }, Qt::QueuedConnection);
    });
}

void CRepeaterTunningGridDlg::WriteTable()
{
    // Text still in an open editor has to reach the grid before the grid is copied to the record,
    // otherwise the last edit would be missing from what is sent.
    m_tuningEditors->CommitOpen();
    GridToRepeaterRecord();
    BaseSock* link = RepeaterLink();
    if (link == nullptr || !link->IsConnected()) {
        ShowKey("checkcon", PromptIcon::Critical);
        return;
    }
    // Cleared before the thread starts: a flag left set by an earlier cancel would otherwise reach
    // the new write.
    m_bCancel = false;
    m_pProgress->SetPos(0, QStringLiteral(" "));
    m_pProgress->show();
    // The worker gets its own copies, so edits or new timing values during the write do not change
    // what is being sent.
    const REPEATER_TUNING_DATA record = m_RepeaterRecord;
    const WRITE_TIMING_DATA timing = m_WriteTiming;
    CCommProgress* progress = m_pProgress;
    m_worker = std::thread([this, link, record, timing, progress] {
        WRITE_HOOKS_DATA hooks;
        hooks.cancel = &m_bCancel;
        hooks.progress = [progress](int position) { progress->SetPos(position, QStringLiteral(" ")); };
        const WriteEnd end = WriteRecord(*link, record, timing, hooks);
        QMetaObject::invokeMethod(
            this, [this, end, record] { RepeaterDone(true, static_cast<int>(end), record); }, Qt::QueuedConnection);
    });
}

// Ends both kinds of session in the dialog's thread; result holds a WriteEnd for a write. After a
// write the record is not taken over, since WriteTable had already filled m_RepeaterRecord from
// the grid.
void CRepeaterTunningGridDlg::RepeaterDone(bool write, int result, const REPEATER_TUNING_DATA& record)
{
    // Posting this call was the worker's last step, so the join waits only for the thread to
    // finish. It also makes m_worker free for the next session.
    if (m_worker.joinable())
        m_worker.join();
    if (write) {
        m_pProgress->hide();
        const auto end = static_cast<WriteEnd>(result);
        // Other ends than these two just close the progress window, without a message.
        if (end == WriteEnd::LinkDown)
            ShowKey("checkcon", PromptIcon::Critical);
        else if (end == WriteEnd::Done)
            ShowText(TextId::RwWriteDone);
        return;
    }
    const BaseSock* link = RepeaterLink();
    if (link == nullptr || !link->IsConnected())
        ShowKey("checkcon", PromptIcon::Critical);
    m_RepeaterRecord = record;
    BuildRepeaterGrid();
    RepeaterRecordToGrid();
    ShowText(TextId::RwReadDone);
}

void CRepeaterTunningGridDlg::OpenTableFile(const QString& path)
{
    // The record's bytes from the start of the file: a shorter file leaves
    // the rest of the record as it was. A file that cannot be read (a
    // folder, a read error) changes nothing and says why.
    std::vector<std::uint8_t> bytes;
    const FileReadFault fault =
        PlatformReadFile(ToFsPath(path.toStdU16String()), bytes, kRecordBytes, FileReadPart::Start);
    if (fault != FileReadFault::None) {
        ShowMessage(QString::fromStdU16String(FileReadFaultText(fault)),
                    FileReadFaultIsFailure(fault) ? PromptIcon::Critical : PromptIcon::Warning);
        return;
    }
    // At most kRecordBytes were requested from the file, which bounds this copy to the record's
    // size.
    std::copy(bytes.begin(), bytes.end(), m_RepeaterRecord.bytes.begin());
    BuildRepeaterGrid();
    RepeaterRecordToGrid();
}

void CRepeaterTunningGridDlg::SaveTableFile(const QString& path)
{
    // The same order as before a write to the repeater: editor to grid, grid to record, and only
    // then the record's bytes to the file.
    m_tuningEditors->CommitOpen();
    GridToRepeaterRecord();
    WriteDataFile(path, m_RepeaterRecord.bytes.data(), m_RepeaterRecord.bytes.size());
}

void CRepeaterTunningGridDlg::DefaultTable()
{
    // The defaults depend on the global maximum receive frequency at the time of the call. Unsaved
    // edits in the grid are replaced, as the table is rebuilt from the new record.
    m_RepeaterRecord = DefaultRecord(g_dRadioMaxRxFreq);
    BuildRepeaterGrid();
    RepeaterRecordToGrid();
}
