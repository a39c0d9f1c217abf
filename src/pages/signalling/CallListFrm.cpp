/*
 * Shows the analog calls of the loaded configuration in a grid. OnInitialUpdate builds the grid
 * and the OK button, fills the grid once and then subscribes to the contact and call tables, so a
 * later change to one of them ends in Refresh. Refresh lays the grid out anew through SetUpGrid
 * and writes the calls over it. CallListRules decides how many rows there are and which calls fill
 * them, both from g_nSignalRegion.
 */
#include "pages/signalling/CallListFrm.h"

#include "model/ModelChanges.h"
#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsShared.h"
#include "common/TextIdsSignalling.h"
#include "common/controls/MSHFlexGrid.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/signalling/CallListRules.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kColumns = 3;
constexpr int kColumnTwips[kColumns] = {800, 1200, 2200};
constexpr int kRowTwips = 320;

} // namespace

CCallListFrm::CCallListFrm(QWidget* parent) : CPageBase(parent)
{
    setObjectName(QStringLiteral("CCallListFrm"));
}

CCallListFrm::~CCallListFrm() = default;

void CCallListFrm::OnInitialUpdate()
{
    SetPageCaption(CLangText::GetLangString(TextId::CallListCaption));
    auto* layout = new QVBoxLayout(this);
    m_pGrid = new CMSHFlexGrid(this);
    m_pGrid->setObjectName(QString::number(kIdGrid));
    m_pGrid->SetCols(kColumns);
    m_pGrid->SetRows(CallListRules::kEmptyGridRows);
    m_pGrid->SetFixedRows(1);
    m_pGrid->SetFixedCols(1);
    layout->addWidget(m_pGrid, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(Form::Lang(TextId::AboutOk), this);
    ok->setObjectName(QString::number(kIdOk));
    // Inside a dialog an auto-default button would also react to Enter.
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] { CloseParentFrame(); });
    buttons->addWidget(ok);
    layout->addLayout(buttons);

    SetTabGrid(m_pGrid);
    Refresh();
    m_tablesWatch = CModelChanges::Instance().Subscribe(this, {ModelTable::TwoToneContacts, ModelTable::MdcContacts, ModelTable::DtmfCalls}, [this](TableSet) { Refresh(); });
}

void CCallListFrm::SetUpGrid()
{
    if (m_pGrid == nullptr)
        return;
    // Sized for the full capacity of the listed tables, not for the calls found: set 4 gives 1 + 3
    // * 512 = 1537 rows.
    const int rows = CallListRules::GridRows(g_nSignalRegion);
    m_pGrid->SetCols(kColumns);
    // The row count often stays the same between refreshes, so without this a shorter list would
    // leave old calls in its lower rows.
    m_pGrid->Clear();
    m_pGrid->SetRows(rows);
    for (int c = 0; c < kColumns; ++c) {
        m_pGrid->SetColWidth(c, kColumnTwips[c]);
        m_pGrid->SetColAlignment(c, CMSHFlexGrid::flexAlignCenterCenter);
        m_pGrid->SetFixedAlignment(c, CMSHFlexGrid::flexAlignCenterCenter);
    }
    for (int r = 0; r < rows; ++r) {
        m_pGrid->SetRowHeight(r, kRowTwips);
        if (r > 0)
            m_pGrid->SetTextMatrix(r, 0, QString::number(r));
    }
    m_pGrid->SetTextMatrix(0, 0, Form::Lang(TextId::GridColRowNumber));
    m_pGrid->SetTextMatrix(0, 1, Form::Lang(TextId::EdCallTypeLabel));
    m_pGrid->SetTextMatrix(0, 2, Form::Lang(TextId::CallListNameColumn));
}

void CCallListFrm::Refresh()
{
    if (m_pGrid == nullptr)
        return;
    // The earlier redraw state is put back at the end instead of a plain true, so a caller that
    // had switched drawing off keeps it off.
    const bool redraw = m_pGrid->Redraw();
    m_pGrid->SetRedraw(false);
    SetUpGrid();
    // With no configuration the grid stays numbered and headed but holds no calls.
    if (g_pMachineData != nullptr) {
        int row = 0;
        // Calls are packed from row 1 down, below the header, so column 0 counts rows and not
        // contact numbers: if only contacts 2 and 7 exist, they stand in rows 1 and 2. The names
        // are views into the records and are copied into a QString here.
        for (const CallListRules::CALL_ROW& call : CallListRules::Calls(*g_pMachineData, g_nSignalRegion)) {
            ++row;
            const std::u16string_view kind = CallListRules::KindText(call.kind);
            m_pGrid->SetTextMatrix(row, 1, QString::fromUtf16(kind.data(), static_cast<qsizetype>(kind.size())));
            m_pGrid->SetTextMatrix(row, 2,
                                   QString::fromUtf16(call.name.data(), static_cast<qsizetype>(call.name.size())));
        }
    }
    m_pGrid->SetRedraw(redraw);
}
