/*
 * Shows the quick texts in a fixed grid, edited in place, and keeps the records, their in-use
 * numbers and the keys that send them in step. Row n shows text n, stored at array index n - 1.
 * BeginCellEdit opens the editor; its commit reaches OnCommit, which trims the text, updates the
 * grid, clears keys when a text is emptied and calls StoreTexts. StoreTexts takes the grid as the
 * source, so a pending edit must be committed before it runs, as StoreControls does.
 */
#include "pages/messages/DigitalQuickTextMsgFrm.h"
#include "common/FixedText.h"

#include "common/controls/GridHelpers.h"
#include "common/LangText.h"
#include "common/TextIdsMessages.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsShared.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubEdit.h"
#include "model/MachineData.h"
#include "model/MessagesFields.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/GridCellEditors.h"
#include "pages/base/GridWheel.h"
#include "model/ModelChanges.h"
#include "pages/channels/ListPageParts.h"
#include "pages/messages/MessageRules.h"

#include <QComboBox>
#include <QPushButton>

#include <algorithm>

using Form::Lang;
namespace MR = MessageRules;

namespace {

constexpr int kColTwips[2] = {500, 7000};
constexpr int kRowTwips = 320;
// The buttons start at 8 and are 26 high, ending at 34, which leaves 10 pixels above the grid.
constexpr int kGridTop = 44;

QString TextOf(const QUICK_TEXT_DATA& record)
{
    // Reads up to the first zero, so the padding behind a short text is not shown.
    return QStringView(fixed_text::View(record.text, fixed_text::End::Zero)).toString();
}

// The longest text a quick text takes.
int TextLength()
{
    return FieldFacts<&QUICK_TEXT_DATA::text>().length;
}


} // namespace

CDigitalQuickTextMsgFrm::CDigitalQuickTextMsgFrm() = default;

CDigitalQuickTextMsgFrm::~CDigitalQuickTextMsgFrm()
{
    // The handler is taken off before the editors are hidden, so that closing one cannot call
    // OnCommit on a page being destroyed. The pointer is null when OnInitialUpdate never ran.
    if (m_pEditors != nullptr) {
        m_pEditors->SetCommitHandler({});
        m_pEditors->HideAll();
    }
}

void CDigitalQuickTextMsgFrm::OnInitialUpdate()
{
    SetPageCaption(CLangText::GetLangString(TextId::NavQuickTexts));
    AddSnapshotRecord(g_pMachineData->m_QuickTexts);
    AddSnapshotRecord(g_pMachineData->m_QuickTextNumbers);

    QPushButton* ok = ListPageParts::MakeButton(this, kIdOk, TextId::AboutOk);
    QPushButton* cancel = ListPageParts::MakeButton(this, kIdCancel, TextId::ButtonCancel);
    QPushButton* help = ListPageParts::MakeButton(this, kIdHelp, TextId::ButtonHelp);
    // The button keeps its id on the page but can be neither seen nor pressed.
    cancel->hide();
    cancel->setEnabled(false);
    ok->setGeometry(8, 8, 90, 26);
    help->setGeometry(106, 8, 90, 26);
    connect(ok, &QPushButton::clicked, this, [this] { CloseParentFrame(); });
    BindHelpButton(help);

    m_pGrid = new CMSHFlexGrid(this);
    m_pGrid->setObjectName(QString::number(kIdGrid));
    m_pGrid->SetCols(2);
    // One row more than there are texts, for the heading in row 0; this is what makes row n match
    // text n.
    m_pGrid->SetRows(MR::kQuickTexts + 1);
    m_pGrid->SetFixedRows(1);
    m_pGrid->SetFixedCols(1);
    GridCenterColumns(m_pGrid, kColTwips, 2);
    m_pGrid->SetTextMatrix(0, 0, Lang(TextId::GridColRowNumber));
    m_pGrid->SetTextMatrix(0, 1, Lang(TextId::QuickTextColumn));
    for (int n = 0; n <= MR::kQuickTexts; ++n)
        m_pGrid->SetRowHeight(n, kRowTwips);
    for (int n = 1; n <= MR::kQuickTexts; ++n) {
        m_pGrid->SetTextMatrix(n, 0, QString::number(n));
        m_pGrid->SetTextMatrix(n, kColText, TextOf(g_pMachineData->m_QuickTexts[n - 1]));
    }
    // The columns take 7500 twips and 400 are added beside them, so 7900 twips are turned into
    // pixels. The height is that of 12 rows, 3840 twips.
    const int width = static_cast<int>((kColTwips[0] + kColTwips[1] + 400) / CGridCellEditors::kTwipsPerPixelX);
    m_pGrid->setGeometry(8, kGridTop, width, static_cast<int>(12 * kRowTwips / CGridCellEditors::kTwipsPerPixelY));
    setMinimumSize(width + 16, m_pGrid->geometry().bottom() + 8);
    InstallGridWheelScroll(m_pGrid);
    SetTabGrid(m_pGrid);

    m_pEditors = new CGridCellEditors(m_pGrid, this);
    m_pEditors->SetEditorIds(kIdEdit, kIdList);
    // Commits from the list editor are accepted without storing, since the page opens text editors
    // alone.
    m_pEditors->SetCommitHandler([this](const CGridCellEditors::Commit& c) {
        if (c.editor != CGridCellEditors::Editor::Text)
            return true;
        return OnCommit(c.row, c.col, c.text);
    });
    connect(m_pGrid, &CMSHFlexGrid::Click, this, [this](int row, int col) { BeginCellEdit(row, col); });
    connect(m_pGrid, &CMSHFlexGrid::CellEditRequested, this, [this](int row, int col) { BeginCellEdit(row, col); });
}

