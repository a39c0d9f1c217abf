/*
 * Edits the contact table in a grid, one row per used record, through a working copy of all 1024
 * records (m_Work). ReloadGrid fills the copy and the rows; a commit in a cell is checked, written
 * to the cells and then taken by StoreRow from the cells into the record and on to the
 * configuration. Rows and records are ordered differently, so the slot column ties each row to its
 * record. m_Used and m_nCount mirror which records are in use and must change together with
 * m_Work. Adding, deleting and batch adding work on the same three and on the stored row table.
 */
#include "pages/pdt/PdtContactFrm.h"

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsPdt.h"
#include "common/TextIdsShared.h"
#include "common/controls/DigitsValidator.h"
#include "common/controls/GridHelpers.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubEdit.h"
#include "common/controls/MessageBox.h"
#include "common/controls/UiHelpers.h"
#include "model/DigitalListsCodec.h"
#include "model/ModelChanges.h"
#include "model/TrunkingRefs.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/GridCellColors.h"
#include "pages/base/KeptEntry.h"
#include "pages/base/PageHelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <unordered_set>

using Form::Lang;
namespace R = PdtNumberRules;

namespace {

constexpr int kRowTwips = 320;
constexpr int kMaxContacts = 1024;
// Widths in dial modes 3 and 4, and in the others.
constexpr int kWidthsShortModes[CPdtContactFrm::kCols] = {500, 3400, 2100, 0, 2000, 2500, 0, 0, 0, 0};
// A width of 0 keeps a column out of sight while its cells still carry values: the three hidden
// fields and the slot here, and the number kind as well in dial modes 3 and 4.
constexpr int kWidthsOtherModes[CPdtContactFrm::kCols] = {500, 2950, 1600, 1500, 2000, 2000, 0, 0, 0, 0};
constexpr int kHeaderTexts[CPdtContactFrm::kCols - 1] = {
    TextId::GridColRowNumber, TextId::PdtColNumber,      TextId::PdtColCallType, TextId::PdtColNumberKind, TextId::NavEncryption,
    TextId::PdtColName,       TextId::PdtColHiddenValue, TextId::PdtColFlagA,    TextId::PdtColFlagB};

// Stops at the first zero byte or at the end of the field, so a field filled to its last byte
// needs no terminator.
QString DigitsText(const char (&digits)[47])
{
    std::size_t n = 0;
    while (n < sizeof digits && digits[n] != 0)
        ++n;
    return QString::fromLatin1(digits, static_cast<qsizetype>(n));
}

// Packs the colour with red in the lowest byte: red 1, green 2, blue 3 become 0x030201.
std::uint32_t ButtonFace()
{
    const QColor c = QApplication::palette().color(QPalette::Button);
    return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8)
           | (static_cast<std::uint32_t>(c.blue()) << 16);
}

// An individual whose number kind holds its number as a digit string.
bool IsDigitStringContact(const PDT_CONTACT_DATA& c)
{
    // Kind 0 and the empty kind 0xFF keep their number in the number field, as does every group.
    return c.call_type == 0 && c.number_form > 0 && c.number_form != 0xFF;
}

bool IsDigitText(const QString& text)
{
    if (text.isEmpty())
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= '0' && c <= '9'; });
}

} // namespace

CPdtContactFrm::CPdtContactFrm(QWidget* parent) : CTrunkGridPage(parent)
{
    setObjectName(QStringLiteral("CPdtContactFrm"));
}

// Built anew at each call, so a changed dial mode or own number counts at the next check. Without
// a configuration those two keep the defaults of PLAN.
PdtNumberRules::PLAN CPdtContactFrm::Plan() const
{
    R::PLAN plan;
    if (g_pMachineData != nullptr) {
        plan.dialMode = g_pMachineData->m_PdtDialMode.dial_mode;
        plan.ownNumber = g_pMachineData->m_PdtDialMode.own_number;
    }
    plan.fleetSize = g_byPdtDialModeFlag;
    return plan;
}

QString CPdtContactFrm::FormatNumber(std::uint32_t number) const
{
    return QString::fromStdString(R::FormatNumber(number, Plan().dialMode));
}

void CPdtContactFrm::OnInitialUpdate()
{
    SetCaptionText(TextId::NavContacts);
    if (g_pMachineData != nullptr) {
        CMachineData& md = *g_pMachineData;
        AddSnapshotRecord(md.m_PdtContacts);
        AddSnapshotRecord(md.m_PdtContactRows);
        // A deleted contact, or a group that leaves the lists, is taken out
        // of every table that names it: those tables change with the page.
        AddSnapshotRecord(md.m_PdtRxGroupLists);
        AddSnapshotRecord(md.m_PdtRxGroupOrder);
        AddSnapshotRecord(md.m_Zones);
        AddSnapshotRecord(md.m_PdtCommonContacts);
        AddSnapshotRecord(md.m_PdtBaseSettings.one_key_calls);
        AddSnapshotRecord(md.m_PdtBaseSettings.call_keys);
        AddSnapshotRecord(md.m_PdtMonitorGroups);
    }

    // The grid and its editors must exist before the calls below that use them, and every button
    // and field before ReloadGrid, which fills the type box, sets length limits and enables the
    // add button.
    MakePageGrid(kIdGrid, kIdEdit, kIdCombo);
    // A call type, number kind or key the lists do not offer shows as the
    // list's kept entry and stays as stored.
    m_editors->SetKeepUnlisted(true);

    QPushButton* ok = MakeCloseButton(kIdOk, TextId::AboutOk);
    QPushButton* cancel = MakeButton(kIdCancel, TextId::ButtonCancel);
    cancel->hide();
    cancel->setEnabled(false);
    QPushButton* help = MakeButton(kIdHelpButton, TextId::ButtonHelp);
    BindHelpButton(help);
    m_pAdd = MakeButton(kIdAdd, TextId::ListAdd);
    m_pDelete = MakeButton(kIdDelete, TextId::ListTakeOut);
    connect(m_pAdd, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_pDelete, &QPushButton::clicked, this, [this] { OnDelete(); });

    m_pStart = new CSubEdit(this);
    m_pStart->setObjectName(QString::number(kIdStart));
    m_pStart->setValidator(new CDigitsValidator(0, m_pStart));
    connect(m_pStart, &QLineEdit::editingFinished, this, [this] { OnStartNumberKillFocus(); });
    m_pCount = new CSubEdit(this);
    m_pCount->setObjectName(QString::number(kIdCount));
    m_pCount->setValidator(new CDigitsValidator(0, m_pCount));
    m_pType = new QComboBox(this);
    m_pType->setObjectName(QString::number(kIdType));
    QPushButton* batch = MakeButton(kIdBatchAdd, TextId::PdtBatchAdd);
    connect(batch, &QPushButton::clicked, this, [this] { OnBatchAdd(); });

    auto* batchRow = new QHBoxLayout;
    batchRow->addWidget(MakeLabel(kIdStartLabel, TextId::PdtBatchStart));
    batchRow->addWidget(m_pStart);
    batchRow->addWidget(MakeLabel(kIdCountLabel, TextId::PdtBatchCount));
    batchRow->addWidget(m_pCount);
    batchRow->addWidget(MakeLabel(kIdTypeLabel, TextId::PdtColCallType));
    batchRow->addWidget(m_pType);
    batchRow->addWidget(batch);
    batchRow->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_pAdd);
    buttons->addWidget(m_pDelete);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(batchRow);
    layout->addLayout(buttons);

    ReloadGrid();
    if (m_grid->Row() > 0)
        SelectRow(1);
    // The key column shows key names and depends on whether encryption is on, so a change of the
    // keys refills the rows.
    m_tablesWatch = CModelChanges::Instance().Subscribe(this, {ModelTable::EncryptionKeys}, [this](TableSet) { ReloadGrid(); });
}

