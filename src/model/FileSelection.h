#pragma once
// What decides which sections a configuration file has (the model, the
// sub-type and the signalling region), and whether a save of a selection
// writes a node of the file layout. The navigation asks it of the selection
// it builds for; CMachineData::SavesNode asks it of the selection globals.
#include <cstdint>
#include <string_view>

struct FILE_SELECTION_DATA
{
    std::u16string_view model;
    std::uint8_t subType = 0;
    int region = 0;
};

// The selection globals' (g_strRadioModel, g_byRadioSubType, g_nSignalRegion).
FILE_SELECTION_DATA CurrentFileSelection();

// Whether a save of the selection writes the node of a section or group row
// of the file layout (the path the row names, such as "/2/3"). False for a
// path no row names (the items under a section included) and for a model
// that is not known.
bool FileKeepsNode(std::string_view node, const FILE_SELECTION_DATA& selection);
