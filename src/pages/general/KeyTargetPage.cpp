#include "pages/general/KeyTargetPage.h"

#include "common/controls/ComboEntries.h"

#include "common/Globals.h"
#include "common/TextIdsGeneral.h"
#include "common/TextIdsPageBase.h"
#include "common/controls/ComboHelpers.h"
#include "common/controls/EntryModel.h"
#include "common/controls/LengthCombo.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "model/KeyUpkeep.h"
#include "pages/base/FormRepair.h"
#include "pages/general/KeyTargetRules.h"
#include "pages/base/PageButtonRow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <map>
#include <utility>

using Form::Lang;
using R = KEY_SETTINGS_DATA;
using namespace KeyTargetRules;

const std::array<KEY_TARGET_IDS, 9> CKeyTargetPage::kKeyIds = {{
    {2004, TextId::CallKeyGroup1, 1296, 1290, 1291, 1069, 1332, 1292, 1293, 1295, 1294},
    {2005, TextId::CallKeyGroup1 + 1, 1303, 1297, 1300, 1070, 1006, 1302, 1304, 1299, 1298},
    {2006, TextId::CallKeyGroup1 + 2, 1305, 1307, 1310, 1071, 1007, 1301, 1306, 1309, 1308},
    {2007, TextId::CallKeyGroup1 + 3, 1312, 1314, 1317, 1072, 1008, 1311, 1313, 1316, 1315},
    {2008, TextId::CallKeyGroup1 + 4, 1319, 1321, 1324, 1073, 1009, 1318, 1320, 1323, 1322},
    {2009, TextId::CallKeyGroup1 + 5, 1326, 1328, 1331, 1074, 1010, 1325, 1327, 1330, 1329},
    {1973, TextId::ShortcutKeyGroup1 + 6, 1334, 1336, 1339, 1075, 1011, 1333, 1335, 1338, 1337},
    {1974, TextId::ShortcutKeyGroup1 + 7, 1341, 1343, 1346, 1076, 1012, 1340, 1342, 1345, 1344},
    {1975, TextId::ShortcutKeyGroup1 + 8, 1348, 1350, 1353, 1077, 1013, 1347, 1349, 1352, 1351},
}};

