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
FORM_BINDING_OF<R> IpBinding(std::uint8_t (R::*member)[4])
{
    return FormTextGetSet<R>(
        [member](const R& r) { return QString::fromStdU16String(GeneralRules::IpText(r.*member)); },
        [member](R& r, const QString& text) {
            if (const auto bytes = GeneralRules::ParseIp(text.toStdU16String()))
                std::copy(bytes->begin(), bytes->end(), r.*member);
        });
}

FormPageRows<R> Rows()
{
    using K = FormKind;
    const std::u16string allowed = u"0123456789.";
    return {
        FormRow(K::Edit, F::kIdAddress, TextId::IpAddressLabel, IpBinding(&R::ip_address))
            .Label(F::kIdAddressLabel).MaxLength(15).Allowed(allowed),
        FormRow(K::Edit, F::kIdMask, TextId::IpMaskLabel, IpBinding(&R::ip_mask))
            .Label(F::kIdMaskLabel).MaxLength(15).Allowed(allowed),
        FormRow(K::Edit, F::kIdGateway, TextId::IpGatewayLabel, IpBinding(&R::ip_gateway))
            .Label(F::kIdGatewayLabel).MaxLength(15).Allowed(allowed),
    };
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

const FORM_PAGE CIPConfigFrm::kPage = FormPageOver<&CMachineData::m_IpConfig, Rows>({
    .captionTextId = TextId::NavIpConfiguration,
    .needsRecord = true,
    .buttons = {.okId = CGeneralPage::kIdOk, .helpId = CPageBase::kIdHelpButton},
    .setUp = SetUp,
});
