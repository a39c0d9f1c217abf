#pragma once
// The name of a temporary file written beside a target and renamed over it.
#include <cstddef>
#include <string>
#include <string_view>

// A hidden name beside the file named targetName (its name without folder):
// a dot, the start of targetName and tag (what makes the name unique), cut
// so that it is no longer than targetName whenever that has room for the dot
// and tag. A temporary name thus fits wherever its target's name fits, up
// to the longest name a folder takes. The cut never falls inside a character
// of several bytes.
inline std::string TempNameBeside(std::string_view targetName, std::string_view tag)
{
    std::size_t keep = targetName.size() > tag.size() + 1 ? targetName.size() - tag.size() - 1 : 0;
    while (keep > 0 && (static_cast<unsigned char>(targetName[keep]) & 0xC0) == 0x80)
        --keep;
    return "." + std::string(targetName.substr(0, keep)) + std::string(tag);
}
