#pragma once
// The new record of each signalling table, one function per table beside
// its layout: the record a new configuration starts with (the section's
// default setter) and the record the user adds or switches on (the pages)
// are made by the same function. Every byte of the record is set here (0xFF
// where no field is, 0xFFFF after a name's end mark; the digital emergency
// table, which starts empty, keeps its page's zeros); a page then fills only
// what it takes from the user's choice or its own context (a name it makes
// unique, the first system, telegram or channel in use, a call ID).
#include "model/Records.h"

#include <cstdint>
#include <string_view>

// 2-tone contact number n of system `system`: "Call n", tones 5000 and 10000
// (0.1 Hz), tone mode 0, no options.
void NewTwoToneContact(TWO_TONE_CONTACT_DATA& contact, int number, std::uint8_t system);

// 5-tone contact number n: "Contact n", code "12345", telegram 1.
void NewFiveToneContact(FIVE_TONE_CONTACT_DATA& contact, int number);

// 5-tone system index (0..7): standard 0, repeat tone 14, group tone 10,
// both tones 2700 Hz, 100 ms, times 10..120 ms (times off).
void NewFiveToneSystem(FIVE_TONE_SYSTEM_DATA& system, int index);
// 5-tone encode sequence of system index `system` (0..7): "12345", time 1
// 140 ms, no time 2.
void NewFiveToneSequence(FIVE_TONE_ENCODE_SEQ_DATA& sequence, int system);
// 5-tone telegram sending `sequence` (1..128) with DTMF system `dtmfSystem`
// (1..8): gap 100 ms, list choice 0, option off.
void NewFiveToneTelegram(FIVE_TONE_TELEGRAM_DATA& telegram, int sequence, int dtmfSystem);
// 5-tone decode definition of system index `system`: code "12345", every
// option on.
void NewFiveToneDecode(FIVE_TONE_DECODE_DEF_DATA& definition, int system);
// 5-tone status index (0..63): "Status n", code "123".
void NewFiveToneStatus(FIVE_TONE_STATUS_DATA& status, int index);
// 5-tone acknowledgement sending `telegram` (1..128): options 0, 1, 1.
void NewFiveToneAutoAck(FIVE_TONE_AUTO_ACK_DATA& ack, int telegram);

// (The DTMF system's is CMachineData::NewDtmfSystem.)
// DTMF call entry index (0..511) of `system`: code "12345", the language's
// list name (text ListName) and the number, no channel.
void NewDtmfCall(DTMF_CALL_DATA& call, int index, std::uint8_t system);
// DTMF decode entry: code "12345", mode 2, no alert tone, no call, flag 2 on.
void NewDtmfDecode(DTMF_DECODE_DATA& entry);

// 2-tone system index (0..7): "System n", times 500, 1000, 3000 ms, level
// 5.0, 1000 ms, count 10, list position 1, options 0, 1, 0.
void NewTwoToneSystem(TWO_TONE_SYSTEM_DATA& system, int index);

// 2-tone decode entry index (0..15): tones 500.0 and 1000.0 Hz, list data 2,
// both tones, no options, no alert tone, delay off.
void NewTwoToneDecode(TWO_TONE_DECODE_DATA& entry, int index);

// MDC1200 system index (0..7): identities 0001 and 001, the tone, ID, PTT 2
// and identity 1 flags on, choice A 2, 500 ms delays, 5 retries, periods of
// 10 s, DOS 200 / 500 ms, RTT off / 10.
void NewMdcSystem(MDC_SYSTEM_DATA& system, int index);

// MDC1200 contact record `record` (0..511) named `name`: system 1, options
// off, a private call with `callId`, code 0, digit 0.
void NewMdcContact(MDC_CONTACT_DATA& contact, int record, std::u16string_view name, std::uint16_t callId);

// MDC1200 status message and short message index (0..63) of `system`:
// "Status n" / "Message n", options off, short message code 1.
void NewMdcStatus(MDC_STATUS_DATA& status, int index, std::uint8_t system);
void NewMdcShortCall(MDC_SHORT_CALL_DATA& message, int index, std::uint8_t system);

// Emergency system index (0..31) of each table: "12345", revert channel 0,
// alarm type 2, mode 0, counts 15, 5, 1, seconds 10 and 10, PTT ID 1,
// option E on, telegram 1, number index + 1. The 5-tone systems have option
// H on and send `telegram` (0xFF outside 1..128: none in use); the analog
// systems have option A on and count C 0; option J is the digital systems'
// only. The digital system is "DigiSys n" with options A and J on.
void NewFiveToneEmergency(EMERGENCY_SYSTEM_DATA& system, int index, int telegram);
void NewMdcEmergency(EMERGENCY_SYSTEM_DATA& system, int index);
void NewAnalogEmergency(ANALOG_EMERGENCY_DATA& system, int index);
void NewDigitalEmergency(EMERGENCY_SYSTEM_DATA& system, int index);
