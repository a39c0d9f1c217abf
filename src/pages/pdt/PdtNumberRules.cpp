/*
 * Checks, classifies and generates contact numbers, and checks the own number, by cutting a digit
 * text into groups and testing each against the ranges of the dial mode. ReadNumber and DigitGroup
 * do the cutting for nearly all the rules. A typed number passes through the length check, the
 * plan check and the implied call type, which branch on the same modes and lengths and so must be
 * changed together. For a batch, CheckBatch has to accept the start before BatchCandidates builds
 * the texts that the two table searches compare with the used contacts. No state is kept here; the
 * plan and the contact table come in from the caller.
 */
#include "pages/pdt/PdtNumberRules.h"

#include "common/TextIdsPdt.h"
#include "model/MachineData.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

namespace PdtNumberRules {

namespace {

bool In(int v, int lo, int hi) { return v >= lo && v <= hi; }

bool IsModeZeroSpecialFleet(int f) { return f == 90 || f == 97 || f == 98 || f == 99; }
// Differs from the mode-0 set by fleet 95, which is special only outside mode 0.
bool IsSpecialFleet(int f) { return f == 90 || f == 95 || f == 97 || f == 98 || f == 99; }

std::string Padded(std::uint64_t v, int width)
{
    // The width is a minimum: a shorter value gets leading zeros, a longer one keeps all its
    // digits.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*llu", width, static_cast<unsigned long long>(v));
    return buf;
}

// The mode-0 rule on fleet and ident (8 and 5 digits).
Implied ModeZeroFleetIdent(int f, int i)
{
    // A special fleet makes a group whatever the ident is, so it is tested before the ident
    // ranges. Fleet 50 with ident 950 is a group as well.
    if (IsModeZeroSpecialFleet(f) || (In(f, 20, 89) && In(i, 900, 999)))
        return Implied::Group;
    // Idents 550..899 belong to individuals only in fleets 20..41: fleet 41 with ident 600 is an
    // individual, fleet 42 with ident 600 matches nothing and gives None.
    if ((In(f, 20, 89) && In(i, 200, 549)) || (In(f, 20, 41) && In(i, 550, 899)))
        return Implied::Individual;
    return Implied::None;
}

// The own number has 8 digits and its fleet is 20..41.
bool OwnFleetAllowsHighIdents(const PLAN& plan)
{
    // The number is written without padding, so an own number below 10000000 fails the size test.
    // 80020200 has "20" at digits 3 and 4 and passes.
    const std::string own = std::to_string(plan.ownNumber);
    return own.size() == 8 && In(DigitGroup(own, 3, 2), 20, 41);
}

} // namespace

std::string FormatNumber(std::uint32_t number, int dialMode)
{
    if (dialMode == 3)
        return Padded(number, 7);
    if (dialMode == 4)
        return Padded(number, 8);
    return std::to_string(number);
}

std::uint64_t ReadNumber(std::string_view text)
{
    std::uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        const std::uint64_t d = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying, because an unsigned overflow would wrap to a small number
        // that could pass a later range check.
        if (v > (std::numeric_limits<std::uint64_t>::max() - d) / 10)
            return std::numeric_limits<std::uint64_t>::max();
        v = v * 10 + d;
    }
    return v;
}

int DigitGroup(std::string_view text, std::size_t pos, std::size_t len)
{
    if (pos >= text.size())
        return 0;
    // substr shortens a group that runs past the end, so "12345" at 3 for 3 digits reads 45. The
    // cap keeps a long group inside int.
    return static_cast<int>(std::min<std::uint64_t>(ReadNumber(text.substr(pos, len)), 2147483647u));
}

// The call type matters only outside modes 3 and 4, which propose 1 for both. The group defaults
// carry an ident from the group range, such as 900 in 80020900, and the individual ones 200 or 20.
std::uint32_t DefaultNumber(const PLAN& plan, CallType type)
{
    const bool group = type == CallType::Group;
    switch (plan.dialMode) {
    case 2:
        if (plan.fleetSize == 1)
            return group ? 2005501900u : 2002001200u;
        return group ? 200235190u : 200200120u;
    case 3:
    case 4:
        return 1;
    default:
        return group ? 80020900u : 32820200u;
    }
}

