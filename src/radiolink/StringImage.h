#pragma once
// The string table image downloaded into a radio: built from a string file
// (UTF-16 text, TAB-separated: column 1 marks a used row, column 2 holds the
// string).
//
// Image of n strings, (n + 1) x 100 bytes, zero unless set:
//   0        FF FE
//   2        n in decimal digits, UTF-16LE, no terminator (at most 4 digits)
//   10       "50" in UTF-16LE (the record length in characters)
//   100 x k  string k (k = 1..n), UTF-16LE, at most 50 characters, no terminator
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class CTextTable;

namespace StringImage {

inline constexpr std::size_t kRecordSize = 100;
inline constexpr std::size_t kMaxStringLength = 50;
// The count field holds four digits (bytes 2..9).
inline constexpr int kMaxStrings = 9999;

// Builds the image from a loaded table. Rows are counted from row 1 while
// their column-1 cell is not empty after trimming; each row's column-2 cell
// is trimmed and stripped of CR and LF. Returns 0 with image and count set,
// or 80076 (image empty, count 0) when a string is longer than 50 characters
// or there are more than kMaxStrings strings.
int Build(const CTextTable& table, std::vector<std::uint8_t>& image, int& count);

// Loads the string file at path into table, then builds as above; a file
// that cannot be loaded gives 80076 as well.
int BuildFromFile(std::u16string_view path, CTextTable& table, std::vector<std::uint8_t>& image,
                  int& count);

// The payload of the string-table start command: the image length, u32
// little-endian.
std::vector<std::uint8_t> StartPayload(std::size_t imageLength);

// The string count the radio reports in the start command's reply payload
// (bytes 3 and 4, u16 little-endian); false when the payload is too short.
bool RadioStringCount(std::span<const std::uint8_t> replyPayload, int& count);

} // namespace StringImage
