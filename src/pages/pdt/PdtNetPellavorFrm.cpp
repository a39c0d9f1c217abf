/*
 * Builds and loads the form for the regional network block and recomposes its system code from the
 * model and four fields. Unlike the standard page, the field ranges do not depend on the model, so
 * a change of model leaves the fields as they are.
 */
#include "pages/pdt/PdtNetPellavorFrm.h"

#include "common/TextIdsPdt.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

using Form::Lang;
using namespace PdtNetPageParts;

// ---------------------------------------------------------------------------
// CPdtNetPellavorFrm

CPdtNetPellavorFrm::CPdtNetPellavorFrm(QWidget* parent)
    : CPdtNetPage(parent, [] { CMachineData* d = TrunkingData(); return d ? &d->m_PdtNetworkRegional : nullptr; })
{
    setObjectName(QStringLiteral("CPdtNetPellavorFrm"));
}

void CPdtNetPellavorFrm::OnInitialUpdate()
{
    using R = PDT_NETWORK_PELLAVOR_DATA;
    SetCaptionText(TextId::PdtNetCaption);
    // Fields 1 and 2 run from 0 to 3 and fit two bits each; fields 3 and 4 run from 0 to 15 and
    // fit four bits each. The system code comes last in the list, after the parts it is made of,
    // and is shown at 6.
    FormPageRows<R> rows = {
        FormRow(FormKind::List, kIdModel, TextId::PdtNetModel, FormMember(&R::network_model))
            .Label(1885).Entries(ModelEntries()).Positions(false).NoSelection(0xFF).At(0),
        Number(kIdField1, 3476, 3474, TextId::PdtNetRegionalField1, &R::regional_field1, 0, 3, 1),
        Number(kIdField2, 3479, 3477, TextId::PdtNetRegionalField2, &R::regional_field2, 0, 3, 2),
        Number(kIdField3, 3482, 3480, TextId::PdtNetRegionalField3, &R::regional_field3, 0, 15, 3),
        Number(kIdField4, 3485, 3483, TextId::PdtNetRegionalField4, &R::regional_field4, 0, 15, 4),
        Number(kIdIdentifier, 1890, 1887, TextId::PdtNetIdentifier, &R::identifier, 1, 34, 5),
        TwoWay(&R::two_way_choice, 7),
        FormRow(FormKind::List, kIdFourWay, TextId::PdtNetThreeWay, FormMember(&R::four_way_choice))
            .Label(1027)
            .Entries({{TextId::PdtNetFourWay0}, {TextId::PdtNetFourWay1}, {TextId::PdtNetFourWay2},
                      {TextId::PdtNetFourWay3}})
            .Positions(false).NoSelection(0xFF).At(8),
        SystemCodeRow(&R::system_code, 6),
    };
    QGroupBox* group = BuildGroup(rows, {kIdField1, kIdField2, kIdField3, kIdField4, kIdIdentifier});
    LayOutPage(group);

    // Every change of the model or of a field recomposes the code; a load
    // shows the stored code.
    const auto recompose = [this] {
        // Loading the fields also fires textChanged. Without this test the code would be
        // recomposed from half-loaded fields.
        if (!Form()->IsLoading())
            UpdateSystemCode();
    };
    for (int id : {kIdField1, kIdField2, kIdField3, kIdField4})
        connect(Form::Ctl<QLineEdit>(this, id), &QLineEdit::textChanged, this, recompose);
    // The model is a list without textChanged, so its changes reach the code only through this
    // handler. The identifier and the two choices do not enter the code and are ignored.
    Form()->SetChangeHandler([this](int id) {
        if (id == kIdModel || id == kIdField1 || id == kIdField2 || id == kIdField3 || id == kIdField4)
            UpdateSystemCode();
    });
    // Without data the form stays as built, with nothing loaded.
    if (g_pMachineData == nullptr)
        return;
    AddSnapshotRecord(g_pMachineData->m_PdtNetworkRegional);
    Form()->Load(g_pMachineData->m_PdtNetworkRegional);
}

void CPdtNetPellavorFrm::UpdateSystemCode()
{
    auto text = [this](int id) { return Form::Ctl<QLineEdit>(this, id)->text(); };
    // With no model selected the index is -1, which goes to ComposeRegionalCode unchanged.
    const int model = Form::Ctl<QComboBox>(this, kIdModel)->currentIndex();
    Form::Ctl<QLineEdit>(this, kIdSystemCode)
        ->setText(PdtNetRules::ComposeRegionalCode(model, text(kIdField1), text(kIdField2), text(kIdField3),
                                                   text(kIdField4)));
}
