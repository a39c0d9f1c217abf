#pragma once
// CIPConfigFrm: the radio's own IP address, mask and gateway (the IP
// configuration record; its 64 reserved bytes are never touched), declared
// as data (kPage). Each box takes four dotted fields 0..255; a blank field is
// stored as 0. The page shows no help button.
#include "pages/general/GeneralPage.h"

class CIPConfigFrm : public CGeneralPage
{
    Q_OBJECT
public:
    static constexpr int kIdAddress = 3577;
    static constexpr int kIdAddressLabel = 1819;
    static constexpr int kIdMask = 3578;
    static constexpr int kIdMaskLabel = 3580;
    static constexpr int kIdGateway = 3579;
    static constexpr int kIdGatewayLabel = 3581;
    static const FORM_PAGE kPage;

    explicit CIPConfigFrm(QWidget* parent = nullptr) : CGeneralPage(kPage, parent) { setObjectName(QString::fromLatin1(staticMetaObject.className())); }
};
