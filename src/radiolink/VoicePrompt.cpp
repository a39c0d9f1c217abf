/*
 * Checks and loads prompt WAV files and keeps a voice project as one flat byte table. The record
 * methods turn an index into a byte offset, with the range check made in that step, and read or
 * write UTF-16LE text fields there. Edits change the table alone; Reset, Load and Save make table
 * and baseline equal again, and IsModified compares the two. LoadGroupAudio joins both halves,
 * taking paths from the table and filling audio slots from the files.
 */
#include "radiolink/VoicePrompt.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "common/BaseUtil.h"
#include "common/Globals.h"
#include "common/TextIdsRadiolink.h"
#include "common/ByteOrder.h"
#include "platform/FileRead.h"

namespace VoicePrompt {

bool IsAcceptedWavHeader(std::span<const std::uint8_t> header)
{
    // The size test has to come first, as the checks below read up to byte 35.
    if (header.size() < kWavHeaderSize)
        return false;
    return std::memcmp(header.data() + 8, "WAVE", 4) == 0 && header[24] == 0x40 && header[25] == 0x1F &&
           header[34] == 0x10 && header[35] == 0x00;
}

// A prompt is seconds of 8 kHz audio: a WAV file of many megabytes is none.
constexpr std::size_t kLargestWav = std::size_t{64} << 20;

int CheckWavFile(std::u16string_view path, std::int64_t& length)
{
    length = 0;
    // The file is read whole, so that a read error past the header shows
    // here and not in the middle of a download.
    std::vector<std::uint8_t> bytes;
    if (PlatformReadFile(ToFsPath(path), bytes, kLargestWav) != FileReadFault::None ||
        !IsAcceptedWavHeader(bytes))
        return TextId::DownloadWavRejected;
    length = static_cast<std::int64_t>(bytes.size());
    return 0;
}

bool LoadPromptAudio(std::u16string_view path, std::span<std::uint8_t> slot)
{
    // Zeroing first gives both the silence after a short prompt and the all-zero slot on failure.
    std::fill(slot.begin(), slot.end(), 0);
    // The header and the audio a slot takes; the rest of a longer file is
    // not read.
    std::vector<std::uint8_t> bytes;
    // For a full slot this is min(31956, 32000) = 31956, so at most 32000 bytes are read, header
    // included, and the last 44 bytes of the slot stay zero. A file of 1044 bytes fills 1000 bytes
    // of the slot.
    const std::size_t count = std::min(kMaxPromptAudio, slot.size());
    if (PlatformReadFile(ToFsPath(path), bytes, kWavHeaderSize + count, FileReadPart::Start) != FileReadFault::None ||
        bytes.size() < kWavHeaderSize)
        return false;
    std::copy(bytes.begin() + kWavHeaderSize, bytes.end(), slot.begin());
    return true;
}

int GroupCode(std::u16string_view name, std::span<const std::u16string> defaultNames)
{
    // The comparison is exact and the first match wins; the code counts from 0, so the first
    // default name gives 0.
    for (std::size_t i = 0; i < defaultNames.size(); ++i)
        if (defaultNames[i] == name)
            return static_cast<int>(i);
    return -1;
}

} // namespace VoicePrompt

namespace {

std::u16string ReadText(const std::vector<std::uint8_t>& table, std::size_t offset, std::size_t fieldBytes)
{
    std::u16string text;
    // Stops at the field's end as well as at a zero unit, so a loaded text that fills its field
    // without a terminator does not run into the next field.
    for (std::size_t i = 0; i + 1 < fieldBytes; i += 2) {
        const char16_t c = static_cast<char16_t>(byte_order::GetU16(table.data() + offset + i));
        if (c == 0)
            break;
        text += c;
    }
    return text;
}

// Stores text cut to leave room for the terminator; the rest of the field is
// zero.
void WriteText(std::vector<std::uint8_t>& table, std::size_t offset, std::size_t fieldBytes, std::u16string_view text)
{
    // Clearing the whole field removes the tail of a longer old text and supplies the terminator.
    std::fill_n(table.begin() + static_cast<std::ptrdiff_t>(offset), fieldBytes, 0);
    // One unit is kept for the terminator: the 8-byte number field takes 8 / 2 - 1 = 3 units, the
    // name 31 and the path 512. Longer text is cut without notice.
    const std::size_t units = std::min(text.size(), fieldBytes / 2 - 1);
    for (std::size_t i = 0; i < units; ++i)
        byte_order::PutU16(table.data() + offset + 2 * i, text[i]);
}

} // namespace

