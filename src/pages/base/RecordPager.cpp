/*
 * Moves a window of tabs over a row of records and keeps one record shown, while a host does the
 * actual reading and writing. Tab clicks, paging buttons and the go-to box all end in the same
 * order: the host stores the record being left, the position changes, and the host loads the new
 * one. The form host further down answers those calls through a page form, and uses the pager's
 * in-use check to decide whether a store may write. First and current index must therefore change
 * only between the store and the load.
 */
#include "pages/base/RecordPager.h"

#include "common/controls/GridHelpers.h"

#include "common/TextIdsPageBase.h"
#include "pages/base/FormHelpers.h"

#include "common/LangText.h"
#include "common/controls/DigitsValidator.h"
#include "common/controls/SubTabCtrl.h"
#include "common/controls/UiHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

// Enter in the go-to box.
class GoToFilter : public QObject
{
public:
    // Owned by the parent given, so the callback may hold a pointer to that parent.
    GoToFilter(QObject* parent, std::function<void()> onEnter)
        : QObject(parent), m_OnEnter(std::move(onEnter))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                m_OnEnter();
                // True swallows the key, so Enter does not travel on to the edit or to a default
                // button of the window around it.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_OnEnter;
};

// Escape pressed in a widget of the page: the page's close command.
class EscapeFilter : public QObject
{
public:
    // The page is the filter's parent as well as its watched root, so m_pPage holds for as long as
    // the filter lives.
    EscapeFilter(QWidget* page, std::function<void()> onEscape)
        : QObject(page), m_pPage(page), m_OnEscape(std::move(onEscape))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter sits on the application and sees the events of every object, windows
        // included. The type check has to come before the cast to QKeyEvent, and the widget check
        // before the cast to QWidget.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape
            && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            // Escape in a cell editor ends that editor, not the page.
            if ((w == m_pPage || m_pPage->isAncestorOf(w)) && !IsInShownCellEditor(w)) {
                m_OnEscape();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_pPage;
    std::function<void()> m_OnEscape;
};

} // namespace

// At least one tab per page is kept, because GoToRecord divides by m_nPerPage. The host is not
// called here: captions and tab states stay empty until Reset or a paging call.
CRecordPager::CRecordPager(IRecordPagerHost* host, QWidget* parent, int tabsPerPage)
    : QWidget(parent), m_pHost(host), m_nPerPage(std::max(1, tabsPerPage))
{
    m_pTabs = new CSubTabCtrl(this);
    m_pTabs->setObjectName(QString::number(kIdTabs));
    m_pFirst = new QPushButton(QStringLiteral("|<-"), this);
    m_pFirst->setObjectName(QString::number(kIdFirst));
    m_pPrevious = new QPushButton(QStringLiteral("<<-"), this);
    m_pPrevious->setObjectName(QString::number(kIdPrevious));
    m_pNext = new QPushButton(QStringLiteral("->>"), this);
    m_pNext->setObjectName(QString::number(kIdNext));
    m_pLast = new QPushButton(QStringLiteral("->|"), this);
    m_pLast->setObjectName(QString::number(kIdLast));
    m_pGoToLabel = new QLabel(this);
    m_pGoToLabel->setObjectName(QString::number(kIdGoToLabel));
    m_pGoTo = new QLineEdit(this);
    m_pGoTo->setObjectName(QString::number(kIdGoTo));
    m_pGoTo->setMaxLength(4);
    m_pGoTo->setValidator(new CDigitsValidator(4, m_pGoTo));
    m_pInUse = new QCheckBox(this);
    m_pInUse->setObjectName(QString::number(kIdInUse));

    // The tabs are made once and then reused: paging changes only their captions and drawn states,
    // so tab t stands for record m_nFirst + t.
    for (int i = 0; i < m_nPerPage; ++i)
        m_pTabs->InsertTab(-1, QString(), true);

    // The tabs take a row of their own, so that a page of tabs shows whole
    // (no tab behind the strip's scroll arrows); the in-use box, the paging
    // buttons and the go-to box share the row below.
    auto* below = new QHBoxLayout;
    below->addWidget(m_pInUse);
    below->addStretch(1);
    for (QPushButton* b : {m_pFirst, m_pPrevious, m_pNext, m_pLast}) {
        // Inside a dialog an auto-default button would be pressed by Enter typed in another
        // control.
        b->setAutoDefault(false);
        below->addWidget(b);
    }
    below->addWidget(m_pGoToLabel);
    below->addWidget(m_pGoTo);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pTabs);
    layout->addLayout(below);

    connect(m_pFirst, &QPushButton::clicked, this, &CRecordPager::ShowFirstPage);
    connect(m_pPrevious, &QPushButton::clicked, this, &CRecordPager::ShowPreviousPage);
    connect(m_pNext, &QPushButton::clicked, this, &CRecordPager::ShowNextPage);
    connect(m_pLast, &QPushButton::clicked, this, &CRecordPager::ShowLastPage);
    connect(m_pInUse, &QCheckBox::clicked, this, &CRecordPager::OnInUseClicked);
    m_pGoTo->installEventFilter(new GoToFilter(this, [this] { OnGoTo(); }));

    // Runs while m_nCurrent still names the record being left, so the controls go back into the
    // right one. During ShowPage m_bSwitching mutes this, as the store has been dealt with there.
    connect(m_pTabs, &CSubTabCtrl::SelChanging, this, [this](CSubTabCtrl*, int, int*) {
        if (!m_bSwitching && m_pHost)
            m_pHost->PagerStoreRecord(m_nCurrent);
    });
    connect(m_pTabs, &CSubTabCtrl::SelChanged, this, [this](CSubTabCtrl*, int) {
        if (m_bSwitching || !m_pHost)
            return;
        // With m_nFirst at 8, tab 5 is record index 13. A tab beyond the last record loads nothing
        // and leaves m_nCurrent as it was.
        const int index = m_nFirst + m_pTabs->currentIndex();
        if (index < 0 || index >= m_pHost->PagerRecordCount())
            return;
        m_nCurrent = index;
        m_pHost->PagerLoadRecord(m_nCurrent);
        UpdateTabStates();
    });
}

