/*
 * Edits one tone group at a time in a grid whose cell texts are the working copy. ShowGroup turns
 * the document's record into cells; StoreGroup turns the cells back into a record and writes it if
 * it differs from the one remembered in m_Shown. The type column uses the list of the cell
 * editors, while frequency and code use two combo boxes tracked by m_openList, m_listRow and
 * m_listCol. An open combo box has to go through FinishValueList before a store, because
 * StoreGroup closes the lists without taking their text.
 */
#include "pages/repeater/RepeaterToneFrm.h"

#include "common/BaseUtil.h"
#include "common/LangText.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsRepeaterPages.h"
#include "common/controls/GridHelpers.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubTabCtrl.h"
#include "common/controls/UiHelpers.h"
#include "common/controls/WheelFocus.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/GridCellEditors.h"
#include "pages/base/PageButtonRow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cstring>

using namespace RepeaterToneRules;

namespace {

QString KeyText(const char* key)
{
    return QString::fromStdU16String(std::u16string(GetLangTextByKeyStatic(key)));
}

QChar Decimal()
{
    return QChar(CBaseUtil::GetDecimalSeparator());
}

// Widths in twips, 6200 in all. With the 400 added for the margin, the grid's minimum width is
// 6600 twips, and its height 320 * 9 + 400 = 3280, each divided by the twips per pixel.
constexpr int kColWidths[CRepeaterToneFrm::kColumns] = {800, 1600, 2000, 1800};
constexpr int kRowTwips = 320;

bool SameGroup(const REPEATER_CSS_GROUP_DATA& a, const REPEATER_CSS_GROUP_DATA& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;  // 17 words, no padding
}

} // namespace

CRepeaterToneFrm::CRepeaterToneFrm()
{
}

CRepeaterToneFrm::~CRepeaterToneFrm()
{
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
    // The line edits are deleted with the child widgets, later than this class's part of the page,
    // so the filter is taken off while the page is still whole.
    if (m_frequencyList)
        m_frequencyList->lineEdit()->removeEventFilter(this);
    if (m_codeList)
        m_codeList->lineEdit()->removeEventFilter(this);
}

void CRepeaterToneFrm::OnInitialUpdate()
{
    SetPageCaption(CLangText::GetLangString(TextId::RepeaterToneCaption));
    // These texts are both shown in the type cells and compared with them when the cells are read
    // back (TypeOfText), so they must stay the same while the page is open.
    m_types = {KeyText("none"), KeyText("ctcss"), KeyText("cdcss"), KeyText("rcdcss")};
    // The CTCSS list and the normal DCS codes, at most 1000 entries each.
    m_tones = RepeaterToneLists(TONE_LIST_OPTIONS{false, 1000});

    auto* outer = new QVBoxLayout(this);

    m_pager = new CRecordPager(this, this, 8);
    m_pager->SetTexts(Form::Lang(TextId::PagerGoTo), Form::Lang(TextId::PagerInUse));
    m_pager->SetGoToMaxLength(2);
    outer->addWidget(m_pager);

    m_grid = new CMSHFlexGrid(this);
    m_grid->setObjectName(QString::number(kIdGrid));
    m_grid->SetCols(kColumns);
    // Row 0 holds the headers, so tone i of a record (from 0) is in grid row i + 1.
    m_grid->SetRows(kTones + 1);
    m_grid->SetFixedRows(1);
    m_grid->SetFixedCols(1);
    const QString headers[kColumns] = {Form::Lang(TextId::GridColRowNumber), KeyText("csstype"), KeyText("ctcssfreq"),
                                       KeyText("cdcsscode")};
    int total = 0;
    for (int c = 0; c < kColumns; ++c) {
        m_grid->SetTextMatrix(0, c, headers[c]);
        m_grid->SetColWidth(c, kColWidths[c]);
        m_grid->SetColAlignment(c, CMSHFlexGrid::flexAlignCenterCenter);
        m_grid->SetFixedAlignment(c, CMSHFlexGrid::flexAlignCenterCenter);
        total += kColWidths[c];
    }
    for (int r = 0; r <= kTones; ++r)
        m_grid->SetRowHeight(r, kRowTwips);
    for (int r = 1; r <= kTones; ++r)
        m_grid->SetTextMatrix(r, kColTone, QString::number(r));
    m_grid->setMinimumSize(static_cast<int>((total + 400) / CGridCellEditors::kTwipsPerPixelX),
                           static_cast<int>((kRowTwips * (kTones + 1) + 400) / CGridCellEditors::kTwipsPerPixelY));
    auto* gridRow = new QHBoxLayout;
    gridRow->addWidget(m_grid);
    gridRow->addStretch(1);
    outer->addLayout(gridRow);
    outer->addStretch(1);
    // The OK and Help row under the page.
    outer->addLayout(PageButtonRow::Make(this, {kIdClose, 0, kIdHelp, false}));

    // The in-place lists: the type list of the cell editors, the frequency
    // and code lists editable.
    m_editors = new CGridCellEditors(m_grid, this);
    m_editors->ListEditor()->setObjectName(QString::number(kIdTypeList));
    // A choice in the type list goes to OnTypeCommit, which fills the cells itself; a commit from
    // another editor is accepted without action.
    m_editors->SetCommitHandler([this](const CGridCellEditors::Commit& c) {
        if (c.editor == CGridCellEditors::Editor::List)
            return OnTypeCommit(c.row, c.text, c.selectionChange);
        return true;
    });
    auto makeValueList = [this](int id) {
        auto* list = new QComboBox(this);
        list->setObjectName(QString::number(id));
        list->setEditable(true);
        // A typed value goes into the cell but is not added to the list's entries.
        list->setInsertPolicy(QComboBox::NoInsert);
        list->hide();
        list->lineEdit()->installEventFilter(this);
        ScrollGridUnderCellList(list, m_grid);
        MarkCellEditor(list, m_grid, [this] { HideLists(); });
        connect(list, &QComboBox::editTextChanged, list, [list] { WidenCellEditorToItsText(list); });
        // Picking an entry ends the edit at once. Typed text is taken when the focus leaves
        // (eventFilter), at the next cell click or before a store.
        connect(list, qOverload<int>(&QComboBox::activated), this, [this](int) { FinishValueList(); });
        return list;
    };
    m_frequencyList = makeValueList(kIdFrequencyList);
    m_frequencyList->addItems(m_tones.ctcss);
    m_frequencyList->lineEdit()->setMaxLength(5);
    m_codeList = makeValueList(kIdCodeList);
    m_codeList->addItems(m_tones.dcs);
    m_codeList->lineEdit()->setMaxLength(3);

    connect(m_grid, &CMSHFlexGrid::Click, this, [this](int row, int col) { OnCellClick(row, col); });
    connect(m_grid, &CMSHFlexGrid::CellEditRequested, this, [this](int row, int col) { OnCellClick(row, col); });

    // The pager's callbacks use the grid, the editors and both value lists without checking all of
    // them, so it is started after they exist.
    m_pager->Reset();
}

