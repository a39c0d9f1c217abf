/*
 * Builds compile-time tables of text names and numbers by including each family's .def list twice:
 * once into an array of that family alone, once into a single array over all families. Two macros,
 * alive only while the arrays are built, decide what a list line leaves in them. A last table then
 * pairs each family's name with its array and length, so a caller can walk the ids flat or by
 * family. A new family has to be added in step in four places: its header, its own array, the flat
 * array and the family table.
 */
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

// One listed id with the spelling of its constant, which lets a check report a bad id by name.
struct Entry
{
    const char* name;
    int id;
};

// A view of one family's array. It owns nothing: entries points at a constant array that lives as
// long as the program.
struct Family
{
    const char* name;
    const Entry* entries;
    // The array has no end marker, so this is the only bound: valid indexes run from 0 to count -
    // 1.
    std::size_t count;
};

// The # turns the name into text and the trailing comma separates the elements, so X(EdVox, 4907)
// becomes Entry{"EdVox", 4907}, in whichever array is open.
#define X(name, id) Entry{#name, id},
// Expands to nothing, so a name listed through SECOND adds no element and its id is not counted
// twice.
#define SECOND(name, id)
// The size comes from the list. A list must yield at least one X element, since an array of
// unknown size cannot be initialised from empty braces.
inline constexpr Entry kSharedIds[] = {
#include "common/TextIdsShared.def"
};
inline constexpr Entry kCommonIds[] = {
#include "common/TextIdsCommon.def"
};
inline constexpr Entry kModelIds[] = {
#include "common/TextIdsModel.def"
};
inline constexpr Entry kRepeaterIds[] = {
#include "common/TextIdsRepeater.def"
};
inline constexpr Entry kRadiolinkIds[] = {
#include "common/TextIdsRadiolink.def"
};
inline constexpr Entry kShellIds[] = {
#include "common/TextIdsShell.def"
};
inline constexpr Entry kPageBaseIds[] = {
#include "common/TextIdsPageBase.def"
};
inline constexpr Entry kChannelsIds[] = {
#include "common/TextIdsChannels.def"
};
inline constexpr Entry kInfoIds[] = {
#include "common/TextIdsInfo.def"
};
inline constexpr Entry kTuningIds[] = {
#include "common/TextIdsTuning.def"
};
inline constexpr Entry kSignallingIds[] = {
#include "common/TextIdsSignalling.def"
};
inline constexpr Entry kMenusIds[] = {
#include "common/TextIdsMenus.def"
};
inline constexpr Entry kRepeaterPagesIds[] = {
#include "common/TextIdsRepeaterPages.def"
};
inline constexpr Entry kGeneralIds[] = {
#include "common/TextIdsGeneral.def"
};
inline constexpr Entry kContactsIds[] = {
#include "common/TextIdsContacts.def"
};
inline constexpr Entry kLoaderIds[] = {
#include "common/TextIdsLoader.def"
};
inline constexpr Entry kPdtIds[] = {
#include "common/TextIdsPdt.def"
};
inline constexpr Entry kMptIds[] = {
#include "common/TextIdsMpt.def"
};
inline constexpr Entry kMessagesIds[] = {
#include "common/TextIdsMessages.def"
};
inline constexpr Entry kPageCatalogIds[] = {
#include "common/TextIdsPageCatalog.def"
};
// Every id of every family, family by family in list order.
inline constexpr Entry kAll[] = {
#include "common/TextIdsShared.def"
#include "common/TextIdsCommon.def"
#include "common/TextIdsModel.def"
#include "common/TextIdsRepeater.def"
#include "common/TextIdsRadiolink.def"
#include "common/TextIdsShell.def"
#include "common/TextIdsPageBase.def"
#include "common/TextIdsChannels.def"
#include "common/TextIdsInfo.def"
#include "common/TextIdsTuning.def"
#include "common/TextIdsSignalling.def"
#include "common/TextIdsMenus.def"
#include "common/TextIdsRepeaterPages.def"
#include "common/TextIdsGeneral.def"
#include "common/TextIdsContacts.def"
#include "common/TextIdsLoader.def"
#include "common/TextIdsPdt.def"
#include "common/TextIdsMpt.def"
#include "common/TextIdsMessages.def"
#include "common/TextIdsPageCatalog.def"
};
#undef SECOND
#undef X

// Rows follow the same family order as kAll, so walking them in turn meets the entries in the
// order kAll holds them. std::size takes each count from the array itself, so a longer or shorter
// list needs no edit here.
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