CVoiceProject::CVoiceProject()
    : m_Table(kSize, 0)
    , m_Baseline(kSize, 0)
{
}

std::size_t CVoiceProject::GroupOffset(List list, std::size_t index) const
{
    if (index >= VoicePrompt::kGroupCount)
        throw std::out_of_range("voice group index");
    // Record 2 of the download list, for example, starts at 648 + 2 * 72 = 792.
    return (list == List::Groups ? kGroupListOffset : kDownloadListOffset) + index * kGroupRecordSize;
}

std::size_t CVoiceProject::PromptOffset(std::size_t position, std::size_t prompt) const
{
    if (position >= VoicePrompt::kGroupCount || prompt >= VoicePrompt::kPromptsPerGroup)
        throw std::out_of_range("voice prompt index");
    // Position 1, prompt 2 gives 1296 + 18528 + 2 * 1158 = 22140.
    return kPromptsOffset + position * kPromptBlockSize + prompt * kPromptEntrySize;
}

void CVoiceProject::Reset(std::span<const std::u16string> defaultNames)
{
    std::fill(m_Baseline.begin(), m_Baseline.end(), 0);
    // SetGroup writes to m_Table only, so the cleared baseline takes its place while the default
    // groups are written and is swapped back afterwards.
    m_Table.swap(m_Baseline);
    for (std::size_t i = 0; i < VoicePrompt::kGroupCount; ++i) {
        const std::u16string number(1, static_cast<char16_t>(u'1' + i));
        // A missing default name leaves the name empty, but the number is still set, so Groups
        // lists the record all the same.
        SetGroup(List::Groups, i, {number, i < defaultNames.size() ? defaultNames[i] : std::u16string()});
    }
    m_Table.swap(m_Baseline);
    m_Table = m_Baseline;
    m_bModified = false;
}

bool CVoiceProject::Load(std::u16string_view path)
{
    // The first kSize bytes: a shorter file fills only the start of the
    // baseline, the rest keeps what it held. A file that cannot be read (a
    // folder, a read error) changes nothing.
    std::vector<std::uint8_t> bytes;
    if (PlatformReadFile(ToFsPath(path), bytes, kSize, FileReadPart::Start) != FileReadFault::None)
        return false;
    std::copy(bytes.begin(), bytes.end(), m_Baseline.begin());
    // The table is copied whole, so unsaved edits are lost even in the part that a short file does
    // not cover.
    m_Table = m_Baseline;
    m_bModified = false;
    return true;
}

bool CVoiceProject::Save(std::u16string_view path)
{
    if (CBaseUtil::WriteBufferToFile(path, m_Table.data(), static_cast<int>(kSize)) != static_cast<int>(kSize))
        return false;
    // The baseline moves only after the full length was written; after a failed save the edits
    // still count as unsaved.
    m_Baseline = m_Table;
    m_bModified = false;
    return true;
}

VOICE_GROUP_RECORD CVoiceProject::Group(List list, std::size_t index) const
{
    const std::size_t at = GroupOffset(list, index);
    return {ReadText(m_Table, at, kNumberField), ReadText(m_Table, at + kNumberField, kNameField)};
}

void CVoiceProject::SetGroup(List list, std::size_t index, const VOICE_GROUP_RECORD& record)
{
    const std::size_t at = GroupOffset(list, index);
    WriteText(m_Table, at, kNumberField, record.number);
    WriteText(m_Table, at + kNumberField, kNameField, record.name);
}

std::vector<VOICE_GROUP_RECORD> CVoiceProject::Groups(List list) const
{
    std::vector<VOICE_GROUP_RECORD> rows;
    // Unused records are skipped, so a row's index in the result can be lower than its record
    // index in the table.
    for (std::size_t i = 0; i < VoicePrompt::kGroupCount; ++i) {
        VOICE_GROUP_RECORD record = Group(list, i);
        if (!record.number.empty())
            rows.push_back(std::move(record));
    }
    return rows;
}

