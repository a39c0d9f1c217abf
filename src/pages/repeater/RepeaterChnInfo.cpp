/*
 * Lists the repeater's channels in a grid and lets each cell be edited in place. Refresh rebuilds
 * the rows from g_RepeaterData, leaving out free channels and those the column filters reject, and
 * records each row's channel in m_rowData. An edit goes from the cell editor into the grid text,
 * and CommitRow then applies the whole row to a copy of the channel and stores it if it differs.
 * Names take their own route through RenameRepeaterChannel. StoreControls ends open edits before
 * it commits the rows, and the commands that hand over to the repeater pages call it first.
 */
#include "pages/repeater/RepeaterChnInfo.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSpinBox>

#include <algorithm>
#include <cstring>
#include <map>

#include "common/BaseUtil.h"
#include "common/Globals.h"
#include "common/LangText.h"
#include "common/Settings.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsShared.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/GridColumnFit.h"
#include "common/controls/GridFind.h"
#include "common/controls/GridHelpers.h"
#include "common/controls/SubEdit.h"
#include "common/controls/UiHelpers.h"
#include "common/controls/WheelFocus.h"
#include "pages/base/GridCellColors.h"
#include "pages/base/GridCellEditors.h"
#include "pages/base/GridWheel.h"
#include "repeater/RepeaterData.h"

using namespace RepeaterChnRules;

namespace {

QString KeyText(const char* key)
{
    return QString::fromStdU16String(std::u16string(GetLangTextByKeyStatic(key)));
}

// Starting widths in twips, in column order. OnInitialUpdate fits the columns after the first to
// their texts; column 0 keeps its 800, as it has an icon and a number but no title.
constexpr int kMinWidths[kColumns] = {800, 1150, 1000, 1000, 800, 800, 800, 800, 1000, 1000, 1500, 1500, 1600, 800};
constexpr double kTwipsPerPixel = 14.936575;
constexpr int kRowPixels = 22;
// Leaves room for the button row, which ends at 32 (6 + 26), and for the filter edits between it
// and the grid.
constexpr int kGridTop = 64;

// The row icons of column 0: "pic/<kind>_chn_<def|hl>_32.ico" of the
// program folder, loaded once per path.
QString RowIconPath(int type, bool active)
{
    const char* kind = type == REPEATER_CHANNEL_DIGITAL ? "digital" : type == REPEATER_CHANNEL_MIXED ? "mix" : "analog";
    return QString::fromStdU16String(AppFilePath(u"pic/")) + QString::fromLatin1(kind) +
           (active ? QStringLiteral("_chn_hl_32.ico") : QStringLiteral("_chn_def_32.ico"));
}

// The cache lives as long as the program and is keyed by the full path, so a path that gave no
// picture is not tried again either.
QIcon RowIcon(const QString& path)
{
    static std::map<QString, QIcon> icons;
    auto it = icons.find(path);
    if (it == icons.end())
        it = icons.emplace(path, QIcon(path)).first;
    return it->second;
}

// The presence of the file is the switch; its content is not read. The answer decides which cells
// GreyedColumns locks.
bool NorthAmerica()
{
    return CSettings::FileExists(AppFilePath(u"NAmerica.txt"));
}

} // namespace

// The controls are made in OnInitialUpdate, not here, so methods that can run before it test
// m_grid or m_editors for null.
CRepeaterChnInfo::CRepeaterChnInfo()
{
}

CRepeaterChnInfo::~CRepeaterChnInfo()
{
    // The commit handler is taken away before the editors are hidden, so that closing one cannot
    // call back into a page that is being destroyed. The tone list is a child widget that outlives
    // this destructor body, so its signals to the page are cut for the same reason.
    if (m_editors != nullptr) {
        m_editors->SetCommitHandler({});
        m_editors->HideAll();
    }
    if (m_toneList != nullptr)
        m_toneList->disconnect(this);
}

QChar CRepeaterChnInfo::Decimal() const
{
    return QChar(CBaseUtil::GetDecimalSeparator());
}