// Copies the whole contact table, unused records included, so that a record's index in m_Work is
// its slot minus 1.
void CPdtContactFrm::LoadWorkingCopy()
{
    if (g_pMachineData == nullptr)
        return;
    m_Work.assign(std::begin(g_pMachineData->m_PdtContacts), std::end(g_pMachineData->m_PdtContacts));
    // What every row shows, and so stores: the hidden flags as 1 or 0 and,
    // on PDT models, a group attribute other than default (0xFF) and on
    // (1) as off (0). The working copy reaches the configuration whole with
    // the first stored row.
    const bool attributes = !IsTierThree();
    for (PDT_CONTACT_DATA& c : m_Work) {
        if (!TrunkingRefs::IsUsedContact(c))
            continue;
        c.option_b = c.option_b != 0 ? 1 : 0;
        c.option_c = c.option_c != 0 ? 1 : 0;
        // An attribute of 5 becomes 0, while 0xFF and 1 stay. On the Tier III sub-types the byte
        // is left alone, since the column shows the key there.
        if (attributes && c.option_d != 0xFF && c.option_d != 1)
            c.option_d = 0;
    }
}

// The copy is renewed before the base class takes its snapshot, so both start from the same stored
// contacts.
void CPdtContactFrm::TakeSnapshot()
{
    LoadWorkingCopy();
    CPageBase::TakeSnapshot();
}

void CPdtContactFrm::SetupGrid()
{
    // Dial modes 3 and 4 give the number kind column no width and share its room among the others.
    const int mode = Plan().dialMode;
    const int* widths = (mode == 3 || mode == 4) ? kWidthsShortModes : kWidthsOtherModes;
    m_grid->SetCols(kCols);
    m_grid->SetFixedRows(1);
    m_grid->SetFixedCols(1);
    GridCenterColumns(m_grid, widths, kCols);
    m_grid->SetRowHeight(0, kRowTwips);
}

void CPdtContactFrm::SetPageTexts()
{
    // The texts the rows show, looked up once per fill.
    m_T = {Lang(TextId::PdtIndividual),     Lang(TextId::PdtGroup),          Lang(TextId::PdtGroupNormal),
           Lang(TextId::PdtGroupEmergency), Lang(TextId::PdtGroupBroadcast), Lang(TextId::PdtGroupNoList),
           Lang(TextId::PdtAttrDefault),    Lang(TextId::PdtAttrOn),         Lang(TextId::PdtAttrOff),
           Lang(TextId::DigitalChoice2None), Lang(TextId::FlagOn),           Lang(TextId::FlagOff)};
    // The last column, the slot, has no heading, hence one text fewer than columns.
    for (int c = 0; c < kCols - 1; ++c)
        m_grid->SetTextMatrix(0, c, Lang(kHeaderTexts[c]));
    {
        // Index 0 is individual and 1 is group; OnBatchAdd reads the box by index, so the order of
        // the two entries matters. Each refill sets the box back to group.
        const QSignalBlocker block(m_pType);
        m_pType->clear();
        m_pType->addItem(m_T.individual);
        m_pType->addItem(m_T.group);
        m_pType->setCurrentIndex(1);
    }
    const R::PLAN plan = Plan();
    // The start number gets the same limits as a number cell that holds no digit string: in dial
    // mode 2 ten digits for fleet size 1 and nine otherwise, seven in mode 3, eight in the rest.
    m_pStart->setMaxLength(plan.dialMode == 2 ? (plan.fleetSize == 1 ? 10 : 9) : plan.dialMode == 3 ? 7 : 8);
    m_pCount->setMaxLength(3);
}

// Throws the rows away and builds them again from the configuration. Whatever is in m_Work and not
// yet copied there is lost, so callers store first.
void CPdtContactFrm::ReloadGrid()
{
    if (m_grid == nullptr)
        return;
    if (m_editors)
        m_editors->HideAll();
    // The rows again from the contacts as stored; the snapshot stays the
    // one the page opened (or was saved) with, so what changed since is
    // still seen when the page closes.
    LoadWorkingCopy();
    m_Used.assign(kMaxContacts, 0);
    m_nCount = 0;
    // Without a configuration the copy may still be empty; the loops below index all 1024 records,
    // so it is brought to full size.
    if (m_Work.size() != kMaxContacts)
        m_Work.assign(kMaxContacts, PDT_CONTACT_DATA{});
    for (int k = 0; k < kMaxContacts; ++k) {
        if (TrunkingRefs::IsUsedContact(m_Work[k])) {
            m_Used[k] = 1;
            ++m_nCount;
        }
    }
    m_grid->SetRedraw(false);
    m_grid->SetRows(m_nCount + 1);
    SetupGrid();
    // The texts come before the rows: FillRow takes its words from m_T, and the row readers later
    // compare cells with those same words.
    SetPageTexts();
    UpdateAddButton();
    const std::uint16_t* rows = g_pMachineData != nullptr ? g_pMachineData->m_PdtContactRows : nullptr;
    int nextFree = 1;
    for (int k = 0; k < kMaxContacts; ++k) {
        if (!m_Used[k])
            continue;
        // m_PdtContactRows holds the grid row of each slot, which keeps the user's order apart
        // from the record order. With three contacts, slot 1 in row 2 and slot 5 with a stored 0,
        // slot 5 goes to row 3, the one after the last filled.
        int row = rows != nullptr ? rows[k] : 0;
        // The loader keeps the row table whole; a stray entry still gets a row.
        if (row < 1 || row > m_nCount)
            row = nextFree;
        nextFree = std::min(m_nCount, row + 1);
        FillRow(k + 1, row);
    }
    if (m_nCount == 0) {
        for (int c = 0; c < kCols; ++c)
            SetGridCellColor(m_grid, 0, c, ButtonFace());
    }
    m_grid->SetRedraw(true);
}

// Also used backwards: SubKindFromText tries kinds 0 to 2 through this function, so the texts of
// one call type have to differ from each other.
QString CPdtContactFrm::SubKindText(int callType, int kind) const
{
    if (callType == 0) {
        switch (kind) {
        case 0: return m_T.individual;
        case 1: return QStringLiteral("PSTN");
        case 2: return QStringLiteral("PABX");
        default: break;
        }
    } else if (callType == 1) {
        switch (kind) {
        case 0: return m_T.groupNormal;
        case 1: return m_T.groupEmergency;
        case 2: return m_T.groupBroadcast;
        default: break;
        }
    }
    // A kind no list offers (0xFF included), or any kind of a call type
    // with no name: the kind's kept entry.
    return KeptEntryText(QString::number(kind));
}

