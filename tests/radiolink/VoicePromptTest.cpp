// Voice prompts: WAV check, prompt audio and the voice project file.
#include "radiolink/VoicePrompt.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "common/TextIdsRadiolink.h"
#include "support/TempDir.h"

namespace {

using VoicePrompt::kWavHeaderSize;

// Stream buffer iterators read raw bytes without skipping whitespace. A file that can't be opened
// gives an empty vector.
std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is closed when the function returns, so the bytes are on file before the caller
// passes the path on.
std::u16string WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path.u16string();
}

// A canonical WAV file of the given total length; body byte i holds i % 251.
std::vector<std::uint8_t> MakeWav(std::size_t length, std::uint32_t rate = 8000, std::uint16_t channels = 1,
                                  std::uint16_t bits = 16)
{
    std::vector<std::uint8_t> f(length);
    // A period of 251 doesn't divide 256 or 32000, so audio copied from a wrong offset of that
    // kind doesn't match by chance.
    for (std::size_t i = 0; i < length; ++i)
        f[i] = static_cast<std::uint8_t>(i % 251);
    // Too short for the header fields, which reach up to byte 43; such a file keeps just the byte
    // pattern.
    if (length < kWavHeaderSize)
        return f;
    // Writes the n low bytes of v, lowest first, as WAV fields need.
    const auto put = [&](std::size_t at, std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            f[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    std::memcpy(f.data(), "RIFF", 4);
    // The RIFF size leaves out the tag and the size field itself: 92 for a file of 100 bytes.
    put(4, static_cast<std::uint32_t>(length - 8), 4);
    std::memcpy(f.data() + 8, "WAVEfmt ", 8);
    put(16, 16, 4);
    put(20, 1, 2);
    put(22, channels, 2);
    put(24, rate, 4);
    // Bytes per second: 8000 * 1 * 16 / 8 = 16000 for the default format. The field after it holds
    // the bytes per sample frame, here 2.
    put(28, rate * channels * bits / 8, 4);
    put(32, channels * bits / 8, 2);
    put(34, bits, 2);
    std::memcpy(f.data() + 36, "data", 4);
    // Whatever follows the 44 header bytes is audio, so a file of 44 bytes has a data size of 0.
    put(40, static_cast<std::uint32_t>(length - 44), 4);
    return f;
}

TEST(VoicePromptWavTest, HeaderCheck)
{
    struct Case
    {
        const char* what;
        std::vector<std::uint8_t> file;
        bool accepted;
    };
    // Each of these two files has one tag spoiled: byte 11 is the last letter of "WAVE", byte 0
    // the first of "RIFF".
    std::vector<std::uint8_t> notWave = MakeWav(100);
    notWave[11] = 'X';
    std::vector<std::uint8_t> noRiff = MakeWav(100);
    noRiff[0] = 'X';
    // The row with 73536 Hz is accepted although the rate is not 8000: 73536 is 0x11F40, and its
    // low 16 bits are 0x1F40, which is 8000.
    const Case cases[] = {
        {"8000 Hz 16-bit mono", MakeWav(100), true},
        {"8000 Hz 16-bit stereo", MakeWav(100, 8000, 2), true},
        {"8000 + 65536 Hz passes", MakeWav(100, 8000 + 65536), true},
        {"no RIFF tag is not checked", noRiff, true},
        {"header only", MakeWav(44), true},
        {"16000 Hz", MakeWav(100, 16000), false},
        {"8-bit", MakeWav(100, 8000, 1, 8), false},
        {"not WAVE", notWave, false},
        {"43 bytes", MakeWav(43), false},
        {"empty", {}, false},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(VoicePrompt::IsAcceptedWavHeader(c.file), c.accepted);
        // Starting from -1 shows that a refusal sets the length to 0 and doesn't just leave it
        // alone.
        std::int64_t length = -1;
        // The same name serves all cases; opening it for writing truncates it, so no bytes of a
        // longer file remain.
        const int text = VoicePrompt::CheckWavFile(WriteFile(dir / "t.wav", c.file), length);
        EXPECT_EQ(text, c.accepted ? 0 : TextId::DownloadWavRejected);
        EXPECT_EQ(length, c.accepted ? static_cast<std::int64_t>(c.file.size()) : 0);
    }
    std::int64_t length = -1;
    EXPECT_EQ(VoicePrompt::CheckWavFile((dir / "none.wav").u16string(), length), TextId::DownloadWavRejected);
}

TEST(VoicePromptWavTest, PromptAudioSkipsTheHeaderAndPadsWithZeros)
{
    TempDir dir;
    struct Case
    {
        std::size_t fileLength;
        std::size_t audio; // bytes taken from offset 44
    };
    // A slot takes at most the first 32000 bytes of a file, header included, so 32000 - 44 = 31956
    // audio bytes fit and the last 44 bytes of the slot stay zero, even for the longer file. A
    // file of 44 bytes is accepted and gives silence.
    const Case cases[] = {{40000, 31956}, {32000, 31956}, {10044, 10000}, {44, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileLength);
        const std::vector<std::uint8_t> wav = MakeWav(c.fileLength);
        // The 0xEE filling makes bytes that were never written stand out from zero padding.
        std::vector<std::uint8_t> slot(VoicePrompt::kPromptSlotSize, 0xEE);
        ASSERT_TRUE(VoicePrompt::LoadPromptAudio(WriteFile(dir / "p.wav", wav), slot));
        EXPECT_TRUE(std::equal(slot.begin(), slot.begin() + c.audio, wav.begin() + 44));
        EXPECT_TRUE(std::all_of(slot.begin() + c.audio, slot.end(), [](std::uint8_t b) { return b == 0; }));
    }
    // A file shorter than the header fails, but the slot is cleared all the same, so no old audio
    // is left in it.
    std::vector<std::uint8_t> slot(VoicePrompt::kPromptSlotSize, 0xEE);
    EXPECT_FALSE(VoicePrompt::LoadPromptAudio(WriteFile(dir / "s.wav", MakeWav(43)), slot));
    EXPECT_TRUE(std::all_of(slot.begin(), slot.end(), [](std::uint8_t b) { return b == 0; }));
    EXPECT_FALSE(VoicePrompt::LoadPromptAudio((dir / "none.wav").u16string(), slot));
}

// The order matters: the entry at index i becomes group number i + 1 after Reset, and GroupCode
// returns i for it.
const std::array<std::u16string, 9> kNames = {u"Numbers", u"Letters", u"Menu",  u"Zone",  u"Channel",
                                              u"Alarm",   u"Status",  u"Scan",  u"Other"};

TEST(VoiceProjectTest, ResetGivesTheDefaultArrangement)
{
    CVoiceProject project;
    project.Reset(kNames);
    const std::vector<std::uint8_t>& t = project.Table();
    // Two lists of 9 groups at 72 bytes make 1296; 9 * 16 prompts at 1158 bytes make 166752;
    // together 168048. A group has 4 + 32 characters, a prompt 513 + 33 + 33, at two bytes each.
    ASSERT_EQ(t.size(), 168048u);
    // Reset sets table and baseline alike, which is why the new project counts as unmodified.
    EXPECT_EQ(project.Table(), project.Baseline());
    EXPECT_FALSE(project.IsModified());
    // Group 2's record: number at 72, name at 80.
    EXPECT_EQ(t[72], '2');
    EXPECT_EQ(t[73], 0);
    EXPECT_EQ(t[74], 0);
    EXPECT_EQ(t[80], 'L');
    EXPECT_EQ(t[81], 0);
    // The nine default groups end at 9 * 72 = 648; the download list and the prompts after them
    // start out blank.
    EXPECT_TRUE(std::all_of(t.begin() + 648, t.end(), [](std::uint8_t b) { return b == 0; }));

    const std::vector<VOICE_GROUP_RECORD> groups = project.Groups(CVoiceProject::List::Groups);
    ASSERT_EQ(groups.size(), 9u);
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(groups[i].number, std::u16string(1, static_cast<char16_t>(u'1' + i)));
        EXPECT_EQ(groups[i].name, kNames[i]);
    }
    // Blank slots are not returned, so a list with nothing set is empty and not nine blank
    // records.
    EXPECT_TRUE(project.Groups(CVoiceProject::List::Downloads).empty());
}

TEST(VoiceProjectTest, TextsStayWithinTheirFields)
{
    CVoiceProject project;
    project.Reset(kNames);
    const std::u16string longName(40, u'N');
    // Setting a text keeps one character free for the terminator: 3 of the 4 in the number field
    // and 31 of the 32 in the name field.
    project.SetGroup(CVoiceProject::List::Downloads, 0, {u"12345", longName});
    const VOICE_GROUP_RECORD stored = project.Group(CVoiceProject::List::Downloads, 0);
    EXPECT_EQ(stored.number, u"123");
    EXPECT_EQ(stored.name, std::u16string(31, u'N'));

    // A file whose fields have no terminator: each field reads up to its end.
    TempDir dir;
    // Each pair of 0x41 bytes reads as the character 0x4141, so no field in the whole table holds
    // a zero to stop at.
    std::vector<std::uint8_t> bytes(168048, 0x41);
    const std::u16string path = WriteFile(dir / "full.asd", bytes);
    ASSERT_TRUE(project.Load(path));
    const VOICE_GROUP_RECORD group = project.Group(CVoiceProject::List::Groups, 8);
    EXPECT_EQ(group.number, std::u16string(4, u'\x4141'));
    EXPECT_EQ(group.name, std::u16string(32, u'\x4141'));
    // This is the last prompt of the last position. Each text has to stop at the width of its own
    // field, or it would run on into what follows.
    const VOICE_PROMPT_ENTRY entry = project.Prompt(8, 15);
    EXPECT_EQ(entry.path.size(), 513u);
    EXPECT_EQ(entry.sizeText.size(), 33u);
    EXPECT_EQ(entry.statusText.size(), 33u);
}

TEST(VoiceProjectTest, ProjectFileRoundTripsByteExact)
{
    TempDir dir;
    // Any 168,048 bytes, text or not, come back unchanged.
    std::vector<std::uint8_t> bytes(168048);
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(13);
    for (std::uint8_t& b : bytes)
        b = static_cast<std::uint8_t>(random());
    CVoiceProject project;
    ASSERT_TRUE(project.Load(WriteFile(dir / "in.asd", bytes)));
    // Load takes the bytes as they are; cleaning up text behind a terminator here would break the
    // byte-exact round trip.
    EXPECT_EQ(project.Table(), bytes);
    ASSERT_TRUE(project.Save((dir / "out.asd").u16string()));
    EXPECT_EQ(ReadAll(dir / "out.asd"), bytes);

    // An arrangement made here survives a save and a load.
    CVoiceProject made;
    made.Reset(kNames);
    // The list keeps the order given, not the order of the numbers: group 3 comes first, so index
    // 1 holds group 1.
    made.SetGroups(CVoiceProject::List::Downloads,
                   std::vector<VOICE_GROUP_RECORD>{{u"3", kNames[2]}, {u"1", kNames[0]}});
    made.SetPrompt(1, 15, {u"/audio/\u4E2D.wav", u"40000", u"Ready"});
    ASSERT_TRUE(made.Save((dir / "made.asd").u16string()));
    // The file has the full table size however few entries are filled.
    EXPECT_EQ(std::filesystem::file_size(dir / "made.asd"), 168048u);
    CVoiceProject loaded;
    ASSERT_TRUE(loaded.Load((dir / "made.asd").u16string()));
    EXPECT_EQ(loaded.Table(), made.Table());
    ASSERT_EQ(loaded.Groups(CVoiceProject::List::Downloads).size(), 2u);
    EXPECT_EQ(loaded.Groups(CVoiceProject::List::Downloads)[1].name, kNames[0]);
    EXPECT_EQ(loaded.Prompt(1, 15).path, u"/audio/\u4E2D.wav");
    EXPECT_EQ(loaded.Prompt(1, 15).sizeText, u"40000");
}

TEST(VoiceProjectTest, ShortFileLoadsIntoTheStartOfTheBaseline)
{
    TempDir dir;
    CVoiceProject project;
    project.Reset(kNames);
    // 100 bytes cover the first record (0 to 71) and the first 28 bytes of the second: its number
    // and ten characters of its name.
    std::vector<std::uint8_t> head(100, 0);
    // The zero at byte 1 completes the character '7', and the zeros behind it end the text and
    // blank the name.
    head[0] = '7';
    ASSERT_TRUE(project.Load(WriteFile(dir / "short.asd", head)));
    EXPECT_EQ(project.Group(CVoiceProject::List::Groups, 0).number, u"7");
    EXPECT_EQ(project.Group(CVoiceProject::List::Groups, 0).name, u"");
    EXPECT_EQ(project.Group(CVoiceProject::List::Groups, 1).number, u"") << "bytes 72..99 were in the file";
    EXPECT_EQ(project.Group(CVoiceProject::List::Groups, 2).name, kNames[2]) << "beyond the file: baseline kept";
    // The merged result becomes the new baseline, so a load leaves nothing to save even when the
    // file was short.
    EXPECT_FALSE(project.IsModified());
}

// A path that holds no readable file changes nothing, and is answered at
// once.
TEST(VoiceProjectTest, AnUnreadablePathChangesNothing)
{
    TempDir dir;
    CVoiceProject project;
    project.Reset(kNames);
    // Without this change the table would equal the baseline, and a failed load that fell back to
    // the baseline or cleared the flag would go unnoticed.
    project.SetGroup(CVoiceProject::List::Downloads, 0, {u"5", u"Kept"});
    const std::vector<std::uint8_t> before = project.Table();
    std::filesystem::create_directory(dir / "folder.asd");
    // The cases fail at different stages. The missing file can't be opened, while /proc/self/mem
    // on Linux can be opened but gives an error when read from its start, so checking the open
    // alone is not enough.
    const std::pair<const char*, std::u16string> cases[] = {
        {"a missing file", (dir / "none.asd").u16string()},
        {"a folder", (dir / "folder.asd").u16string()},
        {"a file the disk fails to read", u"/proc/self/mem"},
    };
    for (const auto& [what, path] : cases) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(project.Load(path));
        EXPECT_EQ(project.Table(), before);
        EXPECT_TRUE(project.IsModified());
    }
}