namespace {

constexpr int kShortcutGroupFirst = 1967; // group boxes 1967..1975 on the shortcut page
constexpr int kNoMode = 0xFF;             // the mode stored for a key without one

// A combo box's own list is the model it made itself; a list shared by
// every key is another's.
bool HasOwnList(const QComboBox* combo)
{
    return combo->model()->parent() == combo;
}

// Adds the entries' texts with their data to the box's list.
void AppendEntries(QComboBox* combo, const std::vector<TARGET_ENTRY>& entries)
{
    QStringList texts;
    QList<int> data;
    texts.reserve(static_cast<qsizetype>(entries.size()));
    data.reserve(static_cast<qsizetype>(entries.size()));
    for (const TARGET_ENTRY& e : entries) {
        texts << QString::fromStdU16String(e.text);
        data << e.data;
    }
    ComboAppendEntries(combo, texts, data);
}

void Fill(QComboBox* combo, const std::vector<TARGET_ENTRY>& entries)
{
    const QSignalBlocker block(combo);
    // Filling one key's list never touches the list the keys share.
    if (!HasOwnList(combo))
        combo->setModel(new QStandardItemModel(0, 1, combo));
    combo->clear();
    AppendEntries(combo, entries);
    combo->setCurrentIndex(-1);
}

// Lists longer than this are shared by the keys' boxes (one model: a
// thousand contacts are listed once, not once per key). A shorter list goes
// into each box's own: switching a box to another model costs more than a
// few entries.
constexpr std::size_t kShareFrom = 64;

// Shows one list of entries in every box: a long list in one model owned by
// `owner` (returned; the caller deletes the list the boxes shared before),
// a short one in each box's own list (null). The shared list is only read
// by the boxes (a key the user changes takes a list of its own), so it is a
// plain entry list, made in one step.
QAbstractItemModel* ShowList(QObject* owner, const std::vector<QComboBox*>& combos,
                             const std::vector<TARGET_ENTRY>& entries)
{
    if (entries.size() <= kShareFrom) {
        for (QComboBox* combo : combos)
            Fill(combo, entries);
        return nullptr;
    }
    std::vector<CEntryModel::Entry> rows;
    rows.reserve(entries.size());
    for (const TARGET_ENTRY& e : entries)
        rows.push_back({QString::fromStdU16String(e.text), e.data});
    auto* shared = new CEntryModel(owner);
    shared->Reset(std::move(rows));
    for (QComboBox* combo : combos) {
        const QSignalBlocker block(combo);
        // A box deletes a list of its own when it takes another.
        combo->setModel(shared);
        combo->setCurrentIndex(-1);
    }
    return shared;
}

// Shows one list of entries in every box, for a list every key offers
// alike. The list the boxes shared before goes.
void FillShared(QObject* owner, const std::vector<QComboBox*>& combos, const std::vector<TARGET_ENTRY>& entries)
{
    if (combos.empty())
        return;
    // The list these boxes shared before (any of them may since have taken
    // a list of its own).
    QAbstractItemModel* before = nullptr;
    for (const QComboBox* combo : combos)
        if (combo->model()->parent() == owner)
            before = combo->model();
    ShowList(owner, combos, entries);
    delete before;
}

void SelectData(QComboBox* combo, int value)
{
    const QSignalBlocker block(combo);
    ComboSelectByData(combo, value);
}

void Unselect(QComboBox* combo, bool enabled)
{
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(-1);
    combo->setEnabled(enabled);
}

template <typename M>
FORM_BINDING Element(M (R::*callMember)[6], M (R::*shortcutMember)[9], bool shortcut, std::size_t k)
{
    return shortcut ? FormElement(shortcutMember, k) : FormElement(callMember, k);
}

// A key's message. A cleared key holds 0x00FF, a key of a new
// configuration 0: both are no message, and a store of none (0) leaves a
// field that holds either as it is.
template <std::size_t N>
FORM_BINDING MessageElement(std::uint16_t (R::*member)[N], std::size_t k)
{
    FORM_BINDING b = FormElement(member, k);
    b.set = [member, k](void* r, std::int64_t v) {
        std::uint16_t& field = (static_cast<R*>(r)->*member)[k];
        if (v == 0 && field == KeyUpkeep::kClearedMessage)
            return;
        field = static_cast<std::uint16_t>(v);
    };
    return b;
}

// A key's mode. The file keeps its low four bits, so the mode of a key
// without one (0xFF) comes back from a saved file as 0x0F: a store of no
// mode leaves a field that already holds it as the file does.
template <std::size_t N>
FORM_BINDING ModeElement(std::uint8_t (R::*member)[N], std::size_t k)
{
    FORM_BINDING b = FormElement(member, k);
    b.set = [member, k](void* r, std::int64_t v) {
        std::uint8_t& field = (static_cast<R*>(r)->*member)[k];
        if (v == kNoMode && (field & 0x0F) == 0x0F)
            return;
        field = static_cast<std::uint8_t>(v);
    };
    return b;
}

} // namespace

CKeyTargetPage::CKeyTargetPage(QWidget* parent, int keys, bool shortcut, int captionId)
    : CPageBase(parent), m_nKeys(keys), m_bShortcut(shortcut), m_nCaptionId(captionId)
{
}

CKeyTargetPage::~CKeyTargetPage() = default;

