#pragma once
// The saved-file fixtures: the cases (one model of every model group, in
// both signalling regions, and a few trunking sub-types), the filled
// configuration each case saves, and the archive that keeps the saved files
// (tests/model/fixtures/saved_files.xz). SavedFileFixtureTest compares with
// the archive; the program write_saved_fixtures (tests/tools) makes it again.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/Globals.h"
#include "model/MachineData.h"
#include "model/ModelGroups.h"
#include "model/TreeFile.h"
#include "support/ConfigFill.h"
#include "support/ModelImage.h"
#include "support/ModelSupport.h"
#include "support/TempDir.h"

#include <lzma.h>

namespace saved_file_fixtures {

namespace fs = std::filesystem;

struct FixtureCase
{
    std::u16string_view model;
    std::uint8_t subType;   // low nibble 2 or 4: the signalling region
};

inline std::string CaseName(const FixtureCase& c)
{
    std::string name(c.model.begin(), c.model.end());
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name + "_" + std::to_string(c.subType);
}

inline void PrintTo(const FixtureCase& c, std::ostream* out)
{
    *out << CaseName(c);
}

// One model of each model group (portable, mobile, with or without the
// extra settings item, QV435, ZN395Q, QV445, QV065), both regions; then one
// trunking configuration per trunking sub-type.
inline std::vector<FixtureCase> Cases()
{
    std::vector<FixtureCase> cases;
    for (std::u16string_view model :
         {u"QV005", u"QV465", u"QL625", u"QL665", u"QV435", u"ZN395Q", u"QV445", u"QV065"}) {
        cases.push_back({model, 2});
        cases.push_back({model, 4});
    }
    cases.push_back({u"QV005", 20});
    cases.push_back({u"QL665", 18});
    cases.push_back({u"QV065", 50});
    cases.push_back({u"ZN395Q", 52});
    return cases;
}

// The page tests' configurations: one model of each model group, the
// second signalling region, and one configuration per trunking sub-type.
inline std::vector<FixtureCase> VisitConfigurations()
{
    std::vector<FixtureCase> cases;
    for (std::u16string_view model :
         {u"QV005", u"QV465", u"QL625", u"QL665", u"QV435", u"ZN395Q", u"QV445", u"QV065"})
        cases.push_back({model, 4});
    cases.push_back({u"QV465", 2});
    cases.push_back({u"QV005", 20});
    cases.push_back({u"QL665", 18});
    cases.push_back({u"QV065", 50});
    cases.push_back({u"ZN395Q", 52});
    return cases;
}

inline fs::path ArchivePath()
{
    return fs::path(RADIO_RESOURCES_DIR) / ".." / "tests" / "model" / "fixtures" / "saved_files.xz";
}

// The archive: one xz stream holding, per case, the name's length (one
// byte), the name, the file's length (4 bytes, little-endian) and the file.
// One stream for all cases, so that what the files share is stored once.
inline std::vector<std::uint8_t> Compress(const std::vector<std::uint8_t>& bytes)
{
    std::vector<std::uint8_t> out(lzma_stream_buffer_bound(bytes.size()));
    std::size_t written = 0;
    if (lzma_easy_buffer_encode(9 | LZMA_PRESET_EXTREME, LZMA_CHECK_CRC64, nullptr, bytes.data(), bytes.size(),
                                out.data(), &written, out.size()) != LZMA_OK)
        return {};
    out.resize(written);
    return out;
}

inline bool Decompress(const std::vector<std::uint8_t>& packed, std::vector<std::uint8_t>& out)
{
    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_stream_decoder(&stream, UINT64_MAX, 0) != LZMA_OK)
        return false;
    out.clear();
    std::uint8_t chunk[1 << 16];
    stream.next_in = packed.data();
    stream.avail_in = packed.size();
    lzma_ret ret = LZMA_OK;
    do {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        ret = lzma_code(&stream, LZMA_FINISH);
        out.insert(out.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
    } while (ret == LZMA_OK);
    lzma_end(&stream);
    return ret == LZMA_STREAM_END;
}

using Archive = std::map<std::string, std::vector<std::uint8_t>>;

inline std::vector<std::uint8_t> Serialize(const Archive& files)
{
    std::vector<std::uint8_t> out;
    for (const auto& [name, bytes] : files) {
        out.push_back(static_cast<std::uint8_t>(name.size()));
        out.insert(out.end(), name.begin(), name.end());
        for (int b = 0; b < 4; ++b)
            out.push_back(static_cast<std::uint8_t>(bytes.size() >> (8 * b)));
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

inline bool Deserialize(const std::vector<std::uint8_t>& in, Archive& files)
{
    std::size_t i = 0;
    while (i < in.size()) {
        const std::size_t nameLength = in[i++];
        if (i + nameLength + 4 > in.size())
            return false;
        std::string name(in.begin() + static_cast<long>(i), in.begin() + static_cast<long>(i + nameLength));
        i += nameLength;
        std::size_t size = 0;
        for (int b = 0; b < 4; ++b)
            size |= static_cast<std::size_t>(in[i++]) << (8 * b);
        if (i + size > in.size())
            return false;
        files[name].assign(in.begin() + static_cast<long>(i), in.begin() + static_cast<long>(i + size));
        i += size;
    }
    return true;
}

inline std::vector<std::uint8_t> ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Restores every global a default, save or load sets; the program folder
// holds no marker file, so no regional layout is chosen.
class FixtureScope
{
public:
    ~FixtureScope()
    {
        g_byCurrentMptSystem = m_mptSystem;
        g_byMptFleetSizeFlag = m_mptFleetSize;
        g_byPdtDialModeFlag = m_pdtDialMode;
    }

private:
    ConfigGlobalsGuard m_guard;
    LanguageFolder m_folder{};
    std::uint8_t m_mptSystem = g_byCurrentMptSystem;
    std::uint8_t m_mptFleetSize = g_byMptFleetSizeFlag;
    std::uint8_t m_pdtDialMode = g_byPdtDialModeFlag;
};

// The file the filled configuration of a case saves.
inline std::vector<std::uint8_t> SaveFilled(const FixtureCase& c)
{
    FixtureScope scope;
    SelectRadio({std::u16string(c.model), c.subType, (c.subType & 0x0F) == 2 ? 2 : 4, 0, 136.0, 174.0,
                 RadioKindForModel(c.model)});
    auto config = std::make_unique<CMachineData>();
    config->SetDefaults();
    // What the defaults take from the clock and the random source, fixed.
    const GENERAL_DATE_TIME_DATA start{2026, 3, 14, 9, 26};
    config->SetValidityPeriodFrom(&start);
    config_fill::FillConventional(*config, 1.0);
    if (c.subType > 15)
        config_fill::FillTrunking(*config);
    // Every key slot holds a 40-bit key.
    ENCRYPTION_KEY_TABLE_DATA& keys = config->m_EncryptionKeys;
    for (int slot = 0; slot < 128; ++slot) {
        ENCRYPT_KEY_DATA& key = keys.keys[slot];
        key.key_number = static_cast<std::uint8_t>(slot + 1);
        key.key_length = 0;
        config_fill::SetFullName(key.key_name, config_fill::Name16("Key ", slot + 1));
        std::fill(std::begin(key.key_value), std::end(key.key_value), std::uint8_t{0xFF});
        for (int b = 0; b < 5; ++b)
            key.key_value[b] = static_cast<std::uint8_t>(slot * 5 + b);
        keys.index[slot] = static_cast<std::uint8_t>(slot + 1);
    }
    TempDir dir;
    const fs::path saved = dir / "saved.dat";
    if (!config->SaveFile(saved.u16string()))
        return {};
    return ReadAll(saved);
}

// Saves every case and writes the archive; the path written, or an empty
// path when a case does not save or the archive cannot be written.
inline fs::path WriteArchive()
{
    Archive files;
    for (const FixtureCase& c : Cases()) {
        files[CaseName(c)] = SaveFilled(c);
        if (files[CaseName(c)].empty())
            return {};
    }
    const std::vector<std::uint8_t> packed = Compress(Serialize(files));
    if (packed.empty())
        return {};
    fs::create_directories(ArchivePath().parent_path());
    std::ofstream out(ArchivePath(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
    return out ? ArchivePath() : fs::path();
}

} // namespace saved_file_fixtures
