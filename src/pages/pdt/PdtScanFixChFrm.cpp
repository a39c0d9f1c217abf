#include "pages/pdt/PdtScanFixChFrm.h"

#include "pages/base/GridPageParts.h"

#include "common/Globals.h"
#include "common/TextIds.h"
#include "common/controls/FlexGrid.h"
#include "common/controls/GridHelpers.h"
#include "common/controls/SubEdit.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/PageHelpers.h"
#include "pages/pdt/PdtFixChRules.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <utility>

using Form::Lang;
namespace Rules = PdtFixChRules;

namespace {

using R = PDT_SCAN_SETTINGS_DATA;
using F = CPdtScanFixChFrm;

constexpr int kRowTwips = 320;
constexpr int kWidths[PdtFixChGrid::kCols] = {1000, 1000, 1400, 1400, 1400, 0, 1400, 2000, 0};
constexpr int kHeaders[PdtFixChGrid::kCols - 1] = {TextId::GridColRowNumber, TextId::EdRowLabel,  TextId::PdtFixColRx,
                                        TextId::PdtFixColTx,      TextId::PdtFixColValue, TextId::PdtFixColType,
                                        TextId::PdtFixColCode,    TextId::PdtFixColName};

// A base edit: the stored base shown (Tier III 12.5 kHz higher), the typed
// MHz stored rounded to 10 Hz.
FORM_FIELD_DATA BaseRow(int id, int labelId, int textId, std::uint32_t PDT_FIXED_CHANNEL_HEADER::*member)
{
    auto bind = FormTextGetSet<R>(
        [member](const R& r) { return Rules::ShownBaseText(r.fixed_channels.header.*member, CPdtPageBase::IsTierThree()); },
        [member](R& r, const QString& text) {
            r.fixed_channels.header.*member = Rules::StoredBaseHz(text, CPdtPageBase::IsTierThree());
        });
    return FormRow(FormKind::Edit, id, textId, std::move(bind)).Label(labelId).MaxLength(10).Allowed(u"0123456789.,");
}

template <typename M>
FORM_FIELD_DATA HeaderSpin(int id, int labelId, int textId, FORM_BINDING bind, int lo, int hi, int chars)
{
    return FormRow(FormKind::Spin, id, textId, std::move(bind))
        .Label(labelId).MaxLength(chars).Range({.minimum = double(lo), .maximum = double(hi), .step = 1});
}

std::vector<FORM_FIELD_DATA> FormRows()
{
    auto headerValue = FormGetSet<R>([](const R& r) { return std::int64_t{r.fixed_channels.header.header_value}; },
                                     [](R& r, std::int64_t v) { r.fixed_channels.header.header_value = std::uint8_t(v); });
    auto version = FormGetSet<R>([](const R& r) { return std::int64_t{r.fixed_channels.header.list_version}; },
                                 [](R& r, std::int64_t v) { r.fixed_channels.header.list_version = std::uint8_t(v); });
    auto first = FormGetSet<R>([](const R& r) { return std::int64_t{r.hunting.first_channel}; },
                               [](R& r, std::int64_t v) { r.hunting.first_channel = std::uint16_t(v); });
    auto last = FormGetSet<R>([](const R& r) { return std::int64_t{r.hunting.last_channel}; },
                              [](R& r, std::int64_t v) { r.hunting.last_channel = std::uint16_t(v); });
    std::vector<FORM_FIELD_DATA> rows;
    rows.push_back(BaseRow(F::kIdRxBase, 1924, TextId::PdtFixRxBase, &PDT_FIXED_CHANNEL_HEADER::rx_start).At(0, 0));
    rows.push_back(BaseRow(F::kIdTxBase, 1925, TextId::PdtFixTxBase, &PDT_FIXED_CHANNEL_HEADER::tx_start).At(1, 0));
    // Header byte 8 holds 0 or 1: anything else typed is refused, never cut.
    FORM_FIELD_DATA value = HeaderSpin<std::uint8_t>(F::kIdHeaderValue, 1921, TextId::PdtFixHeaderValue,
                                                     std::move(headerValue), 0, 1, 1);
    value.messageId = TextId::PdtFixHeaderValueRange;
    rows.push_back(value.At(0, 1));
    rows.push_back(HeaderSpin<std::uint8_t>(F::kIdListVersion, 1930, TextId::PdtFixListVersion, std::move(version),
                                            0, 255, 3).Snap().At(1, 1));
    rows.push_back(HeaderSpin<std::uint16_t>(F::kIdFirstChannel, 1898, TextId::PdtFixHuntFirst, std::move(first),
                                             1, 3199, 4).Snap().At(0, 2));
    rows.push_back(HeaderSpin<std::uint16_t>(F::kIdLastChannel, 1901, TextId::PdtFixHuntLast, std::move(last),
                                             2, 3200, 4).Snap().At(1, 2));
    return rows;
}


} // namespace

