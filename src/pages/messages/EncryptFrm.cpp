/*
 * Edits the radio's encryption switch and keys, working directly on the key table of the global
 * machine data. OnInitialUpdate builds the controls and fills the grid; from then on an edit runs
 * from the in-place editor through OnCommit into the cell, and StoreKeyRow carries the cell into
 * the key record. Rows follow the display order, so column kColKey ties a row to its record and
 * KeyOfRow reads it. When value cells change, CheckMaskedKeys has to follow, because the next
 * masked fill draws on the text cache it rebuilds. AddKey and DeleteKey keep m_Used and m_nCount
 * in step with the table.
 */
#include "pages/messages/EncryptFrm.h"
#include "common/TextIdsShared.h"

#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/LangText.h"
#include "common/Settings.h"
#include "common/TextIdsPageBase.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/MessageBox.h"
#include "common/controls/GridHelpers.h"
#include "common/controls/SubEdit.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"
#include "pages/base/EncryptKeyControls.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/GridCellEditors.h"
#include "pages/base/KeptEntry.h"
#include "pages/base/GridWheel.h"
#include "model/EncryptionKeyRefs.h"
#include "model/ModelChanges.h"
#include "pages/messages/MessageRules.h"
#include "radiolink/RadioModelDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>

using namespace EncryptKeyIds;
using Form::Lang;
namespace MR = MessageRules;

namespace {

// The interface language's word for a key: the numbered key name without
// its number ("Key", "密钥").
std::u16string KeyWord()
{
    // A format such as "Key %1" gives "Key". Without a "%1" in it indexOf returns -1, and left(-1)
    // keeps the whole string; if nothing remains after trimming, the English word is used.
    QString format = Form::Lang(TextId::NumberedKey);
    format = format.left(format.indexOf(QStringLiteral("%1"))).trimmed();
    return format.isEmpty() ? std::u16string(u"Key") : format.toStdU16String();
}

ENCRYPTION_KEY_TABLE_DATA& Table()
{
    return g_pMachineData->m_EncryptionKeys;
}

// Cells are compared with this exact text to tell a masked value from a real one, and MaskedState
// looks for the same constant, so both must go on using kMaskedValue.
QString Masked()
{
    return QString::fromStdU16String(MR::kMaskedValue);
}

// The answer is not kept: a masked fill asks again for each row, so adding or removing the marker
// file shows at the next such fill.
bool ShowValuesMarker()
{
    return CSettings::FileExists(AppFilePath(u"ShowEncryptValue.txt"));
}

} // namespace

CEncryptFrm::CEncryptFrm()
    : m_Used(MR::kKeyLimit, false)
{
}

CEncryptFrm::~CEncryptFrm()
{
    // The handler is emptied before the editors are hidden, so nothing they do while hiding can
    // call OnCommit on a page that is being destroyed.
    if (m_pEditors != nullptr) {
        m_pEditors->SetCommitHandler({});
        m_pEditors->HideAll();
    }
    // The child widgets are deleted later, by the QWidget base destructor, when this class's
    // members are already gone. Cutting their connections here keeps a late signal from running a
    // lambda that uses those members.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

void CEncryptFrm::OnInitialUpdate()
{
    SetPageCaption(CLangText::GetLangString(TextId::NavEncryption));
    // The switches and the keys; the display index is not compared. With
    // encryption off the store takes the channels' encryption and the PDT
    // contacts' keys away (StoreControls): those tables change with the page.
    AddSnapshotBlock(&Table(), offsetof(ENCRYPTION_KEY_TABLE_DATA, index));
    AddSnapshotRecord(g_pMachineData->m_Channels);
    AddSnapshotRecord(g_pMachineData->m_PdtContacts);

    auto* outer = new QVBoxLayout(this);
    auto makeButton = [this](int id) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::number(id));
        return b;
    };
    auto* top = new QHBoxLayout;
    auto* enabled = new QCheckBox(this);
    enabled->setObjectName(QString::number(kEnabled));
    top->addWidget(enabled);
    top->addStretch(1);
    QPushButton* close = makeButton(kClose);
    QPushButton* help = makeButton(kHelp);
    BindHelpButton(help);
    top->addWidget(close);
    top->addWidget(help);
    outer->addLayout(top);

    const ENCRYPT_KEY_BODY body = BuildEncryptKeyBody(this, outer, 1, [this](int i) { OnLengthButton(i); });
    m_pGrid = body.grid;
    m_pEditors = body.editors;
    // An edit that ends in either cell editor arrives here and is passed to OnCommit, with
    // selectionChange telling a chosen list entry from a mere loss of focus.
    m_pEditors->SetCommitHandler([this](const CGridCellEditors::Commit& c) {
        return OnCommit(static_cast<int>(c.editor), c.row, c.col, c.text, c.selectionChange);
    });

    connect(enabled, &QCheckBox::clicked, this, [this] { OnSwitch(); });
    connect(body.add, &QPushButton::clicked, this, [this] { AddKey(); });
    connect(body.del, &QPushButton::clicked, this, [this] { DeleteKey(); });
    connect(close, &QPushButton::clicked, this, [this] { CloseParentFrame(); });
    connect(m_pGrid, &CMSHFlexGrid::Click, this, [this](int row, int col) { BeginCellEdit(row, col); });
    connect(m_pGrid, &CMSHFlexGrid::CellEditRequested, this, [this](int row, int col) { BeginCellEdit(row, col); });

    SetEncryptPageTexts(this);
    FillKeyList(true);
    // Row 0 is the header, so more than one row means that there is at least one key to select.
    if (m_pGrid->Rows() > 1)
        SelectRow(1);
    EnableEncryptKeyControls(this);
    UpdateEncryptKeyButtons(this, MR::kKeyLimit);
}

