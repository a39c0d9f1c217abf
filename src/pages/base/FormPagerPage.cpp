/*
 * Couples one form with a record pager through a host object, which runs the form's own handling
 * first and the page's hooks after it. BuildPager takes over the form and makes the host, pager
 * and layout the rest works on, so it comes before any load or store. Until then LoadCurrent and
 * StoreControls do nothing and PageForms answers an empty list.
 */
#include "pages/base/FormPagerPage.h"

#include "common/TextIdsPageBase.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/PageButtonRow.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

using Form::Lang;

// The pager host: the form's load, store and switch, then the page's own
// steps after a record was shown or switched.
class CFormPagerPage::Host : public CFormPagerHost
{
public:
    Host(CFormPagerPage* page, CPageFormBase* form, RECORD_PAGER_FORM records)
        : CFormPagerHost(form, std::move(records)), m_pPage(page)
    {
    }
    void PagerLoadRecord(int index) override
    {
        CFormPagerHost::PagerLoadRecord(index);
        // An index outside the table still reaches the form's handling above, but the hook gets
        // valid ones only.
        if (index >= 0 && index < PagerRecordCount())
            m_pPage->AfterLoad(index);
    }
    bool PagerInUseClicked(int index, bool checked) override
    {
        if (!CFormPagerHost::PagerInUseClicked(index, checked))
            return false;
        m_pPage->AfterSwitch(index, checked);
        return true;
    }

private:
    CFormPagerPage* m_pPage;
};

CFormPagerPage::CFormPagerPage() = default;

// Defined here, where Host is a complete type, as deleting it through its unique_ptr needs.
CFormPagerPage::~CFormPagerPage() = default;

void CFormPagerPage::BuildPager(std::unique_ptr<CPageFormBase> form, RECORD_PAGER_FORM records,
                                const PAGER_PAGE& page)
{
    // Kept before BuildFrames runs, which reads the frame's ids from it.
    m_Page = page;
    m_pForm = std::move(form);
    // Copied out now: records is moved into the host below, and PageForms needs both later.
    m_Record = records.record;
    m_nCount = records.count;
    const QString tabFormat =
        page.tabFormatTextId != 0 ? Form::Lang(page.tabFormatTextId) : QString::fromLatin1(page.tabFormat);
    // Tabs count from 1: with "%1" as the format, index 0 reads "1".
    records.caption = [tabFormat](int index) { return tabFormat.arg(index + 1); };
    records.lastInUseTextId = page.lastInUseTextId;
    m_pHost = std::make_unique<Host>(this, m_pForm.get(), std::move(records));

    auto* top = new QVBoxLayout(this);
    m_pPager = new CRecordPager(m_pHost.get(), this, page.tabsPerPage);
    // The pager takes the host when constructed, so the host can learn its pager only afterwards.
    m_pHost->SetPager(m_pPager);
    if (!page.pagingControls)
        m_pPager->RemovePagingControls();
    if (page.tabControlId != 0)
        m_pPager->SetTabControlId(page.tabControlId);
    m_pPager->SetTexts(Lang(TextId::PagerGoTo), Lang(TextId::PagerInUse));
    if (page.goToDigits != 0)
        m_pPager->SetGoToMaxLength(page.goToDigits);
    if (page.closeOnEscape) {
        m_pPager->SetCloseOnEscape(true);
        connect(m_pPager, &CRecordPager::EscapeCommand, this, [this] { CloseParentFrame(); });
    }
    top->addWidget(m_pPager);

    BuildFrames(top);

    top->addLayout(PageButtonRow::Make(this, {page.okId, page.cancelId, page.helpId}));
    top->addStretch();
}

void CFormPagerPage::BuildFrames(QVBoxLayout* top)
{
    auto* frame = new QGroupBox(Lang(m_Page.frameTextId), this);
    frame->setObjectName(QString::number(m_Page.frameId));
    top->addWidget(frame);
    m_pForm->Build(frame, new QGridLayout(frame));
}

void CFormPagerPage::AfterLoad(int)
{
}

void CFormPagerPage::AfterSwitch(int, bool)
{
}

void CFormPagerPage::LoadCurrent()
{
    if (m_pHost && m_pPager)
        m_pHost->PagerLoadRecord(m_pPager->Current());
}

std::vector<IFormPage::Bound> CFormPagerPage::PageForms()
{
    if (!m_pForm || !m_pPager || m_nCount <= 0)
        return {};
    // With 8 records, a current index of -1 becomes 0 and 8 becomes 7.
    const int current = std::clamp(m_pPager->Current(), 0, m_nCount - 1);
    // A record not in use offers no form to the page checks.
    if (!m_pHost->PagerRecordInUse(current))
        return {};
    return {{m_pForm.get(), m_Record(current)}};
}

void CFormPagerPage::StoreControls()
{
    if (m_pPager)
        m_pPager->StoreCurrent();
}
