#pragma once
// Voice prompts: the WAV check, the audio of one prompt as the radio takes
// it, and the voice project file (*.asd) that keeps an arrangement of prompt
// groups on the computer.
//
// Project file: the raw 168,048-byte table, texts UTF-16LE ending at the
// first 0x0000 (or at their field's end):
//   0      9 group list records of 72 bytes (number text 8 bytes, name 64)
//   648    9 download list records, in download order
//   1296   9 blocks of 18,528 bytes, one per download position, each holding
//          16 prompt entries of 1,158 bytes (path 1,026, size text 66,
//          status text 66)
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace VoicePrompt {

inline constexpr std::size_t kWavHeaderSize = 44;
inline constexpr std::size_t kGroupCount = 9;
inline constexpr std::size_t kPromptsPerGroup = 16;
// One prompt's audio in the radio: the WAV bytes after the header, zero-padded.
inline constexpr std::size_t kPromptSlotSize = 32000;
inline constexpr std::size_t kMaxPromptAudio = kPromptSlotSize - kWavHeaderSize; // 31,956
// One group as it is sent: 16 prompt slots.
inline constexpr std::size_t kGroupImageSize = kPromptSlotSize * kPromptsPerGroup; // 512,000

// True when header holds at least 44 bytes with "WAVE" at 8, 0x40 0x1F at 24
// (8000 in the low half of the sample rate) and 0x10 0x00 at 34 (16 bits).
bool IsAcceptedWavHeader(std::span<const std::uint8_t> header);

// Checks the WAV file at path. 0 with length set to the file's length when
// it is accepted; 7436 when it is refused, shorter than 44 bytes or cannot be
// read.
int CheckWavFile(std::u16string_view path, std::int64_t& length);

// Fills slot (kPromptSlotSize bytes) with the file's bytes from offset 44 on,
// at most kMaxPromptAudio of them, and zeros after. False (slot all zero)
// when the file cannot be read or is shorter than 44 bytes.
bool LoadPromptAudio(std::u16string_view path, std::span<std::uint8_t> slot);

// The group code of a group name: its position among the nine default names,
// or -1 when it matches none of them.
int GroupCode(std::u16string_view name, std::span<const std::u16string> defaultNames);

} // namespace VoicePrompt

struct VOICE_GROUP_RECORD
{
    std::u16string number; // "1" to "9"; empty for an unused record
    std::u16string name;
};

struct VOICE_PROMPT_ENTRY
{
    std::u16string path;       // empty: no file chosen
    std::u16string sizeText;   // the file's length in decimal
    std::u16string statusText;
};

// The project table with its baseline (the table as last loaded, reset or
// saved).
class CVoiceProject
{
public:
    static constexpr std::size_t kGroupRecordSize = 72;
    static constexpr std::size_t kNumberField = 8;
    static constexpr std::size_t kNameField = 64;
    static constexpr std::size_t kPromptEntrySize = 1158;
    static constexpr std::size_t kPathField = 1026;
    static constexpr std::size_t kSizeField = 66;
    static constexpr std::size_t kStatusField = 66;
    static constexpr std::size_t kGroupListOffset = 0;
    static constexpr std::size_t kDownloadListOffset = 648;
    static constexpr std::size_t kPromptsOffset = 1296;
    static constexpr std::size_t kPromptBlockSize = kPromptEntrySize * VoicePrompt::kPromptsPerGroup; // 18,528
    static constexpr std::size_t kSize = kPromptsOffset + kPromptBlockSize * VoicePrompt::kGroupCount; // 168,048

    enum class List
    {
        Groups,    // the groups not chosen for download
        Downloads, // the groups to download, in order
    };

    CVoiceProject();

    // The baseline becomes the default arrangement (groups "1" to "9" with
    // the given names in the group list, nothing to download, no prompts);
    // the table is copied from it and the modified flag cleared.
    void Reset(std::span<const std::u16string> defaultNames);

    // Reads the first kSize bytes of the file into the baseline (a shorter
    // file fills only the start; the rest keeps what the baseline held), then
    // copies the baseline into the table and clears the modified flag. False,
    // changing nothing, when the file cannot be read (a folder, a read error).
    bool Load(std::u16string_view path);
    // Writes the table to path through a temporary file renamed over it; on
    // success the table becomes the baseline and the modified flag is
    // cleared. False (old file, baseline and flag untouched) on failure.
    bool Save(std::u16string_view path);

    VOICE_GROUP_RECORD Group(List list, std::size_t index) const;
    void SetGroup(List list, std::size_t index, const VOICE_GROUP_RECORD& record);
    // The records whose number is not empty, in order.
    std::vector<VOICE_GROUP_RECORD> Groups(List list) const;
    // Writes rows into the list in order and empties the records after them
    // (at most kGroupCount rows are kept).
    void SetGroups(List list, std::span<const VOICE_GROUP_RECORD> rows);

    VOICE_PROMPT_ENTRY Prompt(std::size_t position, std::size_t prompt) const;
    void SetPrompt(std::size_t position, std::size_t prompt, const VOICE_PROMPT_ENTRY& entry);
    // Empties the 16 entries of a download position.
    void ClearPrompts(std::size_t position);
    // Drops the entries of a download position: every later position moves
    // one forward and the last position is emptied.
    void RemovePromptPosition(std::size_t position);
    // True when every prompt of positions 0..count-1 has a path; otherwise
    // false with position and prompt set to the first one without.
    bool AllPromptsChosen(std::size_t count, std::size_t& position, std::size_t& prompt) const;

    // Fills group (kGroupImageSize bytes) with the audio of the 16 prompts of
    // a download position. False, naming the first file that cannot be read
    // in failedPath, when a prompt's file is missing or unreadable.
    bool LoadGroupAudio(std::size_t position, std::span<std::uint8_t> group, std::u16string& failedPath) const;

    // Compares the table with the baseline unless the modified flag is set
    // already, and sets the flag at a difference.
    bool IsModified();
    bool ModifiedFlag() const { return m_bModified; }

    const std::vector<std::uint8_t>& Table() const { return m_Table; }
    const std::vector<std::uint8_t>& Baseline() const { return m_Baseline; }

private:
    std::size_t GroupOffset(List list, std::size_t index) const;
    std::size_t PromptOffset(std::size_t position, std::size_t prompt) const;

    std::vector<std::uint8_t> m_Table;
    std::vector<std::uint8_t> m_Baseline;
    bool m_bModified = false;
};