int CRepeaterToneFrm::CurrentGroup() const
{
    return m_pager != nullptr ? m_pager->Current() : 0;
}

// ---- The pager's host ----

bool CRepeaterToneFrm::PagerRecordInUse(int index) const
{
    std::uint32_t enable = 0;
    // A group that cannot be read counts as not in use.
    return g_RepeaterData.GetRxCssGroupEnable(RepeaterData::GetRxCssGroupSection(static_cast<std::uint8_t>(index)),
                                              enable) &&
           enable != 0;
}

QString CRepeaterToneFrm::PagerTabCaption(int index) const
{
    return KeyText("group") + QStringLiteral(" %1").arg(index + 1);
}

void CRepeaterToneFrm::PagerStoreRecord(int index)
{
    // The open list's text must reach its cell before StoreGroup, whose HideLists would drop it.
    FinishValueList();
    m_editors->HideAll();
    StoreGroup(index);
    // The box and the tab left follow the enable the store computed.
    const bool inUse = PagerRecordInUse(index);
    m_pager->SetInUseChecked(inUse);
    // Tabs are numbered within the shown page: with groups from 8 on shown, group 10 has tab 2. A
    // group on the other page has no tab to update.
    const int tab = index - m_pager->FirstShown();
    if (tab >= 0 && tab < m_pager->TabsPerPage())
        m_pager->Tabs()->EnableTab(tab, inUse);
}

void CRepeaterToneFrm::PagerLoadRecord(int index)
{
    ShowGroup(index);
}

bool CRepeaterToneFrm::PagerInUseClicked(int index, bool checked)
{
    // Both directions replace all cells, so an open edit is dropped rather than finished.
    HideLists();
    GROUP_CELLS cells{};
    if (checked)
        for (TONE_CELLS& c : cells)
            c.type = m_types.none;
    // Checking gives eight tones of type none, unchecking eight empty rows. Both make the same
    // record with enable 0, since GroupOfCells derives the enable from the types. A checked group
    // therefore stays unused in the document until a tone gets a type, although its grid can
    // already be edited.
    SetCells(cells);
    SetGroupEnabled(checked);
    StoreGroup(index);
    return true;
}

// ---- Showing and storing a group ----

GROUP_CELLS CRepeaterToneFrm::Cells() const
{
    GROUP_CELLS cells{};
    for (int i = 0; i < kTones; ++i) {
        TONE_CELLS& c = cells[static_cast<std::size_t>(i)];
        c.type = m_grid->TextMatrix(i + 1, kColType);
        c.frequency = m_grid->TextMatrix(i + 1, kColFrequency);
        c.code = m_grid->TextMatrix(i + 1, kColCode);
    }
    return cells;
}

