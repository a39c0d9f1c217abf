#pragma once
// CRecordPager: the tab strip of the record pages (phone systems, zones,
// scan lists, roam lists) with its paging controls. A page of records shows
// a fixed number of them at a time (eight) as tabs; the pager moves between
// the pages of tabs and switches the shown record in or out of use:
//  - four paging buttons "|<-", "<<-", "->>", "->|" (first, previous, next,
//    last page of tabs); "first" and "previous" are disabled on the first
//    page, "next" and "last" on the last one;
//  - a go-to box: Enter with a record number 1..count shows the page that
//    holds it with its tab selected; other values do nothing;
//  - the in-use check of the shown record;
//  - tabs drawn enabled for records in use, disabled (still selectable) for
//    free records.
// Before the shown record changes (another tab, another page of tabs) the
// pager asks the host to store the record left; afterwards it asks it to load
// the new one. Record indexes are 0-based; tab captions come from the host.
#include "model/ModelChanges.h"
#include "pages/base/PageForm.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstddef>
#include <functional>

class CSubTabCtrl;
class QCheckBox;
class QLineEdit;
class QPushButton;

class IRecordPagerHost
{
public:
    virtual ~IRecordPagerHost() = default;
    // Number of records (a multiple of the tabs per page is not required).
    virtual int PagerRecordCount() const = 0;
    virtual bool PagerRecordInUse(int index) const = 0;
    // Whether record index's tab is drawn enabled; by default when the
    // record is in use.
    virtual bool PagerTabEnabled(int index) const { return PagerRecordInUse(index); }
    virtual QString PagerTabCaption(int index) const = 0;
    // Writes the controls into record index.
    virtual void PagerStoreRecord(int index) = 0;
    // Shows record index in the controls.
    virtual void PagerLoadRecord(int index) = 0;
    // The user clicked the in-use check of record index; checked is its new
    // state. Return false to refuse: the pager puts the check back.
    virtual bool PagerInUseClicked(int index, bool checked) = 0;
};

class CRecordPager : public QWidget
{
    Q_OBJECT

public:
    // Control ids.
    static constexpr int kIdTabs = 1006;
    static constexpr int kIdFirst = 1016;
    static constexpr int kIdPrevious = 1338;
    static constexpr int kIdNext = 1337;
    static constexpr int kIdLast = 1011;
    static constexpr int kIdGoToLabel = 1406;
    static constexpr int kIdGoTo = 1339;
    static constexpr int kIdInUse = 1015;

    explicit CRecordPager(IRecordPagerHost* host, QWidget* parent = nullptr, int tabsPerPage = 8);
    ~CRecordPager() override;

    CSubTabCtrl* Tabs() const { return m_pTabs; }
    QPushButton* FirstButton() const { return m_pFirst; }
    QPushButton* PreviousButton() const { return m_pPrevious; }
    QPushButton* NextButton() const { return m_pNext; }
    QPushButton* LastButton() const { return m_pLast; }
    QLineEdit* GoToEdit() const { return m_pGoTo; }
    QCheckBox* InUseCheck() const { return m_pInUse; }

    int TabsPerPage() const { return m_nPerPage; }
    // Index of the first record of the page shown, and of the shown record.
    int FirstShown() const { return m_nFirst; }
    int Current() const { return m_nCurrent; }

    // Sets the label texts of the go-to box and the in-use check.
    void SetTexts(const QString& goToLabel, const QString& inUseText);
    // The tab control's id (its objectName): 1006 unless the page gives
    // another.
    void SetTabControlId(int id);
    // The most digits the go-to box takes (4 unless the page gives another).
    void SetGoToMaxLength(int digits);
    // For records that all fit on one page of tabs: takes the four paging
    // buttons, the go-to box and its label away (their ids are then free for
    // the page's own controls). The accessors of those controls return
    // nullptr afterwards; paging and GoToRecord still work from code.
    void RemovePagingControls();
    bool HasPagingControls() const { return m_pNext != nullptr; }
    // The command Escape sends on the record pages: it closes the page.
    static constexpr int kEscapeCommand = 1088;
    // With on, Escape pressed in any control of the page that holds the
    // pager emits EscapeCommand (the page closes itself). Off by default.
    void SetCloseOnEscape(bool on);
    bool ClosesOnEscape() const { return m_bCloseOnEscape; }

signals:
    // Escape on the page (SetCloseOnEscape): the command kEscapeCommand.
    void EscapeCommand();

public:

