#pragma once
// The regional trunking network page: the block PDT_NETWORK_PELLAVOR_DATA
// (m_PdtNetworkRegional), opened instead of the standard one while the
// marker "Pellavor.txt" is present: the code is the model and four
// fixed-width fields.
#include "model/RecordsTrunking.h"
#include "pages/pdt/PdtNetPage.h"
#include "pages/pdt/PdtNetRules.h"

class CPdtNetPellavorFrm : public CPdtNetPage<PDT_NETWORK_PELLAVOR_DATA>
{
    Q_OBJECT
public:
    static constexpr int kIdField1 = 3475;
    static constexpr int kIdField2 = 3478;
    static constexpr int kIdField3 = 3481;
    static constexpr int kIdField4 = 3484;
    static constexpr int kIdFourWay = 1014;

    explicit CPdtNetPellavorFrm(QWidget* parent = nullptr);

    void UpdateSystemCode();

protected:
    void OnInitialUpdate() override;
};
