#pragma once
// The facts of the signalling records' fields (model/FieldFacts.h), declared
// once beside their layouts (Records.h): the 5-tone contacts.
#include "model/FieldFacts.h"
#include "model/Records.h"

namespace signalling_fields {

// The symbols a 5-tone call code stores (a typed lower-case letter is
// stored in upper case).
inline constexpr char16_t kFiveToneCodeSymbols[] = u"0123456789ABCDEFGR";

} // namespace signalling_fields

DECLARE_FIELD(FIVE_TONE_CONTACT_DATA, name, .length = 16);
DECLARE_FIELD(FIVE_TONE_CONTACT_DATA, code, .length = 8, .characters = signalling_fields::kFiveToneCodeSymbols);
