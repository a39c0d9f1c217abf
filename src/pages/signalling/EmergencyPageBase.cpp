/*
 * Runs the common cycle of the emergency pages: one record of a table is shown, edited, stored and
 * switched on or off. A derived page calls BuildPage with a KIND, which tells how to reach the
 * table, and a form, which ties controls to fields. The pager asks for records by index, and
 * Record is the one gate to them. ShowSystem and StoreSystem move data between record and
 * controls, with the kind's hooks called at fixed points. Model changes come back in through
 * ReloadCurrentSystem, and the name box is watched by an event filter so that a name is checked
 * when it is left.
 */
#include "pages/signalling/EmergencyPageBase.h"

#include "common/FixedText.h"
#include "common/controls/ComboEntries.h"

#include "common/LangText.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsShared.h"
#include "common/controls/UiHelpers.h"
#include "common/controls/SubTabCtrl.h"
#include "pages/base/ClosingPager.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/MemoryOnlyNotice.h"
#include "model/SignallingRefs.h"
#include "pages/signalling/EmergencyRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <vector>

using Form::Lang;

CEmergencyPageBase::CEmergencyPageBase(QWidget* parent) : CPageBase(parent) {}

CEmergencyPageBase::~CEmergencyPageBase()
{
    // The name box losing the focus while the page goes must not check.
    if (m_pName)
        m_pName->removeEventFilter(this);
}

// Gives null for an index outside the table, and callers rely on that test instead of checking the
// range themselves.
void* CEmergencyPageBase::Record(int index) const
{
    return Valid(index) ? m_Kind.record(index) : nullptr;
}

bool CEmergencyPageBase::PagerRecordInUse(int index) const
{
    return Valid(index) && m_Kind.inUse && m_Kind.inUse(Record(index));
}