std::vector<FORM_FIELD_DATA> CKeyTargetPage::Rows() const
{
    std::vector<FORM_FIELD_DATA> rows;
    for (int k = 0; k < m_nKeys; ++k) {
        const KEY_TARGET_IDS& ids = kKeyIds[static_cast<std::size_t>(k)];
        const auto key = static_cast<std::size_t>(k);
        rows.push_back(FormRow(FormKind::List, ids.kind, TextId::KeyTargetKind,
                               Element<std::uint8_t>(&R::call_type, &R::shortcut_type, m_bShortcut, key))
                           .Label(ids.kindLabel).In(k).At(0, 0));
        rows.push_back(FormRow(FormKind::List, ids.mode, TextId::EdCallTypeLabel,
                               m_bShortcut ? ModeElement(&R::shortcut_option, key) : ModeElement(&R::call_option, key))
                           .Label(ids.modeLabel).NoSelection(kNoMode).In(k).At(1, 0));
        rows.push_back(FormRow(FormKind::List, ids.target, TextId::KeyTargetTarget,
                               Element<std::uint16_t>(&R::call_target, &R::shortcut_target, m_bShortcut, key))
                           .Label(ids.targetLabel).NoSelection(0xFFFF).In(k).At(2, 0));
        rows.push_back(FormRow(FormKind::List, ids.message, TextId::KeyTargetMessage,
                               m_bShortcut ? MessageElement(&R::shortcut_value, key) : MessageElement(&R::call_value, key))
                           .Label(ids.messageLabel).NoSelection(0).NoneWhenMissing().In(k).At(3, 0));
    }
    return rows;
}

void CKeyTargetPage::OnInitialUpdate()
{
    SetPageCaption(CLangText::GetLangString(m_nCaptionId));
    if (g_pMachineData != nullptr)
        AddSnapshotRecord(g_pMachineData->m_Keys);

    auto* keysGrid = new QGridLayout;
    std::vector<CPageFormBase::Place> places;
    std::vector<QGridLayout*> previews;
    for (int k = 0; k < m_nKeys; ++k) {
        const KEY_TARGET_IDS& ids = kKeyIds[static_cast<std::size_t>(k)];
        const int groupId = m_bShortcut ? kShortcutGroupFirst + k : ids.group;
        const int groupText = m_bShortcut ? TextId::ShortcutKeyGroup1 + k : TextId::CallKeyGroup1 + k;
        auto* group = new QGroupBox(Lang(groupText), this);
        group->setObjectName(QString::number(groupId));
        auto* grid = new QGridLayout(group);
        places.push_back({group, grid});
        keysGrid->addWidget(group, k / 3, k % 3);
    }
    m_pForm = std::make_unique<CPageForm<R>>(Rows());
    m_pForm->Build(places);
    m_Keys.resize(static_cast<std::size_t>(m_nKeys));
    for (int k = 0; k < m_nKeys; ++k) {
        const KEY_TARGET_IDS& ids = kKeyIds[static_cast<std::size_t>(k)];
        KEY_BOXES& b = m_Keys[static_cast<std::size_t>(k)];
        b.kind = Box(ids.kind);
        b.mode = Box(ids.mode);
        b.target = Box(ids.target);
        b.message = Box(ids.message);
        // Widths from a fixed length, not from every entry: the target and
        // message lists may hold a thousand entries. The short kind and mode
        // lists keep the default and take the width of their column.
        for (QComboBox* combo : {b.target, b.message})
            SizeComboByLength(combo, 16);
        auto* group = places[static_cast<std::size_t>(k)].parent;
        b.preview = new QPlainTextEdit(group);
        b.preview->setObjectName(QString::number(ids.preview));
        b.preview->setReadOnly(true);
        b.preview->setFixedHeight(48);
        places[static_cast<std::size_t>(k)].grid->addWidget(b.preview, 4, 0, 1, 2);
    }
    m_pForm->SetChangeHandler([this](int id) { OnChanged(id); });

    QHBoxLayout* buttons = PageButtonRow::Make(this, {kIdOk, 0, kIdHelp});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(keysGrid);
    layout->addStretch(1);
    layout->addLayout(buttons);

    RefreshTargetLists();
    m_tablesWatch = CModelChanges::Instance().Subscribe(this, WatchedTables(),
                                                        [this](TableSet changed) { OnTablesChanged(changed); });
}