// The order matters: the choice lists, tones and groups must be filled before the closing Refresh,
// which formats each channel through them. The editors and the spin must exist by then as well,
// since Refresh hides the spin without a null check.
void CRepeaterChnInfo::OnInitialUpdate()
{
    SetPageCaption(KeyText("chnset").toStdU16String());
    // The choice lists.
    m_lists.power = {KeyText("pow0"), KeyText("pow1"), KeyText("pow2"), KeyText("pow3"), KeyText("pow4"),
                     KeyText("pow5"), KeyText("pow6"), KeyText("pow7"), KeyText("pow8"), KeyText("pow9")};
    m_lists.bandWidth = {QStringLiteral("12.5"), QStringLiteral("20"), QStringLiteral("25")};
    m_lists.txType = {KeyText("none"), KeyText("ctcss"), KeyText("cdcss"), KeyText("rcdcss")};
    m_lists.rxType = {KeyText("csq"), KeyText("ctcss_cdcss")};
    m_lists.txMode = {KeyText("rxctcsscdcssitem1"), KeyText("rxctcsscdcssitem2")};
    m_lists.squelch = {KeyText("sql0"), KeyText("sql1")};
    m_tones = RepeaterToneLists(TONE_LIST_OPTIONS{true, 1001});
    RebuildGroupList();

    // The grid: 14 columns, headers and widths.
    m_grid = new CMSHFlexGrid(this);
    m_grid->setObjectName(QString::number(kIdGrid));
    m_grid->SetCols(kColumns);
    m_grid->SetRows(2);
    m_grid->SetFixedRows(1);
    m_grid->SetFixedCols(1);
    const QString headers[kColumns] = {
        QString(),                    KeyText("chn_name"),    KeyText("send_freq_mhz"), KeyText("recv_freq_mhz"),
        KeyText("send_pow."),         KeyText("band_width."), KeyText("color_code."), KeyText("csstypetx."),
        KeyText("ctcssfreqtx."),      KeyText("cdcsscodetx."), KeyText("csstyperx."), KeyText("ctcsscdcssgroup."),
        KeyText("txctcsscdcssmode."), KeyText("sql")};
    // Every title shows whole.
    int total = 0;
    for (int c = 0; c < kColumns; ++c) {
        m_grid->SetTextMatrix(0, c, headers[c]);
        m_grid->SetColWidth(c, kMinWidths[c]);
        if (c > 0)
            GridFitColumnToTexts(m_grid, c);
        total += m_grid->ColWidth(c);
    }
    // Twips to pixels, with 100 twips to spare: if the columns stayed at their starting widths the
    // total would be 14550, giving 14650 / 14.936575 = 980 pixels.
    m_gridWidth = static_cast<int>((total + 100) / kTwipsPerPixel);
    FitGrid();
    InstallGridWheelScroll(m_grid);
    // A scroll moves the cell from under the tone list: the edit ends, as
    // for the other cell editors.
    connect(m_grid, &CMSHFlexGrid::Scroll, this, [this](int, int) {
        if (m_toneList != nullptr && !m_toneList->isHidden())
            FinishToneList(false);
    });

    // The editors.
    m_editors = new CGridCellEditors(m_grid, this);
    m_editors->SetEditorIds(kIdEdit, kIdList);
    m_editors->SetCommitHandler([this](const CGridCellEditors::Commit& c) {
        return OnEditorCommit(static_cast<int>(c.editor), c.row, c.col, c.text, c.selectionChange);
    });
    connect(m_editors->TextEditor(), &QLineEdit::textEdited, this, [this](const QString& t) { OnEditTyped(t); });
    // The colour code's arrows go with its editor, however it ends.
    connect(m_editors, &CGridCellEditors::EditDropped, this, [this] { m_spin->hide(); });
    m_spin = new QSpinBox(this);
    m_spin->setObjectName(QString::number(kIdSpin));
    m_spin->setFocusPolicy(Qt::NoFocus);
    // The value rests at 7, inside the range, so that both arrows can always move it: up gives 8
    // and down gives 6.
    m_spin->setRange(-1, 16);
    m_spin->hide();
    connect(m_spin, qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) {
        // OnCellClick sets the flag while it puts the spin back to 7; without it, that reset would
        // count as a press of the down arrow.
        if (m_refreshing)
            return;
        // Any value above 7 means one step up, any other one step down. The code being stepped is
        // the editor's text, not the spin's value.
        const QString text = StepColourCode(m_editors->TextEditor()->text(), v > 7 ? 1 : -1);
        m_editors->TextEditor()->setText(text);
        // Blocked because putting back 7 would emit valueChanged and step the code a second time.
        const QSignalBlocker block(m_spin);
        m_spin->setValue(7);  // the spin is only its two arrows
    });

    // The buttons.
    auto makeButton = [this](int id, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::number(id));
        return b;
    };
    QPushButton* add = makeButton(kIdAdd, QString::fromStdU16String(CLangText::GetLangString(TextId::ButtonAddChannel)));
    QPushButton* del = makeButton(kIdDelete, QString::fromStdU16String(CLangText::GetLangString(TextId::ButtonDeleteChannel)));
    QPushButton* active = makeButton(kIdSetActive, KeyText("setactive"));
    QPushButton* help = makeButton(kIdHelp, QString::fromStdU16String(CLangText::GetLangString(TextId::ButtonHelp)));
    QPushButton* close = makeButton(kIdClose, QString::fromStdU16String(CLangText::GetLangString(TextId::AboutOk)));
    int x = 8;
    for (QPushButton* b : {add, del, active, help, close}) {
        // Each button is 90 wide with a gap of 8, which makes the step 98: the buttons start at 8,
        // 106, 204, 302 and 400.
        b->setGeometry(x, 6, 90, 26);
        x += 98;
    }
    m_addMenu = new QMenu(this);
    const std::pair<QString, int> entries[] = {{KeyText("analogchn"), CRepeaterPages::kIdAddAnalogChannel},
                                               {KeyText("digitalchn"), CRepeaterPages::kIdAddDigitalChannel},
                                               {KeyText("mixedchn"), CRepeaterPages::kIdAddMixedChannel}};
    for (const auto& [caption, id] : entries) {
        QAction* action = m_addMenu->addAction(caption);
        action->setData(id);
        connect(action, &QAction::triggered, this, [this, id] { OnAddCommand(id); });
    }
    connect(add, &QPushButton::clicked, this, [this] { m_addMenu->popup(QCursor::pos()); });
    connect(del, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(active, &QPushButton::clicked, this, [this] { OnSetActive(); });
    connect(close, &QPushButton::clicked, this, [this] { CloseParentFrame(); });
    BindHelpButton(help);

    // The column filter: one edit per column above the grid.
    m_finder = new CGridFind(this);
    m_finder->AttachToGridSimple(this, m_grid, 2);
    connect(m_finder, &CGridFind::FilterTextChanged, this, [this] { Refresh(); });

    // A mouse click and an edit request from the grid share one handler, so both obey the same
    // grey-cell and empty-name rules.
    connect(m_grid, &CMSHFlexGrid::Click, this, [this](int row, int col) { OnCellClick(row, col); });
    connect(m_grid, &CMSHFlexGrid::CellEditRequested, this, [this](int row, int col) { OnCellClick(row, col); });
    SetTabGrid(m_grid);
    Refresh();
}