namespace PdtFixChGrid {

void SetUp(CMSHFlexGrid* grid, int rows)
{
    grid->SetRows(rows);
    grid->SetCols(kCols);
    grid->SetFixedRows(1);
    grid->SetFixedCols(1);
    GridCenterColumns(grid, kWidths, kCols);
    for (int c = 0; c < kCols - 1; ++c)
        grid->SetTextMatrix(0, c, Lang(kHeaders[c]));
    for (int r = 0; r < rows; ++r) {
        grid->SetRowHeight(r, kRowTwips);
        if (r > 0)
            grid->SetTextMatrix(r, 0, QString::number(r));
    }
}

void FillRow(CMSHFlexGrid* grid, int row, const PDT_FIXED_CHANNEL_DATA& record)
{
    grid->SetTextMatrix(row, 0, QString::number(row));
    grid->SetTextMatrix(row, kColChannel, QString::number(record.channel_number));
    grid->SetTextMatrix(row, kColRx, PageHelpers::FormatMHz(record.rx_frequency / 1000000.0));
    grid->SetTextMatrix(row, kColTx, PageHelpers::FormatMHz(record.tx_frequency / 1000000.0));
    grid->SetTextMatrix(row, kColValue, QString::number(record.value));
    grid->SetTextMatrix(row, kColType, Lang(TextId::PdtFixTypeControl));
    grid->SetTextMatrix(row, kColCode, QString::asprintf("%03d", record.code));
    grid->SetTextMatrix(row, kColName, Rules::NameText(record.name));
    grid->SetTextMatrix(row, kColRecord, QString::number(record.slot_number));
}

void ClearRow(CMSHFlexGrid* grid, int row)
{
    for (int c = 1; c < kCols; ++c)
        grid->SetTextMatrix(row, c, QString());
}

void SelectRow(CMSHFlexGrid* grid, int row)
{
    grid->SetCol(0);
    grid->SetRow(row);
    grid->SetTopRow(row);
    grid->SetColSel(kCols - 1);
}

void StoreRow(const CMSHFlexGrid* grid, int row, PDT_FIXED_CHANNEL_DATA& record, std::uint8_t flags)
{
    std::memset(&record, 0xFF, sizeof record);
    record.channel_number = static_cast<std::uint16_t>(Rules::CellNumber(grid->TextMatrix(row, kColChannel)));
    record.rx_frequency = Rules::CellHz(grid->TextMatrix(row, kColRx));
    record.tx_frequency = Rules::CellHz(grid->TextMatrix(row, kColTx));
    record.value = static_cast<std::uint16_t>(Rules::CellNumber(grid->TextMatrix(row, kColValue)));
    record.flags = flags;
    record.code = static_cast<std::uint16_t>(Rules::CellNumber(grid->TextMatrix(row, kColCode)));
    Rules::SetName(record.name, grid->TextMatrix(row, kColName));
    record.slot_number = static_cast<std::uint16_t>(Rules::CellNumber(grid->TextMatrix(row, kColRecord)));
}

QString TableFullText(int limit)
{
    QString text = Lang(TextId::PdtFixTableFull);
    return text.replace(QStringLiteral("%d"), QString::number(limit));
}

bool OpenCell(CGridCellEditors* editors, int row, int col)
{
    switch (col) {
    case kColChannel:
    case kColValue:
        editors->OpenText(row, col, u"0123456789", 4);
        return true;
    case kColCode:
        editors->OpenText(row, col, u"0123456789", 3);
        return true;
    case kColName:
        editors->OpenText(row, col, u"", 16);
        return true;
    default:
        return false;
    }
}

bool CommitCommonCell(CMSHFlexGrid* grid, const CGridCellEditors::Commit& c)
{
    switch (c.col) {
    case kColValue:
        grid->SetTextMatrix(c.row, c.col, Rules::ValueText(c.text));
        return true;
    case kColCode:
        grid->SetTextMatrix(c.row, c.col, Rules::CodeText(c.text, grid->TextMatrix(c.row, c.col)));
        return true;
    case kColName:
        grid->SetTextMatrix(c.row, c.col, c.text);
        return true;
    default:
        return false;
    }
}

void SwapRecords(PDT_FIXED_CHANNEL_DATA (&rows)[200], int a, int b)
{
    std::swap(rows[a - 1], rows[b - 1]);
    rows[a - 1].slot_number = static_cast<std::uint16_t>(a);
    rows[b - 1].slot_number = static_cast<std::uint16_t>(b);
}

} // namespace PdtFixChGrid

