#pragma once
// The new 2-tone and 5-tone contact records: the one a configuration starts
// with and the one the user adds are made by the same function. The name's
// text and end mark are written over the name field as the caller filled it
// (0xFFFF units in a new configuration, 0 units on the contact pages); every
// other field of the new record is set here.
#include "model/Records.h"

#include <cstdint>

// 2-tone contact number n of system `system`: "Call n", tones 5000 and 10000
// (0.1 Hz), tone mode 0, no options.
void NewTwoToneContact(TWO_TONE_CONTACT_DATA& contact, int number, std::uint8_t system);

// 5-tone contact number n: "Contact n", code "12345", telegram 1.
void NewFiveToneContact(FIVE_TONE_CONTACT_DATA& contact, int number);