// Called on every resize as well, which can come before the grid exists. With a page 600 wide and
// columns needing 980 plus the scroll bar, the grid gets 584; it is never set below 200 wide or
// 120 high.
void CRepeaterChnInfo::FitGrid()
{
    if (m_grid == nullptr)
        return;
    // As wide as its columns where the page has room; narrower, it scrolls.
    const int scrollBar = m_grid->verticalScrollBar()->sizeHint().width();
    const int width = std::min(m_gridWidth + scrollBar, std::max(200, this->width() - 16));
    m_grid->setGeometry(8, kGridTop, width, std::max(120, height() - kGridTop - 8));
}

void CRepeaterChnInfo::resizeEvent(QResizeEvent* event)
{
    CPageBase::resizeEvent(event);
    FitGrid();
}

// An entry's position is its group number, with "none" at 0. A group that is disabled or cannot be
// read keeps its place as an empty text, so the groups after it do not change number.
void CRepeaterChnInfo::RebuildGroupList()
{
    m_lists.groups.clear();
    m_lists.groups.push_back(KeyText("none"));
    const QString group = KeyText("group");
    for (int n = 1; n <= 16; ++n) {
        // Group n lives in section n; the section lookup counts groups from 0.
        std::uint32_t enable = 0;
        const bool on =
            g_RepeaterData.GetRxCssGroupEnable(RepeaterData::GetRxCssGroupSection(static_cast<std::uint8_t>(n - 1)), enable) &&
            enable == 1;
        m_lists.groups.push_back(on ? group + QStringLiteral(" %1").arg(n) : QString());
    }
}

