#pragma once
// The rules of the group list page as pure functions: the member limit of a
// list kind on a model and band and the candidates a list may take (their
// names and member values); a stored member that is no candidate leaves its
// list.
#include <string>
#include <vector>

#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "model/ContactRefs.h"

namespace GroupListRules {

using ContactRefs::ListKind;

// DMR lists hold 16 members. PDT and MPT lists hold 16 on the models whose
// row says so (and outside the row's band on a model whose lists grow only in
// one band), else 512.
int MemberLimit(ListKind kind, const MODEL_CAPS_DATA& caps, int band);

struct CANDIDATE
{
    std::u16string name;
    int value = 0;
};

// The candidates of a kind, in order:
//  DMR: the contacts of call type 1 or 5, in slot order (value: contact number);
//  PDT: the PDT contacts of call type 1 whose number form is not 2 (and, on
//       sub-types 50 and 52, those of call type 0 and number form 0), in slot
//       order (value: slot number), then monitor groups 1..8 in use
//       (value: 1024 + group number);
//  MPT: the MPT contacts in use of call type 0 or 1 (value: entry number).
std::vector<CANDIDATE> Candidates(const CMachineData& md, ListKind kind, int subType);

// Whether the lists of a kind are part of the configuration the sub-type
// saves (the PDT and MPT lists only with the trunking tables, sub-types
// above 15): only those are repaired.
bool ListsSaved(ListKind kind, int subType);

// The places of a stored list of the kind that are read.
int StoredPlaces(ListKind kind);

} // namespace GroupListRules
