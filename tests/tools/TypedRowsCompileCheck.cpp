// Built by the test TypedRowsCompileChecks (TypedRowsCompileChecks.cmake),
// once per case of TYPED_ROWS_CASE: case 0, pages handing over rows of their
// own record, compiles; every other case hands a page rows it must refuse
// and must not compile.
//   1  a class page (CGeneralPage::BuildPage) given rows over another record
//   2  a class page given untyped rows
//   3  a record form page (CRecordFormPage::MakeRecordForm) given rows over
//      another record
//   4  a declared page (FormPageOver) given rows over another record
//   5  a row over a declared field given a range of its own
#include "model/GeneralSettingsFields.h"
#include "pages/general/GeneralPage.h"

#ifndef TYPED_ROWS_CASE
#define TYPED_ROWS_CASE 0
#endif

namespace {

using GS = GENERAL_SETTINGS_DATA;
using MD = MAN_DOWN_DATA;

FormPageRows<GS> GeneralRows()
{
    return {FormRow(FormKind::Spin, 1000, 0, FormField<&GS::destination_id>()).Snap()};
}

FormPageRows<MD> ManDownRows()
{
    return {FormRow(FormKind::Check, 1000, 0, FormMember(&MD::manDownEnabled))};
}

class CSampleClassPage : public CGeneralPage
{
protected:
    void OnInitialUpdate() override
    {
#if TYPED_ROWS_CASE == 1
        BuildPage(g_pMachineData->m_GeneralSettings, ManDownRows(), {});
#elif TYPED_ROWS_CASE == 2
        BuildPage(g_pMachineData->m_GeneralSettings, std::vector<FORM_FIELD_DATA>(), {});
#else
        BuildPage(g_pMachineData->m_GeneralSettings, GeneralRows(), {});
#endif
    }
};

class CSampleRecordFormPage : public CRecordFormPage<CPageBase, GS>
{
public:
    CSampleRecordFormPage() : CRecordFormPage(nullptr, [] { return &g_pMachineData->m_GeneralSettings; }) {}

protected:
    void OnInitialUpdate() override
    {
#if TYPED_ROWS_CASE == 3
        MakeRecordForm(ManDownRows());
#else
        MakeRecordForm(GeneralRows());
#endif
    }
};

#if TYPED_ROWS_CASE == 4
[[maybe_unused]] const FORM_PAGE kSample = FormPageOver<&CMachineData::m_GeneralSettings, ManDownRows>({});
#else
[[maybe_unused]] const FORM_PAGE kSample = FormPageOver<&CMachineData::m_GeneralSettings, GeneralRows>({});
#endif

#if TYPED_ROWS_CASE == 5
[[maybe_unused]] const FORM_ROW<GS> kOwnRange =
    FormRow(FormKind::Spin, 1000, 0, FormField<&GS::destination_id>()).Range({.minimum = 1, .maximum = 1023});
#endif

} // namespace

// Makes both pages, so that every template above is instantiated.
void TypedRowsCompileCheck()
{
    CSampleClassPage classPage;
    CSampleRecordFormPage recordFormPage;
}