void CDigitalQuickTextMsgFrm::BeginCellEdit(int row, int col)
{
    // The open edit is committed before anything else, as moving the editor to another cell would
    // lose what was typed. This also holds for a click on the heading or the number column, which
    // then closes the editor.
    m_pEditors->CommitOpen();
    if (row < 1 || row > MR::kQuickTexts || col != kColText) {
        m_pEditors->HideAll();
        return;
    }
    m_pGrid->SetRow(row);
    m_pGrid->SetCol(col);
    m_pEditors->OpenText(row, col, {}, TextLength());
}

bool CDigitalQuickTextMsgFrm::OnCommit(int row, int col, const QString& text)
{
    if (row < 1 || row > MR::kQuickTexts || col != kColText)
        return true;
    // The cut comes before the trim, so leading blanks count towards the length: with a limit of
    // 5, two blanks and "ABCDE" leave "ABC".
    const QString trimmed = QString::fromStdU16String(MR::TrimBlanks(text.left(TextLength()).toStdU16String()));
    bool othersEmpty = true;
    for (int n = 1; n <= MR::kQuickTexts; ++n)
        if (n != row && !m_pGrid->TextMatrix(n, kColText).isEmpty())
            othersEmpty = false;
    // The cell is not touched here, so the grid still holds the old text and the store below keeps
    // it.
    if (trimmed.isEmpty() && othersEmpty) {
        // The last text stays: the radio needs one.
        StoreTexts();
        NotifyModelChanges({ModelTable::QuickTexts}, this);
        return true;
    }
    m_pGrid->SetTextMatrix(row, kColText, trimmed);
    // An empty text frees the keys that send it, then the store frees the
    // text itself (one already empty too, which no key holds in use now).
    TableSet changed{ModelTable::QuickTexts};
    // The keys must be cleared before StoreTexts, which keeps an empty text in use while a key
    // sends it. If text 3 is already empty but in use and is committed empty again, clearing first
    // lets its number be freed.
    if (trimmed.isEmpty())
        changed |= MR::ClearKeysSendingMessage(g_pMachineData->m_Keys, row).Tables();
    StoreTexts();
    NotifyModelChanges(changed, this);
    return true;
}

void CDigitalQuickTextMsgFrm::StoreTexts()
{
    if (m_pGrid == nullptr || g_pMachineData == nullptr)
        return;
    // Only a text the grid shows otherwise than its record is written; the
    // used entries follow the texts on every store (n for a text, 0xFF for
    // an empty one), a visit's included. An empty text held in use that a
    // key sends, and that this store does not empty, stays in use: freeing
    // it would leave the key sending a freed text, and a key is cleared only
    // when its text is emptied by an edit (OnCommit).
    std::uint8_t (&numbers)[MR::kQuickTexts] = g_pMachineData->m_QuickTextNumbers;
    bool held[MR::kQuickTexts] = {};
    for (int n = 1; n <= MR::kQuickTexts; ++n) {
        QUICK_TEXT_DATA& record = g_pMachineData->m_QuickTexts[n - 1];
        const QString shown = m_pGrid->TextMatrix(n, kColText);
        // An unchanged record is skipped, so whatever lies behind its ending zero stays as it was.
        if (shown == TextOf(record)) {
            held[n - 1] = shown.isEmpty() && numbers[n - 1] == n
                && MR::KeysSendMessage(g_pMachineData->m_Keys, n);
            continue;
        }
        fixed_text::Write(record.text, shown.left(TextLength()).toStdU16String(), fixed_text::Pad::Zeros);
    }
    // This renews the whole number table, so the held entries are put back afterwards. If text 4
    // is empty, has number 4 and is sent by a key, it becomes 0xFF here and 4 again in the loop
    // below.
    MR::FillQuickTextNumbers(g_pMachineData->m_QuickTexts, numbers);
    for (int n = 1; n <= MR::kQuickTexts; ++n)
        if (held[n - 1])
            numbers[n - 1] = static_cast<std::uint8_t>(n);
}

void CDigitalQuickTextMsgFrm::CommitPendingEdit()
{
    // The editors do not exist before OnInitialUpdate. HideAll follows so that no editor stays
    // open after the commit.
    if (m_pEditors != nullptr) {
        m_pEditors->CommitOpen();
        m_pEditors->HideAll();
    }
    CPageBase::CommitPendingEdit();
}

std::vector<GRID_NAMED_FIELD> CDigitalQuickTextMsgFrm::NamedFields(const CMSHFlexGrid* grid) const
{
    // The null test is needed because m_pGrid is null too until the page is built, and the two
    // would then compare equal.
    if (grid != m_pGrid || grid == nullptr)
        return {};
    // Captures nothing and looks up the model at each call, so a row outside the texts or a
    // missing model gives null.
    const auto recordOfRow = [](int row) -> const QUICK_TEXT_DATA* {
        if (g_pMachineData == nullptr || row < 1 || row > MR::kQuickTexts)
            return nullptr;
        return &g_pMachineData->m_QuickTexts[row - 1];
    };
    return {DeclaredGridField<&QUICK_TEXT_DATA::text>(kColText, recordOfRow)};
}

void CDigitalQuickTextMsgFrm::StoreControls()
{
    if (m_pGrid == nullptr)
        return;
    // The pending edit must reach the grid first, because StoreTexts reads its texts from there.
    CommitPendingEdit();
    StoreTexts();
    if (!HasClosed())
        NotifyModelChanges({ModelTable::QuickTexts}, this);
}
