#pragma once
// CPdtBaseUiFrm: the twenty indication switches of the trunking radio
// (m_PdtUiIndication), check box 1928 + n on byte n, in three groups side by
// side. Box 1928 locks 1929..1939 while it is on; 1940 switches 1941..1945
// together, and clearing the last of them clears 1940; 1947 only while 1946
// is on. The block lives for the program run only; the page says so in one
// line. Declared as data (kPage; the class only names it).
#include "pages/base/FormPage.h"

class QCheckBox;

class CPdtBaseUiFrm : public CFormPage
{
    Q_OBJECT
public:
    static constexpr int kIdFirstCheck = 1928;
    static constexpr int kIdHelp = 19128;

    static const FORM_PAGE kPage;

    explicit CPdtBaseUiFrm(QWidget* parent = nullptr) : CFormPage(kPage, parent) { setObjectName(QString::fromLatin1(staticMetaObject.className())); }

    QCheckBox* Check(int id) const;
};
