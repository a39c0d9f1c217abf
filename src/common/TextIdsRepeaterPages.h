#pragma once
// Numbered interface texts (CBase::GetLangString) of the repeater pages. One
// constant TextId::name per id; the shipped "language(005).sys" holds an
// English and a Chinese text for each (a test checks it). An id is listed once:
// in the header of the only library that names it, else in the narrowest family
// header all its users include (scripts/split_text_ids.py places them).

#include "common/TextIdList.h"

#define RADIO_TEXT_IDS_REPEATER_PAGES(X) \
    /* repeater pages: tone list text and the channel list's help topic */ \
    X(RepeaterToneList, 947) \
    X(RepeaterNumberPrompt, 93330) \
    /* repeater common settings, network settings and information pages */ \
    X(IpslProtocol1, 689) \
    X(IpslProtocol2, 690) \
    X(RepeaterNumberTooLarge, 93520) \
    X(RepeaterJitterLabel, 93521) \
    X(RepeaterDnsLabel, 93522) \
    /* repeater encryption keys, tone groups, accessory and dial plan pages */ \
    X(RepeaterToneCaption, 4922) \
    /* (end of the list: new ids go above this line) */

namespace TextId {

RADIO_TEXT_IDS_REPEATER_PAGES(RADIO_TEXT_ID_CONSTANT)

} // namespace TextId
