#pragma once
// The rules of the DMR contact page as pure functions over the contact table
// and the page's used flags (a contact counts as in use when its flag is
// set): default names, free ids, duplicate checks, the call types offered and
// the checks of a typed name or id.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Records.h"

namespace ContactRules {

// The table as the page sees it: 512 contacts and the used flag of each slot.
struct CONTACT_TABLE
{
    const DIGITAL_CONTACT_DATA* contacts = nullptr;
    const std::vector<bool>* used = nullptr;
    bool Used(int slot) const { return slot >= 0 && slot < 512 && (*used)[static_cast<std::size_t>(slot)]; }
};

// The text id that shows a call type code (the declared entries of
// DIGITAL_CONTACT_DATA::call_type); 0 for any other code.
int CallTypeTextId(int code);
// The code of a call type text id; -1 for any other text.
int CallTypeOfTextId(int textId);

// "Group n" with the lowest n in 1..512 that no contact in use blocks: a name
// of "Group " and one or more digits reading n blocks n.
std::u16string DefaultName(const CONTACT_TABLE& table);

// True when a contact in use other than contact `exclude` (1..512; 0: none)
// has this id and call type.
bool IsDuplicateId(const CONTACT_TABLE& table, std::uint32_t id, int type, int exclude);

// The id of a contact of call type `type`: for special call the first of the
// 16 special ids that no contact in use other than `exclude` holds (0 when
// all are held); otherwise base + 1 when a base is given, lies outside
// 16776415..16777215 and base + 1 is free for the type, else the lowest free
// id in 1..512.
std::uint32_t NextFreeId(const CONTACT_TABLE& table, int type, int exclude, std::optional<std::uint32_t> base);

// The call types the in-place list offers for contact k: individual, group,
// all call while no other contact in use has it, special call where the
// model has it.
std::vector<int> OfferedCallTypes(const CONTACT_TABLE& table, int k, bool specialCallModel);

// A typed name for contact k (row `row` of the grid): the refusal message,
// empty when the name stands.
std::u16string CheckName(const CONTACT_TABLE& table, int k, int row, std::u16string_view name);
// A typed id for contact k of call type `type`: the refusing text id (80032
// empty, 3603 out of range, 3604 duplicate), 0 when it stands.
int CheckIdText(const CONTACT_TABLE& table, int k, int type, std::u16string_view text);

// The name of a contact, up to its end mark.
std::u16string NameOf(const DIGITAL_CONTACT_DATA& contact);

} // namespace ContactRules
