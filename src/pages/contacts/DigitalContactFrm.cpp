#include "pages/contacts/DigitalContactFrm.h"

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIds.h"
#include "common/controls/FlexGrid.h"
#include "common/controls/GridHelpers.h"
#include "common/controls/SubEdit.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "pages/base/GridFilterRow.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/GridCellEditors.h"
#include "pages/base/GridWheel.h"
#include "pages/channels/ChannelUpkeep.h"
#include "pages/channels/ContactUpkeep.h"
#include "pages/channels/ListPageParts.h"

#include <QComboBox>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>
#include <cstring>

using Form::Lang;
namespace CU = ContactUpkeep;
namespace CR = ContactRules;

namespace {

constexpr int kGridTop = 64;
constexpr int kButtonTop = 8;
constexpr int kColTwips[5] = {500, 2200, 1600, 1600, 0};
constexpr int kRowTwips = 320;
constexpr int kHeaderTexts[4] = {TextId::GridColRowNumber, TextId::ContactColName, TextId::ContactColCallId,
                                 TextId::ContactColCallType};

} // namespace

CDigitalContactFrm::CDigitalContactFrm()
    : m_Used(kMaxContacts, false)
{
}

CDigitalContactFrm::~CDigitalContactFrm()
{
    // The editors must not hand text to a page that is going away.
    if (m_pEditors != nullptr) {
        m_pEditors->SetCommitHandler({});
        m_pEditors->HideAll();
    }
}

void CDigitalContactFrm::OnInitialUpdate()
{
    SetPageCaption(CLangText::GetLangString(TextId::ContactPageCaption));
    SetHelpTopic(PageHelpTopic());
    AddSnapshotRecord(g_pMachineData->m_DigitalContacts);
    AddSnapshotRecord(g_pMachineData->m_DigitalContactIndex);

    auto makeButton = [this](int id, int textId) {
        return ListPageParts::MakeButton(this, id, textId);
    };
    m_pAdd = makeButton(kIdAdd, TextId::ListAdd);
    m_pDelete = makeButton(kIdDelete, TextId::ListTakeOut);
    QPushButton* ok = makeButton(kIdOk, TextId::AboutOk);
    QPushButton* cancel = makeButton(kIdCancel, TextId::ButtonCancel);
    QPushButton* help = makeButton(kIdHelp, TextId::ButtonHelp);
    cancel->hide();
    cancel->setEnabled(false);
    int x = 8;
    for (QPushButton* b : {m_pAdd, m_pDelete, ok, help}) {
        b->setGeometry(x, kButtonTop, 90, 26);
        x += 98;
    }
    connect(m_pAdd, &QPushButton::clicked, this, [this] { AddContact(); });
    connect(m_pDelete, &QPushButton::clicked, this, [this] { DeleteContact(); });
    connect(ok, &QPushButton::clicked, this, [this] { CloseParentFrame(); });
    BindHelpButton(help);

    BuildGrid();
    LoadContacts();
    if (m_pGrid->Rows() > 1)
        SelectRow(1);
    if (!HasFilterRow())
        return;
    m_pFilter = new CGridFilterRow(this, m_pGrid, kMaxContacts,
                                   [this](int slot, int col) { return FilterCellText(slot, col); });
    m_pFilter->onCleared = [this] { OnFilterCleared(); };
    m_pFilter->onFiltered = [this] {
        m_nEditRow = 0;
        if (m_pGrid->Rows() > 1)
            SelectRow(1);
    };
}

std::u16string CDigitalContactFrm::PageHelpTopic() const
{
    return CLangText::GetLangString(TextId::HelpTopicContacts);
}

bool CDigitalContactFrm::OffersSpecialCall() const
{
    return ModelCaps::Current().contactSpecialCall;
}

