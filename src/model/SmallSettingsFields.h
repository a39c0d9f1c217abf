#pragma once
// The facts of the small settings' fields (model/FieldFacts.h), declared
// once beside their layouts (SectionSmallSettings.cpp): the embedded
// messages and the monitor channel choice.
#include "common/TextIdsGeneral.h"
#include "model/FieldFacts.h"
#include "model/MachineData.h"

namespace small_settings_fields {

inline constexpr char16_t kDigits[] = u"0123456789";

} // namespace small_settings_fields

// ---- The embedded messages: a code and a hidden field of digits, four messages ----
DECLARE_FIELD(EMBEDDED_MSG_DATA, code, .length = 8, .characters = small_settings_fields::kDigits);
DECLARE_FIELD(EMBEDDED_MSG_DATA, hidden, .length = 8, .characters = small_settings_fields::kDigits);
DECLARE_FIELD(EMBEDDED_MSG_DATA, messages, .length = 8);

// ---- The monitor channel: its choice is the block's high byte (its low byte kept) ----
DECLARE_FIELD(CMachineData, m_MonitorChannel, .minimum = 0, .maximum = 2,
              .listTextId = TextId::MonitorChannelChoices);