// ---- The grid ----

void CEncryptFrm::FillKeyList(bool maskedFill)
{
    // Rebuilds m_Used, m_nCount and the rows from the table, then sets the switch and the length
    // buttons from it. Cell text not yet stored is lost, so callers commit open editors first.
    const ENCRYPTION_KEY_TABLE_DATA& table = Table();
    std::fill(m_Used.begin(), m_Used.end(), false);
    m_nCount = 0;
    // Pairs of display position and key number, sorted by position first. Keys 1, 2 and 3 with the
    // positions 2, 255 and 1 come out as 3, 1, 2, so a key without a proper position ends up at
    // the bottom.
    std::vector<std::pair<int, int>> order;
    for (int slot = 0; slot < MR::kKeyLimit; ++slot) {
        if (!MR::KeyInUse(table.keys[slot]))
            continue;
        m_Used[static_cast<std::size_t>(slot)] = true;
        ++m_nCount;
        order.emplace_back(table.index[slot], slot + 1);
    }
    // The display order; positions the file left broken keep key order.
    std::stable_sort(order.begin(), order.end());
    m_pEditors->HideAll();
    // The former redraw state is put back instead of simply switching drawing on, so a caller that
    // has turned it off keeps it off.
    const bool redraw = m_pGrid->Redraw();
    m_pGrid->SetRedraw(false);
    m_pGrid->SetRows(m_nCount + 1);
    for (int row = 1; row <= m_nCount; ++row)
        FillKeyRow(order[static_cast<std::size_t>(row - 1)].second, row, maskedFill);
    m_pGrid->SetRedraw(redraw);
    // setChecked does not emit clicked, the signal OnSwitch is connected to, so filling the page
    // does not write the switch back to the table.
    if (auto* box = Form::Ctl<QCheckBox>(this, kEnabled))
        box->setChecked(table.encryption_on == 1);
    const std::uint8_t flags[5] = {table.allow_40, table.allow_64, table.allow_128, table.allow_192,
                                   table.allow_256};
    for (int i = 0; i < 5; ++i)
        if (auto* b = Form::Ctl<QRadioButton>(this, kLengthButtons[i]))
            b->setChecked(flags[i] == 1);
    // Rows() counts the header as well: with 128 keys there are 129 rows and Add is disabled.
    if (auto* add = Form::Ctl<QPushButton>(this, kAdd))
        add->setEnabled(m_pGrid->Rows() < MR::kKeyLimit + 1);
}

