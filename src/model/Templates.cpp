// Templates (".tat"): the part of a configuration that moves between radios
// of the same band, stored as a tree file. Every section in a template is
// written and read by its own section writer and loader; this file only
// decides which sections go in and in what order.
//
// Template layout (root: 4 data bytes, 35 declared children):
//   /1                      256 bytes: marker "A55A" (bytes 0-31), band
//                           limits (32, 34), band index (36), version (80)
//   /3 (3)    /3/1          digital signalling
//   /10                     scan lists
//   /12 (2)   /12/1         channels; /12/3 train channels (QV435)
//   /11 (2)   /11/1         zones (with /11/2)
//   /8 (30)   /8/1 /8/11 /8/5 /8/6 /8/13 /8/14 /8/15   digital lists
//   model codes 18, 20, 50, 52:
//   /20 (8)   /20/5 (6)     /20/5/1, /20/5/4 PDT contacts
//             /20/3 (6)     /20/3/2 (and /20/3/3, /20/3/6 for 50 and 52)
//   /21, /25 .. /29 (30)    each enabled MPT1327 system: contacts 3 and 20
//                           (and the flexible channels 21 for 50 and 52)
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/FileReadText.h"
#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIdsModel.h"
#include "model/ImportRefs.h"
#include "model/LoadCommon.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "model/ModelGroups.h"
#include "model/SectionFileBytes.h"

namespace {

// ReadTemplateRadioInfo takes node /1 only when the read returns exactly this many bytes, so a
// change of size makes existing templates unreadable.
constexpr std::size_t kTemplateInfoSize = 256;
constexpr char16_t kTemplateMarker[] = u"A55A";
// Passed when the root node is created and the same for every model, although the trunking groups
// are written only for some. It is not a count of the nodes SaveTemplate makes.
constexpr std::uint16_t kTemplateDeclaredRootChildren = 35;
constexpr std::uint16_t kMptSystemDeclaredChildren = 30;

// These codes get the PDT contacts, the fixed channels and the MPT1327 contacts, but neither the
// flexible nor the enhanced channels.
bool PdtTemplateCode()
{
    return g_byRadioSubType == 18 || g_byRadioSubType == 20;
}

// These codes get everything the codes of PdtTemplateCode get, and the flexible and enhanced
// channels as well.
bool TierIIITemplateCode()
{
    return g_byRadioSubType == 50 || g_byRadioSubType == 52;
}

// Decides both which groups SaveTemplate writes and which loaders LoadTemplate queues, so a model
// code added to either test above changes both directions together.
bool TrunkingTemplate()
{
    return PdtTemplateCode() || TierIIITemplateCode();
}

// Guards the use of g_byCurrentMptSystem as an index into m_MptSlots. When it is out of range,
// nothing is copied between the working set and a slot.
bool ValidMptSlot(int slot)
{
    return slot >= 0 && slot < CMachineData::kMptSystemCount;
}

// The nodes that tell which parts a template holds.
constexpr char kTemplatePdtContactsPath[] = "/20/5/1";
// Child numbers below the node of one MPT1327 system: the contacts of the system at /21 are at
// /21/3, its flexible channels at /21/21.
constexpr int kMptContactsChild = 3;
constexpr int kMptFlexibleChild = 21;

using byte_order::GetU16;
using byte_order::PutU16;
using section_bytes::FieldUnitsToBytes;
using section_bytes::SetFullTextField;
using section_bytes::TextFromBytes;

// Copies one table for the paste. sizeof(T) covers a whole array when T is one, which plain
// assignment could not copy. A type that is not trivially copyable goes through its own
// assignment, because copying its bytes would leave two objects owning the same memory.
template <class T>
void CopyTable(T& target, const T& source)
{
    if constexpr (std::is_trivially_copyable_v<T>)
        std::memcpy(static_cast<void*>(&target), static_cast<const void*>(&source), sizeof(T));
    else
        target = source;
}

} // namespace

// ---------------------------------------------------------------------------
// Node /1 of a template

