#pragma once
// The rules of the 5-tone pages as functions over the configuration, without
// widgets: the start values of a record switched on and the small value
// rules of the pages. The references that follow switching a system, a
// sequence, a telegram or an acknowledge entry on or off are the model's
// (SignallingRefs.h); the pages run them and announce the tables they
// answer.
#include "model/MachineData.h"
#include "model/SignallingRefs.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace FiveToneRules {

inline constexpr int kSystems = 8;
inline constexpr int kUserSystems = 2;
inline constexpr int kSequences = 128;
inline constexpr int kTelegrams = 128;
inline constexpr int kDefinitions = 16;
inline constexpr int kAutoAcks = 16;
inline constexpr int kStatuses = 64;
// Key type of a one-touch call or shortcut key that sends a 5-tone telegram.
inline constexpr int kTelegramKeyType = SignallingRefs::kTelegramKeyType;

// ---- In use ----
int LowestSystemInUse(const CMachineData& md);        // index 0..7, -1 for none
int LowestSequenceInUse(const CMachineData& md);      // number 1..128, 0 for none
int LowestTelegramInUse(const CMachineData& md, int except = 0);  // number 1..128, 0 for none
int CountSystemsInUse(const CMachineData& md);
int CountSequencesInUse(const CMachineData& md);
int CountTelegramsInUse(const CMachineData& md);
int CountDefinitionsInUse(const CMachineData& md);
int CountAutoAcksInUse(const CMachineData& md);

// ---- Start values of a record switched on ----
// The table's new record (NewRecords.h) with what the page takes from the
// configuration: the lowest system in use (system 0 when none is), the
// lowest sequence and telegram in use (1 when none is), the first DTMF
// system in use (1 when none is).
void StartSystem(FIVE_TONE_SYSTEM_DATA& s, int index);
void StartSequence(FIVE_TONE_ENCODE_SEQ_DATA& s, const CMachineData& md);
void StartTelegram(FIVE_TONE_TELEGRAM_DATA& t, const CMachineData& md);
void StartDefinition(FIVE_TONE_DECODE_DEF_DATA& d, const CMachineData& md);
void StartStatus(FIVE_TONE_STATUS_DATA& s, int index);
void StartAutoAck(FIVE_TONE_AUTO_ACK_DATA& a, const CMachineData& md);

// ---- Value rules ----
// The special tone rule: the repeat (group) tone chosen equal to the other
// one keeps its old value.
int ChooseSpecialTone(int chosen, int old, int other);
// Symbol-string fields (encode digits, decode codes) as texts and back.
template <std::size_t N>
QString CodeText(const char (&field)[N])
{
    std::size_t n = 0;
    while (n < N && field[n] != 0 && static_cast<unsigned char>(field[n]) != 0xFF)
        ++n;
    return QString::fromLatin1(field, static_cast<qsizetype>(n));
}
template <std::size_t N>
void PutCodeText(char (&field)[N], const QString& text)
{
    // The whole field is written: the text, then zeros (as the loader
    // leaves a text field).
    const QByteArray bytes = text.toLatin1().left(static_cast<qsizetype>(N - 1));
    for (std::size_t i = 0; i < N; ++i)
        field[i] = i < static_cast<std::size_t>(bytes.size()) ? bytes.at(static_cast<qsizetype>(i)) : '\0';
}
// A status code typed by the user: upper-cased, symbols 0..9 A..F only.
QString StatusCodeText(const QString& typed);
// A decode definition's time (units of 10 ms; 0 none) from its text: the
// none text gives 0; any other text the first list value (10 .. 2550 ms)
// at or above its leading number, 10 ms for none or 0, 2550 ms above.
inline constexpr int kTimeChoiceStepMs = 10;
int SnapTimeChoice(const QString& text, const QString& noneText);

} // namespace FiveToneRules
