#pragma once
// Record layouts that the PDT and the MPT1327 sections share: a row of an
// MPT 1343 numbering scheme and the key block of a trunking radio.
#include "model/MachineData.h"
#include "model/RecordLayout.h"

namespace trunking_layouts {

RECORD_LAYOUT(kNumberSchemeRowLayout, NUMBER_SCHEME_ROW_DATA, 24,
              RL_NUM(0, 2, first_identity),
              RL_NUM(2, 2, count),
              RL_NUM(4, 1, kind),
              RL_NUM(5, 1, extra),
              RL_NUM(6, 2, first_dialled),
              RL_NUM(8, 2, entry_number),
              RL_NUM(10, 2, derived_value),
              RL_RAW(12, 12, unused));

RECORD_LAYOUT(kTrunkKeyLayout, TRUNK_KEY_DATA, 48,
              RL_NUM(0, 1, long_press_time),
              RL_NUM(1, 1, tk_short),
              RL_NUM(2, 1, tk_long),
              RL_NUMS(3, 1, sk_functions),
              RL_RAW(11, 37, unused));

} // namespace trunking_layouts