TableSet CKeyTargetPage::WatchedTables() const
{
    return {ModelTable::DigitalContacts, ModelTable::QuickTexts, ModelTable::StatusMessages,
            ModelTable::SignallingCalls, m_bShortcut ? ModelTable::ShortcutKeys : ModelTable::CallKeys};
}

void CKeyTargetPage::OnTablesChanged(TableSet changed)
{
    const TableSet messages{ModelTable::QuickTexts, ModelTable::StatusMessages};
    if ((changed & messages) == changed && g_pMachineData != nullptr && MessageList(*g_pMachineData) == m_Messages) {
        UpdateMessagePreviews();
        return;
    }
    RefreshTargetLists();
}

QComboBox* CKeyTargetPage::Box(int id) const
{
    return Form::Ctl<QComboBox>(this, id);
}

QPlainTextEdit* CKeyTargetPage::Preview(int key) const
{
    return key >= 0 && key < static_cast<int>(m_Keys.size()) ? m_Keys[static_cast<std::size_t>(key)].preview : nullptr;
}

int CKeyTargetPage::Selected(const QComboBox* combo) const
{
    return ComboGetSelData(combo);
}

namespace {

// A key's stored field: of the shortcut keys or of the call keys (arrays of
// their own lengths).
template <typename Shortcuts, typename Calls>
auto StoredField(bool shortcut, int key, const Shortcuts R::*shortcutField, const Calls R::*callField)
{
    const R& r = g_pMachineData->m_Keys;
    return shortcut ? (r.*shortcutField)[key] : (r.*callField)[key];
}

} // namespace

std::uint8_t CKeyTargetPage::StoredType(int key) const
{
    return StoredField(m_bShortcut, key, &R::shortcut_type, &R::call_type);
}
std::uint8_t CKeyTargetPage::StoredMode(int key) const
{
    return StoredField(m_bShortcut, key, &R::shortcut_option, &R::call_option);
}
std::uint16_t CKeyTargetPage::StoredTarget(int key) const
{
    return StoredField(m_bShortcut, key, &R::shortcut_target, &R::call_target);
}
std::uint16_t CKeyTargetPage::StoredMessage(int key) const
{
    return StoredField(m_bShortcut, key, &R::shortcut_value, &R::call_value);
}

void CKeyTargetPage::FillModes(int key)
{
    Fill(m_Keys[static_cast<std::size_t>(key)].mode, ModeList(*g_pMachineData, m_bShortcut));
}

void CKeyTargetPage::FillMessages(int key)
{
    Fill(m_Keys[static_cast<std::size_t>(key)].message, MessageList(*g_pMachineData));
}

void CKeyTargetPage::ClearKey(int key)
{
    KEY_BOXES& b = m_Keys[static_cast<std::size_t>(key)];
    Unselect(b.mode, false);
    // A key of no kind names no target: its box lists none, whether the key
    // was shown so or switched to no kind (the list it held before would
    // differ from the one the page shows it with when opened again).
    Fill(b.target, {});
    Unselect(b.target, false);
    Unselect(b.message, false);
    ClearPreview(key);
}

void CKeyTargetPage::ClearPreview(int key)
{
    QPlainTextEdit* preview = m_Keys[static_cast<std::size_t>(key)].preview;
    preview->clear();
    preview->setEnabled(false);
}