TEST(VoiceProjectTest, ModifiedFlagAndFailedSave)
{
    TempDir dir;
    CVoiceProject project;
    project.Reset(kNames);
    EXPECT_FALSE(project.IsModified());
    project.SetPrompt(0, 0, {u"a.wav", u"100", u"Ready"});
    EXPECT_TRUE(project.IsModified());
    // Blanking the entry again undoes the edit, yet the project still counts as modified, so the
    // answer doesn't rest on comparing table and baseline alone.
    project.SetPrompt(0, 0, {});
    EXPECT_TRUE(project.IsModified()) << "the flag stays once set";

    project.SetPrompt(0, 0, {u"a.wav", u"100", u"Ready"});
    // The parent folders don't exist and are not created. After the failure both the flag and the
    // old baseline stay, so the changes still count as unsaved.
    EXPECT_FALSE(project.Save((dir / "no" / "such" / "p.asd").u16string()));
    EXPECT_TRUE(project.ModifiedFlag());
    EXPECT_NE(project.Table(), project.Baseline());

    // A successful save clears the flag and makes the saved table the new baseline.
    ASSERT_TRUE(project.Save((dir / "p.asd").u16string()));
    EXPECT_FALSE(project.IsModified());
    EXPECT_EQ(project.Table(), project.Baseline());
}