// Shows key k, counted from 1, in the given grid row. Column kColNumber gets the row's own number,
// which is the place in the list and can differ from k; k itself goes into kColKey.
void CEncryptFrm::FillKeyRow(int k, int row, bool maskedFill)
{
    const ENCRYPT_KEY_DATA& key = Table().keys[k - 1];
    m_pGrid->SetRowHeight(row, kRowTwips);
    m_pGrid->SetTextMatrix(row, kColNumber, QString::number(row));
    m_pGrid->SetTextMatrix(row, kColName,
                           QStringView(fixed_text::View(key.key_name, fixed_text::End::ZeroOrFree)).toString());
    m_pGrid->SetTextMatrix(row, kColLength, QString::number(MR::DigitsOfLengthCode(key.key_length) * 4));
    QString value = QString::fromStdU16String(MR::KeyValueText(key));
    // The cache is addressed by row, not by key, so it fits just as long as the rows stand in the
    // order they had when CheckMaskedKeys last ran. A row beyond the cache's end gets the mask.
    if (maskedFill && !ShowValuesMarker()) {
        if (g_bEncryptKeyCacheOk && static_cast<int>(g_EncryptKeyCache.size()) >= row)
            value = QString::fromStdU16String(g_EncryptKeyCache[static_cast<std::size_t>(row - 1)]);
        else
            value = Masked();
    }
    m_pGrid->SetTextMatrix(row, kColValue, value);
    m_pGrid->SetTextMatrix(row, kColKey, QString::number(k));
}

// Gives the key number, counted from 1, that a row shows, or 0 for the header, a row outside the
// grid or a cell without a number from 1 to 128. Callers treat 0 as "no key" before they index the
// table with k - 1.
int CEncryptFrm::KeyOfRow(int row) const
{
    if (row < 1 || row >= m_pGrid->Rows())
        return 0;
    bool ok = false;
    const int k = m_pGrid->TextMatrix(row, kColKey).toInt(&ok);
    return ok && k >= 1 && k <= MR::kKeyLimit ? k : 0;
}

// Selects the whole row by setting the current cell to the first column and stretching the
// selection to the last one. A row outside the keys leaves the selection alone, which happens when
// the grid has no keys.
void CEncryptFrm::SelectRow(int row)
{
    if (row < 1 || row >= m_pGrid->Rows())
        return;
    m_pGrid->SetRow(row);
    m_pGrid->SetCol(kColNumber);
    m_pGrid->SetRowSel(row);
    m_pGrid->SetColSel(m_pGrid->Cols() - 1);
}

// Collects the value cells in row order and derives the three globals from them. With all cells
// masked the texts are not valid for a refill; with a mixture they are, and the cache then holds
// the mask itself for the rows still masked, so a refill shows them masked again.
void CEncryptFrm::CheckMaskedKeys()
{
    std::vector<std::u16string> texts;
    for (int row = 1; row < m_pGrid->Rows(); ++row)
        if (KeyOfRow(row) != 0)
            texts.push_back(m_pGrid->TextMatrix(row, kColValue).toStdU16String());
    const MR::MASKED_STATE state = MR::MaskedState(texts);
    // The state is worked out before this line, because the move leaves texts without its
    // contents.
    g_EncryptKeyCache = std::move(texts);
    g_bEncryptKeyCacheOk = state.textsValid;
    g_KeysMasked = state.masked;
}

void CEncryptFrm::StoreKeyRow(int row)
{
    const int k = KeyOfRow(row);
    if (k == 0)
        return;
    // Each field is written only when its cell differs from what the record
    // shows: a length code or a key number the grid cannot show stays as
    // stored until the user edits that cell.
    ENCRYPT_KEY_DATA& key = Table().keys[k - 1];
    // A record in use keeps its stored key_number; one that is not in use takes the slot's number,
    // which is what makes KeyInUse count it from now on.
    if (!MR::KeyInUse(key))
        key.key_number = static_cast<std::uint8_t>(k);
    const std::u16string name = m_pGrid->TextMatrix(row, kColName).left(MR::kKeyNameChars).toStdU16String();
    // As the defaults write a name: the text, its end mark, then 0xFFFF.
    if (name != fixed_text::View(key.key_name, fixed_text::End::ZeroOrFree))
        fixed_text::Write(key.key_name, name, fixed_text::Pad::MarkThenFree);
    const QString length = m_pGrid->TextMatrix(row, kColLength);
    // A code outside 0..4 has 0 digits and shows as "0". The cell then equals the record's own
    // text, so the code is not replaced by the fallback code 0, which would mean 40 bits.
    if (length != QString::number(MR::DigitsOfLengthCode(key.key_length) * 4))
        key.key_length = static_cast<std::uint8_t>(MR::LengthCodeOfDigits(length.toInt() / 4));
    const QString value = m_pGrid->TextMatrix(row, kColValue);
    // A cell holding the mask says nothing about the value, so the stored bytes stay. Letter case
    // is ignored in the comparison, since "ab" and "AB" are the same byte.
    if (value != Masked()
        && value.compare(QString::fromStdU16String(MR::KeyValueText(key)), Qt::CaseInsensitive) != 0)
        MR::SetKeyValueText(key, value.toStdU16String());
}

