#include "pages/general/IPConfigFrm.h"

#include "common/LangText.h"
#include "common/TextIds.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/general/GeneralRules.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace {

using R = IP_CONFIG_DATA;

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

} // namespace

CIPConfigFrm::CIPConfigFrm(QWidget* parent) : CGeneralPage(parent)
{
    setObjectName(QStringLiteral("CIPConfigFrm"));
}

std::vector<FORM_FIELD_DATA> CIPConfigFrm::FormRows()
{
    using K = FormKind;
    const std::u16string allowed = u"0123456789.";
    return {
        FormRow(K::Edit, kIdAddress, TextId::IpAddressLabel, IpBinding(&R::ip_address))
            .Label(kIdAddressLabel).MaxLength(15).Allowed(allowed),
        FormRow(K::Edit, kIdMask, TextId::IpMaskLabel, IpBinding(&R::ip_mask))
            .Label(kIdMaskLabel).MaxLength(15).Allowed(allowed),
        FormRow(K::Edit, kIdGateway, TextId::IpGatewayLabel, IpBinding(&R::ip_gateway))
            .Label(kIdGatewayLabel).MaxLength(15).Allowed(allowed),
    };
}

void CIPConfigFrm::OnInitialUpdate()
{
    if (g_pMachineData == nullptr)
        return;
    BuildPage(g_pMachineData->m_IpConfig, FormRows(),
              {.caption = CLangText::GetLangString(TextId::NavIpConfiguration),
               .frameId = 0,
               .frameText = {}});
    // Each box takes at most four dotted fields of 0..255.
    static const QRegularExpression kAddress(
        QStringLiteral("^((25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])?\\.){0,3}"
                       "(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])?$"));
    for (int id : {kIdAddress, kIdMask, kIdGateway}) {
        if (auto* edit = Form::Ctl<QLineEdit>(this, id))
            edit->setValidator(new QRegularExpressionValidator(kAddress, edit));
    }
    // The help button of this page is not shown.
    HelpButton()->hide();
}
