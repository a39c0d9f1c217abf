// The default 128-bit authentication key of the trunking security block.
//
// The key is a program setting: section "trunking", key "auth_key" of
// "system.ini", 32 hexadecimal digits, first byte first. Without a setting
// (or with one that is not exactly 32 hexadecimal digits) the built-in
// default applies. The key is never written to a log or a message.
#include <algorithm>
#include <cstring>
#include <string>

#include "common/BaseUtil.h"
#include "common/HexText.h"
#include "common/Settings.h"
#include "model/MachineData.h"

namespace {

constexpr char16_t kSettingsSection[] = u"trunking";
constexpr char16_t kSettingsKey[] = u"auth_key";
constexpr char16_t kBuiltInKey[] = u"5E1C9A07D3F2B8646C0E2A9F71B5D38E";
constexpr std::size_t kKeyDigits = 2 * CMachineData::kAuthenticationKeySize;

} // namespace

void CMachineData::DefaultAuthenticationKey(std::uint8_t (&key)[kAuthenticationKeySize])
{
    std::u16string text = CSettings::ReadIniString(kSettingsSection, kSettingsKey);
    if (text.size() != kKeyDigits || !std::all_of(text.begin(), text.end(), hex_text::IsDigit<char16_t>))
        text = kBuiltInKey;
    CBaseUtil::HexTextToBytes(std::u16string_view(text), key, static_cast<int>(sizeof key));
}
