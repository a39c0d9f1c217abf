/*
 * Shows the used entries of the repeater key area as grid rows and takes the user's changes back
 * into them. Each row carries its key's id in a column of its own, and a row edit finds its entry
 * through that id, because row numbers shift when a key is deleted. Changes go into the area at
 * once; the document gets them only when StoreKeys finds m_bEdited set, and a reload runs from
 * document to area to grid. An open cell editor is committed or hidden before rows are added,
 * removed or refilled.
 */
#include "pages/repeater/RepeaterEncryptFrm.h"

#include "common/controls/ReadingOrder.h"

#include "common/controls/GridHelpers.h"
#include "common/IniDocument.h"
#include "common/LangText.h"
#include "common/TextIdsPageBase.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubEdit.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"
#include "pages/base/EncryptKeyControls.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/GridCellEditors.h"
#include "pages/base/GridWheel.h"
#include "repeater/RepeaterData.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cstring>
#include <string>

using namespace EncryptKeyIds;
using namespace RepeaterEncryptRules;

bool CRepeaterEncryptFrm::s_Busy = false;

namespace {

// Controls of the template that are never shown or enabled.
constexpr int kUnusedChecks[] = {1895, 1896, 1897, 1898, 1899, 3484};

// The repeater key area; null without a configuration.
REPEATER_KEY_TABLE_DATA* AreaPtr()
{
    return g_pMachineData != nullptr ? &g_pMachineData->m_RepeaterKeys : nullptr;
}

// The id becomes 255 with the rest of the bytes, which lies outside 1..128, so UsedKeyCount and
// FirstFreeEntry take the entry as free.
void ClearEntry(REPEATER_KEY_DATA& key)
{
    std::memset(key.raw, 0xFF, sizeof key.raw);
}

} // namespace

CRepeaterEncryptFrm::CRepeaterEncryptFrm()
{
}

CRepeaterEncryptFrm::~CRepeaterEncryptFrm()
{
    // The child widgets are deleted later, by the QObject base, when this class's members are
    // already gone. Cutting their connections here keeps a late signal from calling a handler on a
    // half-destroyed page.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

// One asterisk stands for one hexadecimal digit, so a 128-bit key shows 32 of them. A negative
// count gives an empty text.
QString CRepeaterEncryptFrm::MaskedValue(int digits)
{
    return QString(std::max(digits, 0), QLatin1Char('*'));
}

// The controls are built before LoadKeys runs, because the refill writes to the grid and looks up
// the switches and the Add button by their ids.
void CRepeaterEncryptFrm::OnInitialUpdate()
{
    SetPageCaption(CLangText::GetLangString(TextId::NavEncryption));
    auto* outer = new QVBoxLayout(this);
    auto makeButton = [this](int id) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::number(id));
        return b;
    };
    auto* top = new QHBoxLayout;
    QPushButton* close = makeButton(kClose);
    QPushButton* help = makeButton(kHelp);
    BindHelpButton(help);
    // The page's first stop is its first length button, not the OK above it.
    ReadingOrder::PutLast(close, ReadingOrder::LastStop::Closing);
    top->addStretch(1);
    top->addWidget(close);
    top->addWidget(help);
    outer->addLayout(top);

    // The enabled flag rides on a check box that is never shown.
    auto* enabled = new QCheckBox(this);
    enabled->setObjectName(QString::number(kEnabled));
    enabled->hide();
    enabled->setEnabled(false);
    for (int id : kUnusedChecks) {
        auto* box = new QCheckBox(this);
        box->setObjectName(QString::number(id));
        box->hide();
        box->setEnabled(false);
    }

    const ENCRYPT_KEY_BODY body = BuildEncryptKeyBody(this, outer, 2, [this](int i) { OnLengthButton(i); });
    m_grid = body.grid;
    m_editors = body.editors;
    // Text from a cell editor returns to the page here. The editor kind travels as an int, since
    // the header only forward-declares CGridCellEditors and so cannot name its nested type.
    m_editors->SetCommitHandler([this](const CGridCellEditors::Commit& c) {
        return OnEditorCommit(static_cast<int>(c.editor), c.row, c.col, c.text);
    });

    connect(body.add, &QPushButton::clicked, this, [this] { AddKey(); });
    connect(body.del, &QPushButton::clicked, this, [this] { DeleteKey(); });
    // The open editor is committed first, so that its text is in the grid when CommitRow copies
    // the current row. This handler itself writes the area only, not the document.
    connect(close, &QPushButton::clicked, this, [this] {
        m_editors->CommitOpen();
        TakeSwitches();
        CommitRow(m_grid->Row());
        CloseParentFrame();
    });
    connect(m_grid, &CMSHFlexGrid::Click, this, [this](int row, int col) { OnCellClick(row, col); });
    connect(m_grid, &CMSHFlexGrid::CellEditRequested, this, [this](int row, int col) { OnCellClick(row, col); });

    SetEncryptPageTexts(this);
    LoadKeys();
    if (m_grid->Rows() > 1) {
        m_grid->SetRow(1);
        m_grid->SetCol(kColNumber);
    }
    EnableEncryptKeyControls(this);
    UpdateEncryptKeyButtons(this, kKeyLimit);
}

