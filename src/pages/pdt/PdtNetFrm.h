#pragma once
// The trunking network pages.
//  - CPdtNetFrm: the standard network block PDT_NETWORK_DATA (m_PdtNetwork)
//    for PDT and DMR Tier III. The network model splits 12 bits between the
//    network field and the site field; on PDT the site field is divided into
//    a location-area code and a site code. The page composes the 14-digit
//    system code (model, network field, site field) from the parts while the
//    user edits them and stores the code it shows, one digit per nibble.
//    Tier III counts the network and site codes from 0 and leaves the
//    location-area code, the identifier and the three-way choice hidden.
//  - CPdtNetPellavorFrm: the regional block PDT_NETWORK_PELLAVOR_DATA
//    (m_PdtNetworkRegional), opened instead while the marker "Pellavor.txt"
//    is present: the code is the model and four fixed-width fields.
// Numbers are corrected into their spin's range when their box is left, so
// the store's cut to the field's width never changes a value.
#include "model/RecordsTrunking.h"
#include "pages/base/PageForm.h"
#include "pages/pdt/PdtPageBase.h"

#include <QString>

#include <memory>

namespace PdtNetRules {

// Network and site bits of a network model (any value but 0, 1, 2 is Huge).
struct MODEL_BITS
{
    int network = 2;
    int site = 10;
};
MODEL_BITS Bits(int model);

// The range and text limit of one number field.
struct FIELD_RANGE
{
    int minimum = 0;
    int maximum = 0;
    int limit = 0;
    bool set = false; // false: the field keeps the range it has
};
struct NET_RANGES
{
    FIELD_RANGE network;
    FIELD_RANGE laBits;
    FIELD_RANGE laCode;
    FIELD_RANGE site;
};
// The ranges a stored block opens with (model in 0..3; laBits as stored).
// A location-area width above the site bits sets no location-area code or
// PDT site code range.
NET_RANGES LoadRanges(int model, int laBits, bool tierThree);
// The ranges after the user chose a model (location-area bits 3).
NET_RANGES ModelRanges(int model, bool tierThree);
// The ranges after the location-area bits changed to laBits: the
// location-area code and (PDT) the site code; network and bits not set.
NET_RANGES LaBitsRanges(int model, int laBits, bool tierThree);

// The decimal integer of the text's leading digits (0 when none).
int Number(const QString& text);
// Binary digits of value, padded to width; empty when value is negative or
// needs more digits than width (width 0: always empty).
QString Bin(std::int64_t value, int width);

// The 14-digit system code of the parts; a part that is negative or too wide
// is left out, so the text is shorter. On Tier III the caller passes "0" as
// the bits text (the whole site field is the site code).
QString ComposeSystemCode(int model, const QString& network, const QString& bits, const QString& area,
                          const QString& site, bool tierThree);
// The regional code: the model (2 digits) and four fields of 2, 2, 4, 4 digits.
QString ComposeRegionalCode(int model, const QString& field1, const QString& field2, const QString& field3,
                            const QString& field4);

} // namespace PdtNetRules

class CPdtNetFrm : public CRecordFormPage<CPdtPageBase, PDT_NETWORK_DATA>
{
    Q_OBJECT
public:
    static constexpr int kIdGroup = 1884;
    static constexpr int kIdModel = 1892;
    static constexpr int kIdNetworkCode = 1891;
    static constexpr int kIdNetworkSpin = 3467;
    static constexpr int kIdIdentifier = 1889;
    static constexpr int kIdIdentifierSpin = 1890;
    static constexpr int kIdLaBits = 1030;
    static constexpr int kIdLaBitsSpin = 1888;
    static constexpr int kIdLaCode = 1031;
    static constexpr int kIdLaCodeSpin = 1158;
    static constexpr int kIdSiteCode = 1032;
    static constexpr int kIdSiteSpin = 1159;
    static constexpr int kIdSystemCode = 1046;
    static constexpr int kIdTwoWay = 1013;
    static constexpr int kIdThreeWay = 1014;
    static constexpr int kIdHelp = 1040;

    explicit CPdtNetFrm(QWidget* parent = nullptr);
    void StoreControls() override;
    CPageForm<PDT_NETWORK_DATA>* Form() const { return m_pForm.get(); }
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

class CPdtNetPellavorFrm : public CRecordFormPage<CPdtPageBase, PDT_NETWORK_PELLAVOR_DATA>
{
    Q_OBJECT
public:
    static constexpr int kIdGroup = 1884;
    static constexpr int kIdModel = 1892;
    static constexpr int kIdField1 = 3475;
    static constexpr int kIdField2 = 3478;
    static constexpr int kIdField3 = 3481;
    static constexpr int kIdField4 = 3484;
    static constexpr int kIdIdentifier = 1889;
    static constexpr int kIdSystemCode = 1046;
    static constexpr int kIdTwoWay = 1013;
    static constexpr int kIdFourWay = 1014;
    static constexpr int kIdHelp = 1040;

    explicit CPdtNetPellavorFrm(QWidget* parent = nullptr);
    void StoreControls() override;
    CPageForm<PDT_NETWORK_PELLAVOR_DATA>* Form() const { return m_pForm.get(); }

    void UpdateSystemCode();

protected:
    void OnInitialUpdate() override;
};
