#pragma once
// The facts of the DMR contacts' fields (model/FieldFacts.h), declared once
// beside their layout (SectionContacts.cpp): the name, the call id of an
// individual or group contact (an all-call contact's id is fixed, a special
// call's is one of its own 16; model/ContactRefs.h) and the call type.
#include "common/TextIdsContacts.h"
#include "model/FieldFacts.h"
#include "model/Records.h"

namespace contact_fields {

// The call types by code, in the order the type list offers them.
inline constexpr FIELD_ENTRY kCallTypes[] = {
    {0, TextId::CallTypeIndividual}, {1, TextId::CallTypeGroup}, {2, TextId::CallTypeAll},
    {3, TextId::CallTypeThree},      {4, TextId::CallTypeFour},  {5, TextId::CallTypeSpecial}};

} // namespace contact_fields

DECLARE_FIELD(DIGITAL_CONTACT_DATA, name, .length = 16);
DECLARE_FIELD(DIGITAL_CONTACT_DATA, call_id, .minimum = 1, .maximum = 16776415);
DECLARE_FIELD(DIGITAL_CONTACT_DATA, call_type, .entries = contact_fields::kCallTypes);
