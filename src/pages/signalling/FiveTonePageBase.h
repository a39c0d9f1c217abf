#pragma once
// CFiveTonePageBase: what the tabbed 5-tone record pages share. A table of
// records is shown one record per tab through a CRecordPager (eight tabs a
// page, or every record on one page of tabs without paging controls); the
// record's values are one form. The in-use check switches the shown record
// on (the page's start values) or off (0xFF throughout); the last record in
// use cannot be switched off (message 940). After every switch the page runs
// its reference upkeep (AfterSwitch).
#include "pages/base/FormHelpers.h"
#include "pages/base/PageForm.h"
#include "pages/base/RecordPager.h"
#include "shell/PageBase.h"

#include <QString>

#include <cstddef>
#include <memory>
#include <vector>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QPushButton;

// Every item of a "|"-separated language list, the last one too (whether or
// not the text ends with "|"), item data = position. For the lists of fields
// without a visible control, so that every value the list has passes
// through.
void FillEveryLangItem(QComboBox* combo, int textId);

class CFiveTonePageBase : public CPageBase, public IFormPage, public IRecordPagerHost
{
    Q_OBJECT

public:
    static constexpr int kIdOk = 1066;
    static constexpr int kIdHelp = 1043;

    explicit CFiveTonePageBase(QWidget* parent = nullptr);
    ~CFiveTonePageBase() override;

    CRecordPager* Pager() const { return m_pPager; }
    CPageFormBase* PageFormOf() const { return m_pForm.get(); }
    template <typename T>
    T* Ctl(int id) const
    {
        return Form::Ctl<T>(this, id);
    }
    // The record shown (0-based).
    int Current() const { return m_pPager ? m_pPager->Current() : 0; }

    void StoreControls() override;
    std::vector<Bound> PageForms() override;

    // IRecordPagerHost
    int PagerRecordCount() const override { return m_Setup.count; }
    bool PagerRecordInUse(int index) const override;
    QString PagerTabCaption(int index) const override;
    void PagerStoreRecord(int index) override;
    void PagerLoadRecord(int index) override;
    bool PagerInUseClicked(int index, bool checked) override;

protected:
    struct PAGE_SETUP
    {
        int count = 0;
        std::size_t recordSize = 0;
        void* records = nullptr;      // the table
        QString tabFormat;            // "Seq %1"
        int captionTextId = 0;
        int groupId = 0;              // the group box around the values
        int groupTextId = 0;
        bool onePage = false;         // every record on one page of tabs
        bool (*inUse)(const void* record) = nullptr;
        void (*markInUse)(void* record) = nullptr;  // every store of a record in use
        // The file node of the table ("/17/1"); where the save of the
        // selection does not write it, the page shows the records read-only
        // under the memory-only notice and stores nothing. Null: always kept.
        const char* fileNode = nullptr;
    };
    // The setup's table: the records of a configuration table, a record in
    // use while its unusedFlag is 0 (every store of one in use writes it).
    template <typename R, std::size_t N>
    static void SetTable(PAGE_SETUP& setup, R (&table)[N])
    {
        setup.count = static_cast<int>(N);
        setup.recordSize = sizeof(R);
        setup.records = table;
        setup.inUse = [](const void* r) { return static_cast<const R*>(r)->unusedFlag == 0; };
        setup.markInUse = [](void* r) { static_cast<R*>(r)->unusedFlag = 0; };
    }
    // Builds the page: pager, the group box with the form (BuildValues), the
    // OK and help buttons; shows record 0.
    void BuildPage(const PAGE_SETUP& setup, std::unique_ptr<CPageFormBase> form);
    // BuildPage over a configuration table (SetTable) with one form of its
    // records, the tabs named by tabFormat, the caption, the group box and
    // its text; onePage: every record on one page of tabs.
    template <typename R, std::size_t N>
    void BuildTablePage(R (&table)[N], std::vector<FORM_FIELD_DATA> rows, const QString& tabFormat,
                        int captionTextId, int groupId, int groupTextId, bool onePage = false,
                        const char* fileNode = nullptr)
    {
        PAGE_SETUP setup;
        SetTable(setup, table);
        setup.tabFormat = tabFormat;
        setup.captionTextId = captionTextId;
        setup.groupId = groupId;
        setup.groupTextId = groupTextId;
        setup.onePage = onePage;
        setup.fileNode = fileNode;
        BuildPage(setup, std::make_unique<CPageForm<R>>(std::move(rows)));
    }
    // The file of the selection does not keep the table: nothing is stored.
    bool IsReadOnly() const { return m_bReadOnly; }

    void* RecordAt(int index) const;
    // Places the form's rows (and the page's own controls) in the group box.
    virtual void BuildValues(QGroupBox* group, QGridLayout* grid);
    // The start values of a record switched on.
    virtual void StartRecord(void* record, int index) = 0;
    // After the form stored a record in use and the in-use mark was written:
    // the page's other marks and its own controls.
    virtual void AfterStore(void* record, int index) { (void)record; (void)index; }
    // After a record was shown (inUse: with its values; else cleared).
    virtual void AfterLoad(int index, bool inUse) { (void)index; (void)inUse; }
    // After a record was switched on or off and stored.
    virtual void AfterSwitch(int index, bool on) { (void)index; (void)on; }
    // After the shown record was stored on deactivation.
    virtual void AfterDeactivate() {}

    // Fills list row id again (its fill function) and selects the shown
    // record's value in it.
    void RefillList(int id);
    // Shows the current record again.
    void ReloadCurrent();
    // Makes a list also take typed text: when its text box is left, the text
    // goes through normal and the entry with the resulting text is chosen.
    void MakeTypedList(QComboBox* combo, QString (*normal)(const QString&));

    std::unique_ptr<CPageFormBase> m_pForm;

private:
    bool RecordInUse(const void* record) const { return m_Setup.inUse != nullptr && m_Setup.inUse(record); }

    PAGE_SETUP m_Setup;
    CRecordPager* m_pPager = nullptr;
    QGroupBox* m_pGroup = nullptr;
    bool m_bReadOnly = false;
};