TEST(VoiceProjectTest, RemovingAPositionMovesTheLaterOnesForward)
{
    CVoiceProject project;
    project.Reset(kNames);
    // Each path names its own origin: position 2, prompt 3 gets "/g2/d", so a block moved to the
    // wrong place or in the wrong order shows.
    for (std::size_t g = 0; g < 3; ++g)
        for (std::size_t k = 0; k < 16; ++k)
            project.SetPrompt(g, k, {u"/g" + std::u16string(1, u'0' + g) + u"/" + std::u16string(1, u'a' + k),
                                     u"1", u"Ready"});
    // Position 0 stays, position 2 moves to 1 with its 16 prompts in order, and the place it
    // leaves is blanked.
    project.RemovePromptPosition(1);
    for (std::size_t k = 0; k < 16; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(project.Prompt(0, k).path, u"/g0/" + std::u16string(1, u'a' + k));
        EXPECT_EQ(project.Prompt(1, k).path, u"/g2/" + std::u16string(1, u'a' + k));
        EXPECT_TRUE(project.Prompt(2, k).path.empty());
        EXPECT_TRUE(project.Prompt(2, k).statusText.empty());
    }
    // The raw bytes are checked as well, since reading a text stops at its terminator and would
    // hide old characters left behind it.
    const std::vector<std::uint8_t>& t = project.Table();
    EXPECT_TRUE(std::all_of(t.begin() + CVoiceProject::kPromptsOffset + 2 * CVoiceProject::kPromptBlockSize, t.end(),
                            [](std::uint8_t b) { return b == 0; }));
}

