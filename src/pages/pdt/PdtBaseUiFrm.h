#pragma once
// CPdtBaseUiFrm: the twenty indication switches of the trunking radio
// (m_PdtUiIndication), check box 1928 + n on byte n, in three groups. Box
// 1928 locks 1929..1939 while it is on; 1940 switches 1941..1945 together,
// and clearing the last of them clears 1940; 1947 only while 1946 is on.
// The block lives for the program run only; the page says so in one line.
#include "model/RecordsTrunking.h"
#include "pages/base/PageForm.h"
#include "pages/pdt/PdtPageBase.h"

#include <memory>

class QCheckBox;

class CPdtBaseUiFrm : public CRecordFormPage<CPdtPageBase, PDT_UI_INDICATION_DATA>
{
    Q_OBJECT
public:
    static constexpr int kIdFirstCheck = 1928;
    static constexpr int kIdClose = 1894;
    static constexpr int kIdHelp = 19128;

    explicit CPdtBaseUiFrm(QWidget* parent = nullptr);

    QCheckBox* Check(int id) const;

protected:
    void OnInitialUpdate() override;

private:
    void LoadControls();
    void OnCheckClicked(int id);
};