void CRecordPager::SetTexts(const QString& goToLabel, const QString& inUseText)
{
    if (m_pGoToLabel)
        m_pGoToLabel->setText(goToLabel);
    m_pInUse->setText(inUseText);
}

// The escape filter belongs to the page, not to the pager, yet its callback holds the pager's
// this. It must go with the pager; if the page has deleted it first, the QPointer is null and the
// delete does nothing.
CRecordPager::~CRecordPager()
{
    delete m_pEscapeFilter.data();
}

void CRecordPager::SetTabControlId(int id)
{
    m_pTabs->setObjectName(QString::number(id));
}

// Clearing the pointers is what the null checks in SetTexts, SetGoToMaxLength, OnGoTo and
// UpdatePagingButtons rely on. The buttons are deleted at once, so do not call this from one of
// their own click handlers.
void CRecordPager::RemovePagingControls()
{
    delete m_pFirst;
    delete m_pPrevious;
    delete m_pNext;
    delete m_pLast;
    delete m_pGoToLabel;
    delete m_pGoTo;
    m_pFirst = m_pPrevious = m_pNext = m_pLast = nullptr;
    m_pGoToLabel = nullptr;
    m_pGoTo = nullptr;
}

void CRecordPager::SetGoToMaxLength(int digits)
{
    if (!m_pGoTo)
        return;
    // Nine digits at most keep the number within an int (999999999), so toInt in OnGoTo cannot
    // overflow.
    digits = std::clamp(digits, 1, 9);
    m_pGoTo->setMaxLength(digits);
    if (auto* digitsOnly = qobject_cast<CDigitsValidator*>(const_cast<QValidator*>(m_pGoTo->validator())))
        digitsOnly->SetMaxDigits(digits);
    else
        m_pGoTo->setValidator(new CDigitsValidator(digits, m_pGoTo));
}

void CRecordPager::SetCloseOnEscape(bool on)
{
    m_bCloseOnEscape = on;
    // Removing the old filter first keeps a second call with on from emitting EscapeCommand twice
    // for one key.
    delete m_pEscapeFilter.data();
    m_pEscapeFilter = nullptr;
    if (!on)
        return;
    // The page is taken as the parent at this moment, so call this once the pager sits in its
    // page; a later change of parent is not followed.
    QWidget* page = parentWidget() != nullptr ? parentWidget() : this;
    m_pEscapeFilter = new EscapeFilter(page, [this] { emit EscapeCommand(); });
    qApp->installEventFilter(m_pEscapeFilter);
}

