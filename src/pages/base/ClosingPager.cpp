/*
 * Hooks a new record pager, a child of the page, into the page's layout and passes its Escape
 * command to CloseParentFrame(); with the page as context, the connection ends with it.
 */
#include "pages/base/ClosingPager.h"

#include "common/TextIdsPageBase.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/RecordPager.h"
#include "shell/PageBase.h"

#include <QVBoxLayout>

CRecordPager* MakeClosingPager(CPageBase* page, IRecordPagerHost* host, QVBoxLayout* top)
{
    auto* pager = new CRecordPager(host, page, 8);
    pager->SetTexts(Form::Lang(TextId::PagerGoTo), Form::Lang(TextId::PagerInUse));
    pager->SetGoToMaxLength(2);
    pager->SetCloseOnEscape(true);
    QObject::connect(pager, &CRecordPager::EscapeCommand, page, [page] { page->CloseParentFrame(); });
    top->addWidget(pager);
    return pager;
}
