#pragma once
// The MPT1327 counters page: the 16-byte block m_MptWork.counters, one byte
// per value in an edit with a spin (see MptBlockTables.h), in two groups.
// Declared as data (kPage; the class only names it); it writes the block
// only where the configuration carries the trunking tables.
#include "pages/base/FormPage.h"

class CMptSetCounterFrm : public CFormPage
{
    Q_OBJECT
public:
    static constexpr int kIdGroup1 = 3549;
    static constexpr int kIdGroup2 = 3550;
    static constexpr int kIdHelp = 1043;
    static const FORM_PAGE kPage;

    explicit CMptSetCounterFrm(QWidget* parent = nullptr) : CFormPage(kPage, parent) { setObjectName(QString::fromLatin1(staticMetaObject.className())); }
};
