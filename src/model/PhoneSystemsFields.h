#pragma once
// The facts of the phone systems' fields (model/FieldFacts.h), declared once
// beside their layout (SectionPhoneSystems.cpp): the gateway, the two dial
// strings and the four timings in milliseconds. The initial values are those
// of system 1 in a new configuration.
#include "model/FieldFacts.h"
#include "model/Records.h"

namespace phone_system_fields {

// The characters of a dial string.
inline constexpr char16_t kDialCharacters[] = u"0123456789*#";
// The dial strings of system 1 in a new configuration, and of a system the
// page switches on.
inline constexpr char16_t kInitialVisitCode[] = u"*";
inline constexpr char16_t kInitialBreakCode[] = u"*9";

} // namespace phone_system_fields

DECLARE_FIELD(PHONE_SYSTEM_DATA, gatewayId, .minimum = 1, .maximum = 1024, .initial = 999);
DECLARE_FIELD(PHONE_SYSTEM_DATA, visitCode, .length = 8, .characters = phone_system_fields::kDialCharacters);
DECLARE_FIELD(PHONE_SYSTEM_DATA, breakCode, .length = 8, .characters = phone_system_fields::kDialCharacters);
DECLARE_FIELD(PHONE_SYSTEM_DATA, initialDelayMs, .minimum = 120, .maximum = 1200, .step = 60, .initial = 600);
DECLARE_FIELD(PHONE_SYSTEM_DATA, transmissionDurationMs, .minimum = 60, .maximum = 6000, .step = 60, .initial = 300);
DECLARE_FIELD(PHONE_SYSTEM_DATA, transmissionIntervalMs, .minimum = 60, .maximum = 6000, .step = 60, .initial = 120);
DECLARE_FIELD(PHONE_SYSTEM_DATA, pauseTimeMs, .minimum = 60, .maximum = 6000, .step = 60, .initial = 2400);