using namespace PdtFixChGrid;

CPdtScanFixChFrm::CPdtScanFixChFrm(QWidget* parent) : CPdtPageBase(parent)
{
    setObjectName(QStringLiteral("CPdtScanFixChFrm"));
}

CPdtScanFixChFrm::~CPdtScanFixChFrm()
{
    if (m_upperEditors)
        m_upperEditors->SetCommitHandler({});
    if (m_lowerEditors)
        m_lowerEditors->SetCommitHandler({});
}

PDT_SCAN_SETTINGS_DATA& CPdtScanFixChFrm::Settings() const { return g_pMachineData->m_PdtScanSettings; }

void CPdtScanFixChFrm::OnInitialUpdate()
{
    SetCaptionText(TextId::NavFixedChannels);
    const bool tierThree = IsTierThree();

    auto* upperBox = new QGroupBox(Lang(TextId::PdtPlanFixed), this);
    upperBox->setObjectName(QString::number(kIdUpperGroup));
    m_upper = new CMSHFlexGrid(upperBox);
    m_upper->setObjectName(QString::number(kIdUpperGrid));
    auto* lowerBox = new QGroupBox(Lang(TextId::PdtFixExtraGroup), this);
    lowerBox->setObjectName(QString::number(kIdLowerGroup));
    m_lower = new CMSHFlexGrid(lowerBox);
    m_lower->setObjectName(QString::number(kIdLowerGrid));

    // The upper grid takes Tab, the wheel and the scroll rule; the lower
    // grid has its editors only.
    m_upperEditors = MakeGridEditors(m_upper, kIdUpperEdit, kIdUpperCombo);
    m_lowerEditors.reset(GridPageParts::NewCellEditors(this, m_lower, kIdLowerEdit, kIdLowerCombo));
    m_upperEditors->SetCommitHandler([this](const CGridCellEditors::Commit& c) { return CommitUpper(c); });
    m_lowerEditors->SetCommitHandler([this](const CGridCellEditors::Commit& c) { return CommitLower(c); });
    connect(m_upper, &CMSHFlexGrid::Click, this, &CPdtScanFixChFrm::OnUpperClick);
    connect(m_upper, &CMSHFlexGrid::CellEditRequested, this, &CPdtScanFixChFrm::OnUpperClick);
    connect(m_lower, &CMSHFlexGrid::Click, this, &CPdtScanFixChFrm::OnLowerClick);

    m_pForm = std::make_unique<CPageForm<R>>(FormRows());
    auto* header = new QGridLayout;
    m_pForm->Build(this, header);

    QPushButton* add = MakeButton(kIdAdd, TextId::ListAdd);
    QPushButton* del = MakeButton(kIdDelete, TextId::ListTakeOut);
    QPushButton* up = MakeButton(kIdUp, TextId::ZoneMoveUp);
    QPushButton* down = MakeButton(kIdDown, TextId::ZoneMoveDown);
    connect(add, &QPushButton::clicked, this, &CPdtScanFixChFrm::OnAdd);
    connect(del, &QPushButton::clicked, this, &CPdtScanFixChFrm::OnDelete);
    connect(up, &QPushButton::clicked, this, [this] { OnMove(true); });
    connect(down, &QPushButton::clicked, this, [this] { OnMove(false); });
    auto* upperLayout = new QVBoxLayout(upperBox);
    upperLayout->addWidget(m_upper, 1);
    auto* rowButtons = new QHBoxLayout;
    for (QPushButton* b : {add, del, up, down})
        rowButtons->addWidget(b);
    rowButtons->addStretch(1);
    upperLayout->addLayout(rowButtons);
    auto* lowerLayout = new QVBoxLayout(lowerBox);
    lowerLayout->addWidget(m_lower, 1);

    QPushButton* help = MakeButton(kIdHelp, TextId::ButtonHelp);
    BindHelpButton(help);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(MakeCloseButton(kIdClose, TextId::AboutOk));
    buttons->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(upperBox, 3);
    layout->addWidget(lowerBox, 2);
    layout->addLayout(buttons);

    // Tier III: no extra records, header value or control list version.
    if (tierThree) {
        lowerBox->setVisible(false);
        m_pForm->SetRowVisible(kIdHeaderValue, false);
        m_pForm->SetRowVisible(kIdListVersion, false);
    }

    SetUp(m_upper, 1);
    SetUp(m_lower, Rules::kExtraRecords + 1);
    if (g_pMachineData == nullptr)
        return;
    AddSnapshotRecord(Settings().fixed_channels);
    AddSnapshotRecord(Settings().fixed_extension);
    m_pForm->Load(Settings());
    // The bases as stored: an edit left as shown keeps its stored value,
    // even one the six shown decimals do not hold.
    m_typedBase[0] = {Form::Ctl<QLineEdit>(this, kIdRxBase)->text(), Settings().fixed_channels.header.rx_start};
    m_typedBase[1] = {Form::Ctl<QLineEdit>(this, kIdTxBase)->text(), Settings().fixed_channels.header.tx_start};
    m_pForm->SetChangeHandler([this](int id) {
        if (id == kIdRxBase || id == kIdTxBase)
            OnBaseLeft(id);
    });
    FillTables();
    if (m_upper->Rows() > 1)
        SelectRow(m_upper, 1);
}




