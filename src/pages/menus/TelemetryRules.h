#pragma once
// The rules of the telemetry page, as pure functions: the texts of the
// contact and channel cells and the lists the cells choose from. A cell keeps
// the number of its record; names are only shown (two records may share one).
#include "model/MachineData.h"

#include <optional>
#include <string>
#include <vector>

namespace Telemetry {

constexpr int kEntries = 5;

// An entry of a contact or channel list: the record's number (0 for none)
// and the name shown.
struct ENTRY
{
    int number = 0;
    std::u16string name;
    bool operator==(const ENTRY&) const = default;
};

// The digital contacts whose entry number is 1..512, in contact order.
std::vector<ENTRY> ContactEntries(const CMachineData& md);
// The digital channels numbered 1..1024 that are not receive only, in
// channel order.
std::vector<ENTRY> DigitalChannelEntries(const CMachineData& md);

// The cell of a stored contact: its name when the number is 1..512, else
// noneText.
std::u16string ContactText(const CMachineData& md, int number, std::u16string_view noneText);
// The cell of a stored channel: its name when the number is 1..1024, else
// noneText.
std::u16string ChannelText(const CMachineData& md, int number, std::u16string_view noneText);

// The page's write-back repair of an entry, at every store: a contact
// number outside 1..512 or a channel number outside 1..1024 names nothing
// the radio can use; the cell shows none, and it is written back as 0. A
// number inside its range is untouched. Answers whether a byte changed.
bool RepairEntry(TELEMETRY_ENTRY_DATA& e);

// The page's correction of an entry's two choices, made as it opens: choice
// A is 0 or, for any other value, 1; choice B is 0, 1 or, for any value
// above 1, 2. The cells show the corrected values, which every store
// writes. Answers whether a byte changed.
bool RepairChoices(TELEMETRY_ENTRY_DATA& e);

} // namespace Telemetry