// ---- The area and the grid ----

void CRepeaterEncryptFrm::LoadKeys()
{
    REPEATER_KEY_TABLE_DATA* pArea = AreaPtr();
    if (pArea == nullptr)
        return;
    g_RepeaterData.LoadEncryptKeys();
    REPEATER_KEY_TABLE_DATA& area = *pArea;
    // The count is worked out from the entries' ids, so it agrees with the keys whatever value was
    // loaded.
    area.m_RepeaterKeyCount = static_cast<std::uint8_t>(UsedKeyCount(area));
    // A longest length outside the five shows the first switch (40 bits),
    // which the next store writes.
    m_bEdited = area.m_RepeaterKeyLenCode > 4;
    RefillGrid();
}

void CRepeaterEncryptFrm::RefillGrid()
{
    REPEATER_KEY_TABLE_DATA* pArea = AreaPtr();
    if (m_grid == nullptr || pArea == nullptr)
        return;
    m_editors->HideAll();
    REPEATER_KEY_TABLE_DATA& area = *pArea;
    const int count = UsedKeyCount(area);
    area.m_RepeaterKeyCount = static_cast<std::uint8_t>(count);
    m_grid->SetRedraw(false);
    m_grid->SetRows(std::max(count + 1, 2));
    // Row 1 exists even without keys (a count of 0 gives 1, raised to 2 rows). No FillRow
    // overwrites it then, so old text is blanked here.
    for (int c = 0; c < kColumns; ++c)
        m_grid->SetTextMatrix(1, c, QString());
    if (auto* box = Form::Ctl<QCheckBox>(this, kEnabled))
        box->setChecked(area.encrypt_enabled == 1);
    for (int i = 0; i < 5; ++i)
        if (auto* b = Form::Ctl<QRadioButton>(this, kLengthButtons[i]))
            b->setChecked(area.m_RepeaterKeyLenFlags[i] == 1);
    int row = 1;
    // The row advances only for used entries, which packs the grid: with ids 1, 2 and 5 in use,
    // the key with id 5 lands in row 3.
    for (const REPEATER_KEY_DATA& key : area.keys) {
        if (key.id >= 1 && key.id <= kKeyLimit)
            FillRow(row++, key);
    }
    m_grid->SetRedraw(true);
    // Add stays enabled up to 127 keys and is off at 128, the same limit AddKey checks.
    if (auto* add = Form::Ctl<QPushButton>(this, kAdd))
        add->setEnabled(count + 1 < kKeyLimit + 1);
}

// The number column shows the position in the grid and the id column the id of the entry. They
// differ as soon as a lower entry is free, so code that needs the key must read the id.
void CRepeaterEncryptFrm::FillRow(int row, const REPEATER_KEY_DATA& key)
{
    m_grid->SetRowHeight(row, kRowTwips);
    m_grid->SetTextMatrix(row, kColNumber, QString::number(row));
    m_grid->SetTextMatrix(row, kColName, KeyAlias(key));
    m_grid->SetTextMatrix(row, kColLength, QString::number(key.len));
    m_grid->SetTextMatrix(row, kColValue, MaskedValue(key.len / 4));
    m_grid->SetTextMatrix(row, kColId, QString::number(key.id));
}

// Gives the index in area.keys for a grid row: an id of 5 gives 4. The result is -1 for the
// header, a row past the end, a blank row (its empty id is no number) and an id outside 1..128. It
// relies on entry i holding id i + 1, which AddKey and CommitRow keep.
int CRepeaterEncryptFrm::RowKeyIndex(int row) const
{
    if (m_grid == nullptr || row < 1 || row >= m_grid->Rows())
        return -1;
    bool ok = false;
    const int id = m_grid->TextMatrix(row, kColId).toInt(&ok);
    return ok && id >= 1 && id <= kKeyLimit ? id - 1 : -1;
}