void CDigitalContactFrm::BuildGrid()
{
    m_pGrid = new CMSHFlexGrid(this);
    m_pGrid->setObjectName(QString::number(kIdGrid));
    m_pGrid->setGeometry(8, kGridTop, std::max(400, width() - 16), std::max(200, height() - kGridTop - 8));
    m_pGrid->SetCols(5);
    m_pGrid->SetRows(1);
    m_pGrid->SetFixedRows(1);
    m_pGrid->SetFixedCols(1);
    for (int c = 0; c < 5; ++c) {
        m_pGrid->SetColWidth(c, kColTwips[c]);
        m_pGrid->SetColAlignment(c, CMSHFlexGrid::flexAlignCenterCenter);
        m_pGrid->SetFixedAlignment(c, CMSHFlexGrid::flexAlignCenterCenter);
        m_pGrid->SetTextMatrix(0, c, c < 4 ? Lang(kHeaderTexts[c]) : QString());
    }
    m_pGrid->SetRowHeight(0, kRowTwips);
    InstallGridWheelScroll(m_pGrid);
    SetTabGrid(m_pGrid);

    m_pEditors = new CGridCellEditors(m_pGrid, this);
    m_pEditors->TextEditor()->setObjectName(QString::number(kIdEdit));
    m_pEditors->ListEditor()->setObjectName(QString::number(kIdList));
    m_pEditors->SetCommitHandler([this](const CGridCellEditors::Commit& c) {
        return OnCommit(static_cast<int>(c.editor), c.row, c.col, c.text, c.selectionChange);
    });
    connect(m_pGrid, &CMSHFlexGrid::Click, this, [this](int row, int col) { BeginCellEdit(row, col); });
    connect(m_pGrid, &CMSHFlexGrid::CellEditRequested, this, [this](int row, int col) { BeginCellEdit(row, col); });
}

void CDigitalContactFrm::resizeEvent(QResizeEvent* event)
{
    CPageBase::resizeEvent(event);
    if (m_pGrid != nullptr)
        m_pGrid->resize(std::max(400, width() - 16), std::max(200, height() - kGridTop - 8));
}

CR::CONTACT_TABLE CDigitalContactFrm::Table() const
{
    return {g_pMachineData->m_DigitalContacts, &m_Used};
}

QString CDigitalContactFrm::CallTypeText(int code) const
{
    const int id = CR::CallTypeTextId(code);
    return id != 0 ? Lang(id) : QString();
}

int CDigitalContactFrm::CodeOfText(const QString& text) const
{
    if (text == Lang(TextId::CallTypeSpecial))
        return CU::kSpecialCall;
    for (int code = 0; code <= 4; ++code)
        if (text == Lang(CR::CallTypeTextId(code)))
            return code;
    return -1;
}

void CDigitalContactFrm::LoadContacts()
{
    std::fill(m_Used.begin(), m_Used.end(), false);
    m_nCount = 0;
    // The contacts in use in their display order (a position the loader
    // could not repair keeps slot order among equals).
    std::vector<std::pair<int, int>> order;
    for (int slot = 0; slot < kMaxContacts; ++slot) {
        if (!CU::ContactInUse(*g_pMachineData, slot + 1))
            continue;
        m_Used[static_cast<std::size_t>(slot)] = true;
        ++m_nCount;
        order.emplace_back(g_pMachineData->m_DigitalContactIndex[slot], slot);
    }
    std::sort(order.begin(), order.end());
    const bool redraw = m_pGrid->Redraw();
    m_pGrid->SetRedraw(false);
    m_pGrid->SetRows(m_nCount + 1);
    for (int row = 1; row <= m_nCount; ++row) {
        m_pGrid->SetRowHeight(row, kRowTwips);
        ShowContactRow(order[static_cast<std::size_t>(row - 1)].second + 1, row);
    }
    m_pGrid->SetRedraw(redraw);
    m_pAdd->setEnabled(m_nCount < kMaxContacts);
    m_nEditRow = 0;
    m_nEditCol = 0;
}

void CDigitalContactFrm::ShowContactRow(int k, int row)
{
    const DIGITAL_CONTACT_DATA& c = g_pMachineData->m_DigitalContacts[k - 1];
    m_pGrid->SetTextMatrix(row, 0, QString::number(row));
    m_pGrid->SetTextMatrix(row, kColName, QString::fromStdU16String(CR::NameOf(c)));
    m_pGrid->SetTextMatrix(row, kColId, QString::number(c.call_id));
    m_pGrid->SetTextMatrix(row, kColType, CallTypeText(c.call_type));
    m_pGrid->SetTextMatrix(row, kColNumber, QString::number(k));
}

int CDigitalContactFrm::ContactOfRow(int row) const
{
    if (row < 1 || row >= m_pGrid->Rows())
        return 0;
    bool ok = false;
    const int k = m_pGrid->TextMatrix(row, kColNumber).toInt(&ok);
    return ok && k >= 1 && k <= kMaxContacts ? k : 0;
}

void CDigitalContactFrm::SelectRow(int row)
{
    if (row < 1 || row >= m_pGrid->Rows())
        return;
    m_pGrid->SetRow(row);
    m_pGrid->SetCol(1);
    m_pGrid->SetRowSel(row);
    m_pGrid->SetColSel(m_pGrid->Cols() - 1);
}

