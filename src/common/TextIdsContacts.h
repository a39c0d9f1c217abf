#pragma once
// Numbered interface texts (CBase::GetLangString) of the contact and group
// pages. One constant TextId::name per id; the shipped "language(005).sys"
// holds an English and a Chinese text for each (a test checks it). An id is
// listed once: in the header of the only library that names it, else in the
// narrowest family header all its users include (scripts/split_text_ids.py
// places them).

#include "common/TextIdList.h"

#define RADIO_TEXT_IDS_CONTACTS(X) \
    /* Navigation tree captions of the radio models. */ \
    X(NavMptGroups, 7172) \
    /* DMR contact page and group list page */ \
    X(ContactPageCaption, 3600) \
    X(RxGroupListCaption, 3601) \
    X(PdtGroupListCaption, 6530) \
    X(ContactColCallId, 3803) \
    X(ContactColCallType, 3804) \
    X(CallTypeIndividual, 3805) \
    X(CallTypeGroup, 3806) \
    X(CallTypeAll, 3807) \
    X(CallTypeThree, 3808) \
    X(CallTypeFour, 3809) \
    X(CallTypeSpecial, 3815) \
    X(ContactIdOutOfRange, 3603) \
    X(ContactIdDuplicate, 3604) \
    X(ContactLastListMember, 3607) \
    X(ContactIdEmpty, 80032) \
    X(ContactLastGroupCall, 80051) \
    X(GroupListName, 3810) \
    X(GroupListCandidates, 4606) \
    X(GroupListMembers, 4607) \
    /* Grid pages: an edit left open and refused, a record renumbered by a \
       change of its type; PDT batch add: the numbers allowed; the PDT \
       contacts' number kind column. */ \
    X(GridRecordRenumbered, 97821) \
    /* (end of the list: new ids go above this line) */

namespace TextId {

RADIO_TEXT_IDS_CONTACTS(RADIO_TEXT_ID_CONSTANT)

} // namespace TextId