// Copies the master switch and the length buttons into the table. It has to run before
// MaxLengthCode or encryption_on is read, or these still give the former choice.
void CEncryptFrm::TakeSwitches()
{
    ENCRYPTION_KEY_TABLE_DATA& table = Table();
    if (const auto* box = Form::Ctl<QCheckBox>(this, kEnabled))
        table.encryption_on = box->isChecked() ? 1 : 0;
    std::uint8_t* flags[5] = {&table.allow_40, &table.allow_64, &table.allow_128, &table.allow_192,
                              &table.allow_256};
    int checked = -1;
    for (int i = 0; i < 5; ++i) {
        const auto* b = Form::Ctl<QRadioButton>(this, kLengthButtons[i]);
        if (b != nullptr && b->isChecked())
            checked = i;
    }
    if (checked < 0)
        return;  // none chosen: the stored switches stay
    // Exactly one length flag ends up set. With the third button checked the five flags become 0,
    // 0, 1, 0, 0, which MaxLengthCode reads as code 2, or 128 bits.
    for (int i = 0; i < 5; ++i)
        *flags[i] = i == checked ? 1 : 0;
}

// ---- Add and delete ----

void CEncryptFrm::CreateKey(int k, const std::u16string& value)
{
    ENCRYPTION_KEY_TABLE_DATA& table = Table();
    ENCRYPT_KEY_DATA& key = table.keys[k - 1];
    // Named in the interface language ("Key 3", "密钥 3").
    const std::u16string name = MR::NewKeyName(table, KeyWord());
    // The record starts out as all 0xFF, the same state DeleteKey leaves behind, so fields not set
    // below hold the free pattern.
    std::memset(static_cast<void*>(&key), 0xFF, sizeof key);
    fixed_text::Write(key.key_name, name, fixed_text::Pad::MarkThenFree, MR::kKeyNameChars);
    const int code = MR::MaxLengthCode(table);
    key.key_length = static_cast<std::uint8_t>(code);
    MR::SetKeyValueText(key, value);
    key.key_number = static_cast<std::uint8_t>(k);
    // The new key goes to the end of the display order. AddKey raises m_nCount after this call, so
    // with three keys present the position written is 4.
    table.index[k - 1] = static_cast<std::uint8_t>(m_nCount + 1);
}

void CEncryptFrm::AddKey()
{
    if (m_nCount >= MR::kKeyLimit) {
        ShowMessage(Lang(TextId::RepeaterKeysFull).arg(MR::kKeyLimit));
        return;
    }
    // The lowest free slot is taken, so a number freed by deleting is used again: with keys 1 and
    // 3 present the new key is 2, although it appears in the last row.
    int slot = 0;
    while (slot < MR::kKeyLimit && m_Used[static_cast<std::size_t>(slot)])
        ++slot;
    m_pEditors->HideAll();
    if (slot >= MR::kKeyLimit) {
        ShowMessage(Lang(TextId::RepeaterKeysFull).arg(MR::kKeyLimit));
        return;
    }
    // The value first: without secure random digits no key is made and the
    // table stays as it was.
    TakeSwitches();
    std::optional<std::u16string> value = MR::RandomHexDigits(MR::DigitsOfLengthCode(MR::MaxLengthCode(Table())));
    if (!value) {
        ShowFailure(Lang(TextId::RepeaterKeyRandomFailed));
        return;
    }
    const int row = m_pGrid->Rows();
    // The row is inserted before the table or m_Used changes, so a refused insertion has no
    // half-made key to take back.
    if (!GridInsertRowAt(m_pGrid, MR::kKeyLimit, row)) {
        std::fill(value->begin(), value->end(), u'0');
        ShowMessage(Lang(TextId::RepeaterKeysFull).arg(MR::kKeyLimit));
        return;
    }
    const int k = slot + 1;
    m_Used[static_cast<std::size_t>(slot)] = true;
    CreateKey(k, *value);
    std::fill(value->begin(), value->end(), u'0');
    // The new key is filled unmasked, so its generated value can be read in the grid. If other
    // rows still show the mask, the CheckMaskedKeys call that follows sets g_KeysMasked.
    FillKeyRow(k, row, false);
    CheckMaskedKeys();
    m_pGrid->SetTopRow(row);
    SelectRow(row);
    ++m_nCount;
    UpdateEncryptKeyButtons(this, MR::kKeyLimit);
}

