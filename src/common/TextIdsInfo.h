#pragma once
// Numbered interface texts (CBase::GetLangString) of the radio information
// pages. One constant TextId::name per id; the shipped "language(005).sys"
// holds an English and a Chinese text for each (a test checks it). An id is
// listed once: in the header of the only library that names it, else in the
// narrowest family header all its users include (scripts/split_text_ids.py
// places them).

#include "common/TextIdList.h"

#define RADIO_TEXT_IDS_INFO(X) \
    /* Radio information page: caption, labels, list texts, help button and topic. */ \
    X(RadioInfoCaption, 600) \
    X(RadioInfoIdentity, 604) \
    X(RadioInfoFirmwareVersion, 606) \
    X(RadioInfoSoftwareVersion, 607) \
    X(RadioInfoProgramTime, 608) \
    X(RadioInfoFileName, 610) \
    X(RadioInfoVariant, 623) \
    X(RadioInfoRadioType, 624) \
    X(RadioInfoInterface, 625) \
    X(RadioInfoBeidou, 630) \
    X(RadioInfoPortable, 631) \
    X(RadioInfoMobile, 632) \
    X(RadioInfoRepeater, 633) \
    X(RadioInfoPositioning, 634) \
    X(RadioInfoDisplay, 637) \
    X(RadioInfoLcd, 640) \
    X(RadioInfoColourLcd, 641) \
    X(RadioInfoVariantStandard, 642) \
    X(RadioInfoVariantExtended, 643) \
    X(RadioInfoVariantSpecial, 644) \
    X(RadioInfoOption3, 651) \
    X(RadioInfoOption4, 652) \
    X(RadioInfoOption5, 653) \
    X(RadioInfoOption6, 654) \
    X(RadioInfoOption7, 655) \
    X(RadioInfoOption8, 656) \
    /* (end of the list: new ids go above this line) */

namespace TextId {

RADIO_TEXT_IDS_INFO(RADIO_TEXT_ID_CONSTANT)

} // namespace TextId
