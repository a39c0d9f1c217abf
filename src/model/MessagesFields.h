#pragma once
// The facts of the DMR message lists' fields (model/FieldFacts.h), declared
// once beside their layouts (SectionMessages.cpp): the quick texts and the
// status messages with their status numbers.
#include "model/FieldFacts.h"
#include "model/MachineData.h"

// ---- Quick texts: up to 70 characters, any character ----
DECLARE_FIELD(QUICK_TEXT_DATA, text, .length = 70);

// ---- DMR status messages: a text of up to 35 characters, any character, and
// a status number (each element of the parallel table) 0..1023 ----
DECLARE_FIELD(DMR_STATUS_MSG_DATA, text, .length = 35);
DECLARE_FIELD(CMachineData, m_DmrStatusCodes, .minimum = 0, .maximum = 1023);
