#pragma once
// CPdtSysSysFrm: the trunking system parameters of PDT_SYSTEM_DATA
// (m_PdtSystem), for PDT and DMR Tier III models. Two times in tens of
// seconds are picked from a list spin of 4,095 entries (the first is "off"),
// sixteen option bits are check boxes (bit 0 of both bytes is carried through
// unchanged), and each family hides the field the other one has. A byte 12
// the list does not offer ("GB" on Tier III) shows the first entry and is
// written as 0 at every store, a visit's included (the row's RepairUnlisted).
// Declared as data (kPage; the class only names it); it writes the block
// only where the configuration carries the trunking tables.
#include "pages/base/FormPage.h"

#include <QString>

#include <cstdint>

namespace PdtSystemRules {
// A tens-of-seconds time left by the user: an "off" text stays, anything
// else is brought into 10..40940 and down to a multiple of 10.
QString CheckTensText(const QString& text, const QString& offLoaded, const QString& offChosen);
// The stored word of such a text: the number / 10; a text that is no number 0.
std::uint16_t TensWord(const QString& text);
// The value of bytes 14-15: 0..600, or 999.
int CheckValue2(int typed);
// Bits 6 and 7 of byte 8 exclude each other: the box just checked wins.
struct OPTION_PAIR
{
    bool bit6 = false;
    bool bit7 = false;
};
OPTION_PAIR Exclusive(OPTION_PAIR boxes, bool bit7Clicked);
} // namespace PdtSystemRules

class CPdtSysSysFrm : public CFormPage
{
    Q_OBJECT
public:
    static constexpr int kIdGroupGeneral = 1991;
    static constexpr int kIdGroupTimes = 1992;
    static constexpr int kIdGroupOptions = 1993;
    static constexpr int kIdGroupOptions2 = 1994;
    static constexpr int kIdGroupOther = 2000;
    static constexpr int kIdChoice1 = 1997;
    static constexpr int kIdChoice2 = 1084;
    static constexpr int kIdTime1 = 1998;
    static constexpr int kIdTime1Spin = 1999;
    static constexpr int kIdTime2 = 1087;
    static constexpr int kIdTime2Spin = 1042;
    static constexpr int kIdTime3 = 1088;
    static constexpr int kIdTime4 = 1090;
    static constexpr int kIdChoice3 = 1098;
    static constexpr int kIdValue1 = 1099;
    static constexpr int kIdChoice4 = 3524;
    static constexpr int kIdVariant = 3663;
    static constexpr int kIdValue2 = 2001;
    static constexpr int kIdValue2Label = 2003;
    static constexpr int kIdTime5 = 3759;
    static constexpr int kIdTime5Label = 3758;
    static constexpr int kIdVersion = 1104;
    static constexpr int kIdVersionLabel = 1105;
    static constexpr int kIdBit6 = 3473;
    static constexpr int kIdBit7 = 3485;
    static constexpr int kIdHelp = 1040;

    static const FORM_PAGE kPage;

    explicit CPdtSysSysFrm(QWidget* parent = nullptr) : CFormPage(kPage, parent) { setObjectName(QString::fromLatin1(staticMetaObject.className())); }
};