bool CMachineData::WriteTemplateRadioInfo(std::uint32_t parent)
{
    // Handle 0 means that the node could not be created. The writers in this file all test for it
    // before they use the node.
    const std::uint32_t node = TreeFileCreateNode(m_pFile, parent, kTreeModeChild, 1,
                                                  kTemplateInfoSize, 0);
    if (node == 0)
        return false;
    std::uint8_t data[kTemplateInfoSize];
    // Bytes that no field below covers stay 0xFF in the file: 37 to 79 between the band index and
    // the version, and 112 to 255 after the version.
    std::memset(data, 0xFF, sizeof data);

    // The marker and 0x0000 units to the end of its 32 bytes.
    std::memset(data, 0, 32);
    // Two bytes per character: "A55A" fills bytes 0 to 7, and bytes 8 to 31 stay zero from the
    // memset. The reader turns all 32 bytes back into text and compares that with the marker.
    for (std::size_t i = 0; kTemplateMarker[i] != 0; ++i)
        PutU16(data + 2 * i, kTemplateMarker[i]);

    PutU16(data + 32, m_RadioInfo.band_lower);
    PutU16(data + 34, m_RadioInfo.band_upper);
    data[36] = m_RadioInfo.band_index;

    // 16 units of two bytes each take bytes 80 to 111, the same 32 bytes the reader decodes.
    char16_t version[16];
    SetFullTextField(version, kConfigVersionText);
    FieldUnitsToBytes(data + 80, version, 16);

    // A short write counts as a failure, so SaveTemplate stops before it saves the image.
    return WriteNodeData(m_pFile, node, data, sizeof data) == static_cast<int>(sizeof data);
}

// Runs on the copy that LoadTemplate fills, but sets globals too. Those are not among the copied
// tables, so throwing the copy away does not undo them; LoadTemplate therefore creates its
// LoadGlobalsScope before calling this.
bool CMachineData::ReadTemplateRadioInfo()
{
    const std::uint32_t node = TreeFileFindNode(m_pFile, "/1");
    if (node == 0)
        return false;
    std::uint8_t data[kTemplateInfoSize];
    if (TreeFileReadNodeData(m_pFile, node, data, sizeof data)
        != static_cast<std::int64_t>(sizeof data))
        return false;
    // Tested before anything is assigned: a file without the marker changes neither the radio
    // information nor the globals.
    if (TextFromBytes(data, 32) != kTemplateMarker)
        return false;

    RADIO_INFO_BLOCK_DATA& info = m_RadioInfo;
    info.band_lower = GetU16(data + 32);
    info.band_upper = GetU16(data + 34);
    info.band_index = data[36];
    // The globals repeat the band values just stored in m_RadioInfo, so the two have to be set
    // together.
    g_dRadioMinRxFreq = info.band_lower;
    g_dRadioMaxRxFreq = info.band_upper;
    g_nRadioFreqNo = info.band_index;

    // The version is kept as text and also turned into a number, both from the same 32 bytes.
    // LoadTemplate calls this ahead of the section loaders, so the number is already that of the
    // template when they run.
    SetFullTextField(info.version_text, TextFromBytes(data + 80, 32));
    g_nFileFormatVersion = FileFormatVersionFromText(TextFromBytes(data + 80, 32));
    return true;
}

// ---------------------------------------------------------------------------
// Saving

