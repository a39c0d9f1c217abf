/*
 * Moves records between a fixed table in memory and one shared form, with the pager calling back
 * for each tab. BuildPage keeps the setup, creates pager and form, and ends by resetting the pager
 * to show the first record. From then on a tab is loaded by PagerLoadRecord and stored by
 * PagerStoreRecord, and both go through RecordAt, so an index outside the table does nothing.
 * Derived pages join in through the After hooks, which run once the step they are named for is
 * done. A read-only page still loads, but its store paths return early.
 */
#include "pages/signalling/FiveTonePageBase.h"

#include "common/LangText.h"
#include "common/TextIdsPageBase.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"
#include "pages/base/MemoryOnlyNotice.h"
#include "pages/base/PageButtonRow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

using Form::Lang;

CFiveTonePageBase::CFiveTonePageBase(QWidget* parent)
    : CPageBase(parent)
{
}

CFiveTonePageBase::~CFiveTonePageBase() = default;

// Works in bytes because the record type is unknown here: with a recordSize of 40, index 2 starts
// 80 bytes into the table. A null result means a bad index or no table, and callers test for it.
void* CFiveTonePageBase::RecordAt(int index) const
{
    if (index < 0 || index >= m_Setup.count || m_Setup.records == nullptr)
        return nullptr;
    return static_cast<unsigned char*>(m_Setup.records) + static_cast<std::size_t>(index) * m_Setup.recordSize;
}

void CFiveTonePageBase::BuildPage(const PAGE_SETUP& setup, std::unique_ptr<CPageFormBase> form)
{
    // The setup and the form come first because the pager's callbacks read both.
    m_Setup = setup;
    m_pForm = std::move(form);
    if (setup.captionTextId != 0)
        SetPageCaption(CLangText::GetLangString(setup.captionTextId));
    AddSnapshotBlock(setup.records, setup.recordSize * static_cast<std::size_t>(setup.count));

    m_bReadOnly = setup.fileNode != nullptr && !CMachineData::SavesNode(setup.fileNode);

    auto* top = new QVBoxLayout(this);
    if (m_bReadOnly)
        top->addWidget(PageHelpers::MakeMemoryOnlyNotice(this));
    // With onePage the tabs of a page equal the record count, so there is nothing to page through
    // and the paging controls can go.
    m_pPager = new CRecordPager(this, this, setup.onePage ? setup.count : 8);
    if (setup.onePage)
        m_pPager->RemovePagingControls();
    m_pPager->SetTexts(Lang(TextId::PagerGoTo), Lang(TextId::PagerInUse));
    m_pPager->SetCloseOnEscape(true);
    connect(m_pPager, &CRecordPager::EscapeCommand, this, [this] { CloseParentFrame(); });
    top->addWidget(m_pPager);

    auto* group = new QGroupBox(setup.groupTextId != 0 ? Lang(setup.groupTextId) : QString(), this);
    group->setObjectName(QString::number(setup.groupId));
    auto* grid = new QGridLayout(group);
    BuildValues(group, grid);
    top->addWidget(group);
    m_pGroup = group;
    if (m_bReadOnly) {
        // The records are shown, tab by tab; nothing takes an edit.
        group->setEnabled(false);
        // The in-use check belongs to the pager, outside the group box, so disabling the group
        // does not reach it.
        m_pPager->InUseCheck()->setEnabled(false);
    }

    top->addLayout(PageButtonRow::Make(this, {kIdOk, 0, kIdHelp}));
    top->addStretch();

    // This stays last: showing a record fills the form's controls, which BuildValues has to have
    // created by then.
    m_pPager->Reset();
}

void CFiveTonePageBase::BuildValues(QGroupBox* group, QGridLayout* grid)
{
    m_pForm->Build(group, grid);
}

void FillEveryLangItem(QComboBox* combo, int textId)
{
    if (combo == nullptr)
        return;
    // "A|B|" splits into A, B and an empty tail, and the tail is dropped. An empty item in the
    // middle is kept, so "A||B" still gives B the item data 2.
    const QStringList items = Lang(textId).split(u'|');
    for (qsizetype i = 0; i < items.size(); ++i)
        if (i + 1 < items.size() || !items[i].isEmpty())
            combo->addItem(items[i], static_cast<int>(i));
}

bool CFiveTonePageBase::PagerRecordInUse(int index) const
{
    const void* r = RecordAt(index);
    return r != nullptr && RecordInUse(r);
}

QString CFiveTonePageBase::PagerTabCaption(int index) const
{
    return m_Setup.tabFormat.arg(index + 1);
}

// The in-use check decides what happens, not the record: checked stores the form and marks the
// record, unchecked never writes form values.
void CFiveTonePageBase::PagerStoreRecord(int index)
{
    void* record = RecordAt(index);
    if (record == nullptr || !m_pPager || m_bReadOnly)
        return;
    if (!m_pPager->InUseCheck()->isChecked()) {
        // A record shown out of use and left so keeps its bytes (a loaded
        // empty record holds its empty mark, not 0xFF throughout); one still
        // in use is emptied.
        if (RecordInUse(record))
            std::memset(record, 0xFF, m_Setup.recordSize);
        return;
    }
    m_pForm->StoreTo(record);
    if (m_Setup.markInUse != nullptr)
        m_Setup.markInUse(record);
    AfterStore(record, index);
}