// Gives the tree node number of the row's channel, that is its index plus
// kRepeaterNodeFirstChannel. The header, the empty placeholder row and rows out of range give 0,
// and callers compare with kRepeaterNodeFirstChannel before using it.
int CRepeaterChnInfo::RowData(int row) const
{
    return row >= 0 && row < static_cast<int>(m_rowData.size()) ? m_rowData[static_cast<std::size_t>(row)] : 0;
}

// The colour is also the lock: OnCellClick refuses to open a cell whose colour is kGreyCell, so a
// cell painted here changes behaviour and not just looks.
void CRepeaterChnInfo::SetGrey(int row, int col, bool grey)
{
    SetGridCellColor(m_grid, row, col, grey ? kGreyCell : kWhiteCell);
}

// Filter j belongs to column j + 1, as column 0 has no filter. A channel must match every filter,
// and it is compared by the texts the grid would show, not by the stored values.
bool CRepeaterChnInfo::FilterMatches(const RowTexts& texts) const
{
    if (m_finder == nullptr)
        return true;
    for (int j = 0; j < m_finder->FilterCount() && j + 1 < kColumns; ++j) {
        QLineEdit* edit = m_finder->FilterEdit(j);
        if (edit == nullptr)
            continue;
        const QString filter = edit->text().trimmed().toLower();
        if (!CGridFind::Matches(filter, texts[static_cast<std::size_t>(j + 1)]))
            return false;
    }
    return true;
}

// Column 0 is left alone, so the position number and icon of a row survive when CommitRow fills it
// again.
void CRepeaterChnInfo::FillRow(int row, const RowTexts& texts, const GreyColumns& grey)
{
    for (int col = 1; col < kColumns; ++col) {
        m_grid->SetTextMatrix(row, col, texts[static_cast<std::size_t>(col)]);
        SetGrey(row, col, grey[static_cast<std::size_t>(col)]);
    }
}

// Rebuilds all rows from the channel table. A tone edit still open is dropped, not stored, so
// callers that want to keep it run StoreControls first. m_rowData must gain exactly one entry per
// grid row, beginning with the header's 0, or later edits would reach the wrong channel.
void CRepeaterChnInfo::Refresh()
{
    if (m_grid == nullptr)
        return;
    m_refreshing = true;
    if (m_editors != nullptr)
        m_editors->HideAll();
    HideToneList();
    m_spin->hide();
    m_grid->SetRedraw(false);
    m_grid->SetRows(1);
    m_rowData.assign(1, 0);
    // Row heights are set in twips, 1440 to the inch: at 96 dpi, 22 pixels become 330. The lower
    // bound of 1 avoids a division by zero.
    const int twips = kRowPixels * 1440 / std::max(1, logicalDpiY());
    m_grid->SetRowHeight(0, twips);
    const int active = g_RepeaterData.GetActiveChannel();
    // The shown channels first, so that the grid takes all its rows in one
    // step; the region and the decimal separator hold for every row.
    const QChar decimal = Decimal();
    const bool northAmerica = NorthAmerica();
    struct SHOWN_ROW
    {
        int index;
        int position;
        RowTexts texts;
    };
    std::vector<SHOWN_ROW> shown;
    int position = 0;
    for (int index = 0; index < kRepeaterChannelCount; ++index) {
        const REPEATER_CHANNEL_DATA* c = g_RepeaterData.GetChannel(index);
        if (c == nullptr || c->type == REPEATER_CHANNEL_FREE)
            continue;
        // Counted before the filter is applied, so a channel keeps its number: the third channel
        // in use shows 3 even when it is the only row left.
        ++position;
        RowTexts texts = CellTexts(*c, m_lists, decimal);
        if (FilterMatches(texts))
            shown.push_back({index, position, std::move(texts)});
    }
    m_grid->SetRows(static_cast<int>(shown.size()) + 1);
    int row = 1;
    for (const SHOWN_ROW& entry : shown) {
        const REPEATER_CHANNEL_DATA* c = g_RepeaterData.GetChannel(entry.index);
        m_rowData.push_back(entry.index + kRepeaterNodeFirstChannel);
        m_grid->SetRowHeight(row, twips);
        m_grid->SetTextMatrix(row, 0, QString::number(entry.position));
        const QString path = RowIconPath(c->type, entry.index == active);
        m_grid->SetCellData(row, 0, Qt::DecorationRole, RowIcon(path));
        m_grid->SetCellData(row, 0, kIconPathRole, path);
        FillRow(row, entry.texts, GreyedColumns(*c, northAmerica));
        ++row;
    }
    if (m_grid->Rows() < 2) {
        // One empty row: nothing to edit in it.
        m_grid->SetRows(2);
        // With 0 as its data, CommitRow and a typed name both leave this row without touching a
        // channel.
        m_rowData.push_back(0);
        m_grid->SetRowHeight(1, twips);
        for (int col = 0; col < kColumns; ++col) {
            m_grid->SetTextMatrix(1, col, QString());
            if (col == 0) {
                m_grid->SetCellData(1, 0, Qt::DecorationRole, QVariant());
                m_grid->SetCellData(1, 0, kIconPathRole, QVariant());
            }
            if (col > 0)
                SetGrey(1, col, false);
        }
    }
    m_grid->SetRedraw(true);
    m_refreshing = false;
}