bool CMachineData::SaveTemplate(std::u16string_view path)
{
    // Declared outside the try block because it is saved after the scope that lends it to m_pFile
    // has ended. The path is used only in that last step, so a section that fails returns before
    // the target file is touched.
    CTreeFile image;
    try {
        section_bytes::ImageScope scope(m_pFile, image);
        const std::uint32_t root = TreeFileCreateNode(m_pFile, 0, kTreeModeChild, 0, 4,
                                                      kTemplateDeclaredRootChildren);
        const std::uint8_t rootData[4] = {0, 0, 0, 0};
        if (root == 0 || WriteNodeData(m_pFile, root, rootData, sizeof rootData) != 4)
            return false;
        if (!WriteTemplateRadioInfo(root))
            return false;

        using section_bytes::CreateGroupNode;
        // Each group node is created before its section writers run, since they take its handle as
        // their parent.
        const std::uint32_t signalling = CreateGroupNode(m_pFile, root, 3, 3);
        if (signalling == 0 || !WriteDigitalSignalling(signalling))
            return false;
        if (!WriteScanLists(root))
            return false;
        const std::uint32_t channels = CreateGroupNode(m_pFile, root, 12, 2);
        if (channels == 0 || !WriteChannels(channels))
            return false;
        // Must be written for a railway model: LoadTemplate on such a model rejects a template
        // without /12/3. The train channels share group 12 with the channels.
        if (ModelCaps::Current().railway && !WriteTrainChannels(channels))
            return false;
        const std::uint32_t zones = CreateGroupNode(m_pFile, root, 11, 2);
        if (zones == 0 || !WriteZones(zones))
            return false;
        const std::uint32_t digital = CreateGroupNode(m_pFile, root, 8, 30);
        if (digital == 0 || !WriteDigitalContacts(digital) || !WriteDmrRxGroupLists(digital)
            || !WriteQuickTexts(digital) || !WriteStatusMessages(digital))
            return false;

        // Other models end their template here. On loading, the absent nodes tell a trunking model
        // which of its own parts to keep.
        if (TrunkingTemplate()) {
            const bool tierIII = TierIIITemplateCode();
            const std::uint32_t pdt = CreateGroupNode(m_pFile, root, 20, 8);
            if (pdt == 0)
                return false;
            const std::uint32_t contacts = CreateGroupNode(m_pFile, pdt, 5, 6);
            if (contacts == 0 || !WritePdtContacts(contacts))
                return false;
            const std::uint32_t scan = CreateGroupNode(m_pFile, pdt, 3, 6);
            if (scan == 0 || !WritePdtFixedChannels(scan))
                return false;
            if (tierIII && (!WritePdtFlexChannels(scan) || !WritePdtEnhancedChannels(scan)))
                return false;

            // The working set's contacts (and flexible channels) go back into
            // its system slot first.
            if (ValidMptSlot(g_byCurrentMptSystem)) {
                // This changes the open configuration's slot and not just the image. Only the
                // contacts and, for the codes with flexible channels, flexible_hunt are copied;
                // the slot's other fields stay as they are.
                MPT_SYSTEM_DATA& slot = m_MptSlots[g_byCurrentMptSystem];
                std::memcpy(slot.contacts, m_MptWork.contacts, sizeof slot.contacts);
                if (tierIII)
                    std::memcpy(slot.flexible_hunt, m_MptWork.flexible_hunt, sizeof slot.flexible_hunt);
            }
            // After a failure the loop creates no more nodes but still runs to the end, so that
            // every remaining handle is set to 0 and none is left from earlier use.
            bool written = true;
            for (int slot = 0; slot < kMptSystemCount; ++slot) {
                m_MptSystemNodes[slot] = 0;
                // Only an enabled network gets a node. For a disabled one the handle stays 0 and
                // the template holds nothing, which LoadTemplate later sees as a part not held.
                if (written && m_MptNetworks.enabled[slot] != 0) {
                    m_MptSystemNodes[slot] = CreateGroupNode(m_pFile, root, MptSystemNodeId(slot),
                                                             kMptSystemDeclaredChildren);
                    written = m_MptSystemNodes[slot] != 0;
                }
            }
            // The contacts are written first, and the flexible channels only if that succeeded.
            // The result is tested after the handles are cleared, so a failed write leaves no
            // handles behind either.
            written = written && WriteMptContacts() && (!tierIII || WriteMptFlexChannels());
            // The handles belong to this image only.
            std::fill(std::begin(m_MptSystemNodes), std::end(m_MptSystemNodes), 0u);
            if (!written)
                return false;
        }
    } catch (const std::bad_alloc&) {
        // Running out of memory is answered like any other failed write, with no file saved.
        return false;
    }
    // By now the image scope has ended, and the result of the save is the result of the whole
    // operation.
    return image.SaveToFile(path);
}

// ---------------------------------------------------------------------------
// Loading

