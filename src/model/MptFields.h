#pragma once
// The facts of the MPT1327 records' fields (model/FieldFacts.h), declared
// once beside their layouts (SectionMptBytes.h): the control channel list.
#include "common/TextIdsMpt.h"
#include "model/FieldFacts.h"
#include "model/RecordsTrunking.h"

namespace mpt_fields {

// A control channel's number: 0 .. the working set's highest channel
// number (1023 without a working set); MptFields.cpp.
FIELD_FACTS ControlChannel();

// The two channel types, in the order the type list offers them.
inline constexpr FIELD_ENTRY kControlChannelTypes[] = {{1, TextId::MptCtrlTypeDedicated},
                                                       {0, TextId::MptCtrlTypeNormal}};

} // namespace mpt_fields

DECLARE_FIELD(MPT_CTRL_CHANNEL_DATA, channel, .now = &mpt_fields::ControlChannel);
DECLARE_FIELD(MPT_CTRL_CHANNEL_DATA, mode, .entries = mpt_fields::kControlChannelTypes);
