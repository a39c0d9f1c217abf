#pragma once
// The facts of the alert tone and radio menu records' fields
// (model/FieldFacts.h), declared once beside their layouts
// (SectionKeysAlerts.cpp): the alert tone options and the menu hang time.
#include "common/TextIdsMenus.h"
#include "common/TextIdsPageBase.h"
#include "model/FieldFacts.h"
#include "model/Records.h"

namespace keys_alerts_fields {

// The alert choice: the entry's index, none stored as 0xFF (the file keeps
// the index in two bits).
inline constexpr FIELD_ENTRY kAlertChoices[] = {{0, TextId::EdAutoResetNone},
                                                {1, TextId::AlertChoiceShort},
                                                {2, TextId::AlertChoiceMedium},
                                                {3, TextId::AlertChoiceLong}};

} // namespace keys_alerts_fields

// ---- The alert tone options ----
DECLARE_FIELD(ALERT_TONE_DATA, alert_choice, .minimum = 0, .maximum = 3, .initial = 3,
              .entries = keys_alerts_fields::kAlertChoices);
// The level is a signed byte: its values as the byte read signed.
DECLARE_FIELD(ALERT_TONE_DATA, alert_value_a, .minimum = -25, .maximum = 25, .initial = 0);
// The interval in units of 5: shown 0..635 in steps of 5.
DECLARE_FIELD(ALERT_TONE_DATA, alert_value_b, .minimum = 0, .maximum = 127, .initial = 12, .scale = 5);

// ---- The radio menu ----
// The hang time in seconds; its box is hidden, so a value read is written back.
DECLARE_FIELD(RADIO_MENU_DATA, menu_hang_time, .minimum = 0, .maximum = 30, .initial = 10);
