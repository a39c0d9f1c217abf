#include "model/MptFields.h"

#include "model/MachineData.h"

#include <algorithm>

namespace mpt_fields {

namespace {

// The highest channel number a control channel may take.
constexpr std::int64_t kHighestChannel = 1023;

} // namespace

FIELD_FACTS ControlChannel()
{
    const std::int64_t highest = g_pMachineData != nullptr
                                     ? std::min<std::int64_t>(g_pMachineData->m_MptWork.parameters.highest_channel,
                                                              kHighestChannel)
                                     : kHighestChannel;
    return {.minimum = 0, .maximum = highest};
}

} // namespace mpt_fields