void CDigitalContactFrm::StoreRow(int row)
{
    const int k = ContactOfRow(row);
    if (k == 0 || !m_Used[static_cast<std::size_t>(k - 1)])
        return;
    DIGITAL_CONTACT_DATA& c = g_pMachineData->m_DigitalContacts[k - 1];
    ListPageParts::SetNameText(c.name, m_pGrid->TextMatrix(row, kColName));
    c.call_id = m_pGrid->TextMatrix(row, kColId).toUInt();
    const int code = CodeOfText(m_pGrid->TextMatrix(row, kColType));
    if (code >= 0)
        c.call_type = static_cast<std::uint8_t>(code);
    c.entry_number = static_cast<std::uint16_t>(k);
    if (!g_bConfigModified && BlockChangedSinceSnapshot())
        g_bConfigModified = true;
}

std::optional<std::uint32_t> CDigitalContactFrm::BaseIdForRow(int row) const
{
    if (row > 1 && row < m_pGrid->Rows())
        return m_pGrid->TextMatrix(row - 1, kColId).toUInt();
    return std::nullopt;
}

void CDigitalContactFrm::AddContact()
{
    ChannelUpkeep::CloseIfOpen(ChannelUpkeep::kCallKeyPage);
    ChannelUpkeep::CloseIfOpen(ChannelUpkeep::kShortcutKeyPage);
    if (m_nCount >= kMaxContacts) {
        Message(TextId::ContactTableFull);
        return;
    }
    int slot = 0;
    while (slot < kMaxContacts && m_Used[static_cast<std::size_t>(slot)])
        ++slot;
    m_pEditors->HideAll();
    const int row = m_pGrid->Rows();
    if (slot >= kMaxContacts || !GridInsertRowAt(m_pGrid, kMaxContacts, row)) {
        Message(TextId::ContactTableFull);
        return;
    }
    m_pGrid->SetRowHeight(row, kRowTwips);
    DIGITAL_CONTACT_DATA& c = g_pMachineData->m_DigitalContacts[slot];
    const NEW_CONTACT values = NewContactValues(row);
    std::memset(static_cast<void*>(&c), 0xFF, sizeof c);
    ListPageParts::SetNameText(c.name, QString::fromStdU16String(values.name));
    c.call_type = CU::kGroupCall;
    c.call_id = values.id;
    c.entry_number = static_cast<std::uint16_t>(slot + 1);
    m_Used[static_cast<std::size_t>(slot)] = true;
    g_pMachineData->m_DigitalContactIndex[slot] = static_cast<std::uint16_t>(m_nCount + 1);
    ShowContactRow(slot + 1, row);
    StoreRow(row);
    SelectRow(row);
    m_pGrid->SetTopRow(row);
    ++m_nCount;
    m_pAdd->setEnabled(m_nCount < kMaxContacts);
    RefreshDependentPages();
}

CDigitalContactFrm::NEW_CONTACT CDigitalContactFrm::NewContactValues(int row) const
{
    const CR::CONTACT_TABLE table = Table();
    return {CR::DefaultName(table), CR::NextFreeId(table, CU::kGroupCall, 0, BaseIdForRow(row))};
}

bool CDigitalContactFrm::OtherGroupCallContact(int k) const
{
    for (int slot = 0; slot < kMaxContacts; ++slot)
        if (m_Used[static_cast<std::size_t>(slot)] && slot + 1 != k
            && g_pMachineData->m_DigitalContacts[slot].call_type == CU::kGroupCall)
            return true;
    return false;
}

