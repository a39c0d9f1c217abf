#include "pages/general/IPConfigFrm.h"

#include "common/TextIdsGeneral.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/general/GeneralRules.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace {

using R = IP_CONFIG_DATA;
using F = CIPConfigFrm;

// A text binding of one four-byte address field; a text that is not an
// address keeps the field.
FORM_BINDING IpBinding(std::uint8_t (R::*member)[4])
{
    return FormTextGetSet<R>(
        [member](const R& r) { return QString::fromStdU16String(GeneralRules::IpText(r.*member)); },
        [member](R& r, const QString& text) {
            if (const auto bytes = GeneralRules::ParseIp(text.toStdU16String()))
                std::copy(bytes->begin(), bytes->end(), r.*member);
        });
}

std::unique_ptr<CPageFormBase> Rows()
{
    using K = FormKind;
    const std::u16string allowed = u"0123456789.";
    return MakeForm<R>({
        FormRow(K::Edit, F::kIdAddress, TextId::IpAddressLabel, IpBinding(&R::ip_address))
            .Label(F::kIdAddressLabel).MaxLength(15).Allowed(allowed),
        FormRow(K::Edit, F::kIdMask, TextId::IpMaskLabel, IpBinding(&R::ip_mask))
            .Label(F::kIdMaskLabel).MaxLength(15).Allowed(allowed),
        FormRow(K::Edit, F::kIdGateway, TextId::IpGatewayLabel, IpBinding(&R::ip_gateway))
            .Label(F::kIdGatewayLabel).MaxLength(15).Allowed(allowed),
    });
}

void SetUp(CFormPage& page)
{
    // Each box takes at most four dotted fields of 0..255.
    static const QRegularExpression kAddress(
        QStringLiteral("^((25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])?\\.){0,3}"
                       "(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])?$"));
    for (int id : {F::kIdAddress, F::kIdMask, F::kIdGateway}) {
        if (auto* edit = Form::Ctl<QLineEdit>(&page, id))
            edit->setValidator(new QRegularExpressionValidator(kAddress, edit));
    }
    page.HelpButton()->hide();
}

} // namespace

const FORM_PAGE CIPConfigFrm::kPage = {
    .className = "CIPConfigFrm",
    .captionTextId = TextId::NavIpConfiguration,
    .record = []() -> void* { return g_pMachineData != nullptr ? &g_pMachineData->m_IpConfig : nullptr; },
    .needsRecord = true,
    .form = Rows,
    .buttons = {.okId = CGeneralPage::kIdOk, .helpId = CPageBase::kIdHelpButton},
    .setUp = SetUp,
};