QString CPdtContactFrm::CallTypeText(int callType) const
{
    return callType == 0 ? m_T.individual : callType == 1 ? m_T.group : KeptEntryText(QString::number(callType));
}

// Reads the call type from the cell, which may be ahead of the record during a change. A kept
// entry has no plain word to translate, so its value comes from the working copy; any other text
// that is not the individual word counts as group.
int CPdtContactFrm::RowCallType(int row) const
{
    const QString text = m_grid->TextMatrix(row, kColType);
    const int n = SlotOfRow(row);
    if (IsKeptEntryText(text) && n != 0)
        return m_Work[n - 1].call_type;
    return text == m_T.individual ? 0 : 1;
}

// Like RowCallType, it takes a kept entry's value from the record and anything else from the text.
// A text that fits no kind gives 0xFF.
int CPdtContactFrm::RowKind(int row) const
{
    const QString text = m_grid->TextMatrix(row, kColKind);
    const int n = SlotOfRow(row);
    if (IsKeptEntryText(text) && n != 0)
        return m_Work[n - 1].number_form;
    return SubKindFromText(row, text);
}

// The counterpart of IsDigitStringContact for a row as it is shown, which can differ from the
// record until StoreRow runs.
bool CPdtContactFrm::RowHoldsDigits(int row) const
{
    const int kind = RowKind(row);
    return RowCallType(row) == 0 && kind > 0 && kind != 0xFF;
}

QString CPdtContactFrm::KeyCellText(int keyNumber) const
{
    // Key number 0 means no key; numbers above 128 show the same text.
    if (g_pMachineData == nullptr || keyNumber < 1 || keyNumber > 128)
        return m_T.none;
    const ENCRYPT_KEY_DATA& key = g_pMachineData->m_EncryptionKeys.keys[keyNumber - 1];
    const QString name = PageHelpers::RecordName(key.key_name);
    const std::vector<int> offered = KeyNumbersOfList();
    if (std::find(offered.begin(), offered.end(), keyNumber) != offered.end())
        return name;
    // A key the list does not offer (encryption off, a key not in use)
    // shows as the list's kept entry, by its name while it has one.
    const bool named = key.key_number >= 1 && key.key_number <= 128 && !name.isEmpty();
    return KeptEntryText(named ? name : QString::number(keyNumber));
}

// The key number behind each entry of the key list, with 0 first for the entry without a key. The
// filter and order must match the key branch of CellComboItems, as an index in one is used in the
// other. With encryption on and keys 1 and 3 in use the result is 0, 1, 3, so index 2 means key 3;
// with encryption off it is 0 alone.
std::vector<int> CPdtContactFrm::KeyNumbersOfList() const
{
    std::vector<int> numbers{0};
    if (g_pMachineData != nullptr && g_pMachineData->m_EncryptionKeys.encryption_on != 0)
        for (const ENCRYPT_KEY_DATA& key : g_pMachineData->m_EncryptionKeys.keys)
            if (key.key_number >= 1 && key.key_number <= 128)
                numbers.push_back(key.key_number);
    return numbers;
}

// The type cell is read first because the kinds are named per call type: kind 1 is PSTN for an
// individual and emergency for a group.
int CPdtContactFrm::SubKindFromText(int row, const QString& text) const
{
    const int type = m_grid->TextMatrix(row, kColType) == m_T.individual ? 0 : 1;
    for (int kind = 0; kind < 3; ++kind)
        if (SubKindText(type, kind) == text)
            return kind;
    return 0xFF;
}

// slot counts from 1 and names the record, row is where it is shown. The cells written here are
// what StoreRow reads back, so a field added to one needs its place in the other.
void CPdtContactFrm::FillRow(int slot, int row)
{
    const PDT_CONTACT_DATA& c = m_Work[slot - 1];
    m_grid->SetRowHeight(row, kRowTwips);
    m_grid->SetTextMatrix(row, 0, QString::number(row));
    m_grid->SetTextMatrix(row, kColNumber, IsDigitStringContact(c) ? DigitsText(c.digits) : FormatNumber(c.number));
    m_grid->SetTextMatrix(row, kColType, CallTypeText(c.call_type));
    m_grid->SetTextMatrix(row, kColKind, SubKindText(c.call_type, c.number_form));
    if (IsTierThree()) {
        m_grid->SetTextMatrix(row, kColAttr, KeyCellText(c.key_number));
        // Clearing the role says that no key was chosen in this row yet; StoreRow then goes by the
        // stored key.
        m_grid->SetCellData(row, kColAttr, kKeyRole, QVariant());
    } else {
        m_grid->SetTextMatrix(row, kColAttr,
                              c.option_d == 0xFF ? m_T.attrDefault : c.option_d == 1 ? m_T.attrOn : m_T.attrOff);
        // The attribute belongs to groups; OnGridClick opens no list on the grey cell of an
        // individual.
        SetGridCellColor(m_grid, row, kColAttr, c.call_type == 0 ? kGridGreyLight : kGridWhite);
    }
    m_grid->SetTextMatrix(row, kColName, PageHelpers::RecordName(c.name));
    m_grid->SetTextMatrix(row, 6, c.option_a == 0 ? m_T.none : QString::number(c.option_a));
    m_grid->SetTextMatrix(row, 7, c.option_b != 0 ? m_T.flagOn : m_T.flagOff);
    m_grid->SetTextMatrix(row, 8, c.option_c != 0 ? m_T.flagOn : m_T.flagOff);
    // The link back from the row to its record; SlotOfRow depends on it.
    m_grid->SetTextMatrix(row, kColSlot, QString::number(slot));
}

// Gives 0 for the heading row, a row outside the grid or a cell without a slot in 1..1024. Callers
// take 0 as no contact and must test it before indexing m_Work with n - 1.
int CPdtContactFrm::SlotOfRow(int row) const
{
    if (row < 1 || row >= m_grid->Rows())
        return 0;
    bool ok = false;
    const int n = m_grid->TextMatrix(row, kColSlot).toInt(&ok);
    return ok && n >= 1 && n <= kMaxContacts ? n : 0;
}

void CPdtContactFrm::CopyWorkingCopy()
{
    // The size test keeps the copy within m_Work, which is empty until it is first loaded.
    if (g_pMachineData != nullptr && m_Work.size() == kMaxContacts)
        std::memcpy(g_pMachineData->m_PdtContacts, m_Work.data(), sizeof g_pMachineData->m_PdtContacts);
}