void CPdtScanFixChFrm::FillTables()
{
    PDT_SCAN_SETTINGS_DATA& s = Settings();
    m_used.fill(false);
    m_count = 0;
    m_upper->SetRows(1);
    for (int p = 1; p <= Rules::kRecords; ++p) {
        const int k = s.fixed_channels.rows[p - 1].slot_number;
        if (k < 1 || k > Rules::kRecords)
            continue;
        m_upper->SetRows(m_count + 2);
        m_upper->SetRowHeight(m_count + 1, kRowTwips);
        FillRow(m_upper, m_count + 1, s.fixed_channels.rows[k - 1]);
        m_used[p - 1] = true;
        ++m_count;
    }
    for (int j = 1; j <= Rules::kExtraRecords; ++j) {
        const int k = s.fixed_extension[j - 1].slot_number;
        if (k < 1 || k > Rules::kExtraRecords)
            ClearRow(m_lower, j);
        else
            FillRow(m_lower, j, s.fixed_extension[k - 1]);
    }
}


std::uint32_t CPdtScanFixChFrm::BaseHz(int id) const
{
    const QString text = Form::Ctl<QLineEdit>(this, id)->text();
    const TYPED_BASE& typed = m_typedBase[id == kIdRxBase ? 0 : 1];
    if (!typed.shown.isEmpty() && typed.shown == text)
        return typed.storedHz;
    return Rules::StoredBaseHz(text, IsTierThree());
}

