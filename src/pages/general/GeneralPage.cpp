/*
 * Carries the flow shared by the general settings pages: build the layout, load the record, apply
 * the page's rules, and store. Derived pages supply ApplyRules and AfterStore; the latter runs
 * only when StoreForm succeeds.
 */
#include "pages/general/GeneralPage.h"

#include "common/LangText.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/PageButtonRow.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CGeneralPage::CGeneralPage(QWidget* parent) : CFormPage(parent) {}

CGeneralPage::CGeneralPage(const FORM_PAGE& page, QWidget* parent) : CFormPage(page, parent) {}

CGeneralPage::~CGeneralPage() = default;

void CGeneralPage::StoreControls()
{
    if (StoreForm())
        AfterStore();
}

void CGeneralPage::Reload()
{
    void* record = Record();
    if (Form() == nullptr || record == nullptr)
        return;
    // The rules read the controls, so they must run after the load; id 0 tells them that no single
    // control changed.
    Form()->LoadFrom(record);
    ApplyRules(0);
    // What the opening rules set is no edit: a visit stores nothing.
    Form()->MarkAllLoaded();
}

void CGeneralPage::EnableRow(int id, bool enabled)
{
    Form()->SetRowEnabled(id, enabled);
    if (QLabel* label = Form()->Label(id))
        label->setEnabled(enabled);
}

void CGeneralPage::FormChanged(int id)
{
    // The base class handles the change before the page's rules react to it.
    CFormPage::FormChanged(id);
    ApplyRules(id);
}

void CGeneralPage::BuildControls(const LOOK& look)
{
    SetPageCaption(look.caption);
    std::vector<FORM_PAGE_FRAME> frames;
    if (look.frameId != 0)
        frames.push_back({.id = look.frameId, .text = look.frameText});
    // The layout creates the form, so the handler and the first load must come after it.
    BuildLayout(frames, {.okId = look.okId, .helpId = kIdHelpButton}, false);
    Form()->SetChangeHandler([this](int id) { FormChanged(id); });
    Reload();
}
