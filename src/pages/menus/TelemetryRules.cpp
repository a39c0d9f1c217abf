/*
 * Turns the contact and channel numbers of a telemetry entry into cell texts and choice lists, and
 * brings fields outside their declaration back to a declared value. The list and text functions
 * read the machine data without changing it; the two repair functions change the entry passed in
 * and report whether it differs afterwards.
 */
#include "pages/menus/TelemetryRules.h"

#include "common/FixedText.h"
#include "model/ChannelTable.h"
#include "model/SmallSettingsFields.h"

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
        // The number is the slot position plus one, which ContactText undoes with number - 1;
        // entry_number just decides whether the slot is in use.
        if (ContactInUse(c))
            entries.push_back({slot + 1, FieldName(c.name)});
    }
    return entries;
}

std::vector<ENTRY> DigitalChannelEntries(const CMachineData& md)
{
    std::vector<ENTRY> entries;
    for (const CHANNEL_DATA& ch : md.m_Channels) {
        // The number comes from the record itself, while ChannelText reads position number - 1, so
        // the two agree as long as a channel's number is its position plus one.
        if (ChannelTable::IsDigitalRecord(ch) && ch.rxOnly == 0)
            entries.push_back({ch.number, FieldName(ch.name)});
    }
    return entries;
}

std::u16string ContactText(const CMachineData& md, int number, std::u16string_view noneText)
{
    if (number < 1 || number > FieldFacts<&TELEMETRY_ENTRY_DATA::telemetry_count_a>().maximum)
        return std::u16string(noneText);
    return FieldName(md.m_DigitalContacts[number - 1].name);
}

std::u16string ChannelText(const CMachineData& md, int number, std::u16string_view noneText)
{
    if (!ChannelTable::IsChannelNumber(number))
        return std::u16string(noneText);
    return FieldName(md.m_Channels[number - 1].name);
}

namespace {

// A field the declaration does not hold takes its fallback; whether it did.
template <auto Member>
bool Keep(TELEMETRY_ENTRY_DATA& e)
{
    const auto before = e.*Member;
    KeepDeclared<Member>(e);
    return e.*Member != before;
}

} // namespace

bool RepairEntry(TELEMETRY_ENTRY_DATA& e)
{
    // Both fields are repaired before the results are joined; a direct || would skip the channel
    // whenever the contact had changed.
    const bool contact = Keep<&TELEMETRY_ENTRY_DATA::telemetry_count_a>(e);
    const bool channel = Keep<&TELEMETRY_ENTRY_DATA::telemetry_count_b>(e);
    return contact || channel;
}

bool RepairChoices(TELEMETRY_ENTRY_DATA& e)
{
    const bool a = Keep<&TELEMETRY_ENTRY_DATA::telemetry_value_a>(e);
    const bool b = Keep<&TELEMETRY_ENTRY_DATA::telemetry_value_b>(e);
    return a || b;
}

} // namespace Telemetry