void CPdtScanFixChFrm::RecomputeRow(CMSHFlexGrid* grid, int row, int channel)
{
    grid->SetTextMatrix(row, kColRx, PageHelpers::HzFrequencyText(Rules::ChannelHz(BaseHz(kIdRxBase), channel)));
    grid->SetTextMatrix(row, kColTx, PageHelpers::HzFrequencyText(Rules::ChannelHz(BaseHz(kIdTxBase), channel)));
}

void CPdtScanFixChFrm::OnBaseLeft(int id)
{
    auto* edit = Form::Ctl<QLineEdit>(this, id);
    // Left as it was shown: the stored base and the grids stay.
    if (const TYPED_BASE& shown = m_typedBase[id == kIdRxBase ? 0 : 1];
        !shown.shown.isEmpty() && shown.shown == edit->text())
        return;
    m_bGridsEdited = true;
    const double typed = PageHelpers::ReadNumber(edit);
    const double mhz = Rules::ClampBaseMhz(typed, g_dRadioMinRxFreq, g_dRadioMaxRxFreq);
    // The stored base is rounded from the digits typed, the edit shows six.
    const std::uint32_t hz = mhz == typed ? PageHelpers::MhzTextToHz10(edit->text()) : PageHelpers::MhzToHz10(mhz);
    edit->setText(PageHelpers::FormatMHz(mhz));
    m_typedBase[id == kIdRxBase ? 0 : 1] = {edit->text(), Rules::StoredBaseHz(hz, IsTierThree())};
    // The upper grid follows the bases; the extra records keep theirs.
    for (int r = 1; r < m_upper->Rows(); ++r)
        RecomputeRow(m_upper, r, Rules::CellNumber(m_upper->TextMatrix(r, kColChannel)));
}

void CPdtScanFixChFrm::OnUpperClick(int row, int col)
{
    if (HideOnFixedCell(m_upperEditors.get(), row, col) || row >= m_upper->Rows())
        return;
    if (!m_upperEditors->CommitOpen() || !m_lowerEditors->CommitOpen())
        return;
    if (m_upper->TextMatrix(row, kColChannel).isEmpty())
        col = kColChannel;
    m_upper->SetRow(row);
    m_upper->SetCol(col);
    OpenCell(m_upperEditors.get(), row, col);
}

void CPdtScanFixChFrm::OnLowerClick(int row, int col)
{
    if (HideOnFixedCell(m_lowerEditors.get(), row, col) || row >= m_lower->Rows())
        return;
    if (!m_upperEditors->CommitOpen() || !m_lowerEditors->CommitOpen())
        return;
    if (m_lower->TextMatrix(row, kColChannel).isEmpty())
        col = kColChannel;
    m_lower->SetRow(row);
    m_lower->SetCol(col);
    OpenCell(m_lowerEditors.get(), row, col);
}

bool CPdtScanFixChFrm::CommitUpper(const CGridCellEditors::Commit& c)
{
    m_bGridsEdited = true;
    if (c.row < 1 || c.row >= m_upper->Rows())
        return true;
    const QString previous = m_upper->TextMatrix(c.row, c.col);
    switch (c.col) {
    case kColChannel: {
        // A refused number keeps the old one; the frequencies follow the
        // number the cell ends with either way.
        const std::optional<int> n = Rules::ChannelNumber(c.text);
        const int channel = n ? *n : Rules::CellNumber(previous);
        if (n)
            m_upper->SetTextMatrix(c.row, kColChannel, QString::number(*n));
        RecomputeRow(m_upper, c.row, channel);
        break;
    }
    default:
        CommitCommonCell(m_upper, c);
        break;
    }
    return true;
}