// Deletes the key of the current row. The last remaining key cannot be deleted, as a count of 1
// returns at once.
void CEncryptFrm::DeleteKey()
{
    const int row = m_pGrid->Row();
    const int k = KeyOfRow(row);
    if (m_nCount <= 1 || k == 0 || !m_Used[static_cast<std::size_t>(k - 1)])
        return;
    m_pEditors->HideAll();
    GridRenumberRows(m_pGrid);
    m_pGrid->RemoveItem(row);
    SelectRow(std::min(row, m_pGrid->Rows() - 1));

    ENCRYPTION_KEY_TABLE_DATA& table = Table();
    // Read before the entry is set to 0xFF, as the positions behind it are closed up from this
    // value further down.
    const int position = table.index[k - 1];
    std::memset(static_cast<void*>(&table.keys[k - 1]), 0xFF, sizeof(ENCRYPT_KEY_DATA));
    --m_nCount;
    m_Used[static_cast<std::size_t>(k - 1)] = false;
    table.index[k - 1] = 0xFF;
    CheckMaskedKeys();
    // Closes the gap in the display order: with the positions 1, 2, 3 and 4, deleting the key at 2
    // turns 3 into 2 and 4 into 3. Entries at 0xFF have no position and are passed over.
    for (int slot = 0; slot < MR::kKeyLimit; ++slot)
        if (m_Used[static_cast<std::size_t>(slot)] && table.index[slot] != 0xFF && table.index[slot] > position)
            --table.index[slot];
    // Channels, contacts or other records may still name key k, so the references to it are
    // removed too, and the tables touched by that are announced with this page as the sender.
    NotifyModelChanges(EncryptionKeyRefs::DeleteKeyReferences(*g_pMachineData, k), this);
    UpdateEncryptKeyButtons(this, MR::kKeyLimit);
}

// ---- Switch and lengths ----

void CEncryptFrm::OnSwitch()
{
    // What switching off takes from the channels and the PDT contacts is
    // taken when the page stores (StoreControls): switched on again before
    // that, they keep their encryption and keys.
    TakeSwitches();
    EnableEncryptKeyControls(this);
    UpdateEncryptKeyButtons(this, MR::kKeyLimit);
}

void CEncryptFrm::OnLengthButton(int index)
{
    // The table still holds the former choice here, because TakeSwitches has not run yet. Clicking
    // the button that is already in force therefore changes nothing.
    const std::uint8_t flags[5] = {Table().allow_40, Table().allow_64, Table().allow_128, Table().allow_192,
                                   Table().allow_256};
    if (flags[index] == 1)
        return;
    // An open edit is committed while the former maximum still applies, so its value is in the
    // table when ApplyMaxKeyLength cuts the keys.
    m_pEditors->CommitOpen();
    FillKeyLengthCombo(this);
    TakeSwitches();
    // Must come before the refill: a masked fill takes visible values from the cache, and this
    // call renews the cache after cutting them.
    ApplyMaxKeyLength();
    const int row = m_pGrid->Row();
    FillKeyList(true);
    if (row >= 1 && row < m_pGrid->Rows())
        SelectRow(row);
    UpdateEncryptKeyButtons(this, MR::kKeyLimit);
}