// Carries one row from its cells into its record and hands the whole working copy to the model.
// Callers finish all cells of the row first, since every field is read from the grid.
void CPdtContactFrm::StoreRow(int row)
{
    const int n = SlotOfRow(row);
    if (n == 0)
        return;
    PDT_CONTACT_DATA& c = m_Work[n - 1];
    // Kept for two questions: whether the number used to be a digit string, and at the end whether
    // the row changed at all.
    const PDT_CONTACT_DATA before = c;
    // A type or kind shown as its kept entry stays as stored.
    c.call_type = static_cast<std::uint8_t>(RowCallType(row));
    c.number_form = static_cast<std::uint8_t>(RowKind(row));
    // The number is written when its cell no longer shows the stored one,
    // or the contact changed between a number and a digit string: only then
    // the field not in use becomes empty (no digits, or 0xFFFFFFFF).
    const QString number = m_grid->TextMatrix(row, kColNumber);
    // Four cases follow from what the contact was and what it is now. A group stored as 1234 and
    // still showing it is left untouched; a PSTN contact turned into a plain individual drops its
    // digits and gets a number.
    const bool wasDigits = IsDigitStringContact(before);
    if (!IsDigitStringContact(c)) {
        if (wasDigits || number != FormatNumber(c.number)) {
            c.digits[0] = 0;
            // ReadNumber yields 64 bits; a value too large for the field is held at 0xFFFFFFFF
            // instead of wrapping to some other number.
            c.number =
                static_cast<std::uint32_t>(std::min<std::uint64_t>(R::ReadNumber(number.toStdString()), 0xFFFFFFFFu));
        }
    } else if (!wasDigits || number != DigitsText(c.digits)) {
        // The field has 47 bytes, so at most 46 characters are taken and a zero byte follows them.
        const QByteArray narrow = number.toLatin1().left(static_cast<int>(sizeof c.digits) - 1);
        // The digits are rewritten just when their text differs, which leaves the bytes behind the
        // terminator as stored and the record equal to its former self.
        if (DigitsText(c.digits) != QString::fromLatin1(narrow)) {
            std::memset(c.digits, 0, sizeof c.digits);
            std::memcpy(c.digits, narrow.constData(), static_cast<std::size_t>(narrow.size()));
        }
        c.number = 0xFFFFFFFFu;
    }
    const QString attr = m_grid->TextMatrix(row, kColAttr);
    if (IsTierThree()) {
        // The key is kept by number: the one chosen in the list, else the
        // stored one while the cell shows it (two keys may share a name).
        const QVariant chosen = m_grid->CellData(row, kColAttr, kKeyRole);
        // Three steps: a key chosen in the list wins; failing that, a cell that still shows the
        // stored key changes nothing; otherwise the first key in use with that name is taken, and
        // no match leaves 0.
        if (chosen.isValid()) {
            c.key_number = static_cast<std::uint8_t>(chosen.toInt());
        } else if (attr != KeyCellText(c.key_number)) {
            c.key_number = 0;
            if (g_pMachineData != nullptr) {
                for (const ENCRYPT_KEY_DATA& key : g_pMachineData->m_EncryptionKeys.keys) {
                    if (key.key_number >= 1 && key.key_number <= 128 && PageHelpers::RecordName(key.key_name) == attr) {
                        c.key_number = key.key_number;
                        break;
                    }
                }
            }
        }
    } else {
        c.option_d = attr == m_T.attrDefault ? 0xFF : attr == m_T.attrOn ? 1 : 0;
    }
    const QString name = m_grid->TextMatrix(row, kColName);
    // The field is written when the shown name differs, so an untouched name keeps its exact
    // bytes. Names are cut to 16 characters.
    if (PageHelpers::RecordName(c.name) != name)
        digital_lists::SetTextField(c.name, name.left(16).toStdU16String());
    const QString hidden = m_grid->TextMatrix(row, 6);
    c.option_a = hidden == m_T.none ? 0 : static_cast<std::uint8_t>(hidden.toInt());
    c.option_b = m_grid->TextMatrix(row, 7) == m_T.flagOn ? 1 : 0;
    c.option_c = m_grid->TextMatrix(row, 8) == m_T.flagOn ? 1 : 0;
    c.slot_number = static_cast<std::uint16_t>(n);
    // The model stores the working set and takes an edited contact out of
    // the lists, the common contacts, the monitor groups (and, for a group
    // no list takes, the zones and keys) that no longer take it; a row
    // stored as it was changes no table but the contacts.
    if (g_pMachineData != nullptr && m_Work.size() == kMaxContacts) {
        // Other pages are told when the record changed or when the model reports a table besides
        // the contacts. Storing an unchanged row therefore stays silent.
        const bool edited = std::memcmp(&before, &c, sizeof c) != 0;
        const TableSet changed = TrunkingRefs::StorePdtContacts(*g_pMachineData, m_Work, n, g_byRadioSubType);
        if (edited || !changed.Without({ModelTable::PdtContacts}).Empty())
            NotifyModelChanges(changed, this);
    }
}

// Rows counts the heading, so a full table of 1024 contacts has 1025 rows and disables the button.
void CPdtContactFrm::UpdateAddButton() { m_pAdd->setEnabled(m_grid->Rows() < kMaxContacts + 1); }

// The order of the entries is relied on elsewhere: OnCellComboChange takes index 0 of the type and
// kind lists as individual, and the key entries line up with KeyNumbersOfList.
QStringList CPdtContactFrm::CellComboItems(int row, int col) const
{
    QStringList items;
    if (col == kColType) {
        items << m_T.individual << m_T.group;
    } else if (col == kColKind) {
        // The kinds offered follow the type shown in the row, so a change of type must reset the
        // kind cell too.
        if (m_grid->TextMatrix(row, kColType) == m_T.individual)
            items << m_T.individual << QStringLiteral("PSTN") << QStringLiteral("PABX");
        else
            items << m_T.groupNormal << m_T.groupEmergency << m_T.groupBroadcast;
    } else if (col == kColAttr) {
        if (IsTierThree()) {
            items << m_T.none;
            if (g_pMachineData != nullptr && g_pMachineData->m_EncryptionKeys.encryption_on != 0) {
                for (const ENCRYPT_KEY_DATA& key : g_pMachineData->m_EncryptionKeys.keys)
                    if (key.key_number >= 1 && key.key_number <= 128)
                        items << PageHelpers::RecordName(key.key_name);
            }
        } else {
            items << m_T.attrDefault << m_T.attrOn << m_T.attrOff;
        }
    }
    return items;
}

void CPdtContactFrm::OnGridClick(int row, int col)
{
    // A click on a heading or beyond the name column closes the open editor after giving it the
    // chance to commit.
    if (HideOnFixedCell(m_editors.get(), row, col) || col > kColName || row >= m_grid->Rows()) {
        m_editors->CommitOpen();
        m_editors->HideAll();
        return;
    }
    // The open cell is committed before the clicked one is read, because that commit may rewrite
    // other cells of the same row.
    if (!m_editors->CommitOpen())
        return;
    // A row without a number takes its number first, whichever column was clicked.
    if (m_grid->TextMatrix(row, kColNumber).isEmpty())
        col = kColNumber;
    m_grid->SetRow(row);
    m_grid->SetCol(col);
    if (col == kColName) {
        m_editors->OpenText(row, col, u"", 16);
        return;
    }
    if (col == kColType || col == kColKind || col == kColAttr) {
        // Apart from the Tier III sub-types the attribute means nothing for an individual, so its
        // list stays shut.
        if (!IsTierThree() && col == kColAttr && m_grid->TextMatrix(row, kColType) == m_T.individual) {
            m_editors->HideAll();
            return;
        }
        m_editors->OpenList(row, col, CellComboItems(row, col));
        QComboBox* list = m_editors->ListEditor();
        if (col == kColAttr && IsTierThree()) {
            // The entry of the contact's own key, by number.
            const int n = SlotOfRow(row);
            const std::vector<int> numbers = KeyNumbersOfList();
            const QVariant chosen = m_grid->CellData(row, kColAttr, kKeyRole);
            // The key chosen in this row comes first, then the stored one; -1 is in no list and
            // leaves the selection as OpenList made it.
            const int own = chosen.isValid() ? chosen.toInt() : n != 0 ? m_Work[n - 1].key_number : -1;
            const auto at = std::find(numbers.begin(), numbers.end(), own);
            if (at != numbers.end()) {
                // Setting the entry from code must not look like a choice by the user, so the
                // list's signals are held back.
                const QSignalBlocker block(list);
                list->setCurrentIndex(static_cast<int>(at - numbers.begin()));
            }
        }
        // CommitCell compares with this index to tell a list that was merely opened from one where
        // an entry was chosen.
        m_nOpenIndex = list->currentIndex();
        return;
    }
    // The number.
    if (m_grid->TextMatrix(row, kColNumber) == QStringLiteral("16777215")) {
        m_editors->HideAll();
        return;
    }
    const R::PLAN plan = Plan();
    // The long limit of 31 is for digit strings, and it applies outside dial modes 2, 3 and 4. A
    // PSTN contact may thus take 31 digits in mode 1 but seven in mode 3.
    int limit = 8;
    if (plan.dialMode == 2)
        limit = plan.fleetSize == 1 ? 10 : 9;
    else if (plan.dialMode == 3)
        limit = 7;
    else if (plan.dialMode != 4 && RowHoldsDigits(row))
        limit = 31;
    m_editors->OpenText(row, col, u"0123456789", limit);
}