bool CMachineData::LoadTemplate(std::u16string_view path, int* messageId, TEMPLATE_PASTE_DATA* report)
{
    // Both outputs are reset first. A false answer with the message still 0 means that a section
    // loader failed or memory ran out; an unreadable file and a rejected template each set a text
    // of their own.
    if (messageId != nullptr)
        *messageId = 0;
    if (report != nullptr)
        *report = TEMPLATE_PASTE_DATA();
    CTreeFile image;
    // A file that cannot be read is refused with why.
    if (FileReadFault fault = FileReadFault::None; !image.LoadFromFile(path, &fault)) {
        if (messageId != nullptr)
            *messageId = FileReadFaultTextId(fault);
        return false;
    }

    // For a file that was read but does not fit: it lacks the train channels a railway model
    // needs, or its node /1 is missing, of the wrong size or without the marker.
    auto reject = [messageId] {
        if (messageId != nullptr)
            *messageId = kTemplateRejectedTextId;
        return false;
    };

    // Created before the first loader can change a global. Its done flag is set only at the very
    // end, so every earlier return leaves with it unset.
    LoadGlobalsScope globals;
    try {
        // The paste goes into a copy of the open configuration, which is
        // taken over only when every section has been read.
        std::unique_ptr<CMachineData> copy(new CMachineData);
// Every table is copied, including those a template never holds. They come back unchanged when all
// the tables are taken over at the end.
#define MACHINE_DATA_COPY_TABLE(type, member, extent) CopyTable(copy->member, member);
        MACHINE_DATA_TABLES(MACHINE_DATA_COPY_TABLE)
#undef MACHINE_DATA_COPY_TABLE
        {
            // Only the copy's file pointer is directed to the image; that of the open
            // configuration is not involved.
            section_bytes::ImageScope scope(copy->m_pFile, image);
            CTreeFile* file = copy->m_pFile;

            // A QV435 configuration takes only templates with train channels.
            if (ModelCaps::Current().railway && TreeFileFindNode(file, "/12/3") == 0)
                return reject();
            if (!copy->ReadTemplateRadioInfo())
                return reject();

            const auto holds = [file](const char* nodePath) { return TreeFileFindNode(file, nodePath) != 0; };
            // Builds the path of one part of one system: node id 21 and child 3 give "/21/3".
            const auto holdsSystemPart = [file](int slot, int child) {
                const std::string nodePath = "/" + std::to_string(MptSystemNodeId(slot)) + "/" + std::to_string(child);
                return TreeFileFindNode(file, nodePath.c_str()) != 0;
            };
            // Collected locally and handed to the caller only after all the loaders have
            // succeeded, so a refused template leaves the report empty.
            TEMPLATE_PASTE_DATA paste;

            using Loader = bool (CMachineData::*)();
            // The loaders are only queued here and run further down in this order. The sections in
            // this first list are read for every model, whatever the template holds.
            std::vector<Loader> loaders = {
                &CMachineData::ReadDigitalSignalling, &CMachineData::ReadDigitalContacts,
                &CMachineData::ReadDmrRxGroupLists,   &CMachineData::ReadQuickTexts,
                &CMachineData::ReadStatusMessages,    &CMachineData::ReadScanLists,
                &CMachineData::ReadChannels,
            };
            // A railway model was already checked for /12/3, so its loader can be queued directly.
            // Other models do not read the train channels and only report them as unused.
            if (ModelCaps::Current().railway) {
                loaders.push_back(&CMachineData::ReadTrainChannels);
                loaders.push_back(&CMachineData::ReadLeaderPriorityCall);
            } else if (holds("/12/3")) {
                paste.notUsedHere.push_back({TextId::TemplatePartTrainChannels});
            }
            loaders.push_back(&CMachineData::ReadZones);
            const bool tierIII = TierIIITemplateCode();
            const bool fixedHeld = holds("/20/3/2");
            const bool tierIIIHeld = holds("/20/3/3") || holds("/20/3/6");
            // Which systems hold contacts and flexible channels: the
            // template has the networks its configuration had enabled.
            std::array<bool, kMptSystemCount> contactsHeld{};
            // Noted for each slot because the answers are needed again after the loaders have run,
            // when the systems not held get their own data back.
            std::array<bool, kMptSystemCount> flexibleHeld{};
            for (int slot = 0; slot < kMptSystemCount; ++slot) {
                contactsHeld[static_cast<std::size_t>(slot)] = holdsSystemPart(slot, kMptContactsChild);
                flexibleHeld[static_cast<std::size_t>(slot)] = holdsSystemPart(slot, kMptFlexibleChild);
            }
            // Used for models without trunking, which name the MPT1327 parts once for all systems
            // instead of once per network.
            const bool anyContacts = std::find(contactsHeld.begin(), contactsHeld.end(), true) != contactsHeld.end();
            const bool anyFlexible = std::find(flexibleHeld.begin(), flexibleHeld.end(), true) != flexibleHeld.end();
            if (TrunkingTemplate()) {
                paste.trunking = true;
                paste.tierIII = tierIII;
                // A part the template does not hold (a template of a
                // conventional model, or of a model with other networks)
                // leaves this configuration's own as it was.
                if (holds(kTemplatePdtContactsPath))
                    loaders.push_back(&CMachineData::ReadPdtContacts);
                else
                    paste.keptAsTheyWere.push_back({TextId::TemplatePartPdtContacts});
                if (fixedHeld)
                    loaders.push_back(&CMachineData::ReadPdtFixedChannels);
                else
                    paste.keptAsTheyWere.push_back({TextId::TemplatePartFixedChannels});
                // One of the two nodes is enough to enter the first case, and each loader is then
                // queued by its own node. With neither, the part is reported as kept; a model that
                // does not use these channels reports them as unused.
                if (tierIII && tierIIIHeld) {
                    if (holds("/20/3/3"))
                        loaders.push_back(&CMachineData::ReadPdtFlexChannels);
                    if (holds("/20/3/6"))
                        loaders.push_back(&CMachineData::ReadPdtEnhancedChannels);
                } else if (tierIII) {
                    paste.keptAsTheyWere.push_back({TextId::TemplatePartTierIIIChannels});
                } else if (tierIIIHeld) {
                    paste.notUsedHere.push_back({TextId::TemplatePartTierIIIChannels});
                }
                // Queued without asking what the template holds, since the systems it lacks are
                // restored slot by slot after the loaders.
                loaders.push_back(&CMachineData::ReadMptContacts);
                if (tierIII)
                    loaders.push_back(&CMachineData::ReadMptFlexChannels);
                // The condition on tierIII makes the loop do nothing for models that read these
                // channels. Networks are reported counting from 1, so slot 0 is network 1.
                for (int slot = 0; slot < kMptSystemCount && !tierIII; ++slot)
                    if (flexibleHeld[static_cast<std::size_t>(slot)])
                        paste.notUsedHere.push_back({TextId::TemplatePartMptFlexible, slot + 1});
            } else {
                // Nothing trunking-related is queued for these models; each such part found is
                // only listed as unused.
                if (holds(kTemplatePdtContactsPath))
                    paste.notUsedHere.push_back({TextId::TemplatePartPdtContacts});
                if (fixedHeld)
                    paste.notUsedHere.push_back({TextId::TemplatePartFixedChannels});
                if (tierIIIHeld)
                    paste.notUsedHere.push_back({TextId::TemplatePartTierIIIChannels});
                if (anyContacts)
                    paste.notUsedHere.push_back({TextId::TemplatePartMptContactsAll});
                if (anyFlexible)
                    paste.notUsedHere.push_back({TextId::TemplatePartMptFlexibleAll});
            }
            // The first loader that fails ends the paste. All of them write to the copy, so the
            // open configuration's tables are still as they were.
            for (const Loader loader : loaders)
                if (!((*copy).*loader)())
                    return false;

            if (TrunkingTemplate()) {
                // A system the template does not hold keeps this
                // configuration's contacts (and flexible channels): those
                // of the working set for the current system. It is named
                // where its network is enabled.
                for (int slot = 0; slot < kMptSystemCount; ++slot) {
                    const bool current = slot == g_byCurrentMptSystem;
                    // The current system is taken from the working set because its slot may be
                    // behind it; SaveTemplate writes the working set back for the same reason.
                    const MPT_SYSTEM_DATA& own = current ? m_MptWork : m_MptSlots[slot];
                    MPT_SYSTEM_DATA& pasted = copy->m_MptSlots[slot];
                    const bool enabled = m_MptNetworks.enabled[slot] != 0;
                    // Has to follow the loaders, so that this configuration's own contacts replace
                    // whatever ReadMptContacts left in the slot. The copy is made for disabled
                    // networks too; only the report entry depends on the network being enabled.
                    if (!contactsHeld[static_cast<std::size_t>(slot)]) {
                        std::memcpy(pasted.contacts, own.contacts, sizeof pasted.contacts);
                        if (enabled)
                            paste.keptAsTheyWere.push_back({TextId::TemplatePartMptContacts, slot + 1});
                    }
                    if (tierIII && !flexibleHeld[static_cast<std::size_t>(slot)]) {
                        std::memcpy(pasted.flexible_hunt, own.flexible_hunt, sizeof pasted.flexible_hunt);
                        if (enabled)
                            paste.keptAsTheyWere.push_back({TextId::TemplatePartMptFlexible, slot + 1});
                    }
                }
            }

            // The current system's contacts (and flexible channels) become
            // the working set's.
            if (TrunkingTemplate() && ValidMptSlot(g_byCurrentMptSystem)) {
                // Must come after the loop above, when the slots are final. If the template lacks
                // the current system, its working contacts have just gone into the slot and return
                // from it unchanged.
                const MPT_SYSTEM_DATA& slot = copy->m_MptSlots[g_byCurrentMptSystem];
                std::memcpy(copy->m_MptWork.contacts, slot.contacts, sizeof slot.contacts);
                if (tierIII)
                    std::memcpy(copy->m_MptWork.flexible_hunt, slot.flexible_hunt,
                                sizeof slot.flexible_hunt);
            }
            if (report != nullptr)
                *report = std::move(paste);
        }
// Runs over the same table list as the copy at the start, so the two steps cover the same members.
// From here on the open configuration itself changes.
#define MACHINE_DATA_TAKE_TABLE(type, member, extent) MoveTable(member, copy->member);
        MACHINE_DATA_TABLES(MACHINE_DATA_TAKE_TABLE)
#undef MACHINE_DATA_TAKE_TABLE
        // The tables the template leaves name its records by number: each
        // follows as its page would show it.
        ImportRefs::UpholdAfterReplacing(*this, g_byRadioSubType);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Reached only when the tables have been taken over and the references to them brought into
    // line.
    globals.done = true;
    g_bConfigModified = true;
    return true;
}

// ---------------------------------------------------------------------------
// What a paste tells

namespace {

// The network is placed in the text as a single character, so it must be between 1 and 9: network
// 3 gives u'0' + 3, which is "3". With 0 the part stands for no particular network and the name is
// used as it is.
std::u16string PartName(const TEMPLATE_PART_DATA& part)
{
    const std::u16string name = CLangText::GetLangString(part.textId);
    return part.network > 0 ? PlacedText(name, {std::u16string(1, static_cast<char16_t>(u'0' + part.network))}) : name;
}

// Joins from the left through a translated text with two places: for A, B and C it first joins A
// with B, then that result with C. A single part is returned without joining text, and no parts
// give an empty string.
std::u16string PartList(const std::vector<TEMPLATE_PART_DATA>& parts)
{
    std::u16string list;
    for (const TEMPLATE_PART_DATA& part : parts)
        list = list.empty() ? PartName(part)
                            : PlacedText(CLangText::GetLangString(TextId::TemplatePasteListJoin), {list, PartName(part)});
    return list;
}

} // namespace

// Turns the report of a successful LoadTemplate into paragraphs separated by an empty line: what
// was brought, what the configuration kept, then the two lists of exceptions.
std::u16string TemplatePasteMessage(const TEMPLATE_PASTE_DATA& report)
{
    std::u16string text = CLangText::GetLangString(TextId::TemplatePasteBrought);
    if (report.trunking)
        text += u" " + CLangText::GetLangString(report.tierIII ? TextId::TemplatePasteBroughtTierIII
                                                                : TextId::TemplatePasteBroughtPdt);
    text += u"\n\n" + CLangText::GetLangString(report.trunking ? TextId::TemplatePasteKeptTrunking
                                                                  : TextId::TemplatePasteKept);
    // Each list has its paragraph only when it has entries, so no sentence appears with an empty
    // place in it.
    if (!report.keptAsTheyWere.empty())
        text += u"\n\n" + PlacedText(CLangText::GetLangString(TextId::TemplatePasteNotInFile),
                                      {PartList(report.keptAsTheyWere)});
    if (!report.notUsedHere.empty())
        text += u"\n\n" + PlacedText(CLangText::GetLangString(TextId::TemplatePasteNotUsed),
                                      {PartList(report.notUsedHere)});
    return text;
}