void CVoiceProject::SetGroups(List list, std::span<const VOICE_GROUP_RECORD> rows)
{
    // All nine records are rewritten. Going from five rows to three therefore empties records 3
    // and 4 as well.
    for (std::size_t i = 0; i < VoicePrompt::kGroupCount; ++i)
        SetGroup(list, i, i < rows.size() ? rows[i] : VOICE_GROUP_RECORD{});
}

VOICE_PROMPT_ENTRY CVoiceProject::Prompt(std::size_t position, std::size_t prompt) const
{
    const std::size_t at = PromptOffset(position, prompt);
    return {ReadText(m_Table, at, kPathField), ReadText(m_Table, at + kPathField, kSizeField),
            ReadText(m_Table, at + kPathField + kSizeField, kStatusField)};
}

void CVoiceProject::SetPrompt(std::size_t position, std::size_t prompt, const VOICE_PROMPT_ENTRY& entry)
{
    const std::size_t at = PromptOffset(position, prompt);
    WriteText(m_Table, at, kPathField, entry.path);
    WriteText(m_Table, at + kPathField, kSizeField, entry.sizeText);
    WriteText(m_Table, at + kPathField + kSizeField, kStatusField, entry.statusText);
}

void CVoiceProject::ClearPrompts(std::size_t position)
{
    const std::size_t at = PromptOffset(position, 0);
    std::fill_n(m_Table.begin() + static_cast<std::ptrdiff_t>(at), kPromptBlockSize, 0);
}

void CVoiceProject::RemovePromptPosition(std::size_t position)
{
    const std::size_t at = PromptOffset(position, 0);
    const std::size_t end = kPromptsOffset + VoicePrompt::kGroupCount * kPromptBlockSize;
    // The ranges overlap, which std::copy allows here because the destination starts before the
    // source. Removing position 7 moves block 8 into it; for position 8 the source is empty and
    // only the clearing below takes effect. The download list is not touched, so its rows have to
    // be moved separately to stay in step.
    std::copy(m_Table.begin() + static_cast<std::ptrdiff_t>(at + kPromptBlockSize),
              m_Table.begin() + static_cast<std::ptrdiff_t>(end), m_Table.begin() + static_cast<std::ptrdiff_t>(at));
    ClearPrompts(VoicePrompt::kGroupCount - 1);
}

bool CVoiceProject::AllPromptsChosen(std::size_t count, std::size_t& position, std::size_t& prompt) const
{
    count = std::min(count, VoicePrompt::kGroupCount);
    // The path is the first field of an entry, so a zero first unit means that no file is chosen.
    // Whether the file exists is not looked at, and position and prompt keep their old values on
    // success.
    for (std::size_t g = 0; g < count; ++g)
        for (std::size_t k = 0; k < VoicePrompt::kPromptsPerGroup; ++k)
            if (m_Table[PromptOffset(g, k)] == 0 && m_Table[PromptOffset(g, k) + 1] == 0) {
                position = g;
                prompt = k;
                return false;
            }
    return true;
}

bool CVoiceProject::LoadGroupAudio(std::size_t position, std::span<std::uint8_t> group,
                                   std::u16string& failedPath) const
{
    std::fill(group.begin(), group.end(), 0);
    for (std::size_t k = 0; k < VoicePrompt::kPromptsPerGroup; ++k) {
        const std::u16string path = Prompt(position, k).path;
        const std::size_t at = k * VoicePrompt::kPromptSlotSize;
        // An unchosen prompt fails with an empty failedPath, which tells it apart from a file that
        // could not be loaded. Slots filled before the failure keep their audio.
        if (group.size() < at + VoicePrompt::kPromptSlotSize || path.empty() ||
            !VoicePrompt::LoadPromptAudio(path, group.subspan(at, VoicePrompt::kPromptSlotSize))) {
            failedPath = path;
            return false;
        }
    }
    return true;
}

bool CVoiceProject::IsModified()
{
    // Once set, the flag stays set even if the edits are undone by hand; Reset, Load or a
    // successful Save clears it. ModifiedFlag gives the last result without comparing.
    if (!m_bModified && m_Table != m_Baseline)
        m_bModified = true;
    return m_bModified;
}