    // Shows the first page with record 0 and loads it (no store).
    void Reset();
    // Paging: stores the current record, shows the page and loads its first
    // record.
    void ShowFirstPage();
    void ShowPreviousPage();
    void ShowNextPage();
    void ShowLastPage();
    // Stores the current record and shows record number n (1-based) on its
    // page; false (nothing changes) outside 1..count.
    bool GoToRecord(int n);
    // Redraws the tab flags of the page shown from the host's in-use marks.
    void UpdateTabStates();
    // Sets the in-use check without running the click handling.
    void SetInUseChecked(bool checked);
    // Stores the shown record (deactivation of the page).
    void StoreCurrent();

    // The index of the first record of the last page.
    int LastPageFirst() const;

private:
    void ShowPage(int first, int current, bool store);
    void UpdatePagingButtons();
    void OnInUseClicked(bool checked);
    void OnGoTo();

    IRecordPagerHost* m_pHost = nullptr;
    int m_nPerPage = 8;
    int m_nFirst = 0;
    int m_nCurrent = 0;
    bool m_bSwitching = false;
    bool m_bCloseOnEscape = false;
    QPointer<QObject> m_pEscapeFilter;
    CSubTabCtrl* m_pTabs = nullptr;
    QPushButton* m_pFirst = nullptr;
    QPushButton* m_pPrevious = nullptr;
    QPushButton* m_pNext = nullptr;
    QPushButton* m_pLast = nullptr;
    QLineEdit* m_pGoTo = nullptr;
    QCheckBox* m_pInUse = nullptr;
    class QLabel* m_pGoToLabel = nullptr;
};

// ---- A pager over a form ----
//
// CFormPagerHost is the pager host of a record page built on a form: the
// shown record is loaded and stored through the form's rows; a record
// switched on takes the page's start values; a record switched off is
// cleared (0xFF in every byte), then the page's upkeep runs on what the
// records now hold and the tables it changed are told; switching off the
// last record in use is refused with the page's message when it names one.
struct RECORD_PAGER_FORM
{
    int count = 0;
    std::function<void*(int index)> record;             // record index -> record
    std::function<bool(const void* record)> inUse;
    std::function<QString(int index)> caption;
    std::function<void(void* record, int index)> start;  // the start values of a record switched on
    std::function<void(void* record, int index)> stamp;  // marks written with every store of a record in use
    std::function<TableSet(int index)> switchedOff;     // upkeep after a record is cleared: the tables it changed
    int lastInUseTextId = 0;                            // refusal of switching off the last one; 0: allowed
};

class CFormPagerHost : public IRecordPagerHost
{
public:
    CFormPagerHost(CPageFormBase* form, RECORD_PAGER_FORM records) : m_pForm(form), m_Records(std::move(records)) {}
    void SetPager(CRecordPager* pager) { m_pPager = pager; }

    int PagerRecordCount() const override { return m_Records.count; }
    bool PagerRecordInUse(int index) const override;
    QString PagerTabCaption(int index) const override;
    void PagerStoreRecord(int index) override;
    void PagerLoadRecord(int index) override;
    bool PagerInUseClicked(int index, bool checked) override;

private:
    bool Valid(int index) const { return index >= 0 && index < m_Records.count && m_Records.record; }
    void* Record(int index) const { return m_Records.record(index); }

    CPageFormBase* m_pForm = nullptr;
    CRecordPager* m_pPager = nullptr;
    RECORD_PAGER_FORM m_Records;
};

// The type-safe setup of a form pager over an array of records.
template <typename R, std::size_t N>
RECORD_PAGER_FORM MakeRecordPagerForm(R (&records)[N], std::function<bool(const R&)> inUse,
                                      std::function<void(R&, int)> start, std::function<void(R&, int)> stamp)
{
    RECORD_PAGER_FORM setup;
    setup.count = static_cast<int>(N);
    R* base = records;
    setup.record = [base](int index) -> void* { return base + index; };
    setup.inUse = [inUse](const void* r) { return inUse(*static_cast<const R*>(r)); };
    setup.start = [start](void* r, int index) { start(*static_cast<R*>(r), index); };
    if (stamp)
        setup.stamp = [stamp](void* r, int index) { stamp(*static_cast<R*>(r), index); };
    return setup;
}
