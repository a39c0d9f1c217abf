#pragma once
// CFormPagerPage: a table of records shown one record per tab of a
// CRecordPager over one form (CFormPagerHost): the pager on top, the form in
// its frame (or the frames a page builds), the OK and help buttons (and a
// hidden cancel button) below. A page builds its form and record setup and
// calls BuildPager from OnInitialUpdate after its caption, help topic and
// snapshot records, then shows the first record (Pager()->Reset()). The
// shown record is stored when the page is left.
#include "common/TextIdsPageBase.h"
#include "pages/base/PageForm.h"
#include "pages/base/RecordPager.h"
#include "shell/PageBase.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QVBoxLayout;

class CFormPagerPage : public CPageBase, public IFormPage
{
    Q_OBJECT

public:
    ~CFormPagerPage() override;

    CRecordPager* Pager() const { return m_pPager; }
    CPageFormBase* PageFormBase() const { return m_pForm.get(); }

    std::vector<Bound> PageForms() override;
    // Stores the shown record.
    void StoreControls() override;

protected:
    struct PAGER_PAGE
    {
        int tabsPerPage = 8;
        bool pagingControls = true;   // false: every record on one page of tabs
        int tabControlId = 0;         // 0: the pager's own
        int goToDigits = 0;           // 0: the pager's own
        bool closeOnEscape = false;   // Escape closes the page
        const char* tabFormat = "";   // the tab caption, "%1" the record number
        int tabFormatTextId = 0;      // the tab caption as a text of the interface language, in place of tabFormat
        // The refusal of switching off the last record in use.
        int lastInUseTextId = TextId::PhoneLastInUse;
        int frameId = 0;              // the frame around the form (BuildFrames)
        int frameTextId = 0;
        int okId = 1066;
        int cancelId = 1088;
        int helpId = 1043;
    };

    CFormPagerPage();
    // Builds the pager over form and records, the frames and the buttons.
    void BuildPager(std::unique_ptr<CPageFormBase> form, RECORD_PAGER_FORM records, const PAGER_PAGE& page);
    // Places the form below the pager: by default one frame (frameId,
    // frameTextId) holding the whole form.
    virtual void BuildFrames(QVBoxLayout* top);
    // After a record was shown (index valid).
    virtual void AfterLoad(int index);
    // After a record was switched on or off and stored.
    virtual void AfterSwitch(int index, bool on);
    // Shows the current record again from the table.
    void LoadCurrent();

private:
    class Host;

    PAGER_PAGE m_Page;
    std::unique_ptr<CPageFormBase> m_pForm;
    std::unique_ptr<Host> m_pHost;
    std::function<void*(int index)> m_Record;
    int m_nCount = 0;
    CRecordPager* m_pPager = nullptr;
};
