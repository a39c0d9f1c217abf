#pragma once
// Numbered interface texts (CBase::GetLangString) of the services, the controls
// and the platform layer. One constant TextId::name per id; the shipped
// "language(005).sys" holds an English and a Chinese text for each (a test
// checks it). An id is listed once: in the header of the only library that
// names it, else in the narrowest family header all its users include
// (scripts/split_text_ids.py places them).

#include "common/TextIdList.h"

#define RADIO_TEXT_IDS_COMMON(X) \
    /* A digit text holds a character that cannot be stored as a dial digit. */ \
    X(BcdInvalidDigits, 92300) \
    /* No help page exists for a topic; %s is the topic. */ \
    X(HelpTopicMissing, 93100) \
    /* A help topic names no page inside the help folder; %s is the topic. */ \
    X(HelpTopicInvalid, 93101) \
    /* The help page of a topic could not be opened; %s is the topic. */ \
    X(HelpTopicOpenFailed, 93102) \
    /* The help window: its buttons and its caption before a page is shown. */ \
    X(HelpBack, 93114) \
    X(HelpForward, 93115) \
    X(HelpContents, 93116) \
    X(HelpWindowCaption, 93117) \
    /* A file that could not be read: why (platform/FileRead.h), and an \
       empty one. */ \
    X(FileReadCannotOpen, 98000) \
    X(FileReadFolder, 98001) \
    X(FileReadNotAFile, 98002) \
    X(FileReadDiskError, 98003) \
    X(FileReadTooLarge, 98004) \
    /* (end of the list: new ids go above this line) */

namespace TextId {

// Second names of listed ids (not listed again: every id is listed once).
inline constexpr int PdtListFull = 3605;  // ContactTableFull
inline constexpr int EdHelp = 90040;  // ButtonHelp

RADIO_TEXT_IDS_COMMON(RADIO_TEXT_ID_CONSTANT)

} // namespace TextId