// Copies the name and length of a row into its entry. A row without a key is ignored, so callers
// may pass the current row unchecked.
void CRepeaterEncryptFrm::CommitRow(int row)
{
    const int index = RowKeyIndex(row);
    if (index < 0 || AreaPtr() == nullptr)
        return;
    REPEATER_KEY_DATA& key = AreaPtr()->keys[index];
    key.id = static_cast<std::uint8_t>(index + 1);
    SetKeyAlias(key, m_grid->TextMatrix(row, kColName));
    const int bits = m_grid->TextMatrix(row, kColLength).toInt();
    // A cell that holds none of the five lengths leaves key.len as it was.
    if (LengthCode(bits) >= 0)
        key.len = static_cast<std::uint16_t>(bits);
    // The value lives in the area only; the grid shows it masked.
}

// Copies the check box and the five length buttons into the area; a button that cannot be found
// counts as off. It must run before AllowedKeyLength is asked, since that reads the flags and not
// the buttons.
void CRepeaterEncryptFrm::TakeSwitches()
{
    if (AreaPtr() == nullptr)
        return;
    REPEATER_KEY_TABLE_DATA& area = *AreaPtr();
    if (const auto* box = Form::Ctl<QCheckBox>(this, kEnabled))
        area.encrypt_enabled = box->isChecked() ? 1 : 0;
    bool any = false;
    for (int i = 0; i < 5; ++i) {
        const auto* b = Form::Ctl<QRadioButton>(this, kLengthButtons[i]);
        const bool on = b != nullptr && b->isChecked();
        area.m_RepeaterKeyLenFlags[i] = on ? 1 : 0;
        if (on) {
            area.m_RepeaterKeyLenCode = static_cast<std::uint8_t>(i);
            any = true;
        }
    }
    // With no button checked the 40-bit flag is set, the length AllowedKeyLength also falls back
    // to.
    if (!any)
        area.m_RepeaterKeyLenFlags[0] = 1;
}

// Restores consecutive numbers after a row was removed. A blank row has no id and gets no number.
void CRepeaterEncryptFrm::RenumberRows()
{
    for (int r = 1; r < m_grid->Rows(); ++r) {
        m_grid->SetRowHeight(r, kRowTwips);
        if (!m_grid->TextMatrix(r, kColId).isEmpty())
            m_grid->SetTextMatrix(r, kColNumber, QString::number(r));
    }
}

// ---- Add and delete ----

void CRepeaterEncryptFrm::AddKey()
{
    if (m_grid == nullptr || AreaPtr() == nullptr)
        return;
    REPEATER_KEY_TABLE_DATA& area = *AreaPtr();
    // The first gap is reused while the row goes to the end of the grid: with ids 1 and 3 in use
    // the new key gets id 2 but shows in row 3, until the next RefillGrid puts it in row 2.
    const int index = FirstFreeEntry(area);
    if (index < 0 || UsedKeyCount(area) >= kKeyLimit) {
        ShowMessage(Form::Lang(TextId::RepeaterKeysFull).arg(kKeyLimit));
        return;
    }
    m_editors->HideAll();
    TakeSwitches();
    const int bits = AllowedKeyLength(area);
    // Drawn before the entry is touched, so a failing random source leaves all entries unchanged.
    // A length of 128 bits asks for 32 digits.
    const auto value = RandomHexDigits(bits / 4);
    if (!value) {
        ShowMessage(Form::Lang(TextId::RepeaterKeyRandomFailed));
        return;
    }
    REPEATER_KEY_DATA& key = area.keys[index];
    // Clearing first leaves nothing of an earlier key in the parts that are not set below.
    ClearEntry(key);
    SetKeyAlias(key, NewKeyName(area, index));
    key.len = static_cast<std::uint16_t>(bits);
    SetKeyValue(key, *value);
    // The id is what makes the entry count as used; UsedKeyCount below already includes it.
    key.id = static_cast<std::uint8_t>(index + 1);

    // A grid of one empty row takes the key in that row.
    int row = m_grid->Rows();
    // Otherwise the row count before AddItem is the index of the appended row: a header and two
    // keys make 3 rows, and the key goes to row 3.
    if (row == 2 && m_grid->TextMatrix(1, kColId).isEmpty())
        row = 1;
    else
        m_grid->AddItem(QString());
    FillRow(row, key);
    m_grid->SetRow(row);
    m_grid->SetCol(kColNumber);
    m_grid->SetTopRow(row);
    area.m_RepeaterKeyCount = static_cast<std::uint8_t>(UsedKeyCount(area));
    m_bEdited = true;
    UpdateEncryptKeyButtons(this, kKeyLimit);
}

