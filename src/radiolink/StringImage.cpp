/*
 * Turns a table of strings into an image of fixed-size records for a radio. Record 0 is a header
 * with the string count, and record k holds the text of row k. BuildFromFile loads the table and
 * passes it to Build, which hands out image and count only on success.
 */
#include "radiolink/StringImage.h"

#include <string>

#include "common/BaseUtil.h"
#include "common/TextIdsRadiolink.h"
#include "common/TextTable.h"
#include "common/ByteOrder.h"

namespace StringImage {

namespace {

// Does no bounds check; the caller must leave room for two bytes per unit.
void PutWide(std::vector<std::uint8_t>& image, std::size_t offset, std::u16string_view text)
{
    for (char16_t c : text) {
        byte_order::PutU16(image.data() + offset, c);
        offset += 2;
    }
}

} // namespace

int Build(const CTextTable& table, std::vector<std::uint8_t>& image, int& count)
{
    image.clear();
    count = 0;

    int n = 0;
    // The first blank cell in column 1 ends the list, so rows after a gap are ignored.
    while (!CBaseUtil::Trim(table.GetCell(n + 1, 1)).empty()) {
        if (n == kMaxStrings)
            return TextId::DownloadStringFileRejected;
        ++n;
    }

    // The zero fill pads each text to its record's end.
    std::vector<std::uint8_t> built((static_cast<std::size_t>(n) + 1) * kRecordSize, 0);
    built[0] = 0xFF;
    built[1] = 0xFE;
    const std::string digits = std::to_string(n);
    // A count of 12 takes bytes 2 to 5.
    PutWide(built, 2, std::u16string(digits.begin(), digits.end()));
    PutWide(built, 10, u"50");

    for (int k = 1; k <= n; ++k) {
        std::u16string text = CBaseUtil::Trim(table.GetCell(k, 2));
        std::erase_if(text, [](char16_t c) { return c == u'\r' || c == u'\n'; });
        if (text.size() > kMaxStringLength)
            return TextId::DownloadStringFileRejected;
        PutWide(built, static_cast<std::size_t>(k) * kRecordSize, text);
    }
    image = std::move(built);
    count = n;
    return 0;
}

int BuildFromFile(std::u16string_view path, CTextTable& table, std::vector<std::uint8_t>& image,
                  int& count)
{
    image.clear();
    count = 0;
    table.Clear();
    if (!table.Load(path))
        return TextId::DownloadStringFileRejected;
    return Build(table, image, count);
}

std::vector<std::uint8_t> StartPayload(std::size_t imageLength)
{
    std::vector<std::uint8_t> payload(4);
    byte_order::PutU32(payload.data(), static_cast<std::uint32_t>(imageLength));
    return payload;
}

bool RadioStringCount(std::span<const std::uint8_t> replyPayload, int& count)
{
    // The count occupies bytes 3 and 4.
    if (replyPayload.size() < 5)
        return false;
    count = byte_order::GetU16(replyPayload.data() + 3);
    return true;
}

} // namespace StringImage
