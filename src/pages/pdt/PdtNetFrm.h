#pragma once
// The standard trunking network page: the block PDT_NETWORK_DATA
// (m_PdtNetwork) for PDT and DMR Tier III. The network model splits 12 bits
// between the network field and the site field; on PDT the site field is
// divided into a location-area code and a site code. The page composes the
// 14-digit system code (model, network field, site field) from the parts
// while the user edits them and stores the code it shows, one digit per
// nibble. Tier III counts the network and site codes from 0 and leaves the
// location-area code, the identifier and the three-way choice hidden.
#include "model/RecordsTrunking.h"
#include "pages/pdt/PdtNetPage.h"
#include "pages/pdt/PdtNetRules.h"

#include <QString>

class CPdtNetFrm : public CPdtNetPage<PDT_NETWORK_DATA>
{
    Q_OBJECT
public:
    static constexpr int kIdNetworkCode = 1891;
    static constexpr int kIdNetworkSpin = 3467;
    static constexpr int kIdIdentifierSpin = 1890;
    static constexpr int kIdLaBits = 1030;
    static constexpr int kIdLaBitsSpin = 1888;
    static constexpr int kIdLaCode = 1031;
    static constexpr int kIdLaCodeSpin = 1158;
    static constexpr int kIdSiteCode = 1032;
    static constexpr int kIdSiteSpin = 1159;
    static constexpr int kIdThreeWay = 1014;

    explicit CPdtNetFrm(QWidget* parent = nullptr);
    bool IsLoadingControls() const { return m_bLoading; }

    // Reads the controls and shows the composed code.
    void UpdateSystemCode();

protected:
    void OnInitialUpdate() override;

private:
    void LoadControls();
    void ApplyRanges(const PdtNetRules::NET_RANGES& ranges);
    void OnModelChange();
    void OnLaBitsChange();
    void OnCodeFieldChange();
    QString Shown(int id) const;
    void SetShown(int id, const QString& text);

    // Set from construction to the end of LoadControls: code field changes
    // do not recompose the system code meanwhile.
    bool m_bLoading = true;
};