void CDigitalContactFrm::DeleteContact()
{
    const int row = m_pGrid->Row();
    const int k = ContactOfRow(row);
    if (m_nCount <= 1 || k == 0 || !m_Used[static_cast<std::size_t>(k - 1)])
        return;
    if (g_pMachineData->m_DigitalContacts[k - 1].call_type == CU::kGroupCall) {
        if (!CU::CanRemoveFromRxLists(*g_pMachineData, k)) {
            Message(TextId::ContactLastListMember);
            return;
        }
        if (!OtherGroupCallContact(k)) {
            Message(TextId::ContactLastGroupCall);
            return;
        }
    }
    m_pEditors->HideAll();
    m_pGrid->SetRow(row);
    GridRenumberRows(m_pGrid);
    if (m_pGrid->Rows() <= 2)
        m_pGrid->SetRows(1);
    else
        m_pGrid->RemoveItem(row);
    m_pAdd->setEnabled(true);
    m_nEditRow = 0;
    m_nEditCol = 0;
    SelectRow(std::min(row, m_pGrid->Rows() - 1));

    const int position = g_pMachineData->m_DigitalContactIndex[k - 1];
    std::memset(static_cast<void*>(&g_pMachineData->m_DigitalContacts[k - 1]), 0xFF, sizeof(DIGITAL_CONTACT_DATA));
    g_pMachineData->m_DigitalContactIndex[k - 1] = 0xFFFF;
    --m_nCount;
    m_Used[static_cast<std::size_t>(k - 1)] = false;
    for (int slot = 0; slot < kMaxContacts; ++slot) {
        std::uint16_t& p = g_pMachineData->m_DigitalContactIndex[slot];
        if (m_Used[static_cast<std::size_t>(slot)] && p != 0xFFFF && p > position)
            --p;
    }
    const CU::CONTACT_CHANGE change = CU::ClearContactReferences(*g_pMachineData, k, true);
    CU::RefreshAfterContactReferences(true, change);
}

void CDigitalContactFrm::BeginCellEdit(int row, int col)
{
    if (row < 1 || col < 1 || row >= m_pGrid->Rows()) {
        m_pEditors->HideAll();
        return;
    }
    if (m_pGrid->TextMatrix(row, kColName).isEmpty())
        col = kColName;
    m_nEditRow = row;
    m_nEditCol = col;
    const int k = ContactOfRow(row);
    const int type = CodeOfText(m_pGrid->TextMatrix(row, kColType));
    if (col == kColName) {
        m_pEditors->OpenText(row, col, {}, 16);
    } else if (col == kColId && type == CU::kSpecialCall && OffersSpecialCall()) {
        QStringList ids;
        for (int i = 0; i < CU::kSpecialIds; ++i)
            ids << QString::number(CU::kFirstSpecialId + static_cast<std::uint32_t>(i));
        m_pEditors->OpenList(row, col, ids);
        if (!ids.contains(m_pGrid->TextMatrix(row, col)))
            m_pEditors->ListEditor()->setCurrentIndex(1);
    } else if (col == kColId) {
        if (m_pGrid->TextMatrix(row, col) == QString::number(CU::kAllCallId))
            m_pEditors->HideAll();
        else
            m_pEditors->OpenText(row, col, u"0123456789", IdEditLength());
    } else if (col == kColType) {
        QStringList texts;
        for (int code : CR::OfferedCallTypes(Table(), k, OffersSpecialCall()))
            texts << CallTypeText(code);
        m_pEditors->OpenList(row, col, texts);
        if (!texts.contains(m_pGrid->TextMatrix(row, col)))
            m_pEditors->ListEditor()->setCurrentIndex(1);
    } else {
        m_pEditors->HideAll();
    }
}

bool CDigitalContactFrm::OnCommit(int editor, int row, int col, const QString& text, bool selectionChange)
{
    if (editor == static_cast<int>(CGridCellEditors::Editor::Text)) {
        if (row < 1 || row >= m_pGrid->Rows() || (col != kColName && col != kColId))
            return true;
        if (!ValidateCellEdit(row, col, text)) {
            if (m_bLeaving)
                return true;  // dropped: the cell and the record keep their text
            m_pEditors->RestoreText(m_pGrid->TextMatrix(row, col), true);
            return false;
        }
        m_pGrid->SetTextMatrix(row, col, text);
        StoreRow(row);
        return true;
    }
    if (editor == static_cast<int>(CGridCellEditors::Editor::List) && selectionChange)
        OnCellComboChosen(row, col, text);
    return true;
}

bool CDigitalContactFrm::ValidateCellEdit(int row, int col, const QString& text)
{
    const int k = ContactOfRow(row);
    if (k == 0)
        return false;
    if (col == kColName) {
        const std::u16string message = CR::CheckName(Table(), k, row, text.toStdU16String());
        if (message.empty())
            return true;
        if (!m_bLeaving)
            Message(message);
        return false;
    }
    const int type = CodeOfText(m_pGrid->TextMatrix(row, kColType));
    const int refusal = CR::CheckIdText(Table(), k, type, text.toStdU16String());
    if (refusal == 0)
        return true;
    if (!m_bLeaving)
        Message(refusal);
    return false;
}