// To be called once for a page, with a form not built yet. The kind and the form are stored first
// because the pager, the frame and the handlers below all use them.
void CEmergencyPageBase::BuildPage(KIND kind, std::unique_ptr<CPageFormBase> form, bool readOnly)
{
    m_Kind = std::move(kind);
    m_pForm = std::move(form);
    m_bReadOnly = readOnly;
    SetPageCaption(CLangText::GetLangString(m_Kind.captionTextId));

    auto* top = new QVBoxLayout(this);
    if (m_bReadOnly)
        top->addWidget(PageHelpers::MakeMemoryOnlyNotice(this));
    m_pPager = MakeClosingPager(this, this, top);
    if (m_bReadOnly)
        m_pPager->InUseCheck()->setEnabled(false);

    m_pFrame = new QGroupBox(Lang(m_Kind.captionTextId), this);
    m_pFrame->setObjectName(QString::number(kIdFrame));
    top->addWidget(m_pFrame);
    m_pForm->Build(m_pFrame, new QGridLayout(m_pFrame));
    // The text is corrected first, so the kind's rules work with what will really be stored.
    m_pForm->SetChangeHandler([this](int id) {
        ShowStoredText(id);
        ApplyKindRules(id);
    });
    // The name box is absent where the form has no such row, and the focus handling then stays
    // off.
    m_pName = Form::Ctl<QLineEdit>(this, kIdName);
    if (m_pName)
        m_pName->installEventFilter(this);

    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    top->addStretch();
    buttons->addStretch();
    auto* ok = new QPushButton(Lang(TextId::AboutOk), this);
    ok->setObjectName(QString::number(kIdOk));
    auto* help = new QPushButton(Lang(TextId::ButtonHelp), this);
    help->setObjectName(QString::number(kIdHelp));
    auto* cancel = new QPushButton(Lang(TextId::ButtonCancel), this);
    cancel->setObjectName(QString::number(kIdCancel));
    cancel->hide();
    for (QPushButton* b : {ok, help, cancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        buttons->addWidget(b);
    }
    connect(ok, &QPushButton::clicked, this, [this] { CloseParentFrame(); });
    connect(cancel, &QPushButton::clicked, this, [this] { CloseParentFrame(); });
    BindHelpButton(help);

    // The lists need their entries before the pager shows a record, or a stored value would find
    // no entry to select. The subscription comes last, so a model change cannot reach a half-built
    // page.
    FillKindLists();
    m_pPager->Reset();
    if (!m_Kind.reloadOn.Empty())
        m_tablesWatch = CModelChanges::Instance().Subscribe(this, m_Kind.reloadOn, [this](TableSet) { ReloadCurrentSystem(); });
}

void CEmergencyPageBase::FillAnalogRevertList(QWidget* page)
{
    auto* list = Form::Ctl<QComboBox>(page, kIdRevert);
    if (list == nullptr || g_pMachineData == nullptr)
        return;
    // The refill must not look like a choice by the user. It also leaves the selection open: the
    // record has to be loaded afterwards.
    const QSignalBlocker block(list);
    list->clear();
    QStringList texts{Form::Lang(TextId::TelemetryChannelNone)};
    QList<int> numbers{0};
    for (const CHANNEL_DATA& ch : g_pMachineData->m_Channels)
        if (ch.number >= 1 && ch.number <= kChannelCapacity && ch.mode == 1) {
            texts << QStringView(fixed_text::View(ch.name, fixed_text::End::ZeroOrFree)).toString();
            numbers << ch.number;
        }
    ComboAppendEntries(list, texts, numbers);
}

// Only hides: a listed row keeps the visibility it has.
void CEmergencyPageBase::ShowOnlyRows(const int* shown, std::size_t count)
{
    if (!m_pForm)
        return;
    for (const FORM_FIELD_DATA& row : m_pForm->Rows())
        if (std::find(shown, shown + count, row.id) == shown + count)
            m_pForm->SetRowVisible(row.id, false);
}

// The check box decides what happens. Unticked, a record still in use is filled with 0xFF over its
// full size and one already out of use is left as it is. Ticked, the rows are stored, then the
// kind's stamp is applied, then AfterStore may correct the result.
void CEmergencyPageBase::StoreSystem(int index)
{
    void* record = Record(index);
    if (!record || !m_pForm || !m_pPager || m_bReadOnly)
        return;
    const std::size_t size = m_pForm->RecordSize();
    if (!m_pPager->InUseCheck()->isChecked()) {
        // A record shown out of use has nothing typed into it (its rows are
        // disabled): only a record switched off here is emptied.
        if (PagerRecordInUse(index))
            std::memset(record, 0xFF, size);
        return;
    }
    // StoreTo overwrites the record in place, so AfterStore can restore a field only from a copy
    // taken before it.
    std::vector<unsigned char> before(size);
    std::memcpy(before.data(), record, size);
    m_pForm->StoreTo(record);
    if (m_Kind.stamp)
        m_Kind.stamp(record, index);
    AfterStore(record, before.data());
}

// The order of the enabling steps matters. All rows are enabled first, the kind's rules then take
// back those that do not apply, and a read-only page disables everything at the end. Applied
// earlier, either restriction would be undone.
void CEmergencyPageBase::ShowSystem(int index)
{
    const void* record = Record(index);
    if (!record || !m_pForm || !m_pPager)
        return;
    const bool inUse = PagerRecordInUse(index);
    m_pPager->SetInUseChecked(inUse);
    m_pForm->SetAllEnabled(inUse);
    if (inUse) {
        m_pForm->LoadFrom(record);
        ApplyKindRules(0);
        if (m_bReadOnly)
            m_pForm->SetAllEnabled(false);
    } else {
        ShowOutOfUse();
    }
    m_pPager->UpdateTabStates();
}

void CEmergencyPageBase::ShowOutOfUse()
{
    // Emptying the controls is no edit of the user's: the kind's rules (which
    // would enable rows again) do not run, and every row stays disabled.
    m_pForm->SuspendChanges(true);
    m_pForm->ClearTexts();
    for (const FORM_FIELD_DATA& row : m_pForm->Rows()) {
        if (auto* box = qobject_cast<QCheckBox*>(m_pForm->Control(row.id)))
            box->setChecked(false);
        else if (auto* list = qobject_cast<QComboBox*>(m_pForm->Control(row.id))) {
            RemoveKeptEntry(list);
            // Index -1 leaves the list blank, where index 0 would show a choice that no record
            // holds.
            list->setCurrentIndex(-1);
        }
    }
    m_pForm->SuspendChanges(false);
    m_pForm->SetAllEnabled(false);
}

// The lists come first because the change may have altered their entries, and the record must be
// matched against the new ones. Loading replaces what the controls held.
void CEmergencyPageBase::ReloadCurrentSystem()
{
    if (!m_pForm || !m_pPager)
        return;
    FillKindLists();
    ShowSystem(CurrentIndex());
}

// A false result means the click is refused and the record is unchanged.
bool CEmergencyPageBase::PagerInUseClicked(int index, bool checked)
{
    void* record = Record(index);
    if (!record || m_bReadOnly)
        return false;
    if (!checked && m_Kind.keepOneInUse) {
        bool another = false;
        // Looks for one other system in use and stops at the first. If only index 2 is in use, no
        // other index passes and the click on it is refused.
        for (int i = 0; i < m_Kind.count && !another; ++i)
            another = i != index && PagerRecordInUse(i);
        if (!another) {
            ShowMessage(Lang(TextId::PhoneLastInUse));
            return false;
        }
    }
    if (checked && !CanSwitchOn(index))
        return false;
    m_pForm->SetAllEnabled(checked);
    TableSet changed;
    if (checked) {
        NewSystem(record, index);
        m_pForm->LoadFrom(record);
        ApplyKindRules(0);
        // StoreSystem looks at the pager's check box, so the box must already be ticked here;
        // unticked, it would empty the record that NewSystem has just filled.
        StoreSystem(index);
        changed = TableSet{m_Kind.table} | AfterSwitchOn(index);
    } else {
        // The record and the references to it go in one model operation;
        // the record is then shown like any record out of use.
        changed = SignallingRefs::DeleteEmergencySystem(*g_pMachineData, m_Kind.table, index + 1);
        ShowOutOfUse();
    }
    // Sent after the record and the references to it are final, so listeners read the finished
    // state.
    NotifyModelChanges(changed, this);
    return true;
}

// Tries the store on a copy, so the record itself is not changed by leaving a box.
void CEmergencyPageBase::ShowStoredText(int id)
{
    // A text box left shows what its store writes: a count that reads no
    // number of its range shows the "unlimited" text it is stored as.
    const FORM_FIELD_DATA* row = m_pForm->Row(id);
    auto* edit = Form::Ctl<QLineEdit>(this, id);
    // The row is tested for null before its members are read. The last test skips a system out of
    // use, whose emptied boxes stand for no stored value.
    if (row == nullptr || edit == nullptr || row->kind != FormKind::Edit || !row->bind.IsText() || !row->bind.setText
        || !m_pPager || !PagerRecordInUse(CurrentIndex()))
        return;
    const auto* record = static_cast<const std::uint8_t*>(Record(CurrentIndex()));
    std::vector<std::uint8_t> copy(record, record + m_pForm->RecordSize());
    // On the digital page an emptied count box writes 255 into the copy, getText turns that into
    // the "unlimited" text, and the box then shows it.
    m_pForm->StoreRowTo(id, copy.data());
    const QString stored = row->bind.getText(copy.data());
    if (stored != edit->text())
        edit->setText(stored);
}

// The list is empty for a read-only page or a system out of use. Otherwise it binds the system
// current at the time of the call, so it has to be asked for again after a switch to another one.
std::vector<IFormPage::Bound> CEmergencyPageBase::PageForms()
{
    if (!m_pForm || !m_pPager || m_bReadOnly || !PagerRecordInUse(CurrentIndex()))
        return {};
    return {{m_pForm.get(), Record(CurrentIndex())}};
}

bool CEmergencyPageBase::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pName && m_pName) {
        if (event->type() == QEvent::FocusIn) {
            // The index is kept with the text because another system may be current by the time
            // the focus leaves. CheckSystemName can then still restore the right record.
            m_nNameIndex = CurrentIndex();
            m_strNameBefore = m_pName->text();
        } else if (event->type() == QEvent::FocusOut && !HasClosed()) {
            CheckSystemName();
        }
    }
    // The event is passed on, so the name box handles its focus as usual.
    return CPageBase::eventFilter(watched, event);
}

