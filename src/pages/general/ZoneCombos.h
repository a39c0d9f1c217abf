#pragma once
// The zone and channel lists of the general settings pages: a first entry
// "none" (text 90025) and then the zones in use, or the channels of a zone,
// each with its number as item data.
class CMachineData;
class QComboBox;

namespace ZoneCombos {

// Empties combo and fills it with none (item data 255) and the zones in use.
void FillZones(QComboBox* combo, const CMachineData& md);
// Empties combo and fills it with none (item data 0xFFFF) and the channels of
// zone (none for 255 or a zone not in use).
void FillChannels(QComboBox* combo, const CMachineData& md, int zone);

} // namespace ZoneCombos