void CRepeaterEncryptFrm::DeleteKey()
{
    if (m_grid == nullptr || AreaPtr() == nullptr)
        return;
    REPEATER_KEY_TABLE_DATA& area = *AreaPtr();
    // One key has to remain, so the last one is never deleted.
    if (UsedKeyCount(area) <= 1)
        return;
    const int row = m_grid->Row();
    // The index is read before RemoveItem, because the id cell goes away with the row.
    const int index = RowKeyIndex(row);
    if (index < 0)
        return;
    const int id = index + 1;
    m_editors->HideAll();
    m_grid->RemoveItem(row);
    RenumberRows();
    // The selection stays on the same row number, or moves up when the last row went: deleting row
    // 3 of 3 keys selects row 2.
    m_grid->SetRow(std::min(row, m_grid->Rows() - 1));
    m_grid->SetCol(kColNumber);
    // Only this entry is freed. The others are not moved up, so their ids stay valid, and a later
    // AddKey can fill the gap.
    ClearEntry(area.keys[index]);
    area.m_RepeaterKeyCount = static_cast<std::uint8_t>(UsedKeyCount(area));
    m_bEdited = true;
    g_RepeaterData.ClearKeyReferences(id);
    UpdateEncryptKeyButtons(this, kKeyLimit);
    // Delete is switched off once a single key is left, in line with the check at the top.
    if (UsedKeyCount(area) <= 1)
        if (auto* del = Form::Ctl<QPushButton>(this, kDelete))
            del->setEnabled(false);
}

// ---- Length buttons ----

void CRepeaterEncryptFrm::OnLengthButton(int index)
{
    if (AreaPtr() == nullptr)
        return;
    REPEATER_KEY_TABLE_DATA& area = *AreaPtr();
    if (area.m_RepeaterKeyLenFlags[index] == 1)
        return;
    // The commit comes before the shortening, so that a value still being typed is in its entry
    // when ShortenKeys cuts it.
    m_editors->CommitOpen();
    FillKeyLengthCombo(this);
    TakeSwitches();
    // Changing from 256 to 128 bits gives 32 digits: a 64-digit value keeps its first 32, and a
    // 40-bit key is left alone. Choosing a longer length changes no key.
    ShortenKeys(area, AllowedKeyLength(area) / 4);
    m_bEdited = true;
    // The refill puts the rows back in entry order, so what is kept is the row number, not
    // necessarily the key.
    const int row = m_grid->Row();
    RefillGrid();
    if (row >= 1 && row < m_grid->Rows())
        m_grid->SetRow(row);
    UpdateEncryptKeyButtons(this, kKeyLimit);
}

// ---- In-place editing ----

void CRepeaterEncryptFrm::OnCellClick(int row, int col)
{
    // The previous editor belongs to another cell, so its text is taken before the selection
    // moves.
    m_editors->CommitOpen();
    // The header, the number column and the id column cannot be edited.
    if (row <= 0 || col <= kColNumber || col >= kColId || row >= m_grid->Rows()) {
        m_editors->HideAll();
        return;
    }
    // A row without a name opens the name editor first, whichever column was clicked.
    if (m_grid->TextMatrix(row, kColName).isEmpty())
        col = kColName;
    m_grid->SetRow(row);
    m_grid->SetCol(col);
    const int index = RowKeyIndex(row);
    switch (col) {
    case kColName:
        m_editors->OpenText(row, col, u"", kNameChars);
        break;
    case kColValue: {
        if (index < 0 || AreaPtr() == nullptr)
            return;
        const int digits = m_grid->TextMatrix(row, kColLength).toInt() / 4;
        m_editors->OpenText(row, col, u"0123456789ABCDEFabcdef", digits);
        // The editor shows the value of the key being edited.
        m_editors->TextEditor()->setText(KeyValue(AreaPtr()->keys[index]));
        m_editors->TextEditor()->selectAll();
        break;
    }
    case kColLength: {
        m_editors->OpenList(row, col, EncryptKeyLengthEntries(this));
        FillKeyLengthCombo(this);
        QComboBox* list = m_editors->ListEditor();
        // When the list shows no choice, its second entry is preselected, or the only one if there
        // is just one; an empty list stays at -1. The blocker keeps this from being signalled as
        // the user's choice.
        if (list->currentIndex() < 0) {
            const QSignalBlocker block(list);
            list->setCurrentIndex(std::min(1, static_cast<int>(list->count()) - 1));
        }
        break;
    }
    default:
        break;
    }
}