// Ends whatever edit is open and then opens the editor that fits the column. Clicks on headers, on
// column 0 or outside the grid only close the editors.
void CRepeaterChnInfo::OnCellClick(int row, int col)
{
    if (row <= 0 || col <= 0 || row >= m_grid->Rows() || col >= kColumns) {
        m_editors->HideAll();
        HideToneList();
        m_spin->hide();
        return;
    }
    // The open edit is committed before the colour is read, because the commit can repaint this
    // very cell: a new transmit type greys or frees the tone columns.
    m_editors->CommitOpen();
    FinishToneList(false);
    if (GridCellColor(m_grid, row, col) == kGreyCell) {
        m_editors->HideAll();
        HideToneList();
        m_spin->hide();
        return;
    }
    // While a row has no name, a click on any of its editable cells leads to the name cell.
    if (m_grid->TextMatrix(row, kColName).isEmpty()) {
        col = kColName;
        m_grid->SetCol(col);
    }
    m_spin->hide();
    switch (col) {
    case kColName:
    case kColSend:
    case kColReceive:
    case kColColourCode: {
        // A name is typed whole: the rename's check refuses one too long
        // with its reason, where a typing limit would stop it without one.
        m_editors->OpenText(row, col, u"", col == kColName ? 0 : 10);
        if (col == kColColourCode) {
            const QRect r = m_editors->EditorRect(CGridCellEditors::Editor::Text);
            // The editor gives up 20 pixels on its right for the arrows, which are then placed in
            // that space.
            m_editors->TextEditor()->setGeometry(r.left(), r.top(), std::max(10, r.width() - 20), r.height());
            m_refreshing = true;
            m_spin->setValue(7);
            m_refreshing = false;
            m_spin->setGeometry(r.left() + r.width() - 20, r.top() - 4, 20, r.height() + 8);
            m_spin->show();
            m_spin->raise();
        }
        break;
    }
    case kColCtcss:
    case kColDcs:
        m_editors->HideAll();
        OpenToneList(row, col);
        break;
    // Empty entries are left out, so a position in this list is no longer a group number: with
    // only groups 1 and 3 enabled, entry 2 is group 3. The commit therefore goes by the text.
    case kColGroup: {
        QStringList groups;
        for (const QString& g : m_lists.groups)
            if (!g.isEmpty())
                groups.push_back(g);
        m_editors->OpenList(row, col, groups);
        break;
    }
    // The columns left all have fixed lists; squelch is the last one and takes whatever the tests
    // before it did not match.
    default: {
        const QStringList* list = col == kColPower      ? &m_lists.power
                                  : col == kColBandWidth ? &m_lists.bandWidth
                                  : col == kColTxType    ? &m_lists.txType
                                  : col == kColRxType    ? &m_lists.rxType
                                  : col == kColTxMode    ? &m_lists.txMode
                                                         : &m_lists.squelch;
        m_editors->OpenList(row, col, *list);
        break;
    }
    }
}

