// The radio's own IP address, mask and gateway (the IP configuration record;
// its 64 reserved bytes are never touched), declared as data (its catalogue
// row, "CIPConfigFrm", names it). Each box takes four dotted fields 0..255; a
// blank field is stored as 0. The page shows no help button.
#include "common/TextIdsGeneral.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/FormPage.h"
#include "pages/general/GeneralPage.h"
#include "pages/general/GeneralRules.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace {

using R = IP_CONFIG_DATA;

constexpr int kIdAddress = 3577;
constexpr int kIdAddressLabel = 1819;
constexpr int kIdMask = 3578;
constexpr int kIdMaskLabel = 3580;
constexpr int kIdGateway = 3579;
constexpr int kIdGatewayLabel = 3581;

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
        FormRow(K::Edit, kIdAddress, TextId::IpAddressLabel, IpBinding(&R::ip_address))
            .Label(kIdAddressLabel).MaxLength(15).Allowed(allowed),
        FormRow(K::Edit, kIdMask, TextId::IpMaskLabel, IpBinding(&R::ip_mask))
            .Label(kIdMaskLabel).MaxLength(15).Allowed(allowed),
        FormRow(K::Edit, kIdGateway, TextId::IpGatewayLabel, IpBinding(&R::ip_gateway))
            .Label(kIdGatewayLabel).MaxLength(15).Allowed(allowed),
    };
}

void SetUp(CFormPage& page)
{
    // Each box takes at most four dotted fields of 0..255.
    static const QRegularExpression kAddress(
        QStringLiteral("^((25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])?\\.){0,3}"
                       "(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])?$"));
    for (int id : {kIdAddress, kIdMask, kIdGateway}) {
        if (auto* edit = Form::Ctl<QLineEdit>(&page, id))
            edit->setValidator(new QRegularExpressionValidator(kAddress, edit));
    }
    page.HelpButton()->hide();
}

} // namespace

extern const FORM_PAGE kIPConfigFrm = FormPageOver<&CMachineData::m_IpConfig, Rows>({
    .captionTextId = TextId::NavIpConfiguration,
    .needsRecord = true,
    .buttons = {.okId = CGeneralPage::kIdOk, .helpId = CPageBase::kIdHelpButton},
    .setUp = SetUp,
});