// Takes over what an editor delivers. Every path returns true, also where the input is ignored
// because the row has no key or the length is unknown.
bool CRepeaterEncryptFrm::OnEditorCommit(int editor, int row, int col, const QString& text)
{
    const int index = RowKeyIndex(row);
    if (index < 0 || AreaPtr() == nullptr)
        return true;
    REPEATER_KEY_DATA& key = AreaPtr()->keys[index];
    const REPEATER_KEY_DATA before = key;
    // The destructor runs at each return below and compares the entry with its copy, so an edit
    // that ends in the same bytes does not set m_bEdited. It never clears the mark.
    struct EditedMark
    {
        const REPEATER_KEY_DATA& before;
        const REPEATER_KEY_DATA& after;
        bool& edited;
        ~EditedMark()
        {
            if (std::memcmp(before.raw, after.raw, sizeof before.raw) != 0)
                edited = true;
        }
    } mark{before, key, m_bEdited};
    if (editor == static_cast<int>(CGridCellEditors::Editor::Text)) {
        if (col == kColName) {
            m_grid->SetTextMatrix(row, kColName, text.left(kNameChars));
        } else if (col == kColValue) {
            const int digits = m_grid->TextMatrix(row, kColLength).toInt() / 4;
            // The value goes straight into the entry, since the grid only holds asterisks. Too few
            // digits are filled up: "12ab" for a 40-bit key becomes "12ABFFFFFF".
            SetKeyValue(key, FitKeyValue(text, digits));
            m_grid->SetTextMatrix(row, kColValue, MaskedValue(digits));
        }
        CommitRow(row);
        return true;
    }
    if (editor == static_cast<int>(CGridCellEditors::Editor::List) && col == kColLength) {
        const int bits = text.toInt();
        if (LengthCode(bits) < 0)
            return true;
        if (bits != key.len) {
            // Going from 64 to 128 bits keeps the 16 digits and appends 16 random ones; going down
            // cuts the end. On failure neither the grid nor the entry has been changed yet.
            const auto value = ResizeKeyValue(KeyValue(key), bits / 4);
            if (!value) {
                ShowMessage(Form::Lang(TextId::RepeaterKeyRandomFailed));
                return true;
            }
            SetKeyValue(key, *value);
        }
        m_grid->SetTextMatrix(row, kColLength, QString::number(bits));
        m_grid->SetTextMatrix(row, kColValue, MaskedValue(bits / 4));
        // Sets key.len from the length cell written above.
        CommitRow(row);
    }
    return true;
}

// ---- The main frame's requests ----

bool CRepeaterEncryptFrm::StoreKeys()
{
    // This is the only case that returns false; without a configuration there is nothing to store,
    // and the result is true.
    if (m_grid == nullptr || s_Busy)
        return false;
    if (AreaPtr() == nullptr)
        return true;
    s_Busy = true;
    TakeSwitches();
    CommitRow(m_grid->Row());
    REPEATER_KEY_TABLE_DATA& area = *AreaPtr();
    area.m_RepeaterKeyCount = static_cast<std::uint8_t>(UsedKeyCount(area));
    // Keys the page did not edit are not written again, so a page opened and
    // closed without an edit leaves the document as it was (another page may
    // have loaded the area afresh meanwhile).
    if (m_bEdited) {
        g_RepeaterData.StoreEncryptKeys();
        m_bEdited = false;
    }
    s_Busy = false;
    return true;
}

// The commit must come first: it can set m_bEdited, which StoreKeys tests to decide whether to
// write the document.
bool CRepeaterEncryptFrm::StoreRepeaterPage()
{
    if (m_editors != nullptr)
        m_editors->CommitOpen();
    return StoreKeys();
}

void CRepeaterEncryptFrm::StoreControls()
{
    if (m_editors != nullptr)
        m_editors->CommitOpen();
    StoreKeys();
}

// A reload asked for during a store does nothing, so the area is not replaced while it is being
// written.
void CRepeaterEncryptFrm::ReloadRepeaterPage()
{
    if (m_grid == nullptr || s_Busy)
        return;
    s_Busy = true;
    LoadKeys();
    if (m_grid->Rows() > 1)
        m_grid->SetRow(1);
    UpdateEncryptKeyButtons(this, kKeyLimit);
    s_Busy = false;
}