void CFiveTonePageBase::PagerLoadRecord(int index)
{
    const void* record = RecordAt(index);
    if (record == nullptr)
        return;
    const bool inUse = RecordInUse(record);
    if (m_pPager)
        m_pPager->SetInUseChecked(inUse);
    // A record out of use holds filler bytes, so its controls are disabled and cleared instead of
    // being loaded from it.
    m_pForm->SetAllEnabled(inUse);
    if (inUse) {
        m_pForm->LoadFrom(record);
    } else {
        m_pForm->ClearTexts();
        for (const FORM_FIELD_DATA& row : m_pForm->Rows()) {
            if (auto* combo = qobject_cast<QComboBox*>(m_pForm->Control(row.id))) {
                // Index -1 shows no entry at all; the signals are blocked so that clearing is not
                // taken for a choice by the user.
                const QSignalBlocker block(combo);
                combo->setCurrentIndex(-1);
            } else if (auto* box = qobject_cast<QCheckBox*>(m_pForm->Control(row.id))) {
                box->setChecked(false);
            }
        }
    }
    AfterLoad(index, inUse);
}

// False means the click is refused and the record is unchanged. The table must keep at least one
// record in use, so switching off first looks for another one.
bool CFiveTonePageBase::PagerInUseClicked(int index, bool checked)
{
    void* record = RecordAt(index);
    if (record == nullptr || m_bReadOnly)
        return false;
    if (!checked) {
        bool another = false;
        for (int i = 0; i < m_Setup.count && !another; ++i)
            another = i != index && PagerRecordInUse(i);
        if (!another) {
            ShowMessage(CLangText::GetLangString(TextId::PhoneLastInUse));
            return false;
        }
        std::memset(record, 0xFF, m_Setup.recordSize);
    } else {
        // StartRecord has to leave the record marked in use, since the load below sets the check
        // from the record.
        StartRecord(record, index);
    }
    // Load before store: storing first would write the previous values of the controls over the
    // start values. The store then adds the marks and what AfterStore writes, so AfterSwitch sees
    // the finished record.
    PagerLoadRecord(index);
    PagerStoreRecord(index);
    AfterSwitch(index, checked);
    return true;
}

void CFiveTonePageBase::RefillList(int id)
{
    auto* combo = qobject_cast<QComboBox*>(m_pForm ? m_pForm->Control(id) : nullptr);
    const FORM_FIELD_DATA* row = m_pForm ? m_pForm->Row(id) : nullptr;
    if (combo == nullptr || row == nullptr)
        return;
    {
        // Clearing a list and adding its first item both change the selection. Blocked, these
        // passing states are not seen as edits.
        const QSignalBlocker block(combo);
        combo->clear();
        if (row->listTextId != 0)
            ComboFillFromLangList(combo, row->listTextId);
        for (const FORM_OPTION& o : row->options)
            combo->addItem(o.text[0] != 0 ? QString::fromUtf8(o.text) : Lang(o.textId), o.data);
        if (row->fill)
            row->fill(combo);
    }
    // The selection is taken from the record, not from the old list, so a choice not yet stored is
    // replaced by the stored one.
    const void* record = RecordAt(Current());
    if (record != nullptr && RecordInUse(record))
        m_pForm->LoadRow(id, record);
    else
        combo->setCurrentIndex(-1);
}

void CFiveTonePageBase::ReloadCurrent()
{
    if (m_pPager)
        PagerLoadRecord(Current());
}

void CFiveTonePageBase::MakeTypedList(QComboBox* combo, QString (*normal)(const QString&))
{
    if (combo == nullptr || normal == nullptr)
        return;
    combo->setEditable(true);
    // Typed text is matched against the entries and must not become an entry itself.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(12);
    QLineEdit* edit = combo->lineEdit();
    // Four characters hold the longest time, 2550; a longer first entry, such as a translated word
    // for off, raises the limit so that it can be typed too.
    edit->setMaxLength(std::max(4, static_cast<int>(combo->itemText(0).size())));
    connect(edit, &QLineEdit::editingFinished, this, [combo, normal] {
        const QString text = normal(combo->lineEdit()->text());
        const int at = combo->findText(text);
        if (at >= 0)
            combo->setCurrentIndex(at);
        // The entry's own text is written back, so 57 turned into 50 by normal also reads 50 in
        // the box.
        combo->setEditText(at >= 0 ? combo->itemText(at) : combo->currentText());
    });
}

void CFiveTonePageBase::StoreControls()
{
    if (!m_pPager || m_bReadOnly)
        return;
    // The record is stored before the hook runs, because pages announce their table there and
    // listeners read the new values.
    m_pPager->StoreCurrent();
    AfterDeactivate();
}

// Binds the form to the record shown now, so the result holds until another tab is chosen. A
// record out of use gives no binding, which keeps form values out of its filler bytes.
std::vector<IFormPage::Bound> CFiveTonePageBase::PageForms()
{
    if (!m_pForm || !m_pPager || m_bReadOnly)
        return {};
    void* record = RecordAt(Current());
    if (record == nullptr || !RecordInUse(record))
        return {};
    return {{m_pForm.get(), record}};
}
