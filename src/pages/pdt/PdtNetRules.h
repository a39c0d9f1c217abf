#pragma once
// The rules of the trunking network pages: the network model's split of 12
// bits between the network field and the site field, the ranges of the
// number fields, and the composed system codes.
#include <QString>

#include <cstdint>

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
// The two-way choice: 1 is "A", 2 is "B"; any other value shows "B" and is
// written as 2 at every store of either network page, a visit's included.
// Answers whether the byte changed.
bool RepairTwoWay(std::uint8_t& choice);

// The regional code: the model (2 digits) and four fields of 2, 2, 4, 4 digits.
QString ComposeRegionalCode(int model, const QString& field1, const QString& field2, const QString& field3,
                            const QString& field4);

} // namespace PdtNetRules
