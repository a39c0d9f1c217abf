#include "pages/pdt/PdtScanFixChFrm.h"

#include "pages/base/GridPageParts.h"

#include "common/Globals.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsPdt.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/GridHelpers.h"
#include "common/controls/SubEdit.h"
#include "common/controls/NumberEntry.h"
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


using namespace PdtFixChGrid;

CPdtScanFixChFrm::CPdtScanFixChFrm(QWidget* parent) : CPdtFixChPage(parent)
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

CPdtFixChPage::RECORDS& CPdtScanFixChFrm::Records() { return Settings().fixed_channels.rows; }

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

    // The upper grid takes Tab and the wheel; the lower grid has its editors
    // only.
    m_upperEditors = MakeGridEditors(m_upper, kIdUpperEdit, kIdUpperCombo);
    m_lowerEditors.reset(GridPageParts::NewCellEditors(this, m_lower, kIdLowerEdit, kIdLowerCombo));
    m_upperEditors->SetCommitHandler([this](const CGridCellEditors::Commit& c) { return CommitUpper(c); });
    m_lowerEditors->SetCommitHandler([this](const CGridCellEditors::Commit& c) { return CommitLower(c); });
    SetRecordGrid(m_upper, m_upperEditors.get());
    connect(m_upper, &CMSHFlexGrid::Click, this, &CPdtScanFixChFrm::OnUpperClick);
    connect(m_upper, &CMSHFlexGrid::CellEditRequested, this, &CPdtScanFixChFrm::OnUpperClick);
    connect(m_lower, &CMSHFlexGrid::Click, this, &CPdtScanFixChFrm::OnLowerClick);

    m_pForm = std::make_unique<CPageForm<R>>(FormRows());
    auto* header = new QGridLayout;
    m_pForm->Build(this, header);

    LayOutRecordBox(upperBox);
    auto* lowerLayout = new QVBoxLayout(lowerBox);
    lowerLayout->addWidget(m_lower, 1);

    QHBoxLayout* buttons = MakeCloseRow(kIdHelp, CloseRow::HelpFirst);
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
    // The hunting boxes' channel limits live in the hunting block.
    AddSnapshotRecord(Settings().hunting);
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
    FillRecordGrid();
    for (int j = 1; j <= Rules::kExtraRecords; ++j) {
        // Row j is the record of place j, whatever number it holds.
        const int k = s.fixed_extension[j - 1].slot_number;
        if (k < 1 || k > Rules::kExtraRecords) {
            ClearRow(m_lower, j);
        } else {
            FillRow(m_lower, j, s.fixed_extension[j - 1]);
            m_lower->SetTextMatrix(j, kColRecord, QString::number(j));
        }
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
    if (NumberText::RefuseTypedDecimal(edit, TextId::TypedFrequencyUnreadable))
        return;  // a number cut short: refused, the typing undone
    m_bRecordsEdited = true;
    const double typed = PageHelpers::ReadNumber(edit);
    const double mhz = Rules::ClampBaseMhz(typed, g_dRadioMinRxFreq, g_dRadioMaxRxFreq);
    // The stored base is rounded from the digits typed to the 10 Hz the
    // record keeps; the edit shows what is stored.
    const std::uint32_t hz = mhz == typed ? PageHelpers::MhzTextToHz10(edit->text()) : PageHelpers::MhzToHz10(mhz);
    edit->setText(PageHelpers::FormatMHz(static_cast<double>(hz) / 1000000.0));
    m_typedBase[id == kIdRxBase ? 0 : 1] = {edit->text(), Rules::StoredBaseHz(hz, IsTierThree())};
    // The upper grid follows the bases; the extra records keep theirs.
    for (int r = 1; r < m_upper->Rows(); ++r)
        RecomputeRow(m_upper, r, Rules::CellNumber(m_upper->TextMatrix(r, kColChannel)));
}

void CPdtScanFixChFrm::OnUpperClick(int row, int col)
{
    OpenClickedCell(m_upper, m_upperEditors.get(), m_upperEditors.get(), m_lowerEditors.get(), row, col);
}

void CPdtScanFixChFrm::OnLowerClick(int row, int col)
{
    OpenClickedCell(m_lower, m_lowerEditors.get(), m_upperEditors.get(), m_lowerEditors.get(), row, col);
}

bool CPdtScanFixChFrm::CommitUpper(const CGridCellEditors::Commit& c)
{
    m_bRecordsEdited = true;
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
    m_bRecordsEdited = true;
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

void CPdtScanFixChFrm::StoreTables()
{
    if (g_pMachineData == nullptr || !m_pForm || !HasTrunkingTables())
        return;
    PDT_SCAN_SETTINGS_DATA& s = Settings();
    PDT_FIXED_CHANNEL_TABLE& table = s.fixed_channels;
    m_pForm->Store(s);
    table.header.rx_start = BaseHz(kIdRxBase);
    table.header.tx_start = BaseHz(kIdTxBase);
    // The header's reserved bytes are 0xFF after every store, as the whole
    // table is written.
    std::memset(table.header.unused, 0xFF, sizeof table.header.unused);
    // Both channel blocks are written as the grids show them: a record no
    // row shows is all 0xFF, every record shown has 0xFF in its unused bytes.
    // Once a record has been edited every record gets its flags (0x01 in the
    // fixed table, 0x00 in the extra block); until then each keeps the flags
    // it holds (0xFF in a new configuration). A block the grids show as it is
    // stored keeps every byte.
    const auto flags = [this](const PDT_FIXED_CHANNEL_DATA& stored, std::uint8_t edited) {
        return m_bRecordsEdited ? edited : stored.flags;
    };
    PDT_FIXED_CHANNEL_DATA rows[Rules::kRecords];
    std::memset(rows, 0xFF, sizeof rows);
    for (int r = 1; r < m_upper->Rows(); ++r) {
        const int k = Rules::CellNumber(m_upper->TextMatrix(r, kColRecord));
        if (k >= 1 && k <= Rules::kRecords)
            StoreRow(m_upper, r, rows[k - 1], flags(table.rows[k - 1], 0x01));
    }
    static_assert(sizeof rows == sizeof table.rows, "the fixed table's records");
    if (std::memcmp(rows, table.rows, sizeof rows) != 0)
        std::memcpy(table.rows, rows, sizeof rows);
    // Every extra row with its record number is stored; an emptied row is
    // skipped and the rows after it still count.
    PDT_FIXED_CHANNEL_DATA extra[Rules::kExtraRecords];
    std::memset(extra, 0xFF, sizeof extra);
    for (int j = 1; j < m_lower->Rows(); ++j) {
        const QString k = m_lower->TextMatrix(j, kColRecord);
        if (Rules::StoresExtraRow(k))
            StoreRow(m_lower, j, extra[Rules::CellNumber(k) - 1],
                     flags(s.fixed_extension[Rules::CellNumber(k) - 1], 0x00));
    }
    static_assert(sizeof extra == sizeof s.fixed_extension, "the extra block's records");
    if (std::memcmp(extra, s.fixed_extension, sizeof extra) != 0)
        std::memcpy(s.fixed_extension, extra, sizeof extra);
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
