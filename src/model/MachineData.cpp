/*
 * Fills, saves and loads a whole radio configuration by walking three tables of rows: default
 * setters, file nodes with their writers, and loaders. A row's gate is asked about the model,
 * sub-type and region globals when its turn comes, so those globals must be right beforehand. A
 * save builds the complete image in memory before it writes the file. A load checks the image's
 * links, sets the globals from node /1, lays down defaults and runs the loaders on a fresh object.
 * The live object takes over the tables at the very end, and a load that fails puts the globals
 * back.
 */
#include "model/MachineData.h"
#include "model/FileSelection.h"

#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/Globals.h"
#include "model/ModelCapabilities.h"
#include "model/LoadCommon.h"
#include "model/ModelGroups.h"
#include "model/SectionFileBytes.h"

int g_nFileFormatVersion = 0;
// Set to kChannelCapacity by SetDefaultChannelTable, and again by LoadSections once node /1 has
// been read for the second time.
int g_nChannelCapacity = 0;
int g_nAnalogChannelCount = 0;
int g_nDigitalChannelCount = 0;

// Starts null. CreateObject returns its object without storing it here, so calling it does not
// change this pointer.
CMachineData* g_pMachineData = nullptr;

// Takes a copy of the three selection globals. The table walks call it again for every row instead
// of keeping one result, so a step that changes a global changes the gates of the rows after it.
FILE_SELECTION_DATA CurrentFileSelection()
{
    return {g_strRadioModel, g_byRadioSubType, g_nSignalRegion};
}

