#pragma once
// The facts of the emergency records' fields (model/FieldFacts.h), declared
// once beside their layouts (SectionEmergency.cpp): the man-down block's
// lone-worker and man-down values.
#include "model/FieldFacts.h"
#include "model/Records.h"

namespace emergency_fields {

// The man-down trigger values "10" .. "60" in steps of 5.
inline constexpr FIELD_ENTRY kTriggers[] = {{10, 0, "10"}, {15, 0, "15"}, {20, 0, "20"}, {25, 0, "25"},
                                            {30, 0, "30"}, {35, 0, "35"}, {40, 0, "40"}, {45, 0, "45"},
                                            {50, 0, "50"}, {55, 0, "55"}, {60, 0, "60"}};

} // namespace emergency_fields

// ---- The lone worker (the lone worker, man-down and other emergency pages) ----
DECLARE_FIELD(MAN_DOWN_DATA, loneWorkerResponseMinutes, .minimum = 1, .maximum = 255, .initial = 10);
DECLARE_FIELD(MAN_DOWN_DATA, loneWorkerReminderSeconds, .minimum = 1, .maximum = 255, .initial = 10);
DECLARE_FIELD(MAN_DOWN_DATA, loneWorkerTime3Seconds, .minimum = 0, .maximum = 255, .initial = 10);

// ---- The man-down alarm ----
// A load reads a time below 10 as 10.
DECLARE_FIELD(MAN_DOWN_DATA, manDownTime1Seconds, .minimum = 10, .maximum = 240, .initial = 10);
DECLARE_FIELD(MAN_DOWN_DATA, manDownTime2Seconds, .minimum = 10, .maximum = 240, .initial = 10);
DECLARE_FIELD(MAN_DOWN_DATA, manDownStage2Time1Seconds, .minimum = 10, .maximum = 240, .initial = 10);
DECLARE_FIELD(MAN_DOWN_DATA, manDownStage2Time2Seconds, .minimum = 10, .maximum = 240, .initial = 10);
// A load reads a value as the multiple of 5 below it, one outside 10..60 as 30.
DECLARE_FIELD(MAN_DOWN_DATA, manDownTriggerValue, .minimum = 10, .maximum = 60, .step = 5, .initial = 30,
              .entries = emergency_fields::kTriggers);
