/*
 * Copies text between fixed UTF-16 fields and strings, cutting and padding on writes and stopping
 * at the end unit on reads.
 */
#include "common/FixedText.h"

#include "common/ByteOrder.h"

namespace fixed_text {

std::u16string FromLeBytes(const std::uint8_t* bytes, std::size_t byteCount, End end)
{
    std::u16string text;
    for (std::size_t i = 0; i + 1 < byteCount; i += 2) {
        const auto unit = static_cast<char16_t>(byte_order::GetU16(bytes + i));
        if (EndsText(unit, end))
            break;
        text += unit;
    }
    return text;
}

void Write(char16_t* field, std::size_t units, std::u16string_view text, Pad pad, std::size_t maxUnits)
{
    const std::size_t count = std::min({text.size(), maxUnits, units});
    std::copy_n(text.begin(), count, field);
    std::fill(field + count, field + units, pad == Pad::Zeros ? char16_t{0} : kFree);
    // Must follow the fill, which would overwrite the mark. A text that takes all units gets none.
    if (pad == Pad::MarkThenFree && count < units)
        field[count] = 0;
}

bool WriteChanged(char16_t* field, std::size_t units, std::u16string_view text, Pad pad, std::size_t maxUnits)
{
    const std::u16string_view kept = text.substr(0, std::min({text.size(), maxUnits, units}));
    // Only the text is compared, not the padding: an empty text leaves a field of 0xFFFF units as
    // it is, without an end mark.
    if (View(field, units, End::ZeroOrFree) == kept)
        return false;
    Write(field, units, text, pad, maxUnits);
    return true;
}

} // namespace fixed_text
