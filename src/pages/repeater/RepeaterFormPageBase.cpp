/*
 * Runs the shared life of a settings page: build the form, load it, then store on each change the
 * form reports. The derived page supplies the loading and the writing; StoreForm decides whether a
 * store may run at all. m_pFormBase stays null until a form is made, and both StoreForm and
 * ReloadRepeaterPage test it.
 */
#include "pages/repeater/RepeaterFormPageBase.h"

#include "common/controls/DigitsValidator.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/PageButtonRow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CRepeaterFormPageBase::CRepeaterFormPageBase(const char* captionKey, int keyControlId)
    : m_CaptionKey(captionKey), m_KeyControlId(keyControlId)
{
}

CRepeaterFormPageBase::~CRepeaterFormPageBase()
{
    // No handler may run on a page that is going away.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

void CRepeaterFormPageBase::OnInitialUpdate()
{
    SetPageCaption(Form::KeyText(m_CaptionKey).toStdU16String());
    BuildPage();
    if (m_pFormBase == nullptr)
        return;
    m_pFormBase->SetChangeHandler([this](int id) { OnFormChange(id); });
    ReloadRepeaterPage();
}

void CRepeaterFormPageBase::OnFormChange(int)
{
    StoreForm();
}

std::vector<CPageFormBase::Place> CRepeaterFormPageBase::LayOutPage(const AddPlaces& addPlaces)
{
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    std::vector<CPageFormBase::Place> places{{this, grid}};
    // Called before the stretch and the button row are added, so whatever it puts into the outer
    // layout stays above them.
    if (addPlaces)
        addPlaces(outer, places);
    outer->addStretch(1);
    // The OK and Help row under the page, as on the other pages.
    outer->addLayout(PageButtonRow::Make(this, {kIdClose, 0, kIdHelp, false}));
    return places;
}

void CRepeaterFormPageBase::DigitsOnly(std::initializer_list<int> ids, bool isSigned)
{
    const auto sign = isSigned ? CDigitsValidator::Sign::Allowed : CDigitsValidator::Sign::None;
    // Ids without a line edit are skipped. The edit is the validator's parent and deletes it.
    for (int id : ids)
        if (auto* edit = Form::Ctl<QLineEdit>(this, id))
            edit->setValidator(new CDigitsValidator(0, edit, sign));
}

void CRepeaterFormPageBase::CheckNumbers()
{
    // The form must exist here, as the pointer is not tested.
    for (int id : m_CheckedIds)
        m_pFormBase->CheckNumber(id);
}

bool CRepeaterFormPageBase::StoreForm()
{
    if (m_pFormBase == nullptr)
        return false;
    auto* key = Form::Ctl<QWidget>(this, m_KeyControlId);
    // isVisible is also false while a parent is hidden, so a page that is not showing stores
    // nothing.
    if (key == nullptr || !key->isVisible())
        return false;
    return StoreChangedRows();
}

void CRepeaterFormPageBase::ReloadRepeaterPage()
{
    if (m_pFormBase != nullptr)
        LoadDocumentIntoForm();
}

// Counts the editable rows whose value in record differs from base and, given a target, writes
// just those there. If base holds 5, record 7 and target 9, target becomes 7; if record still
// holds 5, target keeps its 9. A null target only counts.
int CRepeaterFormPageBase::CopyChangedRows(const CPageFormBase& form, const void* record, const void* base,
                                           void* target)
{
    int changed = 0;
    for (const FORM_FIELD_DATA& row : form.Rows()) {
        if (row.readOnly || row.kind == FormKind::ReadOnly)
            continue;
        if (row.bind.IsText()) {
            if (!row.bind.setText)
                continue;
            const QString value = row.bind.getText(record);
            if (value == row.bind.getText(base))
                continue;
            if (target != nullptr)
                row.bind.setText(target, value);
        } else {
            if (!row.bind.get || !row.bind.set)
                continue;
            const std::int64_t value = row.bind.get(record);
            if (value == row.bind.get(base))
                continue;
            if (target != nullptr)
                row.bind.set(target, value);
        }
        ++changed;
    }
    return changed;
}