// The tone list is made when a tone cell is first edited: an editable box
// (with its line edit and completer) costs more to make than the rest of
// the page's editors together.
void CRepeaterChnInfo::MakeToneList()
{
    m_toneList = new QComboBox(this);
    m_toneList->setEditable(true);
    // A typed tone goes into the cell and must not be added to the list as an entry.
    m_toneList->setInsertPolicy(QComboBox::NoInsert);
    m_toneList->hide();
    // The line edit holds the focus while a tone is typed, so it is the one to watch for FocusOut;
    // eventFilter ends the edit there.
    m_toneList->lineEdit()->installEventFilter(this);
    ScrollGridUnderCellList(m_toneList, m_grid);
    MarkCellEditor(m_toneList, m_grid, [this] { HideToneList(); });
    connect(m_toneList, &QComboBox::editTextChanged, m_toneList, [this] { WidenCellEditorToItsText(m_toneList); });
    connect(m_toneList, qOverload<int>(&QComboBox::activated), this, [this](int) { FinishToneList(true); });
    connect(m_toneList->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) { OnToneTyped(t); });
}

// A positive m_toneRow marks a tone edit as open, and FinishToneList relies on it. One box serves
// both tone columns and is filled again at each opening.
void CRepeaterChnInfo::OpenToneList(int row, int col)
{
    if (m_toneList == nullptr)
        MakeToneList();
    m_toneRow = row;
    m_toneCol = col;
    // Refilling would emit editTextChanged several times, so signals are held back and the
    // widening is done once by hand after the list is shown.
    const QSignalBlocker block(m_toneList);
    m_toneList->clear();
    m_toneList->addItems(col == kColCtcss ? m_tones.ctcss : m_tones.dcs);
    // Five characters hold the longest CTCSS form, such as 254.1, and three hold an octal code
    // such as 023.
    m_toneList->lineEdit()->setMaxLength(col == kColCtcss ? 5 : 3);
    const int index = m_toneList->findText(m_grid->TextMatrix(row, col), Qt::MatchExactly);
    m_toneList->setCurrentIndex(index >= 0 ? index : 0);
    m_grid->SetRow(row);
    m_grid->SetCol(col);
    m_toneList->setGeometry(m_editors->EditorRect(CGridCellEditors::Editor::List));
    m_toneList->show();
    m_toneList->raise();
    WidenCellEditorToItsText(m_toneList);
    m_toneList->setFocus(Qt::OtherFocusReason);
}

// Drops the tone edit without saving its text; FinishToneList is the method that saves.
void CRepeaterChnInfo::HideToneList()
{
    // Closed first, so that the focus the list gives back to the grid ends
    // nothing more.
    m_toneRow = m_toneCol = 0;
    HideCellEditor(m_toneList, m_grid);
}

void CRepeaterChnInfo::FinishToneList(bool selectionChange)
{
    // Row 0 means that no tone edit is open. That also covers the time before the list is made,
    // since Refresh sets the row to 0 and only OpenToneList raises it.
    if (m_toneRow <= 0 || m_toneRow >= m_grid->Rows())
        return;
    // Copied because HideToneList resets m_toneRow, while CommitRow still needs the row.
    const int row = m_toneRow;
    const QString text = m_toneList->currentText();
    const bool changed = selectionChange || text != m_grid->TextMatrix(row, m_toneCol);
    // Written to the grid first, because CommitRow reads the row from there and not from the
    // editor.
    m_grid->SetTextMatrix(row, m_toneCol, text);
    HideToneList();
    // A picked entry or a typed tone reaches the channel at once, and the
    // row shows it in the grid's form (88 as 88.0).
    if (changed)
        CommitRow(row);
}

bool CRepeaterChnInfo::eventFilter(QObject* watched, QEvent* event)
{
    if (m_toneList != nullptr && watched == m_toneList->lineEdit() && event->type() == QEvent::FocusOut) {
        const auto* focus = static_cast<QFocusEvent*>(event);
        // Opening the drop-down also takes the focus from the line edit; the edit must go on then,
        // and also while the focus stays within the list.
        if (focus->reason() != Qt::PopupFocusReason && !m_toneList->isHidden() && !FocusInCellList(m_toneList))
            FinishToneList(false);
    }
    return CPageBase::eventFilter(watched, event);
}