bool CheckNumberLength(const PLAN& plan, std::string& text, bool pstnIndividual)
{
    const std::size_t n = text.size();
    switch (plan.dialMode) {
    case 2:
        return n == (plan.fleetSize == 1 ? 10u : 9u);
    case 3:
    case 4: {
        const std::uint64_t v = ReadNumber(text);
        const std::uint64_t top = plan.dialMode == 3 ? 9999999u : 16777215u;
        // An empty text reads as 0, so it fails along with a typed zero. The text is rewritten
        // only on success: "25" in mode 3 becomes "0000025".
        if (text.empty() || v < 1 || v > top)
            return false;
        text = Padded(v, plan.dialMode == 3 ? 7 : 8);
        return true;
    }
    default:
        // The exemption is reached only in this branch; modes 2, 3 and 4 have returned by now
        // without looking at pstnIndividual.
        if (pstnIndividual)
            return true;
        if (plan.dialMode == 0)
            return n == 3 || n == 5 || n == 6 || n == 8;
        return (n >= 1 && n <= 5) || n == 8;
    }
}

bool IsNumberInPlan(const PLAN& plan, std::string_view t)
{
    const std::size_t n = t.size();
    if (plan.dialMode == 3 || plan.dialMode == 4)
        return true;
    if (plan.dialMode == 2) {
        // The 32-bit number field cannot hold more.
        if (ReadNumber(t) > std::numeric_limits<std::uint32_t>::max())
            return false;
        // The member is taken from the end of the text, and a text shorter than the group is read
        // from its start. Only the member is tested here, not the prefix or fleet.
        if (plan.fleetSize == 1)
            return In(DigitGroup(t, n >= 3 ? n - 3 : 0, 3), 200, 999);
        return In(DigitGroup(t, n >= 2 ? n - 2 : 0, 2), 20, 99);
    }
    if (n == 8) {
        if (!In(DigitGroup(t, 0, 3), 328, 806))
            return false;
        const int f = DigitGroup(t, 3, 2);
        const int i = DigitGroup(t, 5, 3);
        if (plan.dialMode == 0)
            return ModeZeroFleetIdent(f, i) != Implied::None;
        // Fleet and ident are read together as one five-digit value: 32767 passes and 32768 fails.
        // An ordinary fleet above 32 can therefore never pass, while a special fleet skips the
        // limit.
        return IsSpecialFleet(f) || DigitGroup(t, 3, 5) <= 32767;
    }
    if (plan.dialMode != 0) {
        if (n >= 1 && n <= 4)
            return true;
        if (n == 5)
            return IsSpecialFleet(DigitGroup(t, 0, 2)) || ReadNumber(t) <= 32767;
        return false;
    }
    if (n == 3) {
        const int i = DigitGroup(t, 0, 3);
        if (In(i, 100, 129) || In(i, 200, 549) || In(i, 900, 999))
            return true;
        // In a three-digit number the fleet is left out, so the own number's fleet decides whether
        // the high idents are open.
        return In(i, 550, 899) && OwnFleetAllowsHighIdents(plan);
    }
    if (n == 5)
        return ModeZeroFleetIdent(DigitGroup(t, 0, 2), DigitGroup(t, 2, 3)) != Implied::None;
    if (n == 6)
        return In(DigitGroup(t, 0, 3), 328, 806) && In(DigitGroup(t, 3, 3), 100, 129);
    return false;
}

// Sorts a number that has already passed the plan check and does not repeat that check. Six digits
// in mode 0, for example, give Individual without a look at the prefix.
Implied ImpliedCallType(const PLAN& plan, std::string_view t)
{
    const std::size_t n = t.size();
    if (plan.dialMode == 3 || plan.dialMode == 4)
        return Implied::None;
    if (plan.dialMode == 2) {
        if (plan.fleetSize == 1) {
            const int i = DigitGroup(t, n >= 3 ? n - 3 : 0, 3);
            // After the plan check the member lies in 200..999, so what is not 200..899 can only
            // be 900..999, a group.
            return In(i, 200, 899) ? Implied::Individual : Implied::Group;
        }
        const int i = DigitGroup(t, n >= 2 ? n - 2 : 0, 2);
        if (In(i, 20, 89))
            return Implied::Individual;
        return In(i, 90, 99) ? Implied::Group : Implied::None;
    }
    if (n == 8) {
        const int f = DigitGroup(t, 3, 2);
        if (plan.dialMode == 0)
            return ModeZeroFleetIdent(f, DigitGroup(t, 5, 3));
        if (IsSpecialFleet(f))
            return Implied::Group;
        return DigitGroup(t, 3, 5) <= 32767 ? Implied::Individual : Implied::None;
    }
    if (plan.dialMode != 0) {
        if (n >= 1 && n <= 4)
            return Implied::Individual;
        if (n == 5) {
            if (IsSpecialFleet(DigitGroup(t, 0, 2)))
                return Implied::Group;
            return ReadNumber(t) <= 32767 ? Implied::Individual : Implied::None;
        }
        return Implied::None;
    }
    if (n == 3) {
        const int i = DigitGroup(t, 0, 3);
        if (In(i, 900, 999))
            return Implied::Group;
        if (In(i, 100, 129) || In(i, 200, 549))
            return Implied::Individual;
        if (In(i, 550, 899) && OwnFleetAllowsHighIdents(plan))
            return Implied::Individual;
        return Implied::None;
    }
    if (n == 5)
        return ModeZeroFleetIdent(DigitGroup(t, 0, 2), DigitGroup(t, 2, 3));
    if (n == 6)
        return Implied::Individual;
    return Implied::None;
}

