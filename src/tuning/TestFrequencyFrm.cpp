#include "tuning/TestFrequencyFrm.h"

#include "common/controls/GridHelpers.h"
#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsShared.h"
#include "common/TextIdsTuning.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubEdit.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/GridCellEditors.h"
#include "tuning/TestFrequencyRules.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstring>

using Form::Lang;

namespace {

constexpr int kColWidths[3] = {500, 1200, 1200};
constexpr int kRowTwips = 400;

QString MhzText(double mhz)
{
    return QString::fromStdU16String(TestFrequencyRules::FormatMhz(mhz));
}

// A frequency as the file keeps it (whole tens of hertz).
std::uint32_t FileHz(double mhz)
{
    return CMachineData::ChannelFrequencyToHz(mhz);
}

double CellMhz(const CMSHFlexGrid* grid, int row, int col)
{
    return TestFrequencyRules::ReadMhz(grid->TextMatrix(row, col).toStdU16String());
}

} // namespace

CTestFrequencyFrm::CTestFrequencyFrm(QWidget* parent) : CPageBase(parent)
{
    setObjectName(QStringLiteral("CTestFrequencyFrm"));
}

CTestFrequencyFrm::~CTestFrequencyFrm()
{
    // The editors' focus handling must not reach a half-destroyed page.
    if (m_editors)
        m_editors->SetCommitHandler({});
}

void CTestFrequencyFrm::OnInitialUpdate()
{
    SetPageCaption(CLangText::GetLangString(TextId::TestFrequencyCaption));
    if (g_pMachineData != nullptr)
        AddSnapshotRecord(g_pMachineData->m_TestFrequencies);

    m_grid = new CMSHFlexGrid(this);
    m_grid->setObjectName(QString::number(kIdGrid));
    m_editors = std::make_unique<CGridCellEditors>(m_grid, this);
    m_editors->TextEditor()->setObjectName(QString::number(kIdEdit));
    m_editors->ListEditor()->setObjectName(QString::number(kIdList));
    m_editors->SetCommitHandler([this](const CGridCellEditors::Commit& c) { return CommitCell(c.row, c.col, c.text); });
    connect(m_grid, &CMSHFlexGrid::Click, this, [this](int row, int col) { OnGridClick(row, col); });
    connect(m_grid, &CMSHFlexGrid::CellEditRequested, this, [this](int row, int col) { OnGridClick(row, col); });

    m_pOk = new QPushButton(Lang(TextId::AboutOk), this);
    m_pOk->setObjectName(QString::number(kIdOk));
    m_pCancel = new QPushButton(Lang(TextId::ButtonCancel), this);
    m_pCancel->setObjectName(QString::number(kIdCancel));
    m_pHelp = new QPushButton(Lang(TextId::ButtonHelp), this);
    m_pHelp->setObjectName(QString::number(kIdHelp));
    connect(m_pOk, &QPushButton::clicked, this, [this] { CloseParentFrame(); });
    connect(m_pCancel, &QPushButton::clicked, this, [this] { CloseParentFrame(); });
    BindHelpButton(m_pHelp);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pOk);
    buttons->addWidget(m_pCancel);
    buttons->addWidget(m_pHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);

    LayoutGrid();
    FillGrid();
    SetTabGrid(m_grid);
}

void CTestFrequencyFrm::LayoutGrid()
{
    m_grid->SetRows(kRows + 1);
    m_grid->SetCols(3);
    m_grid->SetFixedRows(1);
    m_grid->SetFixedCols(1);
    GridCenterColumns(m_grid, kColWidths, 3);
    for (int r = 0; r <= kRows; ++r)
        m_grid->SetRowHeight(r, kRowTwips);
    m_grid->SetTextMatrix(0, 0, Lang(TextId::GridColRowNumber));
    m_grid->SetTextMatrix(0, 1, Lang(TextId::CsvChanColRxFrequency));
    m_grid->SetTextMatrix(0, 2, Lang(TextId::CsvChanColTxFrequency));
    for (int r = 1; r <= kRows; ++r)
        m_grid->SetTextMatrix(r, 0, QString::number(r));
}

void CTestFrequencyFrm::FillGrid()
{
    if (g_pMachineData == nullptr)
        return;
    for (int r = 1; r <= kRows; ++r) {
        const CHANNEL_DATA& ch = g_pMachineData->m_TestFrequencies[r - 1];
        // The frequency the file keeps, which is what a store leaves.
        m_grid->SetTextMatrix(r, 1, MhzText(FileHz(ch.rxFrequency) / 1000000.0));
        m_grid->SetTextMatrix(r, 2, MhzText(FileHz(ch.txFrequency) / 1000000.0));
    }
}

void CTestFrequencyFrm::OnGridClick(int row, int col)
{
    if (row <= 0 || col <= 0 || row > kRows || col > 2) {
        m_editors->HideAll();
        return;
    }
    if (!m_editors->CommitOpen())
        return;
    // A row without a receive frequency starts with it.
    if (m_grid->TextMatrix(row, 1).isEmpty())
        col = 1;
    m_grid->SetRow(row);
    m_grid->SetCol(col);
    m_editors->OpenText(row, col, u"", 0);
}

bool CTestFrequencyFrm::CommitCell(int row, int col, const QString& text)
{
    // A cell left as it was is no edit (its value may lie outside the band).
    if (text == m_grid->TextMatrix(row, col))
        return true;
    const std::optional<std::u16string> kept =
        TestFrequencyRules::TypedCellText(text.toStdU16String(), g_dRadioMinRxFreq, g_dRadioMaxRxFreq);
    if (!kept) {
        // A number that would lose digits is refused; the cell keeps its value.
        ShowMessage(TestFrequencyRules::RefusalText(text));
        return true;
    }
    m_grid->SetTextMatrix(row, col, QString::fromStdU16String(*kept));
    return true;
}

void CTestFrequencyFrm::CommitPendingEdit()
{
    if (m_editors)
        m_editors->CommitOpen();
    CPageBase::CommitPendingEdit();
}

void CTestFrequencyFrm::StoreGrid()
{
    if (g_pMachineData == nullptr || m_grid == nullptr)
        return;
    if (m_editors)
        m_editors->CommitOpen();
    // Row k is written into records k-1 and k+7 as it shows: a second copy
    // that differs from the first takes the value shown. A record the file
    // keeps with that value already (a frequency finer than the file's tens
    // of hertz, which the file rounds to the one shown) keeps its bytes.
    for (int r = 1; r <= kRows; ++r) {
        const double rx = CellMhz(m_grid, r, 1);
        const double tx = CellMhz(m_grid, r, 2);
        for (int k : {r - 1, r + kRows - 1}) {
            CHANNEL_DATA& record = g_pMachineData->m_TestFrequencies[k];
            if (FileHz(record.rxFrequency) != FileHz(rx))
                record.rxFrequency = rx;
            if (FileHz(record.txFrequency) != FileHz(tx))
                record.txFrequency = tx;
        }
    }
}