void CKeyTargetPage::RefreshTargetLists()
{
    if (g_pMachineData == nullptr || m_Keys.empty())
        return;
    m_bUpdating = true;
    const std::vector<TARGET_ENTRY> kinds = KindList(m_bShortcut, g_nSignalRegion);
    const std::vector<TARGET_ENTRY> modes = ModeList(*g_pMachineData, m_bShortcut);
    const std::vector<TARGET_ENTRY> messages = MessageList(*g_pMachineData);
    m_Messages = messages;
    const auto keys = static_cast<std::size_t>(m_nKeys);
    // 1, 2: kinds and their stored values.
    const auto boxes = [this, keys](QComboBox* KEY_BOXES::*box) {
        std::vector<QComboBox*> combos;
        for (std::size_t k = 0; k < keys; ++k)
            combos.push_back(m_Keys[k].*box);
        return combos;
    };
    FillShared(this, boxes(&KEY_BOXES::kind), kinds);
    for (std::size_t k = 0; k < keys; ++k)
        SelectData(m_Keys[k].kind, StoredType(static_cast<int>(k)));
    // 3, 4: modes.
    FillShared(this, boxes(&KEY_BOXES::mode), modes);
    for (std::size_t k = 0; k < keys; ++k)
        SelectData(m_Keys[k].mode, StoredMode(static_cast<int>(k)));
    // 5, 6: targets, by the stored kind. Keys that offer the same list (a
    // signalling kind, or contacts of one mode) share it when it is long.
    std::map<std::pair<bool, int>, std::vector<QComboBox*>> targetGroups;
    for (std::size_t k = 0; k < keys; ++k) {
        const bool signalling = StoredType(static_cast<int>(k)) > 1;
        targetGroups[{signalling, Selected(signalling ? m_Keys[k].kind : m_Keys[k].mode)}].push_back(m_Keys[k].target);
    }
    const std::vector<QAbstractItemModel*> targetsBefore = std::exchange(m_TargetLists, {});
    for (const auto& [list, combos] : targetGroups)
        if (QAbstractItemModel* shared = ShowList(this, combos,
                                                  list.first ? SignallingList(*g_pMachineData, list.second)
                                                             : ContactList(*g_pMachineData, list.second)))
            m_TargetLists.push_back(shared);
    // Every box has taken its new list: the lists shared before go.
    qDeleteAll(targetsBefore);
    for (std::size_t k = 0; k < keys; ++k)
        SelectData(m_Keys[k].target, StoredTarget(static_cast<int>(k)));
    // 7: messages (one list for every key).
    FillShared(this, boxes(&KEY_BOXES::message), messages);
    // 8: the stored message of a message-mode key.
    for (std::size_t k = 0; k < keys; ++k) {
        const int key = static_cast<int>(k);
        KEY_BOXES& b = m_Keys[k];
        if (Selected(b.mode) == kMessageMode && b.message->count() > 0) {
            const int found = b.message->findData(static_cast<int>(StoredMessage(key)));
            if (found >= 0) {
                const QSignalBlocker block(b.message);
                b.message->setCurrentIndex(found);
                ShowSelectedMessageText(key);
            }
        } else {
            Unselect(b.message, false);
            b.preview->clear();
        }
    }
    // 9: the enable rule.
    for (int k = 0; k < m_nKeys; ++k)
        ApplyEnableRule(k);
    // The lists now show the stored keys. What they cannot show is stored as
    // they show it, a visit's store included: a kind the page does not offer
    // as kind 0 with no mode, target or message (0xFF, 0xFFFF, 0), a mode or
    // target the key's list lacks as the list's first entry.
    m_pForm->MarkAllLoaded();
    FormRepair::MarkRowsShowingOtherwise(*m_pForm, g_pMachineData->m_Keys, FormRepair::AllRows(*m_pForm));
    m_bUpdating = false;
}

void CKeyTargetPage::UpdateMessagePreviews()
{
    for (int k = 0; k < m_nKeys; ++k)
        ShowSelectedMessageText(k);
}

void CKeyTargetPage::ShowSelectedMessageText(int key)
{
    KEY_BOXES& b = m_Keys[static_cast<std::size_t>(key)];
    if (b.message->currentIndex() < 0 || g_pMachineData == nullptr)
        return;
    const PREVIEW p = MessagePreview(*g_pMachineData, Selected(b.message));
    b.preview->setPlainText(QString::fromStdU16String(p.text));
    b.preview->setEnabled(p.enabled);
}