// The last page is filled up from the end rather than aligned: 20 records with 8 tabs give 12, so
// it shows records 13 to 20. With 8 records or fewer it is 0.
int CRecordPager::LastPageFirst() const
{
    const int count = m_pHost ? m_pHost->PagerRecordCount() : 0;
    return std::max(0, count - m_nPerPage);
}

// Nothing is stored, so what the controls still hold is not written over a record.
void CRecordPager::Reset()
{
    ShowPage(0, 0, false);
}

void CRecordPager::ShowPage(int first, int current, bool store)
{
    if (!m_pHost)
        return;
    const int count = m_pHost->PagerRecordCount();
    if (count < 1)
        return;
    first = std::clamp(first, 0, LastPageFirst());
    current = std::clamp(current, 0, count - 1);
    // Must come before m_nCurrent changes, or the controls would be written into the new record.
    if (store)
        m_pHost->PagerStoreRecord(m_nCurrent);
    m_nFirst = first;
    m_nCurrent = current;
    // setCurrentIndex can raise the tab signals; the flag keeps their handlers from storing or
    // loading a second time.
    m_bSwitching = true;
    for (int t = 0; t < m_nPerPage; ++t) {
        const int index = m_nFirst + t;
        m_pTabs->setTabText(t, index < count ? m_pHost->PagerTabCaption(index) : QString());
    }
    m_pTabs->setCurrentIndex(m_nCurrent - m_nFirst);
    m_bSwitching = false;
    UpdatePagingButtons();
    m_pHost->PagerLoadRecord(m_nCurrent);
    // Comes after the store and the load, so the tabs show the in-use marks as those calls left
    // them.
    UpdateTabStates();
}

void CRecordPager::ShowFirstPage()
{
    ShowPage(0, 0, true);
}

void CRecordPager::ShowPreviousPage()
{
    const int first = std::max(0, m_nFirst - m_nPerPage);
    ShowPage(first, first, true);
}

void CRecordPager::ShowNextPage()
{
    const int first = std::min(LastPageFirst(), m_nFirst + m_nPerPage);
    ShowPage(first, first, true);
}

void CRecordPager::ShowLastPage()
{
    const int first = LastPageFirst();
    ShowPage(first, first, true);
}

bool CRecordPager::GoToRecord(int n)
{
    const int count = m_pHost ? m_pHost->PagerRecordCount() : 0;
    if (n < 1 || n > count)
        return false;
    // With 20 records and 8 tabs, n = 18 asks for first 16 and current 17. ShowPage limits first
    // to 12, so the record appears on tab 5 (counted from 0).
    ShowPage(((n - 1) / m_nPerPage) * m_nPerPage, n - 1, true);
    return true;
}

void CRecordPager::OnGoTo()
{
    if (!m_pGoTo)
        return;
    bool ok = false;
    // Empty text fails the conversion and is ignored, as GoToRecord ignores a number out of range.
    const int n = m_pGoTo->text().trimmed().toInt(&ok);
    if (ok)
        GoToRecord(n);
}

void CRecordPager::UpdatePagingButtons()
{
    const bool onFirst = m_nFirst < m_nPerPage;
    const bool onLast = m_nFirst >= LastPageFirst();
    // The paging buttons are removed together, so testing one stands for all four.
    if (!m_pNext)
        return;
    m_pFirst->setEnabled(!onFirst);
    m_pPrevious->setEnabled(!onFirst);
    m_pNext->setEnabled(!onLast);
    m_pLast->setEnabled(!onLast);
    // Each button says which records it shows ("Show 9 to 16"), so that a
    // button that cannot move says why: those records are shown already.
    const int count = m_pHost ? m_pHost->PagerRecordCount() : 0;
    // Takes a 0-based first index, even a negative one, and gives 1-based numbers: 8 becomes "9 to
    // 16". With only 3 records the range ends at 3.
    const auto range = [this, count](int first) {
        first = std::clamp(first, 0, LastPageFirst());
        const int last = std::min(count, first + m_nPerPage);
        return Form::Lang(TextId::PagerShowRange).arg(first + 1).arg(last);
    };
    m_pFirst->setToolTip(range(0));
    m_pPrevious->setToolTip(range(m_nFirst - m_nPerPage));
    m_pNext->setToolTip(range(std::min(LastPageFirst(), m_nFirst + m_nPerPage)));
    m_pLast->setToolTip(range(LastPageFirst()));
}