// Checks each keystroke according to the column being edited; a name passes through unchecked
// here. The flag stops corrections made by this method from being checked again as if they were
// typed.
void CRepeaterChnInfo::OnEditTyped(const QString& text)
{
    if (m_inEditCheck)
        return;
    m_inEditCheck = true;
    const int col = m_editors->Col();
    TYPED_CHECK check{text};
    if (col == kColSend || col == kColReceive)
        check = CheckTypedNumber(text, Decimal(), g_dRadioMaxRxFreq, false);
    else if (col == kColColourCode)
        check = CheckTypedColourCode(text);
    // Where there is no undo step, the else branch puts in the corrected text instead.
    if (check.invalid && (col == kColSend || col == kColReceive) && m_editors->TextEditor()->isUndoAvailable())
        m_editors->TextEditor()->undo();  // a frequency's refused input is taken back whole
    else if (check.changed)
        m_editors->TextEditor()->setText(check.text);
    if (check.invalid)
        ShowRefusal(KeyText("invalid"));
    m_inEditCheck = false;
}

// Works like OnEditTyped for the tone list: CTCSS text is checked as a number and DCS text as
// octal digits, and the text is put right before the refusal is shown.
void CRepeaterChnInfo::OnToneTyped(const QString& text)
{
    if (m_inEditCheck)
        return;
    m_inEditCheck = true;
    const TYPED_CHECK check =
        m_toneCol == kColCtcss ? CheckTypedNumber(text, Decimal(), 0, true) : CheckTypedOctal(text);
    if (check.changed)
        m_toneList->setEditText(check.text);
    if (check.invalid)
        ShowRefusal(KeyText("invalid"));
    m_inEditCheck = false;
}

// Receives the end of a text or list edit from m_editors. Each path returns true, even when a name
// is refused or the row has no channel.
bool CRepeaterChnInfo::OnEditorCommit(int editor, int row, int col, const QString& text, bool selectionChange)
{
    if (row <= 0 || row >= m_grid->Rows())
        return true;
    const int data = RowData(row);
    if (editor == static_cast<int>(CGridCellEditors::Editor::Text)) {
        m_spin->hide();
        QString value = text;
        if (col == kColName) {
            // The one route of a name: checked and renamed in the channel
            // table, told with its reason when refused (the cell keeps the
            // name it showed).
            if (data < kRepeaterNodeFirstChannel)
                return true;
            // A name is written to its cell only after the rename succeeded, and it does not go
            // through CommitRow.
            if (RenameRepeaterChannel(data - kRepeaterNodeFirstChannel, text.toStdU16String(), this, this))
                m_grid->SetTextMatrix(row, col, text);
            return true;
        } else if (col == kColSend || col == kColReceive) {
            value = EndFrequencyEdit(text, Decimal(), g_dRadioMinRxFreq, g_dRadioMaxRxFreq);
        } else if (col == kColColourCode) {
            value = EndColourCodeEdit(text);
        }
        m_grid->SetTextMatrix(row, col, value);
        CommitRow(row);
        return true;
    }
    // The list.
    m_grid->SetTextMatrix(row, col, text);
    // A list closed without a pick stops here. Its text is already in the cell, however, so the
    // next CommitRow of this row will read it.
    if (!selectionChange)
        return true;
    const int index = m_editors->ListEditor()->currentIndex();
    // The greys are set here because CommitRow repaints the row only when the channel's texts
    // differ from the grid's; a new type alone may leave the texts equal while other cells must
    // lock or open.
    if (col == kColTxType) {
        const auto greys = ToneGreys(index);
        SetGrey(row, kColCtcss, greys[0]);
        SetGrey(row, kColDcs, greys[1]);
    } else if (col == kColRxType) {
        const REPEATER_CHANNEL_DATA* c =
            data >= kRepeaterNodeFirstChannel ? g_RepeaterData.GetChannel(data - kRepeaterNodeFirstChannel) : nullptr;
        const bool grey = GroupColumnsGrey(c != nullptr ? c->type : 0, index);
        SetGrey(row, kColGroup, grey);
        SetGrey(row, kColTxMode, grey);
    }
    CommitRow(row);
    return true;
}