void CRepeaterToneFrm::SetCells(const GROUP_CELLS& cells)
{
    for (int i = 0; i < kTones; ++i) {
        const TONE_CELLS& c = cells[static_cast<std::size_t>(i)];
        m_grid->SetTextMatrix(i + 1, kColType, c.type);
        m_grid->SetTextMatrix(i + 1, kColFrequency, c.frequency);
        m_grid->SetTextMatrix(i + 1, kColCode, c.code);
    }
}

void CRepeaterToneFrm::StoreGroup(int index)
{
    if (m_grid == nullptr || index < 0 || index >= kGroups)
        return;
    // This closes the lists without taking their text; callers that want it finish the edit first.
    HideLists();
    const REPEATER_CSS_GROUP_DATA group = GroupOfCells(Cells(), m_types, Decimal());
    // A grid unchanged since its group was shown is not written again, so a
    // page opened and closed without an edit leaves the document as it was.
    if (index == m_ShownGroup && SameGroup(group, m_Shown))
        return;
    g_RepeaterData.SetRxCssGroup(RepeaterData::GetRxCssGroupSection(static_cast<std::uint8_t>(index)), group);
    // The remembered record follows the write, so the next store compares with what the document
    // now holds.
    if (index == m_ShownGroup)
        m_Shown = group;
}

void CRepeaterToneFrm::ShowGroup(int index)
{
    HideLists();
    // A zeroed record has enable 0, which CellsOfGroup shows as empty cells.
    REPEATER_CSS_GROUP_DATA group{};
    g_RepeaterData.GetRxCssGroup(RepeaterData::GetRxCssGroupSection(static_cast<std::uint8_t>(index)), group);
    const GROUP_CELLS cells = CellsOfGroup(group, m_types, Decimal());
    SetCells(cells);
    m_ShownGroup = index;
    // The record is rebuilt from the cells instead of copied from the document, since the cells
    // may not show all of it. A disabled group that still holds a CTCSS tone shows empty cells;
    // compared with the raw record, these would look like an edit and be written on leaving.
    m_Shown = GroupOfCells(cells, m_types, Decimal());
    const bool inUse = group.enable != 0;
    m_pager->SetInUseChecked(inUse);
    SetGroupEnabled(inUse);
}

void CRepeaterToneFrm::SetGroupEnabled(bool enabled)
{
    m_grid->setEnabled(enabled);
    const int tab = CurrentGroup() - m_pager->FirstShown();
    if (tab >= 0 && tab < m_pager->TabsPerPage())
        m_pager->Tabs()->EnableTab(tab, enabled);
}

void CRepeaterToneFrm::CommitGrid()
{
    // Without a grid the page is not built yet, and there is nothing to commit.
    if (m_grid == nullptr)
        return;
    FinishValueList();
    m_editors->CommitOpen();
    StoreGroup(CurrentGroup());
}

// ---- The in-place lists ----

void CRepeaterToneFrm::HideLists()
{
    // Closed first, so that the focus a list gives back to the grid ends
    // nothing more.
    m_openList = nullptr;
    // Row 0 is the header row, so it stands for no open cell.
    m_listRow = m_listCol = 0;
    if (m_editors)
        m_editors->HideAll();
    HideCellEditor(m_frequencyList, m_grid);
    HideCellEditor(m_codeList, m_grid);
}

void CRepeaterToneFrm::OnCellClick(int row, int col)
{
    // The focus is released first: an open list hands its text to its cell.
    FinishValueList();
    m_editors->CommitOpen();
    // A click on the headers or the tone numbers just ends the open edit.
    if (row <= 0 || col <= 0 || row > kTones || col >= kColumns) {
        HideLists();
        return;
    }
    // A tone fills at most the value column of its type, so an empty value cell belongs to another
    // type or to none. The type has to be chosen first.
    if ((col == kColFrequency || col == kColCode) && m_grid->TextMatrix(row, col).isEmpty()) {
        // An empty value cell: the row's type cell becomes current.
        HideLists();
        m_grid->SetRow(row);
        m_grid->SetCol(kColType);
        return;
    }
    if (col == kColType) {
        HideLists();
        // The first entry is not one of the m_types texts. TypeOfText reads an unknown text as
        // none, and OnTypeCommit then puts m_types.none into the cell.
        const QStringList items = {Form::Lang(TextId::EdHoldTimeOff), m_types.ctcss, m_types.cdcss,
                                   m_types.invertedCdcss};
        m_editors->OpenList(row, col, items);
        return;
    }
    m_editors->HideAll();
    OpenValueList(row, col);
}

