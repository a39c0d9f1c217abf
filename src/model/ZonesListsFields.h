#pragma once
// The facts of the zone and list records' fields (model/FieldFacts.h),
// declared once beside their layouts (SectionZonesLists.cpp): the zones and
// the leader priority call.
#include "model/FieldFacts.h"
#include "model/Records.h"

// ---- Zones: a name of up to 16 characters, any character ----
DECLARE_FIELD(ZONE_DATA, name, .length = 16);

// ---- The leader priority call: the contact it calls (a list of the
// contacts the page fills, 0 none) and its reset time in 0.5 s ----
DECLARE_FIELD(LEADER_PRIORITY_CALL_DATA, target, .minimum = 0, .maximum = 512);
DECLARE_FIELD(LEADER_PRIORITY_CALL_DATA, auto_reset_time, .minimum = 1, .maximum = 60, .initial = 16, .scale = 5,
              .decimals = 1);