// Shortens the keys that are longer than the maximum and leaves shorter ones alone. With 128 bits
// allowed, a 256-bit key of 64 digits keeps its first 32, and a 40-bit key is not touched.
void CEncryptFrm::ApplyMaxKeyLength()
{
    ENCRYPTION_KEY_TABLE_DATA& table = Table();
    const int code = MR::MaxLengthCode(table);
    const int digits = MR::DigitsOfLengthCode(code);
    bool changed = false;
    for (int k = 1; k <= MR::kKeyLimit; ++k) {
        ENCRYPT_KEY_DATA& key = table.keys[k - 1];
        if (!MR::KeyInUse(key) || MR::DigitsOfLengthCode(key.key_length) <= digits)
            continue;
        // The text is read before key_length changes, because KeyValueText takes the number of
        // digits from that field. ClearValueBeyondLength needs the new code and so runs after it
        // is set.
        const std::u16string value = MR::KeyValueText(key).substr(0, static_cast<std::size_t>(digits));
        key.key_length = static_cast<std::uint8_t>(code);
        MR::SetKeyValueText(key, value);
        MR::ClearValueBeyondLength(key);
        changed = true;
        for (int row = 1; row < m_pGrid->Rows(); ++row)
            if (KeyOfRow(row) == k) {
                m_pGrid->SetTextMatrix(row, kColLength, QString::number(digits * 4));
                if (m_pGrid->TextMatrix(row, kColValue) != Masked())
                    m_pGrid->SetTextMatrix(row, kColValue, QString::fromStdU16String(value));
            }
    }
    if (changed)
        CheckMaskedKeys();
}

// ---- In-place editing ----

void CEncryptFrm::BeginCellEdit(int row, int col)
{
    // Committing comes first because it can change the cells that the checks below read, such as
    // the name or the length.
    m_pEditors->CommitOpen();
    if (row < 1 || row >= m_pGrid->Rows() || col <= kColNumber || col >= kColKey || KeyOfRow(row) == 0) {
        m_pEditors->HideAll();
        return;
    }
    // A key without a name has to be named first: a click on its length or value opens the name
    // cell instead.
    if (m_pGrid->TextMatrix(row, kColName).isEmpty())
        col = kColName;
    m_pGrid->SetRow(row);
    m_pGrid->SetCol(col);
    if (col == kColName) {
        m_pEditors->OpenText(row, col, {}, MR::kKeyNameChars);
    } else if (col == kColValue) {
        // The limit is the length in bits divided by 4, one hex digit for each 4 bits: 128 bits
        // allow 32 characters.
        m_pEditors->OpenText(row, col, u"0123456789ABCDEFabcdef", m_pGrid->TextMatrix(row, kColLength).toInt() / 4);
        // A masked value is not shown for editing: the editor starts empty, and
        // leaving it empty keeps the stored value.
        if (m_pGrid->TextMatrix(row, col) == Masked())
            m_pEditors->TextEditor()->clear();
    } else if (col == kColLength) {
        m_pEditors->OpenList(row, col, EncryptKeyLengthEntries(this));
        FillKeyLengthCombo(this);
        QComboBox* list = m_pEditors->ListEditor();
        if (list->currentIndex() < 0) {
            // A length the list does not offer (longer than the maximum, or
            // a code outside the five) shows as the list's kept entry:
            // choosing it keeps the key as stored.
            const QSignalBlocker block(list);
            list->addItem(KeptEntryText(m_pGrid->TextMatrix(row, kColLength)));
            list->setItemData(list->count() - 1, true, kKeptEntryRole);
            list->setCurrentIndex(list->count() - 1);
        }
    }
}

