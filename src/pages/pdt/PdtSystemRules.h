#pragma once
// The rules of the PDT and Tier III trunking system parameters page
// (PdtSysSysFrm.cpp, declared as data): the tens-of-seconds times, the value
// of bytes 14-15 and the two option bits that exclude each other.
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