std::uint32_t NextCandidate(const PLAN& plan, std::string_view text)
{
    std::string t(text);
    switch (plan.dialMode) {
    case 2: {
        const bool three = plan.fleetSize == 1;
        const int top = three ? 999 : 99;
        const int low = three ? 900 : 90;
        std::uint64_t p = static_cast<std::uint64_t>(DigitGroup(t, 0, 3));
        std::uint64_t f = static_cast<std::uint64_t>(DigitGroup(t, 3, 4));
        int i = DigitGroup(t, 7, three ? 3 : 2);
        // The member ran out, so the carry goes to the fleet and the member restarts at the first
        // group ident: 2002001999 is followed by 2002002900. A fleet past 6050 returns to 2001 and
        // raises the prefix, which wraps from 327 to 200.
        if (i + 1 > top) {
            ++f;
            i = low;
            if (f > 6050) {
                f = 2001;
                ++p;
                if (p > 327)
                    p = 200;
            }
        } else {
            // An individual member is lifted into the group range before the step, so 2002001200
            // is followed by 2002001901, not 2002001900.
            i = std::max(i, low) + 1;
        }
        const std::uint64_t c = (p * 10000 + f) * (three ? 1000 : 100) + static_cast<std::uint64_t>(i);
        if (!three && c > 999999999u)
            return 200235190u;
        // Ten digits can exceed 32 bits when the start has a high prefix such as 999; the cap
        // prevents the cast from wrapping it to an unrelated number.
        return static_cast<std::uint32_t>(std::min<std::uint64_t>(c, std::numeric_limits<std::uint32_t>::max()));
    }
    case 3:
    case 4: {
        const std::size_t width = plan.dialMode == 3 ? 7 : 8;
        // A start that is too short counts as number 1, so the first candidate is 2.
        if (t.size() < width)
            t = plan.dialMode == 3 ? "0000001" : "00000001";
        std::uint64_t h = static_cast<std::uint64_t>(DigitGroup(t, 0, width - 3));
        int i = DigitGroup(t, width - 3, 3);
        // Here the whole range is used, without a group floor: after 0000999 comes 0001000. Past
        // the top of the mode the numbering starts again at 1.
        if (i + 1 > 999) {
            ++h;
            i = 0;
        } else {
            ++i;
        }
        const std::uint64_t c = h * 1000 + static_cast<std::uint64_t>(i);
        if (c > (plan.dialMode == 3 ? 9999999u : 16777215u))
            return 1;
        return static_cast<std::uint32_t>(c);
    }
    default: {
        // A short start has no complete prefix, fleet and ident to count from, so a fixed one
        // stands in and the first candidate is 32820901.
        if (t.size() < 8)
            t = "32820900";
        std::uint64_t a = static_cast<std::uint64_t>(DigitGroup(t, 0, 3));
        std::uint64_t f = static_cast<std::uint64_t>(DigitGroup(t, 3, 2));
        int i = DigitGroup(t, 5, 3);
        // After 32820999 comes 32821900. A fleet past 99 returns to 20 and raises the prefix,
        // which wraps from 806 to 328.
        if (i + 1 > 999) {
            ++f;
            i = 900;
            if (f > 99) {
                f = 20;
                ++a;
                if (a > 806)
                    a = 328;
            }
        } else {
            i = std::max(i, 900) + 1;
        }
        const std::uint64_t c = (a * 100 + f) * 1000 + static_cast<std::uint64_t>(i);
        if (c > 99999999u)
            return 80020900u;
        return static_cast<std::uint32_t>(c);
    }
    }
}

