#pragma once
// The facts of the radio information record's fields (model/FieldFacts.h),
// declared once beside its layout (RadioInfo.cpp).
#include "model/FieldFacts.h"
#include "model/Records.h"

namespace radio_info_fields {

// The radio's language codes 0..8; a model of two codes, and the sub-types
// 18 and 20, offer 0 and 1 only (RadioInfoFields.cpp).
FIELD_FACTS Language();

} // namespace radio_info_fields

DECLARE_FIELD(RADIO_INFO_BLOCK_DATA, radio_language, .now = &radio_info_fields::Language);
