#pragma once
// CPdtBaseMenuFrm: which entries of the radio's own menu are available in
// trunked operation (m_PdtMenuEnable): one check box per entry byte 1..46,
// laid out as the radio's menu tree in six groups (two columns of them) and
// two free entries. Eleven entries are shown but cannot be changed. Byte 0
// (a time) has no visible editor and is written back as it came; bytes
// 47..63 are never written. The block lives for the program run only; the
// page says so. Declared as data (kPage; the class only names it).
#include "pages/base/FormPage.h"

class QCheckBox;

struct PDT_MENU_ENTRY_DATA
{
    int byte;     // 1..46
    int id;       // check box
    int textId;
    int group;    // 0..5: group frame; 6: free-standing
    int depth;    // 0 top entry, 1 and 2 below it
};

class CPdtBaseMenuFrm : public CFormPage
{
    Q_OBJECT
public:
    static constexpr int kIdTime = 1973;
    static constexpr int kIdHelp = 1040;
    static const PDT_MENU_ENTRY_DATA kEntries[46];

    static const FORM_PAGE kPage;

    explicit CPdtBaseMenuFrm(QWidget* parent = nullptr) : CFormPage(kPage, parent) { setObjectName(QString::fromLatin1(staticMetaObject.className())); }

    QCheckBox* Check(int id) const;
};