std::uint32_t NextFreeCandidate(const PLAN& plan, std::string_view start,
                                const std::function<bool(const std::string&)>& taken)
{
    std::string text(start);
    // The numbering wraps, so the walk ends; the bound only guards against a
    // table that holds every candidate.
    for (int guard = 0; guard < 2000000; ++guard) {
        const std::uint32_t c = NextCandidate(plan, text);
        // The candidate becomes the next start, so it must have the full width. In mode 3 an
        // unpadded "2" would count as too short, restart at 1 and yield 2 again on each pass.
        text = FormatNumber(c, plan.dialMode);
        if (!taken(text))
            return c;
    }
    // Reached when each of the guarded tries was taken; this last candidate is returned without
    // asking taken.
    return NextCandidate(plan, text);
}

std::uint32_t FirstFreeNumber(const PLAN& plan, CallType type, const std::function<bool(std::uint64_t)>& taken)
{
    std::uint64_t d = DefaultNumber(plan, type);
    // Steps by one through plain integers, not through NextCandidate, so the result can leave the
    // plan's ident range. The walk stops at the 32-bit maximum and returns that value even if it
    // is taken.
    while (taken(d) && d < std::numeric_limits<std::uint32_t>::max())
        ++d;
    return static_cast<std::uint32_t>(d);
}