bool CPdtScanFixChFrm::CommitLower(const CGridCellEditors::Commit& c)
{
    m_bGridsEdited = true;
    if (c.row < 1 || c.row >= m_lower->Rows())
        return true;
    const QString previous = m_lower->TextMatrix(c.row, c.col);
    switch (c.col) {
    case kColChannel: {
        if (c.text.trimmed().isEmpty()) {
            // The extra record becomes empty (stored as 0xFF).
            ClearRow(m_lower, c.row);
            return true;
        }
        const std::optional<int> n = Rules::ChannelNumber(c.text);
        if (!n) {
            m_lowerEditors->RestoreText(previous.trimmed(), true);
            return false;
        }
        const bool wasEmpty = previous.trimmed().isEmpty();
        const QString number = QString::number(*n);
        m_lower->SetTextMatrix(c.row, kColChannel, number);
        if (wasEmpty) {
            m_lower->SetTextMatrix(c.row, kColValue, number);
            m_lower->SetTextMatrix(c.row, kColCode, Rules::CodeText(number, QString()));
            m_lower->SetTextMatrix(c.row, kColName, number);
            m_lower->SetTextMatrix(c.row, kColType, Lang(TextId::PdtFixTypeControl));
        }
        RecomputeRow(m_lower, c.row, *n);
        m_lower->SetTextMatrix(c.row, kColRecord, QString::number(c.row));
        return true;
    }
    case kColValue:
        m_lower->SetTextMatrix(c.row, c.col, Rules::ValueText(c.text));
        return true;
    case kColCode:
        m_lower->SetTextMatrix(c.row, c.col, Rules::CodeText(c.text, previous));
        return true;
    case kColName:
        // An emptied name becomes the row's channel number.
        m_lower->SetTextMatrix(c.row, c.col,
                               c.text.isEmpty() ? m_lower->TextMatrix(c.row, kColChannel) : c.text);
        return true;
    default:
        m_lower->SetTextMatrix(c.row, c.col, c.text);
        return true;
    }
}

void CPdtScanFixChFrm::InitNewRecord(PDT_FIXED_CHANNEL_DATA& record, int k)
{
    std::memset(&record, 0xFF, sizeof record);
    const int n = std::max(1, GridFindFreeNumber(m_upper, kColChannel, 1));
    record.channel_number = static_cast<std::uint16_t>(n);
    // Always on the raster of the channel, whatever other rows hold.
    record.rx_frequency = Rules::ChannelHz(BaseHz(kIdRxBase), n);
    record.tx_frequency = Rules::ChannelHz(BaseHz(kIdTxBase), n);
    record.value = static_cast<std::uint16_t>(std::max(1, GridFindFreeNumber(m_upper, kColValue, 1)));
    record.code = static_cast<std::uint16_t>(std::max(1, GridFindFreeNumber(m_upper, kColCode, 1)));
    Rules::SetName(record.name, QString());
    record.slot_number = static_cast<std::uint16_t>(k);
}

void CPdtScanFixChFrm::OnAdd()
{
    if (g_pMachineData == nullptr)
        return;
    const auto free = std::find(m_used.begin(), m_used.end(), false);
    if (m_count >= Rules::kRecords || free == m_used.end()) {
        ShowMessage(TableFullText(Rules::kRecords));
        return;
    }
    m_upperEditors->HideAll();
    if (!GridAppendRow(m_upper, Rules::kRecords)) {
        ShowMessage(TableFullText(Rules::kRecords));
        return;
    }
    const int k = static_cast<int>(free - m_used.begin()) + 1;
    *free = true;
    m_bGridsEdited = true;
    const int row = m_upper->Rows() - 1;
    m_upper->SetRowHeight(row, kRowTwips);
    PDT_FIXED_CHANNEL_DATA& record = Settings().fixed_channels.rows[k - 1];
    InitNewRecord(record, k);
    m_upper->SetRedraw(false);
    FillRow(m_upper, row, record);
    SelectRow(m_upper, row);
    m_upper->SetRedraw(true);
    ++m_count;
}

