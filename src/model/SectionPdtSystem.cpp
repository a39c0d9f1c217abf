// PDT system block and DMR Tier III timers of a trunking configuration
// (sub-type above 15):
//
//   /20/6/1  PDT system block, 48 bytes (under /20/6, 2 declared children)
//   /20/7/1  Tier III timers and constants, 128 bytes (under /20/7, 2
//            declared children)
//
// Both have the same layout in memory and on file (RecordsTrunking.h); the
// writers store the fields little-endian at their offsets, the loaders read
// them back. The system loader repairs out-of-range values; the timer loader
// takes the block as it stands.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/Globals.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "model/ModelGroups.h"
#include "model/RecordLayout.h"
#include "model/SectionFileBytes.h"
#include "model/TrunkingLayouts.h"

using namespace section_bytes;
using namespace record_layout;
using trunking_layouts::kT3TimersLayout;

namespace {

constexpr std::uint16_t kSystemId = 1;
constexpr std::uint16_t kT3TimersId = 1;
constexpr std::size_t kSystemSize = 48;
constexpr std::size_t kT3TimersSize = 128;

// Protocol variant letters of the system block.
constexpr std::uint8_t kVariantV = 0x56;   // 'V'
constexpr std::uint8_t kVariantE = 0x65;   // 'e'

static_assert(offsetof(PDT_SYSTEM_DATA, value2) == 14);
static_assert(offsetof(PDT_SYSTEM_DATA, unused) == 18);
static_assert(offsetof(T3_TIMER_DATA, t_bs_inactive) == 22);
static_assert(offsetof(T3_TIMER_DATA, ndefault_nw) == 64);
static_assert(offsetof(T3_TIMER_DATA, unused4) == 78);

// The models whose system block defaults to the variant 'e'.
bool DefaultsToVariantE()
{
    return ModelCaps::Current().variantE;
}

RECORD_LAYOUT(kPdtSystemLayout, PDT_SYSTEM_DATA, kSystemSize,
              RL_NUM(0, 1, choice1),
              RL_NUM(1, 1, choice2),
              RL_NUM(2, 2, time1),
              RL_NUM(4, 2, time2),
              RL_NUM(6, 1, time3),
              RL_NUM(7, 1, time4),
              RL_NUM(8, 1, options1),
              RL_NUM(9, 1, options2),
              RL_NUM(10, 1, choice3),
              RL_NUM(11, 1, value1),
              RL_NUM(12, 1, choice4),
              RL_NUM(13, 1, protocol_variant),
              RL_NUM(14, 2, value2),
              RL_NUM(16, 1, time5),
              RL_NUM(17, 1, protocol_version),
              RL_BYTES(18, unused));

constexpr const Layout* kLayouts[] = {&kPdtSystemLayout, &kT3TimersLayout};

void SystemToBytes(const PDT_SYSTEM_DATA& block, std::uint8_t (&out)[kSystemSize])
{
    Encode(kPdtSystemLayout, block, out);
}

void SystemFromBytes(const std::uint8_t (&in)[kSystemSize], PDT_SYSTEM_DATA& block)
{
    Decode(kPdtSystemLayout, in, block);
}

void T3TimersToBytes(const T3_TIMER_DATA& block, std::uint8_t (&out)[kT3TimersSize])
{
    Encode(kT3TimersLayout, block, out);
}

void T3TimersFromBytes(const std::uint8_t (&in)[kT3TimersSize], T3_TIMER_DATA& block)
{
    Decode(kT3TimersLayout, in, block);
}


} // namespace

std::span<const Layout* const> record_layout::PdtSystemLayouts()
{
    return kLayouts;
}

// ---------------------------------------------------------------------------
// PDT system /20/6/1

void CMachineData::SetDefaultPdtSystem()
{
    PDT_SYSTEM_DATA& block = m_PdtSystem;
    std::memset(&block, 0xFF, sizeof block);
    block.choice1 = 0;
    block.choice2 = 0;
    block.time1 = 30;               // 300 s
    block.time2 = 30;
    block.time3 = 60;
    block.time4 = 5;
    block.options1 = 0;
    block.options2 = 0xC0;
    block.choice3 = 0;
    block.value1 = 5;
    block.choice4 = 2;
    block.protocol_variant = DefaultsToVariantE() ? kVariantE : kVariantV;
    block.value2 = 30;
    block.time5 = 2;
    block.protocol_version = 1;
}