bool CEncryptFrm::OnCommit(int editor, int row, int col, const QString& text, bool selectionChange)
{
    if (KeyOfRow(row) == 0)
        return true;
    if (editor == static_cast<int>(CGridCellEditors::Editor::Text)) {
        if (col == kColName) {
            m_pGrid->SetTextMatrix(row, col, text.left(MR::kKeyNameChars));
        } else if (col == kColValue) {
            // A masked value left as it was (or left empty) stays masked; a
            // text holding the mask character is never taken as a value.
            const bool keepMasked = text.isEmpty() && m_pGrid->TextMatrix(row, col) == Masked();
            if (!keepMasked && !text.contains(QLatin1Char('*'))) {
                // The text is fitted to the key's length: "12AB" in a 40-bit key becomes
                // "12ABFFFFFF". Emptying a value that was visible gives ten digits F in the same
                // way.
                const int digits = m_pGrid->TextMatrix(row, kColLength).toInt() / 4;
                m_pGrid->SetTextMatrix(row, col, QString::fromStdU16String(MR::FitKeyValue(text.toStdU16String(), digits)));
            }
        } else {
            return true;
        }
        // The cell is written first and then stored from the grid, so the record and the cell
        // agree; the cache follows last and picks up the new text.
        StoreKeyRow(row);
        CheckMaskedKeys();
        return true;
    }
    if (editor == static_cast<int>(CGridCellEditors::Editor::List) && col == kColLength) {
        // Only a chosen entry changes the length: the list merely losing the
        // focus leaves the key as it is (its entry may be the fallback of a
        // length the list does not offer).
        if (selectionChange)
            OnLengthChosen(row, text);
    }
    return true;
}

// Gives a key the chosen length. A longer one keeps the present digits and adds random ones, a
// shorter one keeps the leading digits: from 128 to 192 bits, 32 digits stay and 16 are added.
void CEncryptFrm::OnLengthChosen(int row, const QString& text)
{
    const int k = KeyOfRow(row);
    const int digits = text.toInt() / 4;
    const int code = MR::LengthCodeOfDigits(digits);
    // LengthCodeOfDigits answers 0 for a number of digits it does not know, so the code is turned
    // back into digits to check it. A text that is not a number gives 0 digits, code 0 gives 10,
    // and the choice is dropped.
    if (k == 0 || MR::DigitsOfLengthCode(code) != digits)
        return;
    ENCRYPT_KEY_DATA& key = Table().keys[k - 1];
    if (key.key_length == code)
        return;
    std::u16string value = MR::KeyValueText(key);
    if (static_cast<int>(value.size()) < digits) {
        std::optional<std::u16string> more = MR::RandomHexDigits(digits - static_cast<int>(value.size()));
        if (!more) {
            // No secure digits: the key keeps its length and value.
            std::fill(value.begin(), value.end(), u'0');
            ShowFailure(Lang(TextId::RepeaterKeyRandomFailed));
            return;
        }
        value += *more;
        std::fill(more->begin(), more->end(), u'0');
    }
    value.resize(static_cast<std::size_t>(digits));
    MR::SetKeyValueText(key, value);
    key.key_length = static_cast<std::uint8_t>(code);
    MR::ClearValueBeyondLength(key);
    m_pGrid->SetTextMatrix(row, kColLength, text);
    // A masked cell stays masked although the stored value has changed, so changing the length
    // does not reveal the key.
    if (m_pGrid->TextMatrix(row, kColValue) != Masked())
        m_pGrid->SetTextMatrix(row, kColValue, QString::fromStdU16String(value));
    std::fill(value.begin(), value.end(), u'0');
    StoreKeyRow(row);
    CheckMaskedKeys();
}

// ---- Leaving ----

void CEncryptFrm::ReleaseFocus()
{
    CommitPendingEdit();
}

void CEncryptFrm::CommitPendingEdit()
{
    if (m_pEditors != nullptr) {
        // Committed before hiding, so the typed text reaches OnCommit and the key table before the
        // editors close.
        m_pEditors->CommitOpen();
        m_pEditors->HideAll();
    }
    CPageBase::CommitPendingEdit();
}

void CEncryptFrm::StoreControls()
{
    // Without a grid the page has not been built yet, and there is nothing to store.
    if (m_pGrid == nullptr)
        return;
    CommitPendingEdit();
    // Runs before encryption_on is read below, which decides whether the references of channels
    // and contacts are removed.
    TakeSwitches();
    StoreKeyRow(m_pGrid->Row());
    CheckMaskedKeys();
    // Encryption off: no digital channel encrypts and no PDT contact names
    // a key, however the configuration came to hold them.
    const TableSet changed = Table().encryption_on == 1 ? TableSet{ModelTable::EncryptionKeys}
                                                        : EncryptionKeyRefs::SwitchOffReferences(*g_pMachineData);
    // A page that has already closed still stores its values but sends no change notice.
    if (!HasClosed())
        NotifyModelChanges(changed, this);
}