void CEmergencyPageBase::CheckSystemName()
{
    if (!m_pName || !m_pPager || !m_Kind.name || !m_Kind.setName || m_nNameIndex < 0)
        return;
    // A blank name is put back before anything is stored, so it does not reach the record by this
    // path.
    if (m_pName->text().trimmed().isEmpty()) {
        m_pName->setText(m_strNameBefore);
        ShowMessage(Lang(TextId::ZoneNameEmpty));
        return;
    }
    // Storing first puts the typed name into the record, where the comparison below finds it. If
    // another system is current, the controls belong to that one and must not be stored for the
    // remembered index.
    if (m_nNameIndex == CurrentIndex())
        StoreCurrentSystem();
    std::vector<std::u16string> names;
    std::vector<bool> inUse;
    for (int i = 0; i < m_Kind.count; ++i) {
        inUse.push_back(PagerRecordInUse(i));
        // Systems out of use get an empty name as a placeholder, which keeps positions in both
        // lists equal to record indexes.
        names.push_back(inUse.back() ? m_Kind.name(Record(i)) : std::u16string());
    }
    const int later = EmergencyRules::FirstDuplicateLater(names, inUse);
    if (later < 0)
        return;
    // The record gets its old name back even if another system is now shown, whereas the box is
    // rewritten only while it still shows the remembered one.
    if (void* remembered = Record(m_nNameIndex); remembered && PagerRecordInUse(m_nNameIndex))
        m_Kind.setName(remembered, m_strNameBefore.toStdU16String());
    if (m_nNameIndex == CurrentIndex())
        m_pName->setText(m_strNameBefore);
    // Users count systems from 1, so index 2 is reported as 3.
    ShowMessage(QStringLiteral("%1 ").arg(later + 1) + Lang(TextId::ListName) + Lang(TextId::NameAlreadyUsed));
}
