#include "pages/menus/TelemetryRules.h"

#include "common/FixedText.h"
#include "model/ChannelTable.h"

namespace Telemetry {

namespace {

template <std::size_t N>
std::u16string FieldName(const char16_t (&field)[N])
{
    return std::u16string(fixed_text::View(field, N, fixed_text::End::ZeroOrFree));
}

bool ContactInUse(const DIGITAL_CONTACT_DATA& c)
{
    return c.entry_number >= 1 && c.entry_number <= 512;
}

} // namespace

std::vector<ENTRY> ContactEntries(const CMachineData& md)
{
    std::vector<ENTRY> entries;
    for (int slot = 0; slot < 512; ++slot) {
        const DIGITAL_CONTACT_DATA& c = md.m_DigitalContacts[slot];
        if (ContactInUse(c))
            entries.push_back({slot + 1, FieldName(c.name)});
    }
    return entries;
}

std::vector<ENTRY> DigitalChannelEntries(const CMachineData& md)
{
    std::vector<ENTRY> entries;
    for (const CHANNEL_DATA& ch : md.m_Channels) {
        if (ChannelTable::IsDigitalRecord(ch) && ch.rxOnly == 0)
            entries.push_back({ch.number, FieldName(ch.name)});
    }
    return entries;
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

bool RepairEntry(TELEMETRY_ENTRY_DATA& e)
{
    bool changed = false;
    if (e.telemetry_count_a != 0 && (e.telemetry_count_a < 1 || e.telemetry_count_a > 512)) {
        e.telemetry_count_a = 0;
        changed = true;
    }
    if (e.telemetry_count_b != 0 && !ChannelTable::IsChannelNumber(e.telemetry_count_b)) {
        e.telemetry_count_b = 0;
        changed = true;
    }
    return changed;
}

bool RepairChoices(TELEMETRY_ENTRY_DATA& e)
{
    bool changed = false;
    if (e.telemetry_value_a > 1) {
        e.telemetry_value_a = 1;
        changed = true;
    }
    if (e.telemetry_value_b > 2) {
        e.telemetry_value_b = 2;
        changed = true;
    }
    return changed;
}

} // namespace Telemetry