void CPdtScanFixChFrm::OnDelete()
{
    if (g_pMachineData == nullptr || m_count <= 1 || m_upper->Rows() <= 2)
        return;
    const int row = m_upper->Row();
    if (row < 1 || row >= m_upper->Rows())
        return;
    const int k = Rules::CellNumber(m_upper->TextMatrix(row, kColRecord));
    m_upperEditors->HideAll();
    m_bGridsEdited = true;
    GridRenumberRows(m_upper);
    m_upper->RemoveItem(row);
    SelectRow(m_upper, std::min(row, m_upper->Rows() - 1));
    if (k >= 1 && k <= Rules::kRecords) {
        std::memset(&Settings().fixed_channels.rows[k - 1], 0xFF, sizeof(PDT_FIXED_CHANNEL_DATA));
        m_used[k - 1] = false;
    }
    --m_count;
}

void CPdtScanFixChFrm::OnMove(bool up)
{
    if (g_pMachineData == nullptr)
        return;
    const int row = m_upper->Row();
    const int other = up ? row - 1 : row + 1;
    if (row < 1 || other < 1 || other >= m_upper->Rows())
        return;
    m_upperEditors->CommitOpen();
    m_bGridsEdited = true;
    StoreTables();
    const int a = Rules::CellNumber(m_upper->TextMatrix(row, kColRecord));
    const int b = Rules::CellNumber(m_upper->TextMatrix(other, kColRecord));
    if (a < 1 || a > Rules::kRecords || b < 1 || b > Rules::kRecords)
        return;
    // The two records change places in the table, each keeping its own
    // position number, so the new order is what the next store and every
    // later opening of the page show.
    PDT_FIXED_CHANNEL_DATA (&rows)[200] = Settings().fixed_channels.rows;
    SwapRecords(rows, a, b);
    m_upper->SetRedraw(false);
    FillRow(m_upper, row, rows[a - 1]);
    FillRow(m_upper, other, rows[b - 1]);
    SelectRow(m_upper, other);
    m_upper->SetRedraw(true);
}


void CPdtScanFixChFrm::StoreTables()
{
    if (g_pMachineData == nullptr || !m_pForm || !HasTrunkingTables())
        return;
    PDT_SCAN_SETTINGS_DATA& s = Settings();
    PDT_FIXED_CHANNEL_TABLE& table = s.fixed_channels;
    m_pForm->Store(s);
    table.header.rx_start = BaseHz(kIdRxBase);
    table.header.tx_start = BaseHz(kIdTxBase);
    if (!m_bGridsEdited)
        return;
    std::memset(table.rows, 0xFF, sizeof table.rows);
    for (int r = 1; r < m_upper->Rows(); ++r) {
        const int k = Rules::CellNumber(m_upper->TextMatrix(r, kColRecord));
        if (k >= 1 && k <= Rules::kRecords)
            StoreRow(m_upper, r, table.rows[k - 1], 0x01);
    }
    // Every extra row with its record number is stored; an emptied row is
    // skipped and the rows after it still count.
    std::memset(s.fixed_extension, 0xFF, sizeof s.fixed_extension);
    for (int j = 1; j < m_lower->Rows(); ++j) {
        const QString k = m_lower->TextMatrix(j, kColRecord);
        if (Rules::StoresExtraRow(k))
            StoreRow(m_lower, j, s.fixed_extension[Rules::CellNumber(k) - 1], 0x00);
    }
}

void CPdtScanFixChFrm::StoreControls() { StoreTables(); }

void CPdtScanFixChFrm::CommitPendingEdit()
{
    if (m_upperEditors)
        m_upperEditors->CommitOpen();
    if (m_lowerEditors)
        m_lowerEditors->CommitOpen();
    CPageBase::CommitPendingEdit();
}

std::vector<IFormPage::Bound> CPdtScanFixChFrm::PageForms()
{
    if (!m_pForm || g_pMachineData == nullptr || !HasTrunkingTables())
        return {};
    return {{m_pForm.get(), &Settings()}};
}