void CDigitalContactFrm::OnCellComboChosen(int row, int col, const QString& text)
{
    const int k = ContactOfRow(row);
    if (k == 0 || text == m_pGrid->TextMatrix(row, col))
        return;
    CMachineData& md = *g_pMachineData;
    if (col == kColId) {
        const std::uint32_t id = text.toUInt();
        for (int slot = 0; slot < kMaxContacts; ++slot)
            if (m_Used[static_cast<std::size_t>(slot)] && slot + 1 != k && md.m_DigitalContacts[slot].call_id == id)
                return;
        m_pGrid->SetTextMatrix(row, col, text);
        StoreRow(row);
        const CU::CONTACT_CHANGE change = CU::RemoveFromRxLists(md, k);
        CU::RefreshAfterCallTypeChange(CU::kSpecialCall, change);
        m_pEditors->HideAll();
        return;
    }
    if (col != kColType)
        return;
    const int oldType = CodeOfText(m_pGrid->TextMatrix(row, kColType));
    const int newType = CodeOfText(text);
    if (newType < 0)
        return;
    const CR::CONTACT_TABLE table = Table();
    if (newType == CU::kSpecialCall && CR::NextFreeId(table, CU::kSpecialCall, k, std::nullopt) == 0)
        return;
    if (oldType == CU::kGroupCall) {
        if (!CU::CanRemoveFromRxLists(md, k)) {
            m_pEditors->HideAll();
            Message(TextId::ContactLastListMember);
            return;
        }
        if (!OtherGroupCallContact(k)) {
            m_pEditors->HideAll();
            Message(TextId::ContactLastGroupCall);
            return;
        }
        const CU::CONTACT_CHANGE change = CU::ClearContactReferences(md, k, false);
        CU::RefreshAfterContactReferences(false, change);
    }
    std::uint32_t id = m_pGrid->TextMatrix(row, kColId).toUInt();
    if (newType == CU::kAllCall) {
        id = CU::kAllCallId;
    } else if (newType == CU::kSpecialCall) {
        id = CR::NextFreeId(table, CU::kSpecialCall, k, std::nullopt);
    } else if ((id > CU::kHighestGroupId && id <= CU::kAllCallId) || CR::IsDuplicateId(table, id, newType, k)) {
        id = CR::NextFreeId(table, newType, 0, BaseIdForRow(row));
    }
    m_pGrid->SetTextMatrix(row, kColType, text);
    m_pGrid->SetTextMatrix(row, kColId, QString::number(id));
    StoreRow(row);
    const CU::CONTACT_CHANGE change = CU::ApplyCallTypeChange(md, k, oldType);
    CU::RefreshAfterCallTypeChange(oldType, change);
    m_pEditors->HideAll();
}

QString CDigitalContactFrm::FilterCellText(int slot, int col) const
{
    if (slot < 0 || slot >= kMaxContacts || !m_Used[static_cast<std::size_t>(slot)])
        return {};
    const DIGITAL_CONTACT_DATA& c = g_pMachineData->m_DigitalContacts[slot];
    switch (col) {
    case 0:
        return QString::fromStdU16String(CR::NameOf(c));
    case 1:
        return QString::number(c.call_id);
    case 2:
        return CallTypeText(c.call_type);
    case 3:
        return QString::number(slot + 1);
    default:
        return {};
    }
}

void CDigitalContactFrm::OnFilterCleared()
{
    m_pEditors->HideAll();
    std::uint16_t position = 0;
    for (int slot = 0; slot < kMaxContacts; ++slot)
        g_pMachineData->m_DigitalContactIndex[slot] =
            m_Used[static_cast<std::size_t>(slot)] ? ++position : std::uint16_t{0xFFFF};
    LoadContacts();
    if (m_pGrid->Rows() > 1)
        SelectRow(1);
}

void CDigitalContactFrm::RefreshDependentPages()
{
    CU::RefreshContactPages();
}

void CDigitalContactFrm::Message(int textId)
{
    Message(CLangText::GetLangString(textId));
}

void CDigitalContactFrm::Message(const std::u16string& text)
{
    if (!m_bLeaving)
        ShowMessage(text);
}

void CDigitalContactFrm::CommitPendingEdit()
{
    m_bLeaving = true;
    if (m_pEditors != nullptr) {
        m_pEditors->CommitOpen();
        m_pEditors->HideAll();
    }
    CPageBase::CommitPendingEdit();
    m_bLeaving = false;
}

void CDigitalContactFrm::StoreControls()
{
    if (m_pGrid == nullptr)
        return;
    CommitPendingEdit();
    StoreRow(m_pGrid->Row());
    if (!HasClosed())
        RefreshDependentPages();
}
