#include "pages/signalling/MdcContactFrm.h"

#include "common/LangText.h"
#include "common/TextIds.h"
#include "common/controls/FlexGrid.h"
#include "common/controls/GridHelpers.h"
#include "common/controls/SubEdit.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"
#include "pages/base/FilterRow.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/GridPageParts.h"
#include "pages/base/GridCellColors.h"
#include "pages/base/GridCellEditors.h"
#include "pages/base/GridWheel.h"
#include "pages/base/NameChecks.h"
#include "pages/channels/ChannelUpkeep.h"
#include "pages/channels/ListPageParts.h"
#include "pages/signalling/MdcRules.h"
#include "pages/signalling/TonePageOps.h"

#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>

using Form::Lang;
namespace Rules = MdcRules;

namespace {

constexpr int kGridTop = 64;
constexpr int kColTwips[CMdcContactFrm::kCols] = {500, 1650, 900, 1200, 0, 1200, 1100, 1100, 1100, 0};
constexpr int kRowTwips = 320;
constexpr GridPageParts::GRID_PAGE kGrid{CMdcContactFrm::kIdGrid, CMdcContactFrm::kIdEdit, CMdcContactFrm::kIdList,
                                         CMdcContactFrm::kCols,   kRowTwips,               kGridTop,
                                         600};
constexpr int kCallTypeTexts[4] = {TextId::MdcPrivateCall, TextId::MdcCodeCall, TextId::MdcDigitCall,
                                   TextId::AllCallContact};
constexpr char16_t kHexChars[] = u"0123456789abcdefABCDEF";

QString Hex(int value, int digits)
{
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

// Which identity cells a call type fills: call ID, code, digit.
struct CELLS
{
    bool callId;
    bool code;
    bool digit;
};
CELLS CellsOf(int type)
{
    switch (type) {
    case 0:
        return {true, false, false};
    case 1:
        return {false, true, true};
    case 2:
        return {false, false, true};
    default:
        return {false, false, false};
    }
}

} // namespace

CMdcContactFrm::CMdcContactFrm() : m_Used(Rules::kContacts, false)
{
    setObjectName(QString::fromLatin1(MdcPageOps::kContactPage));
}

CMdcContactFrm::~CMdcContactFrm()
{
    GridPageParts::ReleaseEditors(m_pEditors);
}

void CMdcContactFrm::RegisterOperations()
{
    ChannelUpkeep::RegisterOperation(MdcPageOps::kContactPage, MdcPageOps::kReloadGrid, [](CPageBase* page) {
        if (auto* frm = qobject_cast<CMdcContactFrm*>(page))
            frm->ReloadGrid();
    });
}

QString CMdcContactFrm::CallTypeText(int type) const
{
    return type >= 0 && type < 4 ? m_CallTypeTexts[type] : QString();
}

QString CMdcContactFrm::OnOffText(int v) const
{
    return v == 1 ? m_OnText : m_OffText;
}

void CMdcContactFrm::OnInitialUpdate()
{
    // The texts every row repeats, looked up once.
    for (int t = 0; t < 4; ++t)
        m_CallTypeTexts[t] = Lang(kCallTypeTexts[t]);
    m_OnText = Lang(TextId::FlagOn);
    m_OffText = Lang(TextId::FlagOff);
    SetPageCaption(CLangText::GetLangString(TextId::MdcContactCaption));
    SetHelpTopic(CLangText::GetLangString(TextId::HelpTopicMdcContacts));
    AddSnapshotRecord(g_pMachineData->m_MdcContacts);

    m_pAdd = ListPageParts::MakeButton(this, kIdAdd, TextId::MptContactAdd);
    m_pDelete = ListPageParts::MakeButton(this, kIdDelete, TextId::MptContactDelete);
    QPushButton* find = ListPageParts::MakeButton(this, kIdFind, TextId::MdcContactFind);
    QPushButton* ok = ListPageParts::MakeButton(this, kIdOk, TextId::AboutOk);
    QPushButton* cancel = ListPageParts::MakeButton(this, kIdCancel, TextId::ButtonCancel);
    QPushButton* help = ListPageParts::MakeButton(this, kIdHelp, TextId::ButtonHelp);
    find->hide();
    cancel->hide();
    GridPageParts::PlaceButtons({m_pAdd, m_pDelete, ok, help});
    connect(m_pAdd, &QPushButton::clicked, this, [this] { AddContact(); });
    connect(m_pDelete, &QPushButton::clicked, this, [this] { DeleteContact(); });
    connect(ok, &QPushButton::clicked, this, [this] { CloseParentFrame(); });
    connect(cancel, &QPushButton::clicked, this, [this] { CloseParentFrame(); });
    BindHelpButton(help);

    m_pGrid = GridPageParts::MakeGrid(this, kGrid);
    GridCenterColumns(m_pGrid, kColTwips, kCols);
    const int headers[kCols - 1] = {TextId::GridColRowNumber, TextId::MdcColName,     TextId::MdcColSystem,
                                    TextId::MdcOptionA,       TextId::MdcOptionB,     TextId::MdcColCallType,
                                    TextId::MdcColCallId,     TextId::MdcColCode,     TextId::MdcColDigit};
    for (int c = 0; c < kCols - 1; ++c)
        m_pGrid->SetTextMatrix(0, c, Lang(headers[c]));
    m_pGrid->SetTextMatrix(0, kColNumber, QStringLiteral("Index"));

    m_pEditors = GridPageParts::MakeEditors(this, m_pGrid, kGrid, [this](int row, int col) { BeginCellEdit(row, col); });
    m_pEditors->SetCommitHandler([this](const CGridCellEditors::Commit& c) {
        if (c.editor == CGridCellEditors::Editor::Text)
            return OnCommit(c.row, c.col, c.text, false);
        if (c.editor == CGridCellEditors::Editor::List)
            return OnCommit(c.row, c.col, c.text, true);
        return true;
    });

    ReloadGrid();
    if (m_pGrid->Rows() > 1)
        SelectRow(1);
    m_pFilter = GridPageParts::MakeFilter(
        this, m_pGrid, Rules::kContacts, [this](int record, int col) { return FilterCellText(record, col); },
        [this] { OnFilterCleared(); },
        [this] {
            m_pEditors->HideAll();
            for (int row = 1; row < m_pGrid->Rows(); ++row)
                ColourRow(row);
        });
    m_bActive = true;
}

void CMdcContactFrm::resizeEvent(QResizeEvent* event)
{
    CPageBase::resizeEvent(event);
    GridPageParts::FitGrid(this, m_pGrid, kGrid);
}

void CMdcContactFrm::OnPageActivated()
{
    m_bActive = true;
}

void CMdcContactFrm::ReloadGrid()
{
    if (m_pGrid == nullptr)
        return;
    const CMachineData& md = *g_pMachineData;
    std::fill(m_Used.begin(), m_Used.end(), false);
    std::vector<std::pair<int, int>> order;
    order.reserve(Rules::kContacts);
    for (int k = 0; k < Rules::kContacts; ++k)
        if (Rules::ContactInUse(md.m_MdcContacts[k])) {
            m_Used[static_cast<std::size_t>(k)] = true;
            order.emplace_back(md.m_MdcContactIndex[k], k);
        }
    // The display order of the index; the loader keeps it 1..count, and a
    // broken one still shows every contact once.
    m_nCount = GridPageParts::FillRows(m_pGrid, m_pEditors, kRowTwips, std::move(order),
                                       [this](int k, int row) { FillGridRow(k, row); });
    m_pAdd->setEnabled(m_nCount < Rules::kContacts);
}

void CMdcContactFrm::FillGridRow(int record, int row)
{
    const MDC_CONTACT_DATA& c = g_pMachineData->m_MdcContacts[record];
    m_pGrid->SetTextMatrix(row, 0, QString::number(row));
    m_pGrid->SetTextMatrix(row, kColName, QString::fromStdU16String(Rules::ContactName(c)));
    m_pGrid->SetTextMatrix(row, kColSystem, QString::number(c.systemNumber));
    m_pGrid->SetTextMatrix(row, kColOptionA, OnOffText(c.optionA));
    m_pGrid->SetTextMatrix(row, kColOptionB, OnOffText(c.optionB));
    m_pGrid->SetTextMatrix(row, kColCallType, CallTypeText(c.callType));
    m_pGrid->SetTextMatrix(row, kColCallId, Hex(c.callId, 4));
    m_pGrid->SetTextMatrix(row, kColCode, Hex(c.code, 2));
    m_pGrid->SetTextMatrix(row, kColDigit, Hex(c.digit, 1));
    m_pGrid->SetTextMatrix(row, kColNumber, QString::number(c.number));
    ColourRow(row);
}

int CMdcContactFrm::CallTypeOfRow(int row) const
{
    const QString text = m_pGrid->TextMatrix(row, kColCallType);
    for (int t = 0; t < 4; ++t)
        if (!text.isEmpty() && text == CallTypeText(t))
            return t;
    return 0xFF;
}

void CMdcContactFrm::ColourRow(int row)
{
    const CELLS cells = CellsOf(CallTypeOfRow(row));
    const std::pair<int, bool> cols[3] = {{kColCallId, cells.callId}, {kColCode, cells.code}, {kColDigit, cells.digit}};
    for (const auto& [col, applies] : cols) {
        if (!applies)
            m_pGrid->SetTextMatrix(row, col, QString());
        SetGridCellColor(m_pGrid, row, col, applies ? kGridWhite : kGridGreyLight);
    }
}

int CMdcContactFrm::ContactOfRow(int row) const
{
    if (row < 1 || row >= m_pGrid->Rows())
        return 0;
    bool ok = false;
    const int n = m_pGrid->TextMatrix(row, kColNumber).toInt(&ok);
    return ok && n >= 1 && n <= Rules::kContacts ? n : 0;
}

void CMdcContactFrm::SelectRow(int row)
{
    GridPageParts::SelectRow(m_pGrid, row);
}

void CMdcContactFrm::StoreRow(int row)
{
    const int n = ContactOfRow(row);
    if (n == 0 || !m_Used[static_cast<std::size_t>(n - 1)])
        return;
    Rules::CONTACT_ROW r;
    r.name = m_pGrid->TextMatrix(row, kColName).toStdU16String();
    r.system = m_pGrid->TextMatrix(row, kColSystem).toInt();
    r.optionA = m_pGrid->TextMatrix(row, kColOptionA) == m_OnText;
    r.optionB = m_pGrid->TextMatrix(row, kColOptionB) == m_OnText;
    r.callType = CallTypeOfRow(row);
    r.callId = m_pGrid->TextMatrix(row, kColCallId).toInt(nullptr, 16);
    r.code = m_pGrid->TextMatrix(row, kColCode).toInt(nullptr, 16);
    r.digit = m_pGrid->TextMatrix(row, kColDigit).toInt(nullptr, 16);
    Rules::StoreContactRow(g_pMachineData->m_MdcContacts[n - 1], n - 1, r);
}

void CMdcContactFrm::BeginCellEdit(int row, int col)
{
    m_pEditors->CommitOpen();
    if (row < 1 || col < 1 || col > kColDigit || row >= m_pGrid->Rows()) {
        m_pEditors->HideAll();
        return;
    }
    const CELLS cells = CellsOf(CallTypeOfRow(row));
    if ((col == kColCallId && !cells.callId) || (col == kColCode && !cells.code) || (col == kColDigit && !cells.digit))
        return;
    m_pGrid->SetRow(row);
    m_pGrid->SetCol(col);
    switch (col) {
    case kColName:
        m_pEditors->OpenText(row, col, {}, Rules::kNameChars);
        break;
    case kColCallId:
        m_pEditors->OpenText(row, col, kHexChars, 4);
        break;
    case kColCode:
        m_pEditors->OpenText(row, col, kHexChars, 2);
        break;
    case kColSystem: {
        QStringList numbers;
        for (int k = 0; k < Rules::kSystems; ++k)
            if (Rules::SystemInUse(g_pMachineData->m_MdcSystems[k]))
                numbers << QString::number(k + 1);
        m_pEditors->OpenList(row, col, numbers);
        break;
    }
    case kColOptionA:
    case kColOptionB:
        m_pEditors->OpenList(row, col, {m_OnText, m_OffText});
        break;
    case kColCallType:
        m_pEditors->OpenList(row, col, {CallTypeText(0), CallTypeText(1), CallTypeText(2), CallTypeText(3)});
        break;
    default: {
        QStringList digits;
        for (int d = 0; d < 16; ++d)
            digits << Hex(d, 1);
        m_pEditors->OpenList(row, col, digits);
        break;
    }
    }
}

bool CMdcContactFrm::CheckName(int row, const QString& text)
{
    QString message;
    if (text.isEmpty()) {
        message = Lang(TextId::NameEmpty);
    } else {
        // Every contact in use counts, shown by the filter or not; the
        // message names the last row holding the name (a contact the filter
        // hides by its place in the whole list).
        const int own = ContactOfRow(row);
        const CMachineData& md = *g_pMachineData;
        int duplicateRow = 0;
        const NameCheck check = ::CheckName(text.toStdU16String(), [&](std::u16string_view name) {
            for (int k = 0; k < Rules::kContacts; ++k) {
                if (!m_Used[static_cast<std::size_t>(k)] || k + 1 == own || Rules::ContactName(md.m_MdcContacts[k]) != name)
                    continue;
                int at = 0;
                for (int r = 1; r < m_pGrid->Rows() && at == 0; ++r)
                    if (ContactOfRow(r) == k + 1)
                        at = r;
                duplicateRow = std::max(duplicateRow, at != 0 ? at : static_cast<int>(md.m_MdcContactIndex[k]));
            }
            return duplicateRow != 0;
        });
        if (check == NameCheck::Ok)
            return true;
        message = QString::fromStdU16String(DuplicateRowMessage(duplicateRow));
    }
    if (!m_bActive)
        return false;
    m_pGrid->SetRow(row);
    m_pGrid->SetCol(kColName);
    ShowMessage(message);
    m_pEditors->RestoreText(m_pGrid->TextMatrix(row, kColName), m_pEditors->TextEditor()->isVisible());
    return false;
}

bool CMdcContactFrm::OnCommit(int row, int col, const QString& text, bool list)
{
    if (ContactOfRow(row) == 0)
        return true;
    if (!list) {
        if (col == kColName) {
            if (!CheckName(row, text))
                // Left while refused: the contact keeps its name.
                return !m_bActive;
            m_pGrid->SetTextMatrix(row, col, text);
        } else if (col == kColCallId) {
            m_pGrid->SetTextMatrix(row, col, Rules::NormaliseCallIdText(text));
        } else if (col == kColCode) {
            m_pGrid->SetTextMatrix(row, col, Hex(text.toInt(nullptr, 16), 2).right(2));
        }
        StoreRow(row);
        return true;
    }
    if (text.isEmpty())
        return true;
    if (col == kColCallType) {
        const int before = CallTypeOfRow(row);
        m_pGrid->SetTextMatrix(row, col, text);
        const int type = CallTypeOfRow(row);
        const bool ownCellFilled = (type == 0 && !m_pGrid->TextMatrix(row, kColCallId).isEmpty())
                                   || (type == 1 && !m_pGrid->TextMatrix(row, kColCode).isEmpty())
                                   || (type == 2 && !m_pGrid->TextMatrix(row, kColDigit).isEmpty());
        if (type == before && ownCellFilled)
            return true;
        // The identity cells start again for the new type.
        m_pGrid->SetTextMatrix(row, kColCallId, type == 0 ? QStringLiteral("1111") : QString());
        m_pGrid->SetTextMatrix(row, kColCode, type == 1 ? QStringLiteral("00") : QString());
        m_pGrid->SetTextMatrix(row, kColDigit, type == 1 || type == 2 ? QStringLiteral("0") : QString());
        ColourRow(row);
    } else {
        m_pGrid->SetTextMatrix(row, col, text);
    }
    StoreRow(row);
    return true;
}

void CMdcContactFrm::AddContact()
{
    m_pEditors->CommitOpen();
    m_pEditors->HideAll();
    const int record = Rules::FirstFreeContact(*g_pMachineData);
    if (m_nCount >= Rules::kContacts || record < 0) {
        ShowMessage(Lang(TextId::ContactTableFull));
        return;
    }
    const int row = m_pGrid->Rows();
    if (!GridAppendRow(m_pGrid, Rules::kContacts)) {
        ShowMessage(Lang(TextId::ContactTableFull));
        return;
    }
    // The next free identity, from the row above and the identities shown.
    std::vector<int> ids;
    ids.reserve(static_cast<std::size_t>(row));
    for (int r = 1; r < row; ++r) {
        const QString t = m_pGrid->TextMatrix(r, kColCallId);
        bool ok = false;
        const int v = t.toInt(&ok, 16);
        ids.push_back(ok && !t.isEmpty() ? v : -1);
    }
    const int above = row > 1 ? ids.back() : -1;
    const int callId = Rules::NextCallId(ids, above, row, m_pGrid->Rows());
    Rules::SetNewContact(*g_pMachineData, record, m_nCount + 1, callId);
    m_Used[static_cast<std::size_t>(record)] = true;
    m_pGrid->SetRowHeight(row, kRowTwips);
    FillGridRow(record, row);
    m_pGrid->SetTopRow(row);
    SelectRow(row);
    ++m_nCount;
    m_pAdd->setEnabled(m_nCount < Rules::kContacts);
}

void CMdcContactFrm::DeleteContact()
{
    const int row = m_pGrid->Row();
    const int n = ContactOfRow(row);
    if (m_nCount <= 1 || n == 0 || !m_Used[static_cast<std::size_t>(n - 1)])
        return;
    m_pEditors->HideAll();
    GridRenumberRows(m_pGrid);
    m_pGrid->RemoveItem(row);
    m_pAdd->setEnabled(true);
    SelectRow(std::min(row, m_pGrid->Rows() - 1));
    Rules::DeleteContact(*g_pMachineData, n - 1);
    m_Used[static_cast<std::size_t>(n - 1)] = false;
    --m_nCount;
}

QString CMdcContactFrm::FilterCellText(int record, int col) const
{
    if (record < 0 || record >= Rules::kContacts || !m_Used[static_cast<std::size_t>(record)])
        return {};
    const MDC_CONTACT_DATA& c = g_pMachineData->m_MdcContacts[record];
    switch (col) {
    case 0:
        return QString::fromStdU16String(Rules::ContactName(c));
    case 1:
        return QString::number(c.systemNumber);
    case 2:
        return OnOffText(c.optionA);
    case 3:
        return OnOffText(c.optionB);
    case 4:
        return CallTypeText(c.callType);
    case 5:
        return Hex(c.callId, 4);
    case 6:
        return Hex(c.code, 2);
    case 7:
        return QString::number(c.digit);
    case 8:
        return QString::number(c.number);
    default:
        return {};
    }
}

void CMdcContactFrm::OnFilterCleared()
{
    m_pEditors->HideAll();
    Rules::RenumberContacts(*g_pMachineData);
    ReloadGrid();
    if (m_pGrid->Rows() > 1)
        SelectRow(1);
}

void CMdcContactFrm::CommitPendingEdit()
{
    // The page is being left (or saved): a pending edit is stored, or
    // dropped without a message when its checks refuse it.
    const bool active = m_bActive;
    m_bActive = false;
    if (m_pEditors != nullptr) {
        m_pEditors->CommitOpen();
        m_pEditors->HideAll();
    }
    CPageBase::CommitPendingEdit();
    m_bActive = active;
}

void CMdcContactFrm::StoreControls()
{
    if (m_pGrid == nullptr)
        return;
    m_bActive = false;
    CommitPendingEdit();
    StoreRow(m_pGrid->Row());
    if (!HasClosed())
        ChannelUpkeep::RunIfOpen(TonePageOps::kCallListPage, TonePageOps::kRefresh);
}