// Takes each finished edit from the cell editors: typed text goes to OnCellEditCommit, a list
// choice to OnKeyChosen or OnCellComboChange.
bool CPdtContactFrm::CommitCell(const CGridCellEditors::Commit& commit)
{
    // Row and text are remembered for Refuse, which may have to keep a refusal until the page has
    // been left.
    m_CommitRow = commit.row;
    m_CommitText = commit.text;
    if (commit.editor == CGridCellEditors::Editor::Text)
        return OnCellEditCommit(commit.row, commit.col, commit.text);
    if (commit.editor == CGridCellEditors::Editor::List) {
        // The index is read as well as the text, since two keys may have the same name and the
        // index alone tells them apart.
        const int index = m_editors->ListEditor()->currentIndex();
        // Left without choosing an entry: nothing changes.
        if (!commit.selectionChange && index == m_nOpenIndex) {
            m_editors->HideAll();
            return true;
        }
        m_nOpenIndex = index;
        // Emptied before the change and filled by RenewNumberAndName during it, so the message
        // below belongs to this commit.
        m_Renumbered.clear();
        if (commit.col == kColAttr && IsTierThree())
            OnKeyChosen(commit.row, commit.text, index);
        else
            OnCellComboChange(commit.row, commit.col, commit.text, index);
        m_editors->HideAll();
        // Said once the change is stored.
        if (!m_Renumbered.isEmpty() && m_bActive)
            AppMessageBox(m_Renumbered, PromptButtons::Ok, PromptIcon::Information, this);
        m_Renumbered.clear();
    }
    return true;
}

void CPdtContactFrm::Refuse(int textId)
{
    Refuse(Lang(textId));
}

// On an active page the user is told at once. While the page is being left, the refusal is kept
// with its row and text, and CommitOpenCellLeaving tells it afterwards.
void CPdtContactFrm::Refuse(const QString& why)
{
    if (m_bActive)
        ShowRefusal(why);
    else
        m_LeftRefusals.Keep(m_CommitRow, m_CommitText, why);
}

// Checks a typed number or name completely before it touches a cell. A refused text leaves the
// row, the record and the configuration as they were; an accepted one is written with all it
// brings along and stored once by StoreRow.
bool CPdtContactFrm::OnCellEditCommit(int row, int col, QString text)
{
    if (row < 1 || row >= m_grid->Rows())
        return true;
    const R::PLAN plan = Plan();
    if (col == kColNumber) {
        // Whether the row holds a digit string decides which rules apply: such a number is checked
        // for length but not against the numbering plan.
        const bool pstn = RowHoldsDigits(row);
        // An empty text goes on to its own message.
        std::string t = text.toStdString();
        if (!t.empty()) {
            if (!R::CheckNumberLength(plan, t, pstn)) {
                Refuse(TextId::PdtNumberLength);
                return true;
            }
            text = QString::fromStdString(t);
            if (plan.dialMode != 3 && plan.dialMode != 4 && !pstn && !R::IsNumberInPlan(plan, t)) {
                Refuse(TextId::PdtNumberOutsidePlan);
                return true;
            }
        }
    }
    // The call type the number implies is worked out first: the checks run
    // against the row as it will be, and the switch takes effect only when
    // the number is accepted.
    enum class Switch { None, ToGroup, ToIndividual };
    // Only a plan for now: typeText shows the type the row would get, and the cells follow after
    // the last check.
    Switch change = Switch::None;
    QString typeText = m_grid->TextMatrix(row, kColType);
    // In the dial modes that tell groups and individuals apart by number, typing a number from the
    // other range changes the contact's type.
    if (col == kColNumber && !text.isEmpty()) {
        const R::Implied implied = R::ImpliedCallType(plan, text.toStdString());
        const bool individual = typeText == m_T.individual;
        // A call type shown as its kept entry is left as stored.
        if (!RowHoldsDigits(row) && plan.dialMode != 3 && plan.dialMode != 4 && !IsKeptEntryText(typeText)) {
            if (implied == R::Implied::Group && individual) {
                change = Switch::ToGroup;
                typeText = m_T.group;
            } else if (implied == R::Implied::Individual && !individual) {
                change = Switch::ToIndividual;
                typeText = m_T.individual;
            }
        }
    }
    // The checks that keep the old text.
    int refusal = 0;
    QString refusalText;
    const int slot = SlotOfRow(row);
    const QString nameRefusal = Lang(TextId::GridRowWord) + QStringLiteral(" %1 ").arg(row) + Lang(TextId::NameAlreadyUsed);
    if (col == kColName) {
        if (text.isEmpty()) {
            refusal = TextId::NameEmpty;
        } else if (IsNameUsedElsewhere(text, slot)) {
            refusal = TextId::NameAlreadyUsed;
            refusalText = nameRefusal;
        }
    } else if (col == kColNumber) {
        // The order runs from the cheap tests to those on the whole table. The duplicate test uses
        // the type the contact would have after the switch: a group retyped to an individual
        // number is compared with individuals.
        if (text.isEmpty())
            refusal = TextId::PdtNumberEmpty;
        else if (R::ReadNumber(text.toStdString()) == 0)
            refusal = TextId::PdtNumberZero;
        else if (IsDuplicateNumber(text, change == Switch::None ? RowCallType(row) : typeText == m_T.individual ? 0 : 1,
                                   slot))
            refusal = TextId::PdtNumberUsed;
        else if (change != Switch::None && IsNameUsedElsewhere(text, slot)) {
            // The switch names the contact by its number: that name must be
            // free as well.
            refusal = TextId::NameAlreadyUsed;
            refusalText = nameRefusal;
        } else if (change == Switch::ToIndividual && g_pMachineData != nullptr) {
            // A group leaves its type only where the type list would let it.
            if (!TrunkingRefs::IsNotLastListedContact(*g_pMachineData, slot))
                refusal = TextId::PdtOnlyListedChange;
            else if (IsOnlyGroupRow(row))
                refusal = TextId::PdtLastGroup;
        }
    }
    // The cursor goes back to the refused cell, which still has its old text.
    if (refusal != 0) {
        m_grid->SetRow(row);
        m_grid->SetCol(col);
        Refuse(refusalText.isEmpty() ? Lang(refusal) : refusalText);
        return true;
    }
    // A switch resets what depended on the old type: the kind becomes the plain one of the new
    // type, and the name becomes the number. An individual also loses its attribute, as that cell
    // can no longer be opened.
    if (change == Switch::ToGroup) {
        m_grid->SetTextMatrix(row, kColType, m_T.group);
        m_grid->SetTextMatrix(row, kColKind, m_T.groupNormal);
        if (!IsTierThree())
            SetGridCellColor(m_grid, row, kColAttr, kGridWhite);
        m_grid->SetTextMatrix(row, kColName, text);
    } else if (change == Switch::ToIndividual) {
        m_grid->SetTextMatrix(row, kColType, m_T.individual);
        m_grid->SetTextMatrix(row, kColKind, m_T.individual);
        if (!IsTierThree()) {
            m_grid->SetTextMatrix(row, kColAttr, m_T.attrDefault);
            SetGridCellColor(m_grid, row, kColAttr, kGridGreyLight);
        }
        m_grid->SetTextMatrix(row, kColName, text);
    }
    m_grid->SetTextMatrix(row, col, text);
    // Last, because StoreRow reads the type, kind, attribute and name cells set above.
    StoreRow(row);
    return true;
}