void CRecordPager::UpdateTabStates()
{
    if (!m_pHost)
        return;
    const int count = m_pHost->PagerRecordCount();
    for (int t = 0; t < m_nPerPage; ++t) {
        const int index = m_nFirst + t;
        // The count is tested first, so the host is not asked about an index past its last record.
        m_pTabs->EnableTab(t, index < count && m_pHost->PagerTabEnabled(index));
    }
}

void CRecordPager::SetInUseChecked(bool checked)
{
    // setChecked does not emit clicked, so OnInUseClicked is not run by this.
    m_pInUse->setChecked(checked);
}

void CRecordPager::StoreCurrent()
{
    if (m_pHost)
        m_pHost->PagerStoreRecord(m_nCurrent);
}

void CRecordPager::OnInUseClicked(bool checked)
{
    if (!m_pHost)
        return;
    if (!m_pHost->PagerInUseClicked(m_nCurrent, checked))
        m_pInUse->setChecked(!checked);
    // Redraws the whole page of tabs, since the host's upkeep may have changed other records than
    // the one clicked.
    UpdateTabStates();
}

// ---- CFormPagerHost ----

bool CFormPagerHost::PagerRecordInUse(int index) const
{
    // An index out of range, or a setup without an inUse function, counts as not in use.
    return Valid(index) && m_Records.inUse && m_Records.inUse(Record(index));
}

QString CFormPagerHost::PagerTabCaption(int index) const
{
    return m_Records.caption ? m_Records.caption(index) : QString::number(index + 1);
}

void CFormPagerHost::PagerLoadRecord(int index)
{
    if (!Valid(index))
        return;
    const bool inUse = PagerRecordInUse(index);
    // The check has to match the record loaded, because PagerStoreRecord reads the check, not the
    // record, to decide whether to write.
    if (m_pPager)
        m_pPager->SetInUseChecked(inUse);
    m_pForm->SetAllEnabled(inUse);
    if (inUse)
        m_pForm->LoadFrom(Record(index));
    else
        m_pForm->ClearTexts();
}

// The form holds one record at a time, so index must be the one last loaded; the pager passes
// m_nCurrent.
void CFormPagerHost::PagerStoreRecord(int index)
{
    if (!Valid(index) || !m_pPager)
        return;
    // A record not in use was cleared when it was switched off; an unedited
    // record in use keeps every byte, its marks included.
    if (!m_pPager->InUseCheck()->isChecked())
        return;
    if (!m_pForm->IsAnyRowChanged())
        return;
    void* record = Record(index);
    m_pForm->StoreTo(record);
    // The marks are written after the form's rows, so they have the last word on any byte both
    // write.
    if (m_Records.stamp)
        m_Records.stamp(record, index);
}

bool CFormPagerHost::PagerInUseClicked(int index, bool checked)
{
    if (!Valid(index))
        return false;
    if (!checked) {
        // Tested before anything is changed, so a refusal leaves record and form as they were. The
        // search stops at the first other record in use.
        if (m_Records.lastInUseTextId != 0) {
            bool another = false;
            for (int i = 0; i < m_Records.count && !another; ++i)
                another = i != index && PagerRecordInUse(i);
            if (!another) {
                ShowMessage(CLangText::GetLangString(m_Records.lastInUseTextId));
                return false;
            }
        }
        m_pForm->SetAllEnabled(false);
        m_pForm->ClearTexts();
        std::memset(Record(index), 0xFF, m_pForm->RecordSize());
        // Runs after the fill, so the upkeep sees this record as already free.
        if (m_Records.switchedOff)
            NotifyModelChanges(m_Records.switchedOff(index));
    } else {
        void* record = Record(index);
        if (m_Records.start)
            m_Records.start(record, index);
        if (m_Records.stamp)
            m_Records.stamp(record, index);
        m_pForm->SetAllEnabled(true);
        // Loaded from the record after the start values and marks are in it, so the controls show
        // what it really holds.
        m_pForm->LoadFrom(record);
    }
    return true;
}