// Applies the row as a whole, so every column's text must be valid in the grid before the call.
// Rows without a channel are ignored. The filters are not applied again: a row that no longer
// matches stays until the next Refresh.
void CRepeaterChnInfo::CommitRow(int row)
{
    const int index = RowData(row) - kRepeaterNodeFirstChannel;
    if (index < 0 || index >= kRepeaterChannelCount)
        return;
    REPEATER_CHANNEL_DATA* c = g_RepeaterData.GetChannel(index);
    if (c == nullptr || c->type == REPEATER_CHANNEL_FREE)
        return;
    RowTexts texts;
    for (int col = 1; col < kColumns; ++col)
        texts[static_cast<std::size_t>(col)] = m_grid->TextMatrix(row, col);
    // Starting from a copy leaves the stored channel untouched while the texts are applied, and
    // gives the comparison below something to compare with.
    REPEATER_CHANNEL_DATA updated = *c;
    ApplyRow(texts, m_lists, Decimal(), updated);
    // A row left as it was writes nothing (the document stays unmodified).
    if (std::memcmp(&updated, c, sizeof updated) != 0)
        g_RepeaterData.SetChannel(updated, index);
    // The row shows what the channel holds, in the grid's own forms (a
    // frequency typed as 445.5 shows as 445.500000), as the page opened
    // again shows it.
    if (const REPEATER_CHANNEL_DATA* stored = g_RepeaterData.GetChannel(index)) {
        const RowTexts shown = CellTexts(*stored, m_lists, Decimal());
        if (shown != texts)
            FillRow(row, shown, GreyedColumns(*stored, NorthAmerica()));
    }
}

// Reaches only the rows in the grid; channels hidden by a filter are not written.
void CRepeaterChnInfo::CommitAllRows()
{
    if (m_grid == nullptr)
        return;
    for (int row = 1; row < m_grid->Rows(); ++row)
        CommitRow(row);
}

// The order is needed: open editors first put their text into the grid, and only then are the rows
// read from it. Before OnInitialUpdate there is nothing to store.
void CRepeaterChnInfo::StoreControls()
{
    if (m_editors == nullptr)
        return;
    m_editors->CommitOpen();
    FinishToneList(false);
    CommitAllRows();
}

// Has no refusing case: bad input is dealt with while typing or when an edit ends, so the answer
// is always true.
bool CRepeaterChnInfo::StoreRepeaterPage()
{
    StoreControls();
    return true;
}

void CRepeaterChnInfo::ReloadRepeaterPage()
{
    if (m_grid == nullptr)
        return;
    // The group texts come first, because Refresh formats the group column with them and the
    // enabled groups may have changed since the page was filled.
    RebuildGroupList();
    Refresh();
}

void CRepeaterChnInfo::OnAddCommand(int commandId)
{
    // Open edits are stored before the command runs, so that it works on the channels as the grid
    // shows them.
    StoreControls();
    if (CRepeaterPages* pages = RepeaterPages())
        pages->RunCommand(commandId);
}

// Gives the pages and the node of the selected row, or null when the row has no channel or the
// tree lacks its node. The node is set in either case, so callers must go by the returned pointer.
// Edits are stored only once these checks have passed.
CRepeaterPages* CRepeaterChnInfo::PagesForSelectedChannel(int& node)
{
    node = RowData(m_grid->Row());
    CRepeaterPages* pages = RepeaterPages();
    if (node < kRepeaterNodeFirstChannel || pages == nullptr || pages->Tree() == nullptr ||
        !pages->Tree()->HasNode(node))
        return nullptr;
    StoreControls();
    return pages;
}

void CRepeaterChnInfo::OnDelete()
{
    int data = 0;
    if (CRepeaterPages* pages = PagesForSelectedChannel(data))
        pages->OnDeleteChannel(data);
}

void CRepeaterChnInfo::OnSetActive()
{
    int data = 0;
    CRepeaterPages* pages = PagesForSelectedChannel(data);
    if (pages == nullptr)
        return;
    pages->OnActivateChannel(data);
    // The active channel is told apart by its row icon, so the rows are built again to move the
    // highlight.
    Refresh();
}