// Compares with the working copy and leaves out the contact's own slot, so entering the same name
// again is no clash. An own slot of 0 leaves out nothing.
bool CPdtContactFrm::IsNameUsedElsewhere(const QString& name, int ownSlot) const
{
    for (int k = 0; k < kMaxContacts; ++k)
        if (m_Used[k] && k + 1 != ownSlot && PageHelpers::RecordName(m_Work[k].name) == name)
            return true;
    return false;
}

// A number may be used once per call type: individual 100 and group 100 can stand side by side,
// two groups 100 cannot. A contact holding a digit string has 0xFFFFFFFF in the compared field.
bool CPdtContactFrm::IsDuplicateNumber(const QString& text, int type, int ownSlot) const
{
    const std::uint64_t value = R::ReadNumber(text.toStdString());
    for (int k = 0; k < kMaxContacts; ++k) {
        if (!m_Used[k] || k + 1 == ownSlot)
            continue;
        if (m_Work[k].number == value && m_Work[k].call_type == type)
            return true;
    }
    return false;
}

// Compares the shown cells rather than the records, so it also sees what RenumberRow has just
// written and not yet stored. Either an equal number or an equal name counts.
bool CPdtContactFrm::RowClashes(int row) const
{
    const QString number = m_grid->TextMatrix(row, kColNumber);
    const QString name = m_grid->TextMatrix(row, kColName);
    for (int r = 1; r < m_grid->Rows(); ++r) {
        if (r == row)
            continue;
        if (m_grid->TextMatrix(r, kColNumber) == number || m_grid->TextMatrix(r, kColName) == name)
            return true;
    }
    return false;
}

// Looks at the other rows and not at the type of the given one, so callers first make sure that
// this row is a group.
bool CPdtContactFrm::IsOnlyGroupRow(int row) const
{
    const QString group = m_T.group;
    for (int r = 1; r < m_grid->Rows(); ++r)
        if (r != row && m_grid->TextMatrix(r, kColType) == group)
            return false;
    return true;
}

void CPdtContactFrm::RenewNumberAndName(int row, R::CallType type)
{
    const QString numberBefore = m_grid->TextMatrix(row, kColNumber);
    const QString nameBefore = m_grid->TextMatrix(row, kColName);
    // The old cells are read before and the new ones after this call; if both come out equal,
    // there is nothing to announce.
    RenumberRow(row, type);
    // A contact renumbered and renamed by its new type: the user sees it
    // said, not only in the changed row.
    const QString number = m_grid->TextMatrix(row, kColNumber);
    const QString name = m_grid->TextMatrix(row, kColName);
    if (number != numberBefore || name != nameBefore)
        m_Renumbered = Lang(TextId::GridRecordRenumberedRenamed)
                           .arg(QString::number(row), m_grid->TextMatrix(row, kColType), numberBefore, number,
                                nameBefore, name);
}

// Gives the row the first free number of its new type and uses it as the name too. If that clashes
// with another row, a second search finds a free name, and number and name then differ.
void CPdtContactFrm::RenumberRow(int row, R::CallType type)
{
    const R::PLAN plan = Plan();
    // The row's own old number is among the taken ones, so the search does not hand it out again.
    std::unordered_set<std::uint64_t> numbers;
    for (int r = 1; r < m_grid->Rows(); ++r)
        numbers.insert(R::ReadNumber(m_grid->TextMatrix(r, kColNumber).toStdString()));
    const std::uint32_t number = R::FirstFreeNumber(plan, type, [&](std::uint64_t d) { return numbers.count(d) > 0; });
    const QString text = FormatNumber(number);
    m_grid->SetTextMatrix(row, kColNumber, text);
    m_grid->SetTextMatrix(row, kColName, text);
    if (RowClashes(row)) {
        std::unordered_set<std::uint64_t> names;
        for (int r = 1; r < m_grid->Rows(); ++r) {
            const QString name = m_grid->TextMatrix(r, kColName);
            // Names with other characters are left out, since they have no numeric value to
            // compare with a candidate.
            if (r != row && IsDigitText(name))
                names.insert(R::ReadNumber(name.toStdString()));
        }
        const std::uint32_t d = R::FirstFreeNumber(plan, type, [&](std::uint64_t v) { return names.count(v) > 0; });
        m_grid->SetTextMatrix(row, kColName, FormatNumber(d));
    }
}

// Notes the chosen key by number in the cell's role, where StoreRow looks first. The index comes
// from the list and is checked against the number list made by the same filter.
void CPdtContactFrm::OnKeyChosen(int row, const QString& text, int index)
{
    const int n = SlotOfRow(row);
    if (n == 0)
        return;
    const std::vector<int> numbers = KeyNumbersOfList();
    if (index < 0 || index >= static_cast<int>(numbers.size()))
        return;
    const int key = numbers[static_cast<std::size_t>(index)];
    // The entry of the key the contact has changes nothing, whatever its
    // name; another key of the same name is a change.
    if (key == m_Work[n - 1].key_number && text == m_grid->TextMatrix(row, kColAttr))
        return;
    m_grid->SetTextMatrix(row, kColAttr, text);
    m_grid->SetCellData(row, kColAttr, kKeyRole, key);
    StoreRow(row);
}

