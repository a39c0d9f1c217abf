#include "pages/menus/TelemetryRules.h"

#include "pages/channels/ChannelTable.h"

namespace Telemetry {

namespace {

template <std::size_t N>
std::u16string FieldName(const char16_t (&field)[N])
{
    std::size_t n = 0;
    while (n < N && field[n] != 0 && field[n] != 0xFFFF)
        ++n;
    return std::u16string(field, n);
}

bool ContactInUse(const DIGITAL_CONTACT_DATA& c)
{
    return c.entry_number >= 1 && c.entry_number <= 512;
}

bool ChannelInUse(const CHANNEL_DATA& ch)
{
    return ch.mode != 0xFF && ChannelTable::IsChannelNumber(ch.number);
}

} // namespace

std::vector<std::u16string> ContactNames(const CMachineData& md)
{
    std::vector<std::u16string> names;
    for (const DIGITAL_CONTACT_DATA& c : md.m_DigitalContacts) {
        if (ContactInUse(c))
            names.push_back(FieldName(c.name));
    }
    return names;
}

std::vector<std::u16string> DigitalChannelNames(const CMachineData& md)
{
    std::vector<std::u16string> names;
    for (const CHANNEL_DATA& ch : md.m_Channels) {
        if (ChannelTable::IsDigitalRecord(ch) && ch.rxOnly == 0)
            names.push_back(FieldName(ch.name));
    }
    return names;
}

std::u16string ContactText(const CMachineData& md, int number, std::u16string_view noneText)
{
    if (number < 1 || number > 512)
        return std::u16string(noneText);
    return FieldName(md.m_DigitalContacts[number - 1].name);
}

std::u16string ChannelText(const CMachineData& md, int number, std::u16string_view noneText)
{
    if (!ChannelTable::IsChannelNumber(number))
        return std::u16string(noneText);
    return FieldName(md.m_Channels[number - 1].name);
}

std::optional<int> ContactNumberOf(const CMachineData& md, std::u16string_view name)
{
    for (int slot = 511; slot >= 0; --slot) {
        const DIGITAL_CONTACT_DATA& c = md.m_DigitalContacts[slot];
        if (ContactInUse(c) && FieldName(c.name) == name)
            return slot + 1;
    }
    return std::nullopt;
}

std::optional<int> ChannelNumberOf(const CMachineData& md, std::u16string_view name)
{
    std::optional<int> found;
    for (const CHANNEL_DATA& ch : md.m_Channels) {
        if (ChannelInUse(ch) && FieldName(ch.name) == name && (!found || ch.number > *found))
            found = ch.number;
    }
    return found;
}

} // namespace Telemetry