namespace {

// ---------------------------------------------------------------------------
// Gates: which sections exist for a model, signalling region and sub-type.
// A save or load evaluates them on the selection globals when a section's
// turn comes, so a load's gates see the selection read from the file's
// node /1.

bool Always(const FILE_SELECTION_DATA&) { return true; }
bool Region2(const FILE_SELECTION_DATA& s) { return s.region == 2; }
// The exact opposite of Region2: for any selection one of the two holds, so a save takes either
// the /6 rows (region 2) or the /4 and /17 rows, never both.
bool NotRegion2(const FILE_SELECTION_DATA& s) { return s.region != 2; }
bool Mobile(const FILE_SELECTION_DATA& s) { return IsMobileModel(s.model); }
bool ExtraSettings(const FILE_SELECTION_DATA& s) { return IsExtraSettingsModel(s.model); }
bool Railway(const FILE_SELECTION_DATA& s) { return ModelCaps::Of(s.model).railway; }
bool PhoneSystems(const FILE_SELECTION_DATA& s) { return ModelCaps::Of(s.model).phoneSystems; }
bool PdtTerminal(const FILE_SELECTION_DATA& s) { return ModelCaps::Of(s.model).pdtTerminal; }
bool SubTypeAbove15(const FILE_SELECTION_DATA& s) { return s.subType > 15; }
// Both values are above 15, so they also pass SubTypeAbove15; TrunkingTierIII therefore narrows
// Trunking by sub-type and adds no new sub-types.
bool TierIII(const FILE_SELECTION_DATA& s) { return s.subType == 50 || s.subType == 52; }
// 2-tone sections: the MDC1200 family, but not on a PDT terminal.
bool TwoTone(const FILE_SELECTION_DATA& s) { return NotRegion2(s) && !PdtTerminal(s); }
// PDT / Tier III sections: a trunking-capable model with a trunking sub-type.
bool Trunking(const FILE_SELECTION_DATA& s) { return IsTrunkingModel(s.model) && SubTypeAbove15(s); }
bool TrunkingTierIII(const FILE_SELECTION_DATA& s) { return Trunking(s) && TierIII(s); }
// With a trunking model of sub-type 16, the scheme exists only if the model has pdtMpt1343Dial;
// with sub-type 50 or 52 it exists for every trunking model.
bool Trunking1343Scheme(const FILE_SELECTION_DATA& s)
{
    return Trunking(s) && (ModelCaps::Of(s.model).pdtMpt1343Dial || TierIII(s));
}
// Saving and loading the monitor groups ask different model tests, so a change to the models of
// one does not reach the other.
bool MonitorGroupsSave(const FILE_SELECTION_DATA& s) { return Trunking(s) && IsMonitorGroupSaveModel(s.model); }
bool MonitorGroupsLoad(const FILE_SELECTION_DATA& s) { return Trunking(s) && IsMonitorGroupLoadModel(s.model); }
// MPT1327 sections: an MPT-capable model with a trunking sub-type.
bool Mpt(const FILE_SELECTION_DATA& s) { return IsMptModel(s.model) && SubTypeAbove15(s); }
// On load the MPT1327 sections follow the PDT ones unless the model is a PDT terminal.
bool MptLoad(const FILE_SELECTION_DATA& s) { return Trunking(s) && !PdtTerminal(s); }

using SectionGate = bool (*)(const FILE_SELECTION_DATA&);
using SectionDefaults = void (CMachineData::*)();
using SectionWriter = bool (CMachineData::*)(std::uint32_t parent);
using SectionLoader = bool (CMachineData::*)();

// ---------------------------------------------------------------------------
// Defaults, in this order. A null setter is a section whose defaults are not
// built yet; its tables stay all free.

struct DEFAULT_STEP_DATA
{
    // A label for the reader of the table; SetDefaults looks only at the gate and the setter.
    const char* section;
    SectionGate gate;
    SectionDefaults setter;
};

// Later rows may rely on or overwrite what earlier ones set, so keep the order. Most signalling
// rows are gated by Always, not by region: a region 2 configuration also gets the MDC1200 and DTMF
// defaults, although its file has no nodes for them. The last row copies the working set, so it
// has to follow the row that fills it.
const DEFAULT_STEP_DATA kDefaultSteps[] = {
    {"radio information", Always, &CMachineData::SetDefaultRadioInfo},
    {"channel table (capacity, kinds, counts)", Always, &CMachineData::SetDefaultChannelTable},
    {"default channels", Always, &CMachineData::SetDefaultChannels},
    {"train channels", Railway, &CMachineData::SetDefaultTrainChannels},
    {"leader priority call", Railway, &CMachineData::SetDefaultLeaderPriorityCall},
    {"digital signalling", Always, &CMachineData::SetDefaultSignallingBlocks},
    {"2-tone signalling", Always, &CMachineData::SetDefaultTwoToneSignalling},
    {"personalities", Always, &CMachineData::SetDefaultPersonalities},
    {"digital emergency systems", Always, &CMachineData::SetDefaultDigitalEmergency},
    {"5-tone emergency systems", Always, &CMachineData::SetDefaultFiveToneEmergency},
    {"MDC1200 emergency systems", Always, &CMachineData::SetDefaultMdcEmergency},
    {"analog emergency systems", Always, &CMachineData::SetDefaultAnalogEmergency},
    {"man-down", Always, &CMachineData::SetDefaultManDown},
    {"MDC1200 status", Always, &CMachineData::SetDefaultMdcStatus},
    {"MDC1200 systems", Always, &CMachineData::SetDefaultMdcSystems},
    {"MDC1200 short calls", Always, &CMachineData::SetDefaultMdcShortCalls},
    {"MDC1200 contacts", Always, &CMachineData::SetDefaultMdcContacts},
    {"scan lists", Always, &CMachineData::SetDefaultScanLists},
    {"embedded messages", Always, &CMachineData::SetDefaultEmbeddedMessages},
    {"general settings", Always, &CMachineData::SetDefaultGeneralSettings},
    {"2-tone contacts", Always, &CMachineData::SetDefaultTwoToneContacts},
    {"digital contacts", Always, &CMachineData::SetDefaultDigitalContacts},
    {"RX group lists", Always, &CMachineData::SetDefaultRxGroupLists},
    {"quick texts", Always, &CMachineData::SetDefaultQuickTexts},
    {"DMR status messages", Always, &CMachineData::SetDefaultStatusMessages},
    {"alert tones", Always, &CMachineData::SetDefaultAlertTones},
    {"keys", Always, &CMachineData::SetDefaultKeys},
    {"radio menu", Always, &CMachineData::SetDefaultRadioMenu},
    {"zones", Always, &CMachineData::SetDefaultZones},
    {"roam lists", Always, &CMachineData::SetDefaultRoamLists},
    {"test frequencies", Always, &CMachineData::SetDefaultTestFrequencies},
    {"2-tone contacts (again)", Always, &CMachineData::SetDefaultTwoToneContacts},
    {"2-tone systems", Always, &CMachineData::SetDefaultTwoToneSystems},
    {"2-tone decode", Always, &CMachineData::SetDefaultTwoToneDecode},
    {"5-tone encode sequences", Always, &CMachineData::SetDefaultFiveToneEncodeSeqs},
    {"5-tone telegrams", Always, &CMachineData::SetDefaultFiveToneTelegrams},
    {"5-tone decode definitions", Always, &CMachineData::SetDefaultFiveToneDecode},
    {"5-tone systems", Always, &CMachineData::SetDefaultFiveToneSystems},
    {"5-tone auto-acknowledge", Always, &CMachineData::SetDefaultFiveToneAutoAck},
    {"5-tone contacts", Always, &CMachineData::SetDefaultFiveToneContacts},
    {"5-tone status", Always, &CMachineData::SetDefaultFiveToneStatus},
    {"DTMF systems", Always, &CMachineData::SetDefaultDtmfSystems},
    {"DTMF call list", Always, &CMachineData::SetDefaultDtmfCallList},
    {"DTMF decode", Always, &CMachineData::SetDefaultDtmfDecode},
    {"encryption keys", Always, &CMachineData::SetDefaultEncryptionKeys},
    {"monitor channel", Always, &CMachineData::SetDefaultMonitorChannel},
    {"accessories", Always, &CMachineData::SetDefaultAccessories},
    {"user-defined 5-tone systems", Always, &CMachineData::SetDefaultUserFiveToneSystems},
    {"telemetry", Always, &CMachineData::SetDefaultTelemetry},
    {"DDA templates", Always, &CMachineData::SetDefaultDdaTemplates},
    {"phone systems", PhoneSystems, &CMachineData::SetDefaultPhoneSystems},
    // Trunking sub-types.
    {"PDT sections (RX group lists to Tier III timers)", SubTypeAbove15, &CMachineData::SetDefaultPdtSections},
    {"MPT1327 working set and networks", SubTypeAbove15, &CMachineData::SetDefaultMptWorkingSet},
    {"MPT1327 working set into the six system slots", SubTypeAbove15, &CMachineData::CopyMptWorkingSetToSlots},
};

// ---------------------------------------------------------------------------
// The file layout, in the order of writing. A group row creates a node that
// only holds children (created here, id and declared children as given),
// under its parent; it is created only while a section below it is built. A
// section row calls the section's writer with the handle of its parent node;
// a null writer is a section not built yet.

struct SAVE_STEP_DATA
{
    // Also the key of two searches: FileKeepsNode compares it with the path asked for, and
    // HasBuiltSectionUnder takes a group's path as the prefix to look for. A row that writes
    // several nodes is found by the one given here, e.g. /8/1 and not /8/11.
    const char* node;           // the node (or first node) the row writes
    // Looked up in the image when the row's turn comes, so the row creating this node must stand
    // earlier in the table; if the node is not there, the whole save fails.
    const char* parent;         // path of the node its nodes go under
    SectionGate gate;
    // Returns false when it cannot write, which ends the save.
    SectionWriter writer;       // sections only
    // Non-zero also marks the row as a group; SaveImage and FileKeepsNode tell the two kinds apart
    // by this field, not by the null writer, which can mean an unbuilt section too.
    std::uint16_t groupId;      // groups only: the id (non-zero) ...
    std::uint16_t groupDeclared;  // ... and the declared child count
};

// Sets the group id to 0, which makes the row a section.
constexpr SAVE_STEP_DATA Section(const char* node, const char* parent, SectionGate gate,
                                 SectionWriter writer)
{
    return {node, parent, gate, writer, 0, 0};
}
// Leaves the writer null, so a group never counts as content when HasBuiltSectionUnder looks for
// built sections.
constexpr SAVE_STEP_DATA Group(const char* node, const char* parent, SectionGate gate,
                               std::uint16_t id, std::uint16_t declared)
{
    return {node, parent, gate, nullptr, id, declared};
}

// Rows run from top to bottom, so this is the order in which nodes are created, and it is not
// always numeric: /3/3 stands before /3/2, and /13 before /11. A parent must come before its
// children: /20/2/1 needs /20 and then /20/2. A child's gate must not pass where its group's gate
// fails, because the parent would be missing and the save would end with false.
const SAVE_STEP_DATA kSaveSteps[] = {
    Section("/1", "/", Always, &CMachineData::WriteRadioInfo),
    Group("/2", "/", Always, 2, 7),
    Section("/2/1", "/2", Always, &CMachineData::WriteGeneralSettings),  // general settings items 1 to 17
    Section("/2/1/19", "/2/1", Always, &CMachineData::WriteMonitorChannel),
    Section("/2/1/20", "/2/1", Always, &CMachineData::WriteGeneralSettingsItem20),  // general settings item 20
    Section("/2/1/21", "/2/1", Always, &CMachineData::WriteIpConfig),
    Section("/2/1/22", "/2/1", ExtraSettings, &CMachineData::WriteGeneralExtra),
    Section("/2/2", "/2", Always, &CMachineData::WriteAlertTones),
    Section("/2/3", "/2", Mobile, &CMachineData::WriteAccessories),
    Section("/2/4", "/2", Always, &CMachineData::WriteKeys),
    Section("/2/5", "/2", Always, &CMachineData::WriteRadioMenu),
    Section("/2/6", "/2", Always, &CMachineData::WriteEncryptionKeys),
    Section("/2/7", "/2", Mpt, &CMachineData::WriteMptNetworks),
    Group("/3", "/", Always, 3, 4),
    Section("/3/1", "/3", Always, &CMachineData::WriteDigitalSignalling),
    Section("/3/3", "/3", Region2, &CMachineData::WriteFiveToneSignalling),
    Section("/3/2", "/3", NotRegion2, &CMachineData::WriteTwoToneSignalling),
    Section("/3/4", "/3", PhoneSystems, &CMachineData::WritePhoneSystems),
    Section("/7", "/", Always, &CMachineData::WritePersonalities),
    Group("/8", "/", Always, 8, 30),
    Section("/8/1", "/8", Always, &CMachineData::WriteDigitalContacts),     // and /8/11
    Section("/8/5", "/8", Always, &CMachineData::WriteDmrRxGroupLists),
    Section("/8/6", "/8", Always, &CMachineData::WriteQuickTexts),          // and /8/13
    Section("/8/14", "/8", Always, &CMachineData::WriteStatusMessages),     // and /8/15
    Section("/8/12", "/8", Always, &CMachineData::WriteReservedDigitalTables),            // reserved digital tables .. /8/29
    Section("/8/10", "/8", Always, &CMachineData::WriteTelemetry),
    Group("/9", "/", Always, 9, 4),
    Section("/9/1", "/9", Always, &CMachineData::WriteDigitalEmergency),
    Section("/9/2", "/9", Region2, &CMachineData::WriteFiveToneEmergency),
    Section("/9/3", "/9", NotRegion2, &CMachineData::WriteMdcEmergency),
    Section("/9/4", "/9", Always, &CMachineData::WriteManDown),
    Section("/9/5", "/9", PdtTerminal, &CMachineData::WriteAnalogEmergency),
    Section("/10", "/", Always, &CMachineData::WriteScanLists),
    Section("/13", "/", Always, &CMachineData::WriteRoamLists),
    Group("/11", "/", Always, 11, 2),
    Section("/11/1", "/11", Always, &CMachineData::WriteZones),     // and /11/2
    Group("/12", "/", Always, 12, 2),
    Section("/12/1", "/12", Always, &CMachineData::WriteChannels),
    Section("/12/2", "/12", Always, &CMachineData::WriteChannelBitmap),
    Section("/12/3", "/12", Railway, &CMachineData::WriteTrainChannels),
    Group("/15", "/", Always, 15, 2),
    Section("/15/1", "/15", Always, &CMachineData::WriteTestFrequencies),  // and /15/2
    Section("/16", "/", Always, &CMachineData::WriteReservedBlock16),
    Group("/22", "/", Always, 22, 6),
    Section("/22/1", "/22", Always, &CMachineData::WriteReserved22),
    Group("/6", "/", Region2, 6, 13),
    Section("/6/1", "/6", Region2, &CMachineData::WriteFiveToneEncodeSeqs),
    Section("/6/2", "/6", Region2, &CMachineData::WriteFiveToneTelegrams),
    Section("/6/3", "/6", Region2, &CMachineData::WriteFiveToneDecode),
    Section("/6/5", "/6", Region2, &CMachineData::WriteFiveToneSystems),
    Section("/6/6", "/6", Region2, &CMachineData::WriteUserFiveToneSystems),
    Section("/6/4", "/6", Region2, &CMachineData::WriteFiveToneAutoAck),
    Section("/6/7", "/6", Region2, &CMachineData::WriteFiveToneContacts),   // and /6/8
    Section("/6/9", "/6", Region2, &CMachineData::WriteFiveToneStatus),     // and /6/10
    Section("/6/11", "/6", Region2, &CMachineData::WriteReservedFiveTone),  // /6/11 .. /6/13
    Group("/4", "/", NotRegion2, 4, 11),
    Section("/4/1", "/4", NotRegion2, &CMachineData::WriteMdcSystems),
    Section("/4/2", "/4", NotRegion2, &CMachineData::WriteMdcContacts),     // and /4/3
    Section("/4/4", "/4", NotRegion2, &CMachineData::WriteMdcShortCalls),   // and /4/5
    Section("/4/6", "/4", NotRegion2, &CMachineData::WriteMdcStatus),       // and /4/7
    Section("/4/8", "/4", NotRegion2, &CMachineData::WriteReservedMdc),     // /4/8 .. /4/11
    Section("/18", "/", NotRegion2, &CMachineData::WriteCallIndex),
    Group("/5", "/", TwoTone, 5, 4),
    Section("/5/2", "/5", TwoTone, &CMachineData::WriteTwoToneContacts),    // and /5/3
    Section("/5/1", "/5", TwoTone, &CMachineData::WriteTwoToneSystems),
    Section("/5/4", "/5", TwoTone, &CMachineData::WriteTwoToneDecode),
    Group("/17", "/", NotRegion2, 17, 6),
    Section("/17/1", "/17", NotRegion2, &CMachineData::WriteDtmfSystems),
    Section("/17/2", "/17", NotRegion2, &CMachineData::WriteDtmfCallList),  // and /17/5
    Section("/17/3", "/17", NotRegion2, &CMachineData::WriteDtmfDecode),
    Section("/23", "/", Always, &CMachineData::WriteIndexTables),
    Group("/24", "/", Always, 24, 2),
    Section("/24/1", "/24", Always, &CMachineData::WriteDdaTemplates),     // and /24/2 ..
    Section("/30", "/", Railway, &CMachineData::WriteLeaderPriorityCall),
    Group("/20", "/", Trunking, 20, 8),
    Section("/20/1", "/20", Trunking, &CMachineData::WritePdtBase),  // PDT base radio, items 3 .. 10
    Group("/20/2", "/20", Trunking, 2, 2),              // PDT network
    Section("/20/2/1", "/20/2", Trunking, &CMachineData::WritePdtNetwork),
    Group("/20/3", "/20", Trunking, 3, 6),              // PDT scan
    Section("/20/3/1", "/20/3", Trunking, &CMachineData::WritePdtHunting),
    Section("/20/3/2", "/20/3", Trunking, &CMachineData::WritePdtFixedChannels),
    Section("/20/3/3", "/20/3", TrunkingTierIII, &CMachineData::WritePdtFlexChannels),
    Section("/20/3/6", "/20/3", TrunkingTierIII, &CMachineData::WritePdtEnhancedChannels),
    Section("/20/3/5", "/20/3", Trunking, &CMachineData::WritePdtFixedExtension),
    Group("/20/4", "/20", Trunking, 4, 6),              // PDT dialling
    Section("/20/4/1", "/20/4", Trunking, &CMachineData::WritePdtDialMode),
    Section("/20/4/2", "/20/4", Trunking1343Scheme, &CMachineData::WritePdt1343Scheme),
    Group("/20/5", "/20", Trunking, 5, 6),
    Section("/20/5/1", "/20/5", Trunking, &CMachineData::WritePdtContacts),     // and /20/5/4
    Section("/20/5/2", "/20/5", Trunking, &CMachineData::WritePdtRxGroupLists),
    Section("/20/5/3", "/20/5", Trunking, &CMachineData::WritePdtRxGroupOrderNode),
    Section("/20/5/5", "/20/5", Trunking, &CMachineData::WritePdtCommonContacts),
    Section("/20/5/6", "/20/5", MonitorGroupsSave, &CMachineData::WritePdtMonitorGroups),
    Group("/20/6", "/20", Trunking, 6, 2),              // PDT system
    Section("/20/6/1", "/20/6", Trunking, &CMachineData::WritePdtSystem),
    Group("/20/7", "/20", Trunking, 7, 2),              // Tier III timers
    Section("/20/7/1", "/20/7", Trunking, &CMachineData::WriteT3Timers),
    Section("/21", "/", Mpt, &CMachineData::WriteMptSystems),  // MPT1327 systems /21, /25 .. /29
};

// True when a built section stands under the group node (at any depth).
bool HasBuiltSectionUnder(std::string_view group)
{
    // Looks at the table alone and asks no gates; callers test the group's own gate separately.
    for (const SAVE_STEP_DATA& step : kSaveSteps) {
        // Skips group rows as well as unbuilt sections, so a group holding nothing but other
        // groups counts as empty.
        if (step.writer == nullptr)
            continue;
        // The character after the prefix has to be a slash, so that only whole path parts match.
        // For group /2 the parent /2/1 counts, since a slash follows the first two characters, but
        // the parent /20 does not, since a 0 follows them.
        const std::string_view parent = step.parent;
        if (parent == group
            || (parent.size() > group.size() && parent.substr(0, group.size()) == group
                && parent[group.size()] == '/'))
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Loading, in this order, after node /1. A null loader is a section not
// built yet; its tables keep the fresh configuration's defaults.

struct LOAD_STEP_DATA
{
    // A label for the reader; LoadSections uses only the gate and the loader.
    const char* section;
    SectionGate gate;
    // A false result ends the whole load, and the live configuration then keeps its tables.
    SectionLoader loader;
};

// This order differs from that of saving, which is possible because loaders take no parent handle
// and find their nodes through m_pFile. The rows need not pair with the save rows either:
// WritePdtBase writes the items under /20/1 in one call, while several loaders read them. The MPT
// rows use MptLoad here but Mpt on saving. The last row fills the working set from a system slot,
// so it must follow the loader of the systems.
const LOAD_STEP_DATA kLoadSteps[] = {
    {"index tables", Always, &CMachineData::ReadIndexTables},
    {"digital signalling", Always, &CMachineData::ReadDigitalSignalling},
    {"general settings", Always, &CMachineData::ReadGeneralSettings},
    {"alert tones", Always, &CMachineData::ReadAlertTones},
    {"accessories", Mobile, &CMachineData::ReadAccessories},
    {"keys", Always, &CMachineData::ReadKeys},
    {"radio menu", Always, &CMachineData::ReadRadioMenu},
    {"5-tone signalling", Region2, &CMachineData::ReadFiveToneSignalling},
    {"2-tone signalling", NotRegion2, &CMachineData::ReadTwoToneSignalling},
    {"phone systems", PhoneSystems, &CMachineData::ReadPhoneSystems},
    {"personalities", Always, &CMachineData::ReadPersonalities},
    {"digital contacts", Always, &CMachineData::ReadDigitalContacts},
    {"RX group lists", Always, &CMachineData::ReadDmrRxGroupLists},
    {"quick texts", Always, &CMachineData::ReadQuickTexts},
    {"DMR status messages", Always, &CMachineData::ReadStatusMessages},
    {"telemetry", Always, &CMachineData::ReadTelemetry},
    {"digital emergency systems", Always, &CMachineData::ReadDigitalEmergency},
    {"5-tone emergency systems", Region2, &CMachineData::ReadFiveToneEmergency},
    {"MDC1200 emergency systems", NotRegion2, &CMachineData::ReadMdcEmergency},
    {"man-down", Always, &CMachineData::ReadManDown},
    {"analog emergency systems", PdtTerminal, &CMachineData::ReadAnalogEmergency},
    {"scan lists", Always, &CMachineData::ReadScanLists},
    {"encryption keys", Always, &CMachineData::ReadEncryptionKeys},
    {"roam lists", Always, &CMachineData::ReadRoamLists},
    {"channels", Always, &CMachineData::ReadChannels},
    {"train channels", Railway, &CMachineData::ReadTrainChannels},
    {"leader priority call", Railway, &CMachineData::ReadLeaderPriorityCall},
    {"zones", Always, &CMachineData::ReadZones},
    {"test frequencies", Always, &CMachineData::ReadTestFrequencies},
    {"monitor channel", Always, &CMachineData::ReadMonitorChannel},
    {"IP settings", Always, &CMachineData::ReadIpConfig},
    {"DDA templates", Always, &CMachineData::ReadDdaTemplates},
    {"5-tone encode sequences", Region2, &CMachineData::ReadFiveToneEncodeSeqs},
    {"5-tone telegrams", Region2, &CMachineData::ReadFiveToneTelegrams},
    {"5-tone decode definitions", Region2, &CMachineData::ReadFiveToneDecode},
    {"5-tone systems", Region2, &CMachineData::ReadFiveToneSystems},
    {"5-tone auto-acknowledge", Region2, &CMachineData::ReadFiveToneAutoAck},
    {"5-tone contacts", Region2, &CMachineData::ReadFiveToneContacts},
    {"5-tone status", Region2, &CMachineData::ReadFiveToneStatus},
    {"user-defined 5-tone systems", Region2, &CMachineData::ReadUserFiveToneSystems},
    {"MDC1200 systems", NotRegion2, &CMachineData::ReadMdcSystems},
    {"MDC1200 contacts", NotRegion2, &CMachineData::ReadMdcContacts},
    {"MDC1200 status", NotRegion2, &CMachineData::ReadMdcStatus},
    {"MDC1200 short calls", NotRegion2, &CMachineData::ReadMdcShortCalls},
    {"DTMF systems", NotRegion2, &CMachineData::ReadDtmfSystems},
    {"DTMF call list", NotRegion2, &CMachineData::ReadDtmfCallList},
    {"DTMF decode", NotRegion2, &CMachineData::ReadDtmfDecode},
    {"2-tone contacts", TwoTone, &CMachineData::ReadTwoToneContacts},
    {"2-tone systems", TwoTone, &CMachineData::ReadTwoToneSystems},
    {"2-tone decode", TwoTone, &CMachineData::ReadTwoToneDecode},
    {"PDT GPS /20/1/3", Trunking, &CMachineData::ReadPdtGps},
    {"PDT call keys /20/1/4", Trunking, &CMachineData::ReadPdtCallKeys},
    {"PDT one-key calls /20/1/10", Trunking, &CMachineData::ReadPdtOneKeyCalls},
    {"PDT keys /20/1/6", Trunking, &CMachineData::ReadPdtKeys},
    {"PDT short texts /20/1/7", Trunking, &CMachineData::ReadPdtQuickTexts},
    {"PDT status messages /20/1/8", Trunking, &CMachineData::ReadPdtStatusMessages},
    {"PDT security /20/1/9", Trunking, &CMachineData::ReadPdtSecurity},
    {"PDT network", Trunking, &CMachineData::ReadPdtNetwork},
    {"PDT contacts", Trunking, &CMachineData::ReadPdtContacts},
    {"PDT RX group lists", Trunking, &CMachineData::ReadPdtRxGroupLists},
    {"PDT RX group order", Trunking, &CMachineData::ReadPdtRxGroupOrder},
    {"PDT common contacts", Trunking, &CMachineData::ReadPdtCommonContacts},
    {"PDT monitor groups", MonitorGroupsLoad, &CMachineData::ReadPdtMonitorGroups},
    {"PDT hunting parameters /20/3/1", Trunking, &CMachineData::ReadPdtHunting},
    {"PDT fixed control channels /20/3/2", Trunking, &CMachineData::ReadPdtFixedChannels},
    {"PDT flexible channels /20/3/3", TrunkingTierIII, &CMachineData::ReadPdtFlexChannels},
    {"PDT enhanced fixed channels /20/3/6", TrunkingTierIII, &CMachineData::ReadPdtEnhancedChannels},
    {"PDT fixed channel extension /20/3/5", Trunking, &CMachineData::ReadPdtFixedExtension},
    {"PDT dial mode", Trunking, &CMachineData::ReadPdtDialMode},
    {"PDT MPT 1343 numbering scheme", Trunking1343Scheme, &CMachineData::ReadPdt1343Scheme},
    {"PDT system", Trunking, &CMachineData::ReadPdtSystem},
    {"Tier III timers", Trunking, &CMachineData::ReadT3Timers},
    {"MPT networks", MptLoad, &CMachineData::ReadMptNetworks},
    {"MPT1327 systems", MptLoad, &CMachineData::ReadMptSystems},
    {"MPT1327 system slot into the working set", MptLoad, &CMachineData::LoadMptWorkingSet},
};

// ---------------------------------------------------------------------------
// Tables as a whole.

template <class T>
void FillFree(T& table)
{
    // Writing raw bytes over a type that manages memory, such as a string, would destroy its inner
    // pointers. The assertion turns that into a compile error; such a table needs its own
    // overload, like the one for DDA_TEMPLATE_DATA.
    static_assert(std::is_trivially_copyable_v<T>, "a record table is plain data");
    // An array member binds as a whole, so sizeof(T) covers all its rows. Afterwards an unsigned
    // 16-bit field reads 0xFFFF and a signed integer field reads -1.
    std::memset(static_cast<void*>(&table), 0xFF, sizeof(T));
}

// Chosen over the template because a plain function wins when both match equally well. The table
// holds std::u16string paths, which must not be overwritten byte by byte.
void FillFree(DDA_TEMPLATE_DATA& table)
{
    // The fields are filled one at a time, so a field added to the structure needs its own line
    // here or it keeps its old value when the tables are refilled.
    std::memset(&table.template_count, 0xFF, sizeof table.template_count);
    std::memset(&table.template_selected, 0xFF, sizeof table.template_selected);
    std::memset(table.template_head, 0xFF, sizeof table.template_head);
    std::memset(table.template_length, 0xFF, sizeof table.template_length);
    // A free path is an empty string; the strings remain valid objects.
    for (std::u16string& path : table.template_path)
        path.clear();
}

// The blocks that live for the program run and have no file node.
struct RUN_BLOCKS_DATA
{
    // The copies in both directions take their length from the arrays in this structure, so the 32
    // rows here must agree with the extents in m_PdtDialTables. Fewer rows here would leave the
    // rest unprotected, and more would read and write past the table.
    PDT_QUICK_SWITCH_CHANNEL_DATA quickSwitch[32];
    PDT_1343E_RULES_DATA dialRules;
    PDT_1343E_STRING_MAP_ROW_DATA stringMap[32];
    PDT_1343E_ADDRESS_MAP_ROW_DATA addressMap[32];
    PDT_UI_INDICATION_DATA indication;
    PDT_GPIO_BLOCK_DATA gpio;
    PDT_MENU_ENABLE_DATA menu;
};

// Makes a full copy of the seven blocks, not pointers to them, because the caller is about to
// overwrite the originals. Allocation can throw std::bad_alloc, so callers take the copy before
// they change any table.
std::unique_ptr<RUN_BLOCKS_DATA> TakeRunBlocks(const CMachineData& d)
{
    auto kept = std::make_unique<RUN_BLOCKS_DATA>();
    std::memcpy(kept->quickSwitch, d.m_PdtDialTables.quick_switch_channels, sizeof kept->quickSwitch);
    kept->dialRules = d.m_PdtDialTables.dial_rules;
    std::memcpy(kept->stringMap, d.m_PdtDialTables.string_map, sizeof kept->stringMap);
    std::memcpy(kept->addressMap, d.m_PdtDialTables.address_map, sizeof kept->addressMap);
    kept->indication = d.m_PdtUiIndication;
    kept->gpio = d.m_PdtGpio;
    kept->menu = d.m_PdtMenuEnable;
    return kept;
}

// The mirror of TakeRunBlocks. A new run block has to be added to the structure and to both
// functions; if one is left out, the block is lost or replaced whenever the tables are refilled or
// adopted.
void GiveRunBlocks(const RUN_BLOCKS_DATA& kept, CMachineData& d)
{
    std::memcpy(d.m_PdtDialTables.quick_switch_channels, kept.quickSwitch, sizeof kept.quickSwitch);
    d.m_PdtDialTables.dial_rules = kept.dialRules;
    std::memcpy(d.m_PdtDialTables.string_map, kept.stringMap, sizeof kept.stringMap);
    std::memcpy(d.m_PdtDialTables.address_map, kept.addressMap, sizeof kept.addressMap);
    d.m_PdtUiIndication = kept.indication;
    d.m_PdtGpio = kept.gpio;
    d.m_PdtMenuEnable = kept.menu;
}

// Checks the structure of a whole image before any section reads it: every
// link from the root down is 0 or names a node that lies inside the image
// (header and data), at a multiple of 4 behind the root, reached only once.
// The container refuses such links too, but reports them like a missing node;
// checked here, a damaged file fails the load instead of reading as a file
// without those sections. An empty image is sound (a file with no nodes).
bool IsTreeImageSound(const CTreeFile& image)
{
    const std::vector<std::uint8_t>& bytes = image.Bytes();
    // Held in 64 bits so that the sums of offset, header size and data length below cannot wrap
    // around.
    const std::uint64_t size = bytes.size();
    if (size == 0)
        return true;
    // The root's header must be complete before it can be read at offset 0.
    if (size < kTreeNodeHeaderSize)
        return false;

    // Does no range check of its own: the caller must already know that a whole header lies at
    // this offset. For the root the size test above sees to that, for other nodes the test at the
    // top of the inner loop.
    auto header = [&](std::uint64_t offset) { return TreeNodeHeaderFromBytes(bytes.data() + offset); };
    // Whether header and data both end inside the image; a node ending exactly at the last byte
    // fits.
    auto fits = [&](std::uint64_t offset) {
        return offset + kTreeNodeHeaderSize + header(offset).length <= size;
    };
    if (!fits(0))
        return false;

    // One flag for every 4-byte word, since nodes start at multiples of 4: the node at offset 40
    // uses flag 10. The extra element covers a size that is not a multiple of 4.
    std::vector<bool> seen(size / 4 + 1, false);
    // Chains still to walk, each named by its first node.
    std::vector<std::uint32_t> chains;
    // Only the root's children are walked; its own sibling link is not followed.
    if (header(0).firstChild != 0)
        chains.push_back(header(0).firstChild);
    // An explicit stack takes the place of recursion, so a deeply nested image cannot exhaust the
    // call stack. The inner loop follows siblings and puts the first child of each node aside for
    // later.
    while (!chains.empty()) {
        std::uint32_t link = chains.back();
        chains.pop_back();
        while (link != 0) {
            // The first test keeps links out of the root's header. The last sum is done in 64 bits
            // because link has 32: for 0xFFFFFFFC, a multiple of 4, a 32-bit sum would wrap to a
            // small number and pass.
            if (link < kTreeNodeHeaderSize || link % 4 != 0 || link + std::uint64_t{kTreeNodeHeaderSize} > size)
                return false;
            // Refuses a node with two parents as well as a loop. It also makes the walk end: every
            // accepted link sets a new flag, and there is a fixed number of flags.
            if (seen[link / 4])
                return false;
            seen[link / 4] = true;
            // Has to come after the range test above, since it reads the header to learn the data
            // length.
            if (!fits(link))
                return false;
            const TREE_NODE_HEADER_DATA node = header(link);
            if (node.firstChild != 0)
                chains.push_back(node.firstChild);
            // A next sibling of 0 ends this chain, and the outer loop takes up the next one.
            link = node.nextSibling;
        }
    }
    return true;
}

} // namespace

// Opens the check to callers outside this namespace. LoadImage runs the same check itself, so a
// caller need not ask here first.
bool CMachineData::IsSoundImage(const CTreeFile& image)
{
    return IsTreeImageSound(image);
}

// ---------------------------------------------------------------------------

CMachineData::CMachineData()
{
    // False because there is nothing to keep yet: with true, m_RepeaterKeys and m_ChannelsBackup
    // would be left unfilled and the run blocks would be copied before they had been given values.
    FillAllTables(false);
    // The run's own blocks start empty: no 1343-E row in use, every
    // indication, GPIO and menu byte 0.
    std::memset(static_cast<void*>(&m_PdtDialTables.dial_rules), 0, sizeof m_PdtDialTables.dial_rules);
    std::memset(static_cast<void*>(m_PdtDialTables.string_map), 0, sizeof m_PdtDialTables.string_map);
    std::memset(static_cast<void*>(m_PdtDialTables.address_map), 0, sizeof m_PdtDialTables.address_map);
    std::memset(static_cast<void*>(&m_PdtUiIndication), 0, sizeof m_PdtUiIndication);
    std::memset(static_cast<void*>(&m_PdtGpio), 0, sizeof m_PdtGpio);
    std::memset(static_cast<void*>(&m_PdtMenuEnable), 0, sizeof m_PdtMenuEnable);
}

CMachineData::~CMachineData() = default;

CMachineData* CMachineData::CreateObject()
{
    // Gives null when there is no memory for the object, so the result must be tested. The caller
    // holds the only pointer and has to delete it.
    return new (std::nothrow) CMachineData;
}

// With keepNonRadio set, m_RepeaterKeys, m_ChannelsBackup and the run blocks come through
// unchanged; without it, every table in the list is filled.
void CMachineData::FillAllTables(bool keepNonRadio)
{
    // The run's own blocks (quick-switch channels, 1343-E tables,
    // indications, GPIO, menu) live in memory for the whole run: a new
    // configuration keeps them.
    std::unique_ptr<RUN_BLOCKS_DATA> kept;
    // The run blocks share tables with other data, such as m_PdtDialTables, so they cannot simply
    // be skipped: they are copied out, the whole table is filled, and they are copied back.
    if (keepNonRadio)
        kept = TakeRunBlocks(*this);
// Expanded once for each table in the list. The two tables to be kept are recognised by address;
// the casts to void pointers let members of different types be compared.
#define MACHINE_DATA_FILL_TABLE(type, member, extent)                                       \
    if (!keepNonRadio                                                                        \
        || (static_cast<const void*>(&member) != static_cast<const void*>(&m_RepeaterKeys)   \
            && static_cast<const void*>(&member) != static_cast<const void*>(&m_ChannelsBackup))) \
        FillFree(member);
    MACHINE_DATA_TABLES(MACHINE_DATA_FILL_TABLE)
#undef MACHINE_DATA_FILL_TABLE
    if (kept)
        GiveRunBlocks(*kept, *this);
}

// Replaces this object's tables with those of the other one, apart from m_RepeaterKeys,
// m_ChannelsBackup and the run blocks. Tables that are not plain data are moved, so the other
// object should be thrown away afterwards.
void CMachineData::AdoptRadioTables(CMachineData& other)
{
    // A file or a radio does not carry the run's own blocks: ours stay.
    const std::unique_ptr<RUN_BLOCKS_DATA> kept = TakeRunBlocks(*this);
// The same two exceptions as in FillAllTables; a further table that must outlive a load has to be
// named in both macros.
#define MACHINE_DATA_ADOPT_TABLE(type, member, extent)                                      \
    if (static_cast<const void*>(&member) != static_cast<const void*>(&m_RepeaterKeys)      \
        && static_cast<const void*>(&member) != static_cast<const void*>(&m_ChannelsBackup)) \
        MoveTable(member, other.member);
    MACHINE_DATA_TABLES(MACHINE_DATA_ADOPT_TABLE)
#undef MACHINE_DATA_ADOPT_TABLE
    GiveRunBlocks(*kept, *this);
}

// Returns the helper's result, which SaveImage compares with the length it asked for to see
// whether the write was complete.
int CMachineData::WriteNodeData(CTreeFile* file, std::uint32_t node, const void* data,
                                std::size_t length)
{
    return TreeFileWriteNodeData(file, node, data, length);
}

std::uint16_t CMachineData::ComputeNodeChecksum(const void* data, std::size_t length,
                                                const TREE_NODE_HEADER_DATA* header)
{
    // The leading colons are needed: without them the name would mean this member, which would
    // then call itself without end.
    return ::ComputeNodeChecksum(data, length, header);
}

std::uint16_t CMachineData::ComputeTransferSum(const void* buffer, std::size_t length)
{
    // Qualified for the same reason as in ComputeNodeChecksum above.
    return ::ComputeTransferSum(buffer, length);
}

// ---------------------------------------------------------------------------
// Defaults

void CMachineData::SetDefaults()
{
    // Tables whose defaults are not set by a section below are all free.
    FillAllTables(true);
    // The selection globals must be set before this runs, as they decide which setters are called.
    // The fill comes first because it would wipe whatever a setter had written.
    for (const DEFAULT_STEP_DATA& step : kDefaultSteps) {
        if (step.setter != nullptr && step.gate(CurrentFileSelection()))
            (this->*step.setter)();
    }
}

void CMachineData::SetDefaultChannelTable()
{
    g_nChannelCapacity = kChannelCapacity;
    // Frees the channels here too, so that the method gives the same result when called outside
    // SetDefaults.
    FillFree(m_Channels);
    // A free entry of this table is 0, not 0xFF as in the general fill, so it is written after
    // that fill.
    std::memset(m_ChannelKinds, 0, sizeof m_ChannelKinds);
    // The two default channels and their kinds come with the channel section.
    g_nAnalogChannelCount = 1;
    g_nDigitalChannelCount = 1;
}

// ---------------------------------------------------------------------------
// Saving

bool CMachineData::SaveImage(CTreeFile& image)
{
    // The old contents go before anything can fail. After a false result the image is empty or
    // half built and must not be used.
    image.Clear();
    // A model that is not known has no file layout. A load is more lenient: LoadSections accepts
    // such a model and gives it defaults.
    if (!IsKnownModel())
        return false;
    // The writers receive just a parent handle and reach the image through m_pFile, so it has to
    // refer to this image for as long as they run.
    section_bytes::ImageScope scope(m_pFile, image);
    try {
        // The root: 4 data bytes (the total length, 0 in a saved file; the
        // radio write sets it) and 35 declared children.
        const std::uint32_t root = TreeFileCreateNode(m_pFile, 0, kTreeModeChild, 0, 4, 35);
        const std::uint8_t rootData[4] = {0, 0, 0, 0};
        // Handle 0 means that the node could not be created, and all four data bytes must have
        // been written.
        if (root == 0 || WriteNodeData(m_pFile, root, rootData, sizeof rootData) != 4)
            return false;

        for (const SAVE_STEP_DATA& step : kSaveSteps) {
            if (!step.gate(CurrentFileSelection()))
                continue;
            const bool isGroup = step.groupId != 0;
            // A group without built sections is left out instead of being saved as an empty node,
            // and a section without a writer is passed over; neither is an error.
            if (isGroup ? !HasBuiltSectionUnder(step.node) : step.writer == nullptr)
                continue;
            // Looked up afresh by path for each row, so rows do not have to pass handles on to one
            // another.
            const std::uint32_t parent = TreeFileFindNode(m_pFile, step.parent);
            if (parent == 0)
                return false;
            if (isGroup) {
                // The group gets 0 data bytes. Its declared child count comes from the table and
                // is not the number of children that are really written: /3 declares 4, but only
                // one of /3/2 and /3/3 is written.
                if (TreeFileCreateNode(m_pFile, parent, kTreeModeChild, step.groupId, 0,
                                       step.groupDeclared) == 0)
                    return false;
            } else if (!(this->*step.writer)(parent)) {
                return false;
            }
        }
        return true;
    } catch (const std::bad_alloc&) {
        // Running out of memory is reported like any other failed save; other exceptions pass
        // through to the caller.
        return false;
    }
}

// Tells from the table alone, without building an image, whether a save under this selection has a
// row for the node. For /6/1 a known model gives true with region 2 and false with region 1. Paths
// without a row of their own give false.
bool FileKeepsNode(std::string_view node, const FILE_SELECTION_DATA& selection)
{
    if (!IsKnownModel(selection.model))
        return false;
    for (const SAVE_STEP_DATA& step : kSaveSteps) {
        // Compares the text, not the pointers, because one side is a string_view; the path must
        // match in full.
        if (step.node != node)
            continue;
        const bool built = step.groupId != 0 ? HasBuiltSectionUnder(step.node) : step.writer != nullptr;
        // The first row with this path decides. Only its own gate is asked, not those of the
        // groups above it, which is one more reason to keep a child's gate at least as strict as
        // its group's.
        return built && step.gate(selection);
    }
    return false;
}

// Answers for the selection globals as they stand now, whatever selection this object's tables
// were filled under.
bool CMachineData::SavesNode(std::string_view node)
{
    return FileKeepsNode(node, CurrentFileSelection());
}

bool CMachineData::SaveFile(std::u16string_view path)
{
    // The image is complete before the path is touched, so when building it fails, a file already
    // there stays as it was.
    CTreeFile image;
    if (!SaveImage(image))
        return false;
    return image.SaveToFile(path);
}

// ---------------------------------------------------------------------------
// Loading

bool CMachineData::LoadSections()
{
    // Node /1 first: it selects the model, region, sub-type and band whose
    // defaults the configuration starts from and whose sections follow.
    if (!ReadRadioInfo())
        return false;
    // Must follow the first read, since the gates of the default steps depend on the globals which
    // that read sets.
    SetDefaults();
    // The defaults replaced the radio information by the model's defaults
    // (and the version by the program's); take the file's again.
    if (!ReadRadioInfo())
        return false;
    // Set after the second read so that the capacity is the program's constant, whatever the reads
    // left in the global.
    g_nChannelCapacity = kChannelCapacity;

    // For an unknown model the load succeeds with the defaults and the file's radio information;
    // no further section is read.
    if (!IsKnownModel())
        return true;
    for (const LOAD_STEP_DATA& step : kLoadSteps) {
        // The tests run from left to right, so a loader is called only when it exists and its gate
        // passes. The first loader to fail ends the load.
        if (step.loader != nullptr && step.gate(CurrentFileSelection()) && !(this->*step.loader)())
            return false;
    }
    return true;
}

bool CMachineData::LoadImage(CTreeFile& image)
{
    // Comes before the globals are captured or changed, so a damaged image leaves no trace.
    if (!IsTreeImageSound(image))
        return false;
    // The globals go back to these values unless the load completes.
    LoadGlobalsScope globals;
    try {
        // Everything is read into this separate object, so the live tables stay whole until all
        // sections are in. It is freed on every way out, including an exception.
        std::unique_ptr<CMachineData> fresh(new CMachineData);
        {
            // The inner block ends the scope before the next steps, so m_pFile refers to the image
            // only while the sections are being read.
            section_bytes::ImageScope scope(fresh->m_pFile, image);
            // On this return the destructor of globals restores what ReadRadioInfo and the default
            // setters changed, to match the untouched tables.
            if (!fresh->LoadSections())
                return false;
        }
        // Every section has been read: only now may the load re-create the
        // files it carries (the DDA templates). Nothing after this can fail.
        if (!fresh->CommitLoadedFiles())
            return false;
        AdoptRadioTables(*fresh);
        // Set only once the tables have been adopted: if AdoptRadioTables throws while saving the
        // run blocks, no table has moved yet and the globals still go back, so tables and globals
        // agree.
        globals.done = true;
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool CMachineData::LoadFile(std::u16string_view path)
{
    // A file that cannot be read gives false before any table or selection global has been
    // changed. The image lives only for this call, because the adopted tables hold the data.
    CTreeFile image;
    if (!image.LoadFromFile(path))
        return false;
    return LoadImage(image);
}
