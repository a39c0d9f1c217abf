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
#include "model/SectionFileBytes.h"

using namespace section_bytes;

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

void SystemToBytes(const PDT_SYSTEM_DATA& block, std::uint8_t (&out)[kSystemSize])
{
    out[0] = block.choice1;
    out[1] = block.choice2;
    PutU16(out + 2, block.time1);
    PutU16(out + 4, block.time2);
    out[6] = block.time3;
    out[7] = block.time4;
    out[8] = block.options1;
    out[9] = block.options2;
    out[10] = block.choice3;
    out[11] = block.value1;
    out[12] = block.choice4;
    out[13] = block.protocol_variant;
    PutU16(out + 14, block.value2);
    out[16] = block.time5;
    out[17] = block.protocol_version;
    std::memcpy(out + 18, block.unused, sizeof block.unused);
}

void SystemFromBytes(const std::uint8_t (&in)[kSystemSize], PDT_SYSTEM_DATA& block)
{
    block.choice1 = in[0];
    block.choice2 = in[1];
    block.time1 = GetU16(in + 2);
    block.time2 = GetU16(in + 4);
    block.time3 = in[6];
    block.time4 = in[7];
    block.options1 = in[8];
    block.options2 = in[9];
    block.choice3 = in[10];
    block.value1 = in[11];
    block.choice4 = in[12];
    block.protocol_variant = in[13];
    block.value2 = GetU16(in + 14);
    block.time5 = in[16];
    block.protocol_version = in[17];
    std::memcpy(block.unused, in + 18, sizeof block.unused);
}

void T3TimersToBytes(const T3_TIMER_DATA& block, std::uint8_t (&out)[kT3TimersSize])
{
    out[0] = block.trand_tc;
    out[1] = block.t_nosig;
    PutU16(out + 2, block.t_emerg_timer);
    out[4] = block.t_packet_timer;
    out[5] = block.unused1;
    PutU16(out + 6, block.t_ms_ms_timer);
    PutU16(out + 8, block.t_ms_line_timer);
    out[10] = block.tp_timer;
    out[11] = block.tnp_timer;
    PutU16(out + 12, block.t_awake);
    out[14] = block.tv_hangtime;
    out[15] = block.tv_item;
    out[16] = block.tv_inactive;
    out[17] = block.td_inactive;
    out[18] = block.td_item;
    out[19] = block.t_pending;
    out[20] = block.t_dereg;
    out[21] = block.unused2;
    PutU16(out + 22, block.t_bs_inactive);
    PutU16(out + 24, block.t_denreg);
    out[26] = block.td_hangtime;
    out[27] = block.t_answer_call;
    std::memcpy(out + 28, block.unused3, sizeof block.unused3);
    out[64] = block.ndefault_nw;
    out[65] = block.nrand_nr;
    out[66] = block.nrand_ne;
    out[67] = block.n_maint;
    PutU16(out + 68, block.nmax_ch);
    PutU16(out + 70, block.low_comp_ch);
    PutU16(out + 72, block.high_comp_ch);
    out[74] = block.comp_flag;
    out[75] = block.nsyserr;
    out[76] = block.dmrla;
    out[77] = block.vote_blk;
    std::memcpy(out + 78, block.unused4, sizeof block.unused4);
}

void T3TimersFromBytes(const std::uint8_t (&in)[kT3TimersSize], T3_TIMER_DATA& block)
{
    block.trand_tc = in[0];
    block.t_nosig = in[1];
    block.t_emerg_timer = GetU16(in + 2);
    block.t_packet_timer = in[4];
    block.unused1 = in[5];
    block.t_ms_ms_timer = GetU16(in + 6);
    block.t_ms_line_timer = GetU16(in + 8);
    block.tp_timer = in[10];
    block.tnp_timer = in[11];
    block.t_awake = GetU16(in + 12);
    block.tv_hangtime = in[14];
    block.tv_item = in[15];
    block.tv_inactive = in[16];
    block.td_inactive = in[17];
    block.td_item = in[18];
    block.t_pending = in[19];
    block.t_dereg = in[20];
    block.unused2 = in[21];
    block.t_bs_inactive = GetU16(in + 22);
    block.t_denreg = GetU16(in + 24);
    block.td_hangtime = in[26];
    block.t_answer_call = in[27];
    std::memcpy(block.unused3, in + 28, sizeof block.unused3);
    block.ndefault_nw = in[64];
    block.nrand_nr = in[65];
    block.nrand_ne = in[66];
    block.n_maint = in[67];
    block.nmax_ch = GetU16(in + 68);
    block.low_comp_ch = GetU16(in + 70);
    block.high_comp_ch = GetU16(in + 72);
    block.comp_flag = in[74];
    block.nsyserr = in[75];
    block.dmrla = in[76];
    block.vote_blk = in[77];
    std::memcpy(block.unused4, in + 78, sizeof block.unused4);
}

} // namespace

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