void CKeyTargetPage::ApplyEnableRule(int key)
{
    KEY_BOXES& b = m_Keys[static_cast<std::size_t>(key)];
    const int kind = Selected(b.kind);
    if (kind == 0) {
        ClearKey(key);
    } else if (kind > 1) {
        Unselect(b.mode, false);
        Unselect(b.message, false);
        ClearPreview(key);
        if (b.target->count() > 0)
            b.target->setEnabled(true);
        else
            Unselect(b.target, false);
    } else if (kind == 1) {
        const int mode = Selected(b.mode);
        if (mode >= 0 && mode <= 2) {
            b.target->setEnabled(true);
            Unselect(b.message, false);
            ClearPreview(key);
        } else if (mode == kMessageMode) {
            b.target->setEnabled(true);
            b.message->setEnabled(true);
            b.preview->setEnabled(true);
        }
    }
}

void CKeyTargetPage::OnChanged(int id)
{
    if (m_bUpdating || g_pMachineData == nullptr)
        return;
    for (int k = 0; k < m_nKeys; ++k) {
        const KEY_TARGET_IDS& ids = kKeyIds[static_cast<std::size_t>(k)];
        if (id == ids.kind)
            OnKindChanged(k);
        else if (id == ids.mode)
            OnModeChanged(k);
        else if (id == ids.target || id == ids.message)
            ShowSelectedMessageText(k);
    }
}

void CKeyTargetPage::MarkKeyChanged(int key)
{
    // A new kind or mode sets the key's other lists: they are stored with it.
    const KEY_TARGET_IDS& ids = kKeyIds[static_cast<std::size_t>(key)];
    for (int id : {ids.kind, ids.mode, ids.target, ids.message})
        m_pForm->MarkRowChanged(id);
}

void CKeyTargetPage::OnKindChanged(int key)
{
    MarkKeyChanged(key);
    m_bUpdating = true;
    KEY_BOXES& b = m_Keys[static_cast<std::size_t>(key)];
    const int kind = Selected(b.kind);
    if (kind == 0) {
        ClearKey(key);
    } else if (kind == 1) {
        FillModes(key);
        {
            const QSignalBlocker block(b.mode);
            if (b.mode->count() > 0)
                b.mode->setCurrentIndex(0);
            const int group = b.mode->findData(2);
            if (group >= 0)
                b.mode->setCurrentIndex(group);
        }
        b.mode->setEnabled(true);
        m_bUpdating = false;
        OnModeChanged(key);
        return;
    } else {
        Unselect(b.mode, false);
        Unselect(b.message, false);
        ClearPreview(key);
        Fill(b.target, SignallingList(*g_pMachineData, kind));
        if (b.target->count() > 0) {
            SelectData(b.target, -1);
            b.target->setEnabled(true);
        } else {
            b.target->setEnabled(false);
        }
    }
    m_bUpdating = false;
}

void CKeyTargetPage::OnModeChanged(int key)
{
    MarkKeyChanged(key);
    m_bUpdating = true;
    KEY_BOXES& b = m_Keys[static_cast<std::size_t>(key)];
    const int mode = Selected(b.mode);
    Fill(b.target, ContactList(*g_pMachineData, mode));
    SelectData(b.target, -1); // the first entry
    b.target->setEnabled(true);
    if (mode == kMessageMode) {
        b.message->setEnabled(true);
        b.preview->setEnabled(true);
        FillMessages(key);
        SelectData(b.message, -1);
        ShowSelectedMessageText(key);
    } else {
        Unselect(b.message, false);
        ClearPreview(key);
    }
    m_bUpdating = false;
}

void CKeyTargetPage::StoreControls()
{
    if (g_pMachineData != nullptr && m_pForm)
        m_pForm->Store(g_pMachineData->m_Keys);
}

std::vector<IFormPage::Bound> CKeyTargetPage::PageForms()
{
    if (!m_pForm || g_pMachineData == nullptr)
        return {};
    return {{m_pForm.get(), &g_pMachineData->m_Keys}};
}