// Applies a choice of type, kind or attribute. Refusals come before the cells change, the
// dependent cells follow, and StoreRow closes the change.
void CPdtContactFrm::OnCellComboChange(int row, int col, const QString& text, int index)
{
    if (row < 1 || col < 1 || row >= m_grid->Rows())
        return;
    if (text == m_grid->TextMatrix(row, col))
        return;
    const int n = SlotOfRow(row);
    if (n == 0 || g_pMachineData == nullptr)
        return;
    CMachineData& md = *g_pMachineData;
    if (col == kColType) {
        // The cell still shows the old type here, so this is a group about to become something
        // else. It has to stay while it is the last member of a list or the last group row.
        if (m_grid->TextMatrix(row, col) == m_T.group) {
            if (!TrunkingRefs::IsNotLastListedContact(md, n)) {
                Refuse(TextId::PdtOnlyListedChange);
                return;
            }
            if (IsOnlyGroupRow(row)) {
                Refuse(TextId::PdtLastGroup);
                return;
            }
        }
        // The kind is reset with the type, because a group's kind has no meaning for an individual
        // and the other way round.
        if (index == 0) {
            m_grid->SetTextMatrix(row, kColKind, m_T.individual);
            if (!IsTierThree()) {
                m_grid->SetTextMatrix(row, kColAttr, m_T.attrDefault);
                SetGridCellColor(m_grid, row, kColAttr, kGridGreyLight);
            }
        } else {
            m_grid->SetTextMatrix(row, kColKind, m_T.groupNormal);
            if (!IsTierThree())
                SetGridCellColor(m_grid, row, kColAttr, kGridWhite);
        }
        // The type cell first, so the free number is looked for among the
        // numbers of the new type's plan.
        m_grid->SetTextMatrix(row, kColType, text);
        RenewNumberAndName(row, index == 0 ? R::CallType::Individual : R::CallType::Group);
    }
    if (col == kColKind) {
        // A kind the lists do not take (a broadcast group; on the Tier III
        // sub-types also an individual's PSTN or PABX number) takes the
        // contact out of them: refused for their last listed contact.
        PDT_CONTACT_DATA after = m_Work[n - 1];
        after.number_form = static_cast<std::uint8_t>(SubKindFromText(row, text));
        if (!TrunkingRefs::PdtContactMayLeaveLists(md, n, m_Work[n - 1], after, g_byRadioSubType)) {
            Refuse(TextId::PdtOnlyListedChange);
            return;
        }
    }
    if (col == kColKind && text == m_T.groupNoList
        && m_grid->TextMatrix(row, kColType) == m_T.group) {
        if (RowClashes(row)) {
            StoreRow(row);
            Refuse(TextId::PdtRowClash);
            return;
        }
        // The store takes the contact, no longer one the lists take, out of
        // every table that names it (TrunkingRefs::StorePdtContacts).
    }
    // An individual going back from PSTN or PABX to the plain kind can't keep its digit string as
    // a number, so it gets a free one and a new name.
    if (col == kColKind && m_grid->TextMatrix(row, kColType) == m_T.individual && index == 0)
        RenewNumberAndName(row, R::CallType::Individual);
    m_grid->SetTextMatrix(row, col, text);
    StoreRow(row);
}

// Finds the number, or with byName the name, for a contact being added. It expects the new, still
// empty row to be in the grid already as the last one, and leaves that row out.
std::uint32_t CPdtContactFrm::NextContactNumber(bool byName, const QString& text) const
{
    const R::PLAN plan = Plan();
    const int rows = m_grid->Rows();
    // Just the heading and the new row: there is nothing to count on from, so the plan's default
    // group number is used.
    if (rows - 1 < 2)
        return R::DefaultNumber(plan, R::CallType::Group);
    const int col = byName ? kColName : kColNumber;
    std::unordered_set<std::string> taken;
    taken.reserve(static_cast<std::size_t>(rows) * 2);
    // With three contacts and the new row the grid has five rows, and rows 1 to 3 are read.
    for (int r = 1; r <= rows - 2; ++r)
        taken.insert(m_grid->TextMatrix(r, col).toStdString());
    std::string start;
    if (byName) {
        // The number just found serves as the name too unless another row already has that name;
        // then the search goes on from it.
        if (taken.count(text.toStdString()) == 0)
            return static_cast<std::uint32_t>(std::min<std::uint64_t>(R::ReadNumber(text.toStdString()), 0xFFFFFFFFu));
        start = text.toStdString();
    } else {
        const QString group = m_T.group;
        int found = 0;
        // Searched from the bottom, so the new number follows the last group shown and not the
        // highest one.
        for (int r = rows - 2; r >= 1 && found == 0; --r)
            if (m_grid->TextMatrix(r, kColType) == group)
                found = r;
        if (found == 0)
            return R::DefaultNumber(plan, R::CallType::Group);
        start = m_grid->TextMatrix(found, kColNumber).toStdString();
    }
    return R::NextFreeCandidate(plan, start, [&](const std::string& t) { return taken.count(t) > 0; });
}

// Takes the first free slot, puts a row at the end and fills the record before the row, since
// FillRow shows what the record holds.
void CPdtContactFrm::OnAdd()
{
    if (g_pMachineData == nullptr)
        return;
    int slot = 0;
    for (int k = 0; k < kMaxContacts && slot == 0; ++k)
        if (!m_Used[k])
            slot = k + 1;
    const int row = m_grid->Rows();
    m_editors->HideAll();
    // The slot is tested before the insert, so a full table gets no empty row.
    if (slot == 0 || !GridInsertRowAt(m_grid, kMaxContacts, row)) {
        ShowRefusal(Lang(TextId::PdtBatchTooMany));
        return;
    }
    UpdateAddButton();
    // The new contact: the next group number after the last group row's.
    const std::uint32_t number = NextContactNumber(false, QString());
    const std::uint32_t nameValue = NextContactNumber(true, QString::number(number));
    PDT_CONTACT_DATA& c = m_Work[slot - 1];
    // Every byte starts as 0xFF, the same filling a deleted record has, and the fields that need a
    // value follow.
    std::memset(&c, 0xFF, sizeof c);
    digital_lists::SetTextField(c.name, FormatNumber(nameValue).toStdU16String());
    c.number = number;
    c.call_type = 1;
    c.number_form = 0;
    c.slot_number = static_cast<std::uint16_t>(slot);
    c.option_a = 0;
    c.option_b = 0;
    c.option_c = 0;
    c.option_d = 0xFF;
    c.key_number = 0;
    c.digits[0] = 0;
    // m_nCount is still the old count, so this is the new last row: with four contacts the value
    // is 5.
    g_pMachineData->m_PdtContactRows[slot - 1] = static_cast<std::uint16_t>(m_nCount + 1);
    m_Used[slot - 1] = 1;
    ++m_nCount;
    m_grid->SetRedraw(false);
    FillRow(slot, row);
    StoreRow(row);
    SelectRow(row);
    m_grid->SetRedraw(true);
    // The record was complete before StoreRow compared it, so StoreRow sees no edit; the new
    // contact is announced here.
    NotifyModelChanges({ModelTable::PdtContacts}, this);
}

