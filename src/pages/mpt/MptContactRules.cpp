/*
 * Turns MPT1327 contact records into grid cells and back, and picks numbers and names for new
 * contacts. PlanOf reduces the numbering data to a PLAN, which decides both the number ranges and
 * the byte offsets within a record, so reading and writing a contact need the same plan. CellsOf
 * and WriteContact are the two directions and branch on the contact type in the same way.
 * FindFreeNumber and NextGroupName scan the whole table but leave storing the result to their
 * caller. No state is kept between calls.
 */
#include "pages/mpt/MptContactRules.h"

#include "model/TrunkingRefs.h"

#include "common/FixedText.h"
#include "common/TextCodec.h"
#include "common/ByteOrder.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

namespace MptContactRules {

namespace {

// The number area is kept in the file's own byte order (it is copied as it
// stands): its 16-bit numbers are little-endian.
using byte_order::GetU16;
using byte_order::PutU16;

// The key that tells two numbers of one kind apart.
int PairKey(const PLAN& plan, int field, int ident)
{
    // The factor leaves room for the longest ident of the plan: field 20 with ident 900 gives
    // 20900, while fleet 2001 with two-digit ident 90 gives 200190.
    return plan.zep || plan.threeDigit ? field * 1000 + ident : field * 100 + ident;
}

} // namespace

PLAN PlanOf(const MPT_NUMBERING_DATA& numbering)
{
    return {numbering.scheme_selector != 1, numbering.fleet_size == 1};
}

RANGE CellRange(const PLAN& plan, int col, int type)
{
    if (col == 3)
        return {200, 327};
    if (col == 4)
        return plan.zep ? RANGE{20, 79} : RANGE{2001, 6050};
    // A type that is neither group nor individual gets the union of both ident ranges.
    if (plan.zep)
        return type == kGroup ? RANGE{900, 999} : type == kIndividual ? RANGE{200, 899} : RANGE{200, 999};
    if (!plan.threeDigit)
        return type == kGroup ? RANGE{90, 98} : type == kIndividual ? RANGE{20, 89} : RANGE{20, 98};
    return type == kGroup ? RANGE{900, 998} : type == kIndividual ? RANGE{200, 899} : RANGE{200, 998};
}

bool CheckCell(const PLAN& plan, int col, int type, const QString& text)
{
    const QString t = text.trimmed();
    // Nine digits at most keep toInt below within a 32-bit int. Leading zeros count towards the
    // nine but are accepted, so "020" passes as 20.
    if (t.isEmpty() || t.size() > 9)
        return false;
    for (QChar ch : t)
        if (ch < u'0' || ch > u'9')
            return false;
    return CellRange(plan, col, type).Holds(t.toInt());
}

bool IsUsed(const MPT_CONTACT_DATA& c) { return c.entry_number >= 1 && c.entry_number <= kContacts; }

int FieldOf(const MPT_CONTACT_DATA& c, const PLAN& plan)
{
    // The "Zep" field is one byte at offset 2; the MPT 1343 fleet needs two, which moves the ident
    // from offset 4 to 6.
    return plan.zep ? c.number[2] : GetU16(c.number + 2);
}

int IdentOf(const MPT_CONTACT_DATA& c, const PLAN& plan)
{
    return plan.zep ? GetU16(c.number + 4) : GetU16(c.number + 6);
}

FREE_NUMBER FindFreeNumber(const MPT_CONTACT_DATA (&contacts)[kContacts], const PLAN& plan, bool individual)
{
    const int type = individual ? kIndividual : kGroup;
    // Only contacts of the same type block a pair, so a group and an individual are never
    // compared.
    std::unordered_set<int> used;
    used.reserve(kContacts * 2);
    for (const MPT_CONTACT_DATA& c : contacts)
        if (IsUsed(c) && c.call_type == type)
            used.insert(PairKey(plan, FieldOf(c, plan), IdentOf(c, plan)));
    const RANGE fields = CellRange(plan, 4, type);
    const RANGE idents = CellRange(plan, 5, type);
    // Idents run fastest: with 20/900 taken, a "Zep" group gets 20/901, and field 21 is tried only
    // after 20/999. At most 512 keys are taken, so the search ends early.
    for (int f = fields.minimum; f <= fields.maximum; ++f)
        for (int i = idents.minimum; i <= idents.maximum; ++i)
            if (used.find(PairKey(plan, f, i)) == used.end())
                return {QString::number(f), QString::number(i), true};
    return {};
}

QString NextGroupName(const MPT_CONTACT_DATA (&contacts)[kContacts])
{
    std::unordered_set<std::u16string> names;
    for (const MPT_CONTACT_DATA& c : contacts) {
        if (!IsUsed(c))
            continue;
        names.insert(fixed_text::Text(c.name, fixed_text::End::ZeroOrFree));
    }
    // Names are compared exactly, so "group 1" does not block "Group 1".
    for (int n = 1; n <= kContacts; ++n) {
        const QString name = QStringLiteral("Group %1").arg(n);
        if (names.find(name.toStdU16String()) == names.end())
            return name;
    }
    return QStringLiteral("Group 6");
}

std::string CutGbkText(const QString& text)
{
    const std::u16string wide = text.toStdU16String();
    std::string out;
    std::size_t i = 0;
    while (i < wide.size()) {
        // One character: a surrogate pair counts as one.
        std::size_t len = 1;
        if (wide[i] >= 0xD800 && wide[i] <= 0xDBFF && i + 1 < wide.size())
            len = 2;
        // Converting one character at a time gives its byte length before it is added. After 15
        // two-byte characters (30 bytes) a sixteenth would make 32, so the loop stops there, and
        // no shorter character behind it is taken.
        const std::string bytes = WideToAnsi(std::u16string_view(wide).substr(i, len));
        if (out.size() + bytes.size() > static_cast<std::size_t>(kTextBytes))
            break;
        out += bytes;
        i += len;
    }
    return out;
}

QString GbkTextOf(const MPT_CONTACT_DATA& c)
{
    const auto* begin = reinterpret_cast<const char*>(c.number);
    // Without a NUL the search stops at the end of the array and the whole area is text.
    const auto* end = std::find(begin, begin + sizeof c.number, '\0');
    return QString::fromStdU16String(AnsiToWide(std::string_view(begin, static_cast<std::size_t>(end - begin))));
}

CELLS CellsOf(const MPT_CONTACT_DATA& c, const PLAN& plan)
{
    CELLS cells;
    const int type = c.call_type;
    if (type == 3 || type == 4) {
        cells.ident = GbkTextOf(c);
        return cells;
    }
    if (type == 5 || type == 6) {
        cells.ident = QString::number(GetU16(c.number));
        return cells;
    }
    // A zero number is shown empty under "Zep"; MPT 1343 shows every number.
    auto text = [&plan](int v) { return plan.zep && v == 0 ? QString() : QString::number(v); };
    cells.prefix = text(GetU16(c.number));
    cells.field = text(FieldOf(c, plan));
    cells.ident = text(IdentOf(c, plan));
    if (type == kGroup) {
        // The option byte follows the layout, offset 3 under "Zep" and 4 otherwise. A stored 0xFF
        // reads as option 0.
        const int option = plan.zep ? c.number[3] : c.number[4];
        cells.option = option <= 2 ? option : 0;
    }
    return cells;
}

bool RepairShownContact(MPT_CONTACT_DATA& c, const PLAN& plan)
{
    // The model's rule, which a template paste upholds for every contact too
    // (TrunkingRefs::UpholdMptContacts).
    return TrunkingRefs::RepairMptContact(c, plan.zep);
}

void WriteContact(MPT_CONTACT_DATA& c, int n, const QString& name, int type, const CELLS& cells, const PLAN& plan)
{
    // Filling first leaves 0xFF in every byte the type's branch does not write, so nothing of the
    // previous contact survives a change of type.
    std::memset(&c, 0xFF, sizeof c);
    c.entry_number = static_cast<std::uint16_t>(n);
    fixed_text::Write(c.name, name.trimmed().left(16).toStdU16String(), fixed_text::Pad::MarkThenFree, 16);
    c.call_type = static_cast<std::uint8_t>(type);
    if (type <= 2) {
        // An empty cell converts to 0, which CellsOf shows as empty again under "Zep".
        PutU16(c.number, static_cast<std::uint16_t>(cells.prefix.toInt()));
        if (plan.zep) {
            c.number[2] = static_cast<std::uint8_t>(cells.field.toInt() & 0xFF);
            PutU16(c.number + 4, static_cast<std::uint16_t>(cells.ident.toInt()));
            if (type == kGroup)
                c.number[3] = static_cast<std::uint8_t>(std::clamp(cells.option, 0, 2));
        } else {
            PutU16(c.number + 2, static_cast<std::uint16_t>(cells.field.toInt()));
            PutU16(c.number + 6, static_cast<std::uint16_t>(cells.ident.toInt()));
            if (type == kGroup)
                c.number[4] = static_cast<std::uint8_t>(std::clamp(cells.option, 0, 2));
        }
    } else if (type == 3 || type == 4) {
        // The cut to 31 bytes keeps the NUL written after the text inside the 32-byte area.
        const std::string bytes = CutGbkText(cells.ident);
        std::memcpy(c.number, bytes.data(), bytes.size());
        c.number[bytes.size()] = 0;
    } else if (type == 5 || type == 6) {
        PutU16(c.number, static_cast<std::uint16_t>(cells.ident.toInt()));
    }
}

} // namespace MptContactRules