bool CMachineData::WritePdtSystem(std::uint32_t parent)
{
    std::uint8_t bytes[kSystemSize];
    SystemToBytes(m_PdtSystem, bytes);
    return WriteDataNode(m_pFile, parent, kSystemId, bytes, sizeof bytes);
}

bool CMachineData::ReadPdtSystem()
{
    std::uint8_t bytes[kSystemSize];
    switch (ReadItem(m_pFile, "/20/6/1", bytes, sizeof bytes)) {
    case ItemRead::Missing:
        SetDefaultPdtSystem();
        return true;
    case ItemRead::Short:
        return false;
    case ItemRead::Complete:
        break;
    }
    PDT_SYSTEM_DATA& block = m_PdtSystem;
    SystemFromBytes(bytes, block);
    if (block.value2 > 999)
        block.value2 = 30;
    if (block.time5 > 10)
        block.time5 = 2;
    if (block.choice4 > 3) {
        block.options2 = 0xC0;
        block.choice3 = 0;
        block.value1 = 5;
        block.choice4 = 2;
    }
    // Bits 6 and 7 of the first option byte exclude each other.
    if ((block.options1 & 0xC0) == 0xC0)
        block.options1 = static_cast<std::uint8_t>(block.options1 & ~0x80u);
    if (block.protocol_variant != kVariantE)
        block.protocol_variant = kVariantV;
    if (block.protocol_version >= 3)
        block.protocol_version = 1;
    return true;
}

// ---------------------------------------------------------------------------
// Tier III timers /20/7/1

void CMachineData::SetDefaultT3Timers()
{
    T3_TIMER_DATA& block = m_T3Timers;
    // Bytes that carry no field are 0xFF, as in every record.
    std::memset(&block, 0xFF, sizeof block);
    block.trand_tc = 10;
    block.t_nosig = 7;
    block.t_emerg_timer = 400;      // x 30 s
    block.t_packet_timer = 10;      // x 5 s
    block.t_ms_ms_timer = 400;      // x 10 s
    block.t_ms_line_timer = 400;    // x 10 s
    block.tp_timer = 60;
    block.tnp_timer = 60;
    block.t_awake = 100;            // tenths of a second
    block.tv_hangtime = 15;
    block.tv_item = 60;
    block.tv_inactive = 7;
    block.td_inactive = 1;
    block.td_item = 60;
    block.t_pending = 2;
    block.t_dereg = 5;              // tenths of a second
    block.t_bs_inactive = 100;
    block.t_denreg = 8;
    block.td_hangtime = 10;
    block.t_answer_call = 10;
    block.ndefault_nw = 5;
    block.nrand_nr = 6;
    block.nrand_ne = 10;
    block.n_maint = 3;
    block.nmax_ch = 100;
    block.low_comp_ch = 400;
    block.high_comp_ch = 400;
    block.comp_flag = 0;
    block.nsyserr = 3;
    block.dmrla = 5;
    block.vote_blk = 5;
}

bool CMachineData::WriteT3Timers(std::uint32_t parent)
{
    std::uint8_t bytes[kT3TimersSize];
    T3TimersToBytes(m_T3Timers, bytes);
    return WriteDataNode(m_pFile, parent, kT3TimersId, bytes, sizeof bytes);
}

bool CMachineData::ReadT3Timers()
{
    std::uint8_t bytes[kT3TimersSize];
    switch (ReadItem(m_pFile, "/20/7/1", bytes, sizeof bytes)) {
    case ItemRead::Missing:
        SetDefaultT3Timers();
        return true;
    case ItemRead::Short:
        return false;
    case ItemRead::Complete:
        break;
    }
    T3TimersFromBytes(bytes, m_T3Timers);
    return true;
}
