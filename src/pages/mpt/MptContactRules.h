#pragma once
// The rules of the MPT1327 contacts page as pure functions over the working
// set: the number plan of the system (dial scheme "Zep" or MPT 1343, two- or
// three-digit idents), the ranges of the number cells, the first free
// (field, ident) pair, the next "Group %d" name, the texts of types 3 and 4
// in the GBK code page and the cell texts of a record and back. What an
// edited or deleted contact takes out of the group lists, the group-list
// selection and the personality page's chosen group is the model's
// (TrunkingRefs::StoreMptContact, DeleteMptContact).
#include "model/RecordsTrunking.h"

#include <QString>

#include <array>
#include <cstdint>
#include <string>

namespace MptContactRules {

inline constexpr int kContacts = 512;
inline constexpr int kTextBytes = 31;  // types 3 and 4: at most 31 bytes and a NUL

enum Type : int
{
    kGroup = 0,
    kIndividual = 2,
};

struct PLAN
{
    bool zep = true;         // dial scheme "Zep"; false: MPT 1343
    bool threeDigit = true;  // MPT 1343 idents of three digits (fleet size 1)
};
PLAN PlanOf(const MPT_NUMBERING_DATA& numbering);

struct RANGE
{
    int minimum = 0;
    int maximum = 0;
    bool Holds(int v) const { return v >= minimum && v <= maximum; }
};
// The range of number column col (3 prefix, 4 field or fleet, 5 ident) for a
// contact of type `type`.
RANGE CellRange(const PLAN& plan, int col, int type);
// A typed number cell: trimmed decimal digits inside the range.
bool CheckCell(const PLAN& plan, int col, int type, const QString& text);

bool IsUsed(const MPT_CONTACT_DATA& c);

// The field (two-digit field or fleet) and the ident of a contact of types 0
// to 2 under the plan.
int FieldOf(const MPT_CONTACT_DATA& c, const PLAN& plan);
int IdentOf(const MPT_CONTACT_DATA& c, const PLAN& plan);

// The first (field, ident) pair that no used contact of the same kind holds,
// as "%d" texts; both empty when every pair is taken. The used pairs are
// looked up in a set.
struct FREE_NUMBER
{
    QString field;
    QString ident;
    bool found = false;
};
FREE_NUMBER FindFreeNumber(const MPT_CONTACT_DATA (&contacts)[kContacts], const PLAN& plan, bool individual);

// "Group %d" with the smallest n (1..512) that no used contact is named
// after; n = 6 when every one is taken.
QString NextGroupName(const MPT_CONTACT_DATA (&contacts)[kContacts]);

// The text of types 3 and 4 as GBK bytes: at most 31 bytes, cut before a
// character that would not fit whole.
std::string CutGbkText(const QString& text);
// The text of bytes 36-67 up to the first NUL.
QString GbkTextOf(const MPT_CONTACT_DATA& c);

// The cells 3 to 6 of a contact (columns 3, 4, 5 and the option index 0..2 of
// a group, -1 for no option).
struct CELLS
{
    QString prefix, field, ident;
    int option = -1;
};
CELLS CellsOf(const MPT_CONTACT_DATA& c, const PLAN& plan);

// A contact in use as the page shows it: a type above 6 shows as a group and
// a group's option above 2 as option 0, and the record is made to hold them
// so. Answers whether a byte changed.
bool RepairShownContact(MPT_CONTACT_DATA& c, const PLAN& plan);

// A contact record from its cells: slot number n, name, type 0..6, the
// number cells (and option 0..2 of a group) under the plan.
void WriteContact(MPT_CONTACT_DATA& c, int n, const QString& name, int type, const CELLS& cells, const PLAN& plan);

} // namespace MptContactRules
