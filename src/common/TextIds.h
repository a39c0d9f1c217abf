#pragma once
// Every numbered interface text id, gathered from the family headers
// (common/TextIds<Family>.h) for the text checks: TextId::kAll, and the
// list of each family in TextId::kFamilies. Program sources include the
// family headers whose names they use, never this one.

#include <cstddef>
#include <iterator>

#include "common/TextIdsShared.h"
#include "common/TextIdsCommon.h"
#include "common/TextIdsModel.h"
#include "common/TextIdsRepeater.h"
#include "common/TextIdsRadiolink.h"
#include "common/TextIdsShell.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsChannels.h"
#include "common/TextIdsInfo.h"
#include "common/TextIdsTuning.h"
#include "common/TextIdsSignalling.h"
#include "common/TextIdsMenus.h"
#include "common/TextIdsRepeaterPages.h"
#include "common/TextIdsGeneral.h"
#include "common/TextIdsContacts.h"
#include "common/TextIdsLoader.h"
#include "common/TextIdsPdt.h"
#include "common/TextIdsMpt.h"
#include "common/TextIdsMessages.h"
#include "common/TextIdsPageCatalog.h"

namespace TextId {

struct Entry
{
    const char* name;
    int id;
};

struct Family
{
    const char* name;
    const Entry* entries;
    std::size_t count;
};

#define RADIO_TEXT_ID_ENTRY(name, id) Entry{#name, id},
inline constexpr Entry kSharedIds[] = {RADIO_TEXT_IDS_SHARED(RADIO_TEXT_ID_ENTRY)};
inline constexpr Entry kCommonIds[] = {RADIO_TEXT_IDS_COMMON(RADIO_TEXT_ID_ENTRY)};
inline constexpr Entry kModelIds[] = {RADIO_TEXT_IDS_MODEL(RADIO_TEXT_ID_ENTRY)};
inline constexpr Entry kRepeaterIds[] = {RADIO_TEXT_IDS_REPEATER(RADIO_TEXT_ID_ENTRY)};
inline constexpr Entry kRadiolinkIds[] = {RADIO_TEXT_IDS_RADIOLINK(RADIO_TEXT_ID_ENTRY)};
inline constexpr Entry kShellIds[] = {RADIO_TEXT_IDS_SHELL(RADIO_TEXT_ID_ENTRY)};
inline constexpr Entry kPageBaseIds[] = {RADIO_TEXT_IDS_PAGE_BASE(RADIO_TEXT_ID_ENTRY)};
inline constexpr Entry kChannelsIds[] = {RADIO_TEXT_IDS_CHANNELS(RADIO_TEXT_ID_ENTRY)};
inline constexpr Entry kInfoIds[] = {RADIO_TEXT_IDS_INFO(RADIO_TEXT_ID_ENTRY)};
inline constexpr Entry kTuningIds[] = {RADIO_TEXT_IDS_TUNING(RADIO_TEXT_ID_ENTRY)};
inline constexpr Entry kSignallingIds[] = {RADIO_TEXT_IDS_SIGNALLING(RADIO_TEXT_ID_ENTRY)};
inline constexpr Entry kMenusIds[] = {RADIO_TEXT_IDS_MENUS(RADIO_TEXT_ID_ENTRY)};
inline constexpr Entry kRepeaterPagesIds[] = {RADIO_TEXT_IDS_REPEATER_PAGES(RADIO_TEXT_ID_ENTRY)};
inline constexpr Entry kGeneralIds[] = {RADIO_TEXT_IDS_GENERAL(RADIO_TEXT_ID_ENTRY)};
inline constexpr Entry kContactsIds[] = {RADIO_TEXT_IDS_CONTACTS(RADIO_TEXT_ID_ENTRY)};
inline constexpr Entry kLoaderIds[] = {RADIO_TEXT_IDS_LOADER(RADIO_TEXT_ID_ENTRY)};
inline constexpr Entry kPdtIds[] = {RADIO_TEXT_IDS_PDT(RADIO_TEXT_ID_ENTRY)};
inline constexpr Entry kMptIds[] = {RADIO_TEXT_IDS_MPT(RADIO_TEXT_ID_ENTRY)};
inline constexpr Entry kMessagesIds[] = {RADIO_TEXT_IDS_MESSAGES(RADIO_TEXT_ID_ENTRY)};
inline constexpr Entry kPageCatalogIds[] = {RADIO_TEXT_IDS_PAGE_CATALOG(RADIO_TEXT_ID_ENTRY)};
// Every id of every family, family by family in list order.
inline constexpr Entry kAll[] = {
    RADIO_TEXT_IDS_SHARED(RADIO_TEXT_ID_ENTRY)
    RADIO_TEXT_IDS_COMMON(RADIO_TEXT_ID_ENTRY)
    RADIO_TEXT_IDS_MODEL(RADIO_TEXT_ID_ENTRY)
    RADIO_TEXT_IDS_REPEATER(RADIO_TEXT_ID_ENTRY)
    RADIO_TEXT_IDS_RADIOLINK(RADIO_TEXT_ID_ENTRY)
    RADIO_TEXT_IDS_SHELL(RADIO_TEXT_ID_ENTRY)
    RADIO_TEXT_IDS_PAGE_BASE(RADIO_TEXT_ID_ENTRY)
    RADIO_TEXT_IDS_CHANNELS(RADIO_TEXT_ID_ENTRY)
    RADIO_TEXT_IDS_INFO(RADIO_TEXT_ID_ENTRY)
    RADIO_TEXT_IDS_TUNING(RADIO_TEXT_ID_ENTRY)
    RADIO_TEXT_IDS_SIGNALLING(RADIO_TEXT_ID_ENTRY)
    RADIO_TEXT_IDS_MENUS(RADIO_TEXT_ID_ENTRY)
    RADIO_TEXT_IDS_REPEATER_PAGES(RADIO_TEXT_ID_ENTRY)
    RADIO_TEXT_IDS_GENERAL(RADIO_TEXT_ID_ENTRY)
    RADIO_TEXT_IDS_CONTACTS(RADIO_TEXT_ID_ENTRY)
    RADIO_TEXT_IDS_LOADER(RADIO_TEXT_ID_ENTRY)
    RADIO_TEXT_IDS_PDT(RADIO_TEXT_ID_ENTRY)
    RADIO_TEXT_IDS_MPT(RADIO_TEXT_ID_ENTRY)
    RADIO_TEXT_IDS_MESSAGES(RADIO_TEXT_ID_ENTRY)
    RADIO_TEXT_IDS_PAGE_CATALOG(RADIO_TEXT_ID_ENTRY)
};
#undef RADIO_TEXT_ID_ENTRY

inline constexpr Family kFamilies[] = {
    {"Shared", kSharedIds, std::size(kSharedIds)},
    {"Common", kCommonIds, std::size(kCommonIds)},
    {"Model", kModelIds, std::size(kModelIds)},
    {"Repeater", kRepeaterIds, std::size(kRepeaterIds)},
    {"Radiolink", kRadiolinkIds, std::size(kRadiolinkIds)},
    {"Shell", kShellIds, std::size(kShellIds)},
    {"PageBase", kPageBaseIds, std::size(kPageBaseIds)},
    {"Channels", kChannelsIds, std::size(kChannelsIds)},
    {"Info", kInfoIds, std::size(kInfoIds)},
    {"Tuning", kTuningIds, std::size(kTuningIds)},
    {"Signalling", kSignallingIds, std::size(kSignallingIds)},
    {"Menus", kMenusIds, std::size(kMenusIds)},
    {"RepeaterPages", kRepeaterPagesIds, std::size(kRepeaterPagesIds)},
    {"General", kGeneralIds, std::size(kGeneralIds)},
    {"Contacts", kContactsIds, std::size(kContactsIds)},
    {"Loader", kLoaderIds, std::size(kLoaderIds)},
    {"Pdt", kPdtIds, std::size(kPdtIds)},
    {"Mpt", kMptIds, std::size(kMptIds)},
    {"Messages", kMessagesIds, std::size(kMessagesIds)},
    {"PageCatalog", kPageCatalogIds, std::size(kPageCatalogIds)},
};

} // namespace TextId