void CRepeaterToneFrm::OpenValueList(int row, int col)
{
    QComboBox* list = col == kColFrequency ? m_frequencyList : m_codeList;
    QComboBox* other = col == kColFrequency ? m_codeList : m_frequencyList;
    other->hide();
    // Set before the list is shown and focused, because eventFilter and FinishValueList go by
    // these members.
    m_openList = list;
    m_listRow = row;
    m_listCol = col;
    const QString text = m_grid->TextMatrix(row, col);
    {
        // Filling the list would emit editTextChanged and widen it before it has its place; the
        // widening is done below, after setGeometry.
        const QSignalBlocker block(list);
        const int index = list->findText(text, Qt::MatchExactly);
        if (index >= 0)
            list->setCurrentIndex(index);
        else
            list->setEditText(text);
    }
    // EditorRect is given no cell, so the clicked cell is made current before asking for the
    // place.
    m_grid->SetRow(row);
    m_grid->SetCol(col);
    list->setGeometry(m_editors->EditorRect(CGridCellEditors::Editor::List));
    list->show();
    list->raise();
    WidenCellEditorToItsText(list);
    list->setFocus(Qt::OtherFocusReason);
}

void CRepeaterToneFrm::FinishValueList()
{
    // Hiding the list moves the focus, which can come back here through eventFilter. The flag and
    // the cleared m_openList make that second call do nothing.
    if (m_finishing || m_openList == nullptr || m_listRow <= 0)
        return;
    m_finishing = true;
    QComboBox* list = m_openList;
    const int row = m_listRow;
    const int col = m_listCol;
    m_openList = nullptr;
    m_listRow = m_listCol = 0;
    const TONE_TEXT_CHECK check =
        col == kColFrequency ? CheckFrequency(list->currentText(), Decimal()) : CheckCode(list->currentText(), Decimal());
    list->setEditText(check.text);
    HideCellEditor(list, m_grid);
    if (check.invalid)
        ShowRefusal(KeyText("invalid"));
    // The next store takes the cell; a frequency refused keeps the old one.
    if (!(check.invalid && col == kColFrequency))
        m_grid->SetTextMatrix(row, col, check.text);
    m_finishing = false;
}

bool CRepeaterToneFrm::OnTypeCommit(int row, const QString& text, bool selectionChange)
{
    // Commits that are not a new choice in the list change nothing.
    if (!selectionChange || row <= 0 || row > kTones)
        return true;
    const int type = TypeOfText(text, m_types);
    m_grid->SetTextMatrix(row, kColType, type == kTypeNone ? m_types.none : text);
    // A new type resets both value cells, so the one that belongs to it holds a valid start value
    // and the other is empty, which OnCellClick relies on. If the CTCSS list is empty, 67.0 is
    // used.
    if (type == kTypeCtcss) {
        m_grid->SetTextMatrix(row, kColFrequency, m_tones.ctcss.value(0, QStringLiteral("67") + Decimal() + u'0'));
        m_grid->SetTextMatrix(row, kColCode, QString());
    } else if (type == kTypeCdcss || type == kTypeInvertedCdcss) {
        m_grid->SetTextMatrix(row, kColFrequency, QString());
        m_grid->SetTextMatrix(row, kColCode, QStringLiteral("023"));
    } else {
        m_grid->SetTextMatrix(row, kColFrequency, QString());
        m_grid->SetTextMatrix(row, kColCode, QString());
    }
    m_editors->HideAll();
    StoreGroup(CurrentGroup());
    return true;
}

bool CRepeaterToneFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && m_openList != nullptr && watched == m_openList->lineEdit()) {
        const auto* focus = static_cast<QFocusEvent*>(event);
        // Opening the list's own drop-down also takes the focus from the line edit; that must not
        // end the edit.
        if (focus->reason() != Qt::PopupFocusReason && !m_openList->isHidden() && !FocusInCellList(m_openList))
            FinishValueList();
    }
    return CPageBase::eventFilter(watched, event);
}

// ---- The main frame's requests ----

bool CRepeaterToneFrm::StoreRepeaterPage()
{
    CommitGrid();
    // A store is not refused here: bad text has already been replaced or dropped by
    // FinishValueList.
    return true;
}

void CRepeaterToneFrm::StoreControls()
{
    CommitGrid();
}

void CRepeaterToneFrm::ReloadRepeaterPage()
{
    if (m_pager == nullptr)
        return;
    // The document wins on a reload: an open edit and cells not yet stored are replaced.
    ShowGroup(CurrentGroup());
    m_pager->UpdateTabStates();
}

void CommitOpenRepeaterTonePage()
{
    CRepeaterPages* pages = RepeaterPages();
    if (pages == nullptr || pages->ToneFrame() == nullptr)
        return;
    // The cast gives null if the frame holds no tone page, and nothing is stored then.
    if (auto* page = qobject_cast<CRepeaterToneFrm*>(pages->ToneFrame()->widget()))
        page->CommitGrid();
}
