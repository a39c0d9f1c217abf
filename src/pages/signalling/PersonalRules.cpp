/*
 * Decides what the personality page may offer and which values a record gets, working only on the
 * arguments passed in. The telegram numbers collected here fill the page's lists and come back as
 * an argument to SwitchOn and RepairPersonality, so all three must be given the same list. Those
 * two write to the record they receive; the other functions only read. A record fresh from
 * SwitchOn passes the repair unchanged.
 */
#include "pages/signalling/PersonalRules.h"

#include "common/TextIdsPageBase.h"
#include "common/TextIdsSignalling.h"

#include <algorithm>
#include <iterator>

namespace PersonalRules {

// Entry i holds telegram i + 1: with only entries 2 and 6 in use the result is 3 and 7.
std::vector<int> TelegramsInUse(const CMachineData& md)
{
    std::vector<int> numbers;
    for (int i = 0; i < static_cast<int>(std::size(md.m_FiveToneTelegrams)); ++i)
        if (md.m_FiveToneTelegrams[i].unusedFlag == 0)
            numbers.push_back(i + 1);
    return numbers;
}

std::array<bool, kDecodeBoxes> DecodeBoxEnables(const CMachineData& md, bool fiveTone, int decodeKind)
{
    // Starts with all boxes off. A decode kind other than kTwoToneTable is read as DTMF.
    std::array<bool, kDecodeBoxes> on{};
    for (int k = 0; k < kDecodeBoxes; ++k) {
        if (fiveTone)
            on[k] = md.m_FiveToneDecode[k].unusedFlag == 0;
        else if (decodeKind == kTwoToneTable)
            on[k] = md.m_TwoToneDecode[k].unusedFlag == 0;
        else
            on[k] = md.m_DtmfDecode[k].unusedFlag == 0;
    }
    return on;
}

int DecodeGroupTextId(bool fiveTone, int decodeKind)
{
    if (fiveTone)
        return TextId::PersFiveToneDecode;
    return decodeKind == kTwoToneTable ? TextId::Nav2ToneDecode : TextId::NavDtmfDecode;
}

bool DecodeBoxAccepted(const CMachineData& md, const std::array<bool, kDecodeBoxes>& ticked, int box)
{
    bool another = false;
    // The box being ticked may already be marked in the array, so it is left out of the search.
    for (int k = 0; k < kDecodeBoxes; ++k)
        another = another || (k != box && ticked[k]);
    if (!another)
        return true;
    // -1 means no definition in use has been seen yet. Unticked definitions count too: with
    // systems 1, 1 and 2 in use, a second tick is refused whichever box it is.
    int system = -1;
    for (const FIVE_TONE_DECODE_DEF_DATA& d : md.m_FiveToneDecode) {
        if (d.unusedFlag != 0)
            continue;
        if (system >= 0 && d.system != system)
            return false;
        system = d.system;
    }
    return true;
}

int CaptionTextId(const MODEL_CAPS_DATA& caps, bool fiveTone)
{
    if (!caps.personalityInSignalling)
        return TextId::NavPersonalityTemplates;
    return fiveTone ? TextId::EdPersonality5Tone : TextId::EdPersonalityMdc;
}

std::vector<int> DecodeKinds(const MODEL_CAPS_DATA& caps)
{
    if (caps.personalityDtmfOnly)
        return {kDtmfTable};
    // The order matters, because RepairPersonality falls back to the first entry.
    return {kTwoToneTable, kDtmfTable};
}

void SwitchOn(PERSONALITY_DATA& p, int index, bool fiveTone, const std::vector<int>& telegrams)
{
    p.unusedFlag = 0;
    p.number = static_cast<std::uint8_t>(index + 1);
    std::fill(std::begin(p.decodeSelect), std::end(p.decodeSelect), std::uint8_t{0});
    if (!fiveTone) {
        p.decodeKind = kDtmfTable;
        return;
    }
    // 0xFF is also what a list without a selection stores, so the record matches the page when no
    // telegram exists.
    const std::uint8_t firstTelegram = telegrams.empty() ? 0xFF : static_cast<std::uint8_t>(telegrams.front());
    p.pttMode = 0;
    p.pttModeOption = 0;
    p.pttTelegram = firstTelegram;
    p.pttSecondTelegram = 0;
    std::fill(std::begin(p.keyFunction), std::end(p.keyFunction), std::uint8_t{0});
    std::fill(std::begin(p.keyTelegram), std::end(p.keyTelegram), firstTelegram);
    p.extraTelegram1 = 0;
    p.extraTelegram2 = 0;
    p.keyOption = 0;
    p.extraChoice = 0;
    p.extraFlag = 0;
}

bool RepairPersonality(PERSONALITY_DATA& p, bool fiveTone, const std::vector<int>& decodeKinds,
                       const std::vector<int>& telegrams)
{
    // An unused record is left as it is, or the repair would put values into an emptied one.
    if (!InUse(p))
        return false;
    const auto offered = [](const std::vector<int>& items, std::uint8_t value) {
        return std::find(items.begin(), items.end(), static_cast<int>(value)) != items.end();
    };
    bool changed = false;
    // Counts only a real difference as a change: 0xFF put over 0xFF does not.
    const auto put = [&changed](std::uint8_t& field, std::uint8_t value) {
        if (field != value) {
            field = value;
            changed = true;
        }
    };
    if (!fiveTone) {
        // The empty check also protects front().
        if (!decodeKinds.empty() && !offered(decodeKinds, p.decodeKind))
            put(p.decodeKind, static_cast<std::uint8_t>(decodeKinds.front()));
        return changed;
    }
    const std::uint8_t first = telegrams.empty() ? 0xFF : static_cast<std::uint8_t>(telegrams.front());
    // The lists without the none entry: no entry at all shows no selection,
    // which stores 0xFF.
    for (std::uint8_t* field : {&p.pttTelegram, &p.keyTelegram[0], &p.keyTelegram[1], &p.keyTelegram[2],
                                &p.keyTelegram[3], &p.keyTelegram[4], &p.keyTelegram[5]})
        if (!offered(telegrams, *field))
            put(*field, first);
    // 0 is tested separately because it is the none entry and never among the telegram numbers.
    for (std::uint8_t* field : {&p.pttSecondTelegram, &p.extraTelegram1, &p.extraTelegram2})
        if (*field != 0 && !offered(telegrams, *field))
            put(*field, 0);
    return changed;
}

int HighestInUseBut(const CMachineData& md, int n)
{
    // Counting down makes the first hit the highest: with 12, 40 and 64 in use and n = 64, the
    // answer is 40.
    for (int i = kPersonalities; i >= 1; --i)
        if (i != n && InUse(md.m_Personalities[i - 1]))
            return i;
    return 0;
}

} // namespace PersonalRules