void CPdtContactFrm::OnDelete()
{
    // The last remaining contact cannot be deleted.
    if (g_pMachineData == nullptr || m_nCount <= 1)
        return;
    const int row = m_grid->Row();
    if (row < 1 || row >= m_grid->Rows())
        return;
    const int n = SlotOfRow(row);
    if (n == 0)
        return;
    CMachineData& md = *g_pMachineData;
    // Every contact the lists take (a group; on the Tier III sub-types also
    // an individual of number kind 0) stays while it is their last member.
    PDT_CONTACT_DATA deleted;
    // A record of 0xFF bytes stands for the contact after its deletion, the same state the slot
    // gets below.
    std::memset(&deleted, 0xFF, sizeof deleted);
    if (!TrunkingRefs::PdtContactMayLeaveLists(md, n, m_Work[n - 1], deleted, g_byRadioSubType)) {
        ShowRefusal(Lang(TextId::PdtOnlyListedDelete));
        return;
    }
    if (m_grid->TextMatrix(row, kColType) == m_T.group && IsOnlyGroupRow(row)) {
        ShowRefusal(Lang(TextId::PdtLastGroup));
        return;
    }
    m_editors->HideAll();
    GridRenumberRows(m_grid);
    m_grid->SetRedraw(false);
    if (m_grid->Rows() <= 2) {
        m_grid->SetRows(1);
        for (int c = 0; c < kCols; ++c)
            SetGridCellColor(m_grid, 0, c, ButtonFace());
    } else {
        m_grid->RemoveItem(row);
    }
    m_grid->SetRedraw(true);
    const int rows = m_grid->Rows();
    // The row that moved up is selected, or the one above when the last was deleted: of five
    // contacts, deleting row 2 selects row 2 and deleting row 5 selects row 4.
    const int select = row < rows ? row : row - 1;
    if (select > 0)
        SelectRow(select);
    // The record, the count and the used mark change together before DeletePdtContact, which is
    // handed m_Used. The slot becomes free for the next contact; other slots keep their numbers.
    std::memset(&m_Work[n - 1], 0xFF, sizeof(PDT_CONTACT_DATA));
    --m_nCount;
    m_Used[n - 1] = 0;
    const TableSet changed = TrunkingRefs::DeletePdtContact(md, n, m_Used);
    UpdateAddButton();
    NotifyModelChanges(changed, this);
}

void CPdtContactFrm::OnStartNumberKillFocus()
{
    const std::string padded = R::PadStartNumber(Plan().dialMode, m_pStart->text().toStdString());
    // The text is set just when padding changed it, which leaves the cursor alone otherwise.
    if (QString::fromStdString(padded) != m_pStart->text())
        m_pStart->setText(QString::fromStdString(padded));
}

// Adds a run of contacts from a start number, or none: the whole run is checked for range, room,
// numbers and names before the first record is written.
void CPdtContactFrm::OnBatchAdd()
{
    if (g_pMachineData == nullptr)
        return;
    // The start number is padded here too, so the checks see the same form whether or not the
    // field has lost the focus.
    OnStartNumberKillFocus();
    const R::PLAN plan = Plan();
    const std::string start = m_pStart->text().toStdString();
    // The cap keeps the 64-bit value within an int before CheckBatch judges it.
    const int count = static_cast<int>(std::min<std::uint64_t>(R::ReadNumber(m_pCount->text().toStdString()), 100000));
    const R::CallType type = m_pType->currentIndex() == 0 ? R::CallType::Individual : R::CallType::Group;
    const R::BATCH_CHECK check = R::CheckBatch(plan, start, count, type, m_nCount);
    int message = check.message;
    std::vector<std::string> run;
    if (message == 0) {
        run = R::BatchCandidates(plan, start, count);
        if (m_Work.size() != kMaxContacts)
            return;
        // The checks take an array of exactly 1024 records; the size test above makes this view of
        // the vector valid.
        const auto& work = *reinterpret_cast<const PDT_CONTACT_DATA(*)[kMaxContacts]>(m_Work.data());
        if (R::BatchNumberTaken(work, run, type))
            message = TextId::PdtNumberUsed;
        else if (R::BatchNameTaken(work, run))
            message = TextId::PdtBatchNameTaken;
    }
    if (message != 0) {
        // The refusal says which numbers the batch may take.
        QString text = Lang(message);
        // CheckBatch may name a second text with the permitted range; its arguments fill the
        // placeholders in order.
        if (check.detail != 0) {
            QString detail = Lang(check.detail);
            for (const std::string& arg : check.args)
                detail = detail.arg(QString::fromStdString(arg));
            text += QLatin1Char('\n') + detail;
        }
        ShowRefusal(text);
        return;
    }
    // The heading is counted, so this is the index of the first new row: with four contacts it is
    // 5, and a batch of three gets rows 5, 6 and 7.
    const int rowsBefore = m_grid->Rows();
    int nextSlot = 0;
    for (int k = 0; k < count; ++k) {
        // Fills gaps from the lowest slot upward without starting over: with slots 1, 2 and 4 in
        // use, three contacts go to 3, 5 and 6.
        while (nextSlot < kMaxContacts && m_Used[nextSlot])
            ++nextSlot;
        if (nextSlot >= kMaxContacts)
            break;
        PDT_CONTACT_DATA& c = m_Work[nextSlot];
        std::memset(&c, 0xFF, sizeof c);
        const std::uint32_t number =
            static_cast<std::uint32_t>(std::min<std::uint64_t>(R::ReadNumber(run[k]), 0xFFFFFFFFu));
        digital_lists::SetTextField(c.name, QString::fromStdString(R::FormatNumber(number, plan.dialMode)).toStdU16String());
        c.number = number;
        c.call_type = static_cast<std::uint8_t>(type);
        c.number_form = 0;
        c.slot_number = static_cast<std::uint16_t>(nextSlot + 1);
        c.option_a = 0;
        c.option_b = 0;
        c.option_c = 0;
        c.option_d = 0xFF;
        c.key_number = 0;
        c.digits[0] = 0;
        g_pMachineData->m_PdtContactRows[nextSlot] = static_cast<std::uint16_t>(rowsBefore + k);
        m_Used[nextSlot] = 1;
        ++m_nCount;
    }
    // Copied before ReloadGrid, which reads the working copy again from the configuration and
    // would otherwise drop the new contacts.
    CopyWorkingCopy();
    ReloadGrid();
    SelectRow(m_grid->Rows() - 1);
}

void CPdtContactFrm::CommitOpenCellLeaving()
{
    // A refusal while the page is left or stored keeps the cell's text; the
    // user is told once the edit ended.
    const bool active = m_bActive;
    // With the page marked inactive, Refuse collects refusals instead of opening a message in the
    // middle of the commit. The flag is restored before Tell shows them.
    m_bActive = false;
    if (m_editors)
        m_editors->CommitOpen();
    m_bActive = active;
    m_LeftRefusals.Tell(this);
}

// The open cell is committed first by the page's own path; the base class then runs with the page
// marked inactive as well, so a refusal there opens no message either.
void CPdtContactFrm::CommitPendingEdit()
{
    CommitOpenCellLeaving();
    const bool active = m_bActive;
    m_bActive = false;
    CPageBase::CommitPendingEdit();
    m_bActive = active;
}

void CPdtContactFrm::StoreControls()
{
    if (!HasTrunkingTables())
        return;
    if (m_grid == nullptr)
        return;
    // An open editor is stored as leaving it does; then the current row.
    CommitOpenCellLeaving();
    if (m_editors)
        m_editors->HideAll();
    // Without a current contact row this does nothing, because SlotOfRow gives 0 for the heading.
    StoreRow(m_grid->Row());
    // The repairs of the working copy (LoadWorkingCopy) with it.
    CopyWorkingCopy();
    NotifyModelChanges({ModelTable::PdtContacts}, this);
}