// Reports the first failure only, testing length, then the start's place in the plan, then a zero
// count, then the end of the run and last the room in the table. In the last mode branch the zero
// count is tested after the prefix but before fleet and ident. An empty result with message 0
// means that the batch may go on.
BATCH_CHECK CheckBatch(const PLAN& plan, std::string_view s, int count, CallType type, int contacts)
{
    const bool group = type == CallType::Group;
    const std::size_t n = s.size();
    constexpr int kLength = 6657, kPlan = 6660, kRun = 6661, kCount = 6663, kFull = 6662;
    const auto range = [](int lo, int hi) { return std::to_string(lo) + "-" + std::to_string(hi); };
    const auto length = [](std::size_t digits) {
        return BATCH_CHECK{kLength, TextId::PdtBatchDigits, {std::to_string(digits)}};
    };
    // A run past the last ident: how far this start may go.
    const auto run = [](int ident, int last) {
        // With ident 995 and last 999 the arguments are "999" and "5", the number of contacts that
        // still fit from this start.
        return BATCH_CHECK{kRun, TextId::PdtBatchRunRoom, {std::to_string(last), std::to_string(last - ident + 1)}};
    };
    const BATCH_CHECK noCount{kCount, 0, {}};
    if (plan.dialMode == 2) {
        const bool three = plan.fleetSize == 1;
        if (n != (three ? 10u : 9u))
            return length(three ? 10 : 9);
        const int lo = group ? (three ? 900 : 90) : (three ? 200 : 20);
        const int hi = group ? (three ? 999 : 99) : (three ? 899 : 89);
        const BATCH_CHECK outside{kPlan, TextId::PdtBatchAllowedParts, {range(200, 327), range(2001, 6050), range(lo, hi)}};
        if (!In(DigitGroup(s, 0, 3), 200, 327) || !In(DigitGroup(s, 3, 4), 2001, 6050))
            return outside;
        const int i = DigitGroup(s, 7, three ? 3 : 2);
        if (!In(i, lo, hi))
            return outside;
        if (count == 0)
            return noCount;
        // The start is part of the run, hence the minus 1: member 897 with count 3 ends at 899 and
        // fits, while count 4 is refused.
        if (i + count - 1 > hi)
            return run(i, hi);
    } else if (plan.dialMode == 3 || plan.dialMode == 4) {
        const std::size_t width = plan.dialMode == 3 ? 7 : 8;
        if (n != width)
            return length(width);
        const std::uint64_t v = ReadNumber(s);
        // Seven digits cannot exceed 9999999, so mode 3 only has zero to refuse; eight digits can
        // exceed 16777215 and need the upper test.
        if (plan.dialMode == 3 ? v == 0 : (v < 1 || v > 16777215u))
            return {kPlan, TextId::PdtBatchAllowedRange,
                    {Padded(1, static_cast<int>(width)), plan.dialMode == 3 ? std::string("9999999") : "16777215"}};
        if (count == 0)
            return noCount;
        const int ident = DigitGroup(s, width - 3, 3);
        // BatchCandidates counts up only the last three digits and leaves the head alone, so a run
        // must not carry past 999.
        if (ident + count - 1 > 999)
            return run(ident, 999);
    } else {
        if (n != 8)
            return length(8);
        const std::string prefixes = range(328, 806);
        // Holds for a group outside mode 0, where no batch is possible. The lines below replace it
        // with the allowed ranges for the other cases.
        BATCH_CHECK outside{kPlan, TextId::PdtBatchNoGroups, {}};
        if (plan.dialMode == 0)
            outside = group ? BATCH_CHECK{kPlan, TextId::PdtBatchAllowedParts, {prefixes, range(20, 89), range(900, 999)}}
                            : BATCH_CHECK{kPlan, TextId::PdtBatchAllowedEither,
                                          {prefixes, range(20, 41), range(200, 899), range(42, 89), range(200, 549)}};
        else if (!group)
            outside = {kPlan, TextId::PdtBatchAllowedFleetIdent, {prefixes, "32767"}};
        if (!In(DigitGroup(s, 0, 3), 328, 806))
            return outside;
        if (count == 0)
            return noCount;
        const int f = DigitGroup(s, 3, 2);
        const int i = DigitGroup(s, 5, 3);
        const int last = i + count - 1;
        if (plan.dialMode == 0) {
            if (f < 20)
                return outside;
            if (group) {
                // A special fleet takes any ident as its start, the fleets 20..89 only 900..999;
                // both may run up to 999.
                if (!IsModeZeroSpecialFleet(f) && !(In(f, 20, 89) && In(i, 900, 999)))
                    return outside;
                if (last > 999)
                    return run(i, 999);
            } else {
                const bool low = In(f, 20, 41) && In(i, 200, 899);
                const bool high = In(f, 42, 89) && In(i, 200, 549);
                if (!low && !high)
                    return outside;
                // The end of the run depends on the fleet: from ident 540, fleet 30 may go on to
                // 899, but fleet 50 stops at 549 and has room for 10.
                if (last > (low ? 899 : 549))
                    return run(i, low ? 899 : 549);
            }
        } else {
            if (group)
                return outside;
            if (DigitGroup(s, 3, 5) > 32767)
                return outside;
            // Fleet 32 ends early because fleet and ident together may not exceed 32767. A start
            // at 32760 has room for 767 - 760 + 1 = 8 contacts.
            if (last > (f == 32 ? 767 : 999))
                return run(i, f == 32 ? 767 : 999);
        }
    }
    // 1020 used contacts and a count of 5 make 1025, so the batch is refused with "4" as the room
    // left.
    if (contacts + count > 1024)
        return {kFull, TextId::PdtBatchRoom, {std::to_string(std::max(0, 1024 - contacts))}};
    return {};
}

// Expects a start and count that CheckBatch accepted, since an ident above 999 would make the text
// one digit longer. The head is copied as text and keeps its leading zeros: 32820200 with count 3
// gives 32820200, 32820201 and 32820202. A count of 0 or less gives an empty list.
std::vector<std::string> BatchCandidates(const PLAN& plan, std::string_view s, int count)
{
    std::size_t headLen = 5;
    int width = 3;
    if (plan.dialMode == 2) {
        headLen = 7;
        width = plan.fleetSize == 1 ? 3 : 2;
    } else if (plan.dialMode == 3) {
        headLen = 4;
    }
    const std::string head(s.substr(0, std::min(headLen, s.size())));
    const int i = DigitGroup(s, headLen, static_cast<std::size_t>(width));
    std::vector<std::string> run;
    run.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int k = 0; k < count; ++k)
        run.push_back(head + Padded(static_cast<std::uint64_t>(i + k), width));
    return run;
}

namespace {
// The slot number marks a used entry; both searches skip entries outside 1..1024, whatever number
// or name they still hold.
bool IsUsed(const PDT_CONTACT_DATA& c) { return c.slot_number >= 1 && c.slot_number <= 1024; }
} // namespace