TEST(VoiceProjectTest, PromptsChosenAndGroupAudio)
{
    TempDir dir;
    CVoiceProject project;
    project.Reset(kNames);
    const std::u16string big = WriteFile(dir / "big.wav", MakeWav(40000));
    const std::u16string small = WriteFile(dir / "small.wav", MakeWav(10044));
    // Even prompts get the long file and odd ones the short file, so a mix-up between neighbouring
    // slots changes the audio. Size and status stay empty, as a path is enough for a prompt to
    // count as chosen.
    for (std::size_t k = 0; k < 16; ++k)
        project.SetPrompt(0, k, {k % 2 ? small : big, u"", u""});
    // Prompt 15 of position 1 is left blank on purpose.
    for (std::size_t k = 0; k < 15; ++k)
        project.SetPrompt(1, k, {big, u"", u""});

    std::size_t position = 99, prompt = 99;
    // The first argument is how many positions to check, from 0 on. With 1 the gap is not looked
    // at; with 2 the call fails and reports it as position 1, prompt 15.
    EXPECT_TRUE(project.AllPromptsChosen(1, position, prompt));
    EXPECT_FALSE(project.AllPromptsChosen(2, position, prompt));
    EXPECT_EQ(position, 1u);
    EXPECT_EQ(prompt, 15u);

    std::vector<std::uint8_t> group(VoicePrompt::kGroupImageSize, 0xEE);
    std::u16string failed;
    ASSERT_TRUE(project.LoadGroupAudio(0, group, failed));
    const std::vector<std::uint8_t> bigBytes = MakeWav(40000);
    const std::vector<std::uint8_t> smallBytes = MakeWav(10044);
    // The first and last pairs of the 16 slots: slot k starts at k * 32000, so slot 15 starts at
    // 480000. Long files are cut at 31956 audio bytes, and short ones give 10000 followed by
    // zeros.
    for (std::size_t k : {0u, 1u, 14u, 15u}) {
        SCOPED_TRACE(k);
        const auto slot = group.begin() + static_cast<std::ptrdiff_t>(k * 32000);
        const std::size_t audio = k % 2 ? 10000 : 31956;
        const auto& src = k % 2 ? smallBytes : bigBytes;
        EXPECT_TRUE(std::equal(slot, slot + audio, src.begin() + 44));
        EXPECT_TRUE(std::all_of(slot + audio, slot + 32000, [](std::uint8_t b) { return b == 0; }));
    }

    // With this path position 1 has all its prompts chosen, but the file doesn't exist. That comes
    // out when the audio is loaded, and the call hands back the path that failed.
    project.SetPrompt(1, 15, {(dir / "gone.wav").u16string(), u"", u""});
    EXPECT_FALSE(project.LoadGroupAudio(1, group, failed));
    EXPECT_EQ(failed, (dir / "gone.wav").u16string());
}

TEST(VoiceProjectTest, GroupCodes)
{
    // The code is the index in the name list, one less than the group number that Reset gives. The
    // match is exact, including case, and an unknown or empty name gives -1, which can't be
    // confused with code 0.
    EXPECT_EQ(VoicePrompt::GroupCode(u"Numbers", kNames), 0);
    EXPECT_EQ(VoicePrompt::GroupCode(u"Other", kNames), 8);
    EXPECT_EQ(VoicePrompt::GroupCode(u"Menu", kNames), 2);
    EXPECT_EQ(VoicePrompt::GroupCode(u"menu", kNames), -1);
    EXPECT_EQ(VoicePrompt::GroupCode(u"", kNames), -1);
}

} // namespace
