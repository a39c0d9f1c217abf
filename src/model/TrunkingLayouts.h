#pragma once
// Record layouts that the PDT and the MPT1327 sections share: a row of an
// MPT 1343 numbering scheme and the key block of a trunking radio; and the
// Tier III timer block, whose page reaches its fields through the layout.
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

// The Tier III timers (/20/7/1). The timers page names its fields by their
// file offset and reads and writes them through this layout.
RECORD_LAYOUT(kT3TimersLayout, T3_TIMER_DATA, 128,
              RL_NUM(0, 1, trand_tc),
              RL_NUM(1, 1, t_nosig),
              RL_NUM(2, 2, t_emerg_timer),
              RL_NUM(4, 1, t_packet_timer),
              RL_NUM(5, 1, unused1),
              RL_NUM(6, 2, t_ms_ms_timer),
              RL_NUM(8, 2, t_ms_line_timer),
              RL_NUM(10, 1, tp_timer),
              RL_NUM(11, 1, tnp_timer),
              RL_NUM(12, 2, t_awake),
              RL_NUM(14, 1, tv_hangtime),
              RL_NUM(15, 1, tv_item),
              RL_NUM(16, 1, tv_inactive),
              RL_NUM(17, 1, td_inactive),
              RL_NUM(18, 1, td_item),
              RL_NUM(19, 1, t_pending),
              RL_NUM(20, 1, t_dereg),
              RL_NUM(21, 1, unused2),
              RL_NUM(22, 2, t_bs_inactive),
              RL_NUM(24, 2, t_denreg),
              RL_NUM(26, 1, td_hangtime),
              RL_NUM(27, 1, t_answer_call),
              RL_BYTES(28, unused3),
              RL_NUM(64, 1, ndefault_nw),
              RL_NUM(65, 1, nrand_nr),
              RL_NUM(66, 1, nrand_ne),
              RL_NUM(67, 1, n_maint),
              RL_NUM(68, 2, nmax_ch),
              RL_NUM(70, 2, low_comp_ch),
              RL_NUM(72, 2, high_comp_ch),
              RL_NUM(74, 1, comp_flag),
              RL_NUM(75, 1, nsyserr),
              RL_NUM(76, 1, dmrla),
              RL_NUM(77, 1, vote_blk),
              RL_BYTES(78, unused4));

} // namespace trunking_layouts
