#pragma once
// The MPT1327 timers page: the 16-byte block m_MptWork.timers, one byte per
// value in an edit with a spin (see MptBlockTables.h), and the two call time
// limits CLIM and CLIME, lists of 254 entries whose byte is the entry's
// position (a byte past them shows none and is stored as none, 0xFF).
// Declared as data (kPage; the class only names it); it writes the block
// only where the configuration carries the trunking tables.
#include "pages/base/FormPage.h"

class CMptSetTimerFrm : public CFormPage
{
    Q_OBJECT
public:
    static constexpr int kIdClim = 3500;
    static constexpr int kIdClimLabel = 3499;
    static constexpr int kIdClime = 1068;
    static constexpr int kIdClimeLabel = 3502;
    static constexpr int kIdHelp = 1043;

    static const FORM_PAGE kPage;

    explicit CMptSetTimerFrm(QWidget* parent = nullptr) : CFormPage(kPage, parent) { setObjectName(QString::fromLatin1(staticMetaObject.className())); }
};