bool BatchNumberTaken(const PDT_CONTACT_DATA (&contacts)[1024], const std::vector<std::string>& run, CallType type)
{
    std::vector<std::uint64_t> values;
    values.reserve(run.size());
    for (const std::string& t : run)
        values.push_back(ReadNumber(t));
    // binary_search needs sorted values. Numbers are compared by value here, so the padded
    // "0000025" matches a contact with number 25.
    std::sort(values.begin(), values.end());
    for (const PDT_CONTACT_DATA& c : contacts)
        if (IsUsed(c) && c.call_type == static_cast<int>(type)
            && std::binary_search(values.begin(), values.end(), static_cast<std::uint64_t>(c.number)))
            return true;
    return false;
}

bool BatchNameTaken(const PDT_CONTACT_DATA (&contacts)[1024], const std::vector<std::string>& run)
{
    std::vector<std::u16string> names;
    names.reserve(run.size());
    for (const std::string& t : run)
        names.emplace_back(t.begin(), t.end());
    // Names are compared as exact text, unlike the numbers: a contact named "25" does not match
    // "0000025". The call type plays no part.
    std::sort(names.begin(), names.end());
    for (const PDT_CONTACT_DATA& c : contacts) {
        if (!IsUsed(c))
            continue;
        std::u16string name;
        // Stops at the first zero or at the end of the array, so a name that fills the array
        // without a terminator is read completely.
        for (char16_t ch : c.name) {
            if (ch == 0)
                break;
            name.push_back(ch);
        }
        if (std::binary_search(names.begin(), names.end(), name))
            return true;
    }
    return false;
}

std::string PadStartNumber(int dialMode, std::string_view text)
{
    const std::size_t width = dialMode == 3 ? 7 : dialMode == 4 ? 8 : 0;
    // An empty text stays empty instead of turning into a row of zeros, and a text of full width
    // or more is returned as typed, never shortened.
    if (width == 0 || text.empty() || text.size() >= width)
        return std::string(text);
    return Padded(ReadNumber(text), static_cast<int>(width));
}

bool IsOwnNumberValid(const PLAN& plan, std::string_view t)
{
    if (plan.dialMode == 2) {
        const bool three = plan.fleetSize == 1;
        if (t.size() != (three ? 10u : 9u))
            return false;
        if (!In(DigitGroup(t, 0, 3), 200, 327) || !In(DigitGroup(t, 3, 4), 2001, 6050))
            return false;
        const int member = DigitGroup(t, 7, three ? 3 : 2);
        // The own number must be an individual, so the group members 900..999 and 90..99 are
        // refused.
        return three ? In(member, 200, 899) : In(member, 20, 89);
    }
    if (t.size() != 8)
        return false;
    const int first = DigitGroup(t, 0, 3);
    const int second = DigitGroup(t, 3, 2);
    const int third = DigitGroup(t, 5, 3);
    if (plan.dialMode == 11) {
        if (!In(first, 570, 581))
            return false;
        if (In(second, 0, 29))
            return true;
        // Group 30 is open only for its first 20 numbers: 57030019 is valid and 57030020 is not.
        if (second == 30)
            return In(third, 0, 19);
        return IsSpecialFleet(second);
    }
    if (!In(first, 328, 806) || !In(second, 20, 89))
        return false;
    // The same split at 42 as for mode-0 individuals: 80041600 is valid, 80042600 is not.
    return second >= 42 ? In(third, 200, 549) : In(third, 200, 899);
}

bool IsOwnRadioIdInRange(std::uint64_t value) { return value >= 1 && value <= kMaxOwnRadioId; }

int OwnNumberLimit(int dialMode, int fleetSize)
{
    if (dialMode == 2)
        return fleetSize == 1 ? 10 : 9;
    return dialMode == 3 ? 7 : 8;
}

// The text and the number hold the same value and must be changed together. The limit has to agree
// with OwnNumberLimit, and the starts of mode 2, mode 11 and the default case have to pass
// IsOwnNumberValid.
OWN_NUMBER_START OwnNumberForMode(int dialMode, int fleetSize)
{
    switch (dialMode) {
    case 11:
        return {8, "57000001", 57000001u};
    case 2:
        return fleetSize == 1 ? OWN_NUMBER_START{10, "2002001200", 2002001200u}
                              : OWN_NUMBER_START{9, "200200120", 200200120u};
    case 3:
        return {7, "0000001", 1};
    case 4:
        return {8, "00000001", 1};
    default:
        return {8, "80020200", 80020200u};
    }
}

} // namespace PdtNumberRules
