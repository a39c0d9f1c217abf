/*
 * Gives repeater document tests a known starting state and helpers to inspect the result. The
 * private m_Saved members copy the globals while the fixture object is built, SetUp then points
 * those globals at fresh test data, and TearDown puts the copies back. GoogleTest builds a new
 * fixture object for each test, so the copying repeats per test. The reading helpers walk the
 * linked sections and keys of whatever document g_pRepeaterIni points at when called, and hand the
 * text back as UTF-8, so expectations can use plain literals.
 */
#pragma once
// Fixture of the repeater document tests: a fresh program folder, a language
// text document with the keys the repeater uses, a configuration object for
// the key area, an empty repeater document, a 400-470 MHz band, and the
// channel table and every global they touch restored afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Globals.h"
#include "common/IniDocument.h"
#include "common/LangText.h"
#include "common/TextCodec.h"
#include "model/MachineData.h"
#include "repeater/RepeaterData.h"
#include "repeater/RepeaterFileWords.h"
#include "support/ModelSupport.h"
#include "support/TempDir.h"

namespace repeater_test {

// The language texts the repeater document asks for.
inline std::u16string LanguageText()
{
    std::u16string text = u"[SECTION_LANG]\n";
    // Numbered keys run from chnset1=Channel 1 to chnset64=Channel 64; the plain chnset key
    // further down is a separate entry.
    for (int k = 1; k <= 64; ++k)
        text += u"chnset" + AsciiToWide(std::to_string(k)) + u"=Channel " + AsciiToWide(std::to_string(k)) + u"\n";
    // The dot that ends some keys, as in send_freq., belongs to the key, so a lookup has to
    // include it.
    text += u"ctcss=CTCSS\ncdcss=CDCSS\nrcdcss=Reverse CDCSS\nnone=None\n"
            u"genset=General\nsoftversion=Version\ndevice_id=Device\nlanguage=Language\n"
            u"workalone=Alone\nnetwork=Network\nworkmode=Mode\ntype_of_vocoder=Vocoder\n"
            u"type_of_repeater=Repeater\nghangtime=Group hang\nphangtime=Private hang\n"
            u"ehangtime=Emergency hang\nchangtime=Call hang\nnetset=Network settings\n"
            u"dhcp=DHCP\nlocal_ip=IP\nmask=Mask\ngateway=Gateway\nasserver=Server\n"
            u"server_ip=Server IP\nserver_port=Server port\nlocal_port=Local port\n"
            u"chn_name=Name\nchn_type=Type\nsend_freq.=TX\nrecv_freq.=RX\nsend_pow.=Power\n"
            u"band_width.=Width\ncolor_code.=CC\ncsstypetx.=TX CSS\ncdcsscodetx.=TX DCS\n"
            u"ctcssfreqtx.=TX CTCSS\ncsstyperx.=RX CSS\ncdcsscoderx.=RX DCS\nctcssfreqrx.=RX CTCSS\n"
            u"root=Repeater\nchnset=Channel Settings\nfanctrl=Fan Control\ndial_plan=Dial Plan\n"
            u"accy_set=Accessory Settings\nctcsscdcssgroup.=CTCSS/DCS Groups\nencrypt=Encryption\ngroup=Group\n"
            u"chnexist=A channel with this name already exists.\n";
    return text;
}

// text n times over.
inline std::u16string Repeated(std::u16string_view text, int n)
{
    // Zero or a negative n gives an empty string.
    std::u16string out;
    for (int i = 0; i < n; ++i)
        out += text;
    return out;
}

inline std::string Utf8(const std::u16string& text)
{
    return WideToUtf8(text);
}

// The language text of key in the fixture's texts.
inline std::u16string KeyText(const char* key)
{
    // A key without a text yields an empty string instead of a null pointer, so a mistyped key
    // shows up as an empty expectation.
    const char16_t* text = GetLangTextByKeyStatic(key);
    return text != nullptr ? std::u16string(text) : std::u16string();
}

class RepeaterFixture : public ::testing::Test
{
protected:
    // The saved copies already exist here, since member initialisers run before SetUp. m_Machine
    // owns the configuration object and g_pMachineData only borrows it. The whole channel table is
    // overwritten with value-initialised records, so no channel carries over into the test.
    void SetUp() override
    {
        g_AppDir = m_Dir.Wide();
        g_LangTextDoc = ParseIniText(u"", LanguageText());
        m_Machine.reset(CMachineData::CreateObject());
        ASSERT_NE(m_Machine, nullptr);
        g_pMachineData = m_Machine.get();
        g_pRepeaterIni = ParseIniText(u"", u"");
        std::fill(std::begin(g_RepeaterChannels), std::end(g_RepeaterChannels), REPEATER_CHANNEL_DATA{});
        SetBand(400.0, 470.0);
    }

    // The test's documents have to go before their pointers are overwritten with the saved ones,
    // or nothing would refer to them any more. g_pMachineData is switched back while m_Machine is
    // still alive, because members are destroyed only after TearDown.
    void TearDown() override
    {
        FreeRepeaterDocument();
        g_pRepeaterIni = m_SavedIni;
        // FreeIniDocument takes the contents and delete the document object itself, hence both
        // calls in this order. The test may have left the pointer null.
        if (g_LangTextDoc) {
            FreeIniDocument(g_LangTextDoc);
            delete g_LangTextDoc;
        }
        g_LangTextDoc = m_SavedLangDoc;
        g_LangInfoDoc = m_SavedLangInfo;
        g_pMachineData = m_SavedMachine;
        g_AppDir = m_SavedAppDir;
        g_LangOffset = m_SavedLangOffset;
        std::copy(m_SavedTable.begin(), m_SavedTable.end(), g_RepeaterChannels);
        g_DefaultRepeaterChannel = m_SavedTemplate;
    }

    // The shipped numbered texts in the program folder, in English, for a
    // test that reads a message whole.
    void UseShippedNumberedTexts()
    {
        const std::filesystem::path target = m_Dir / "language(005).sys";
        // copy_file without options throws when the target exists, so this check lets a test call
        // the method more than once. TearDown restores the language offset.
        if (!std::filesystem::exists(target))
            std::filesystem::copy_file(std::filesystem::path(RADIO_RESOURCES_DIR) / "language(005).sys", target);
        g_LangOffset = kLangOffsetEnglish;
    }

    static void SetBand(double low, double high)
    {
        g_dRadioMinRxFreq = low;
        g_dRadioMaxRxFreq = high;
    }

    // Replaces the document by one parsed from text.
    static void LoadDocument(std::u16string_view text)
    {
        // The parsed document is handed straight on and the fixture keeps no pointer to it.
        // Section pointers obtained earlier belong to the previous document.
        ReplaceRepeaterDocument(ParseIniText(u"", text));
    }

    // The default argument is evaluated at each call, so it names the document current at that
    // moment, also after LoadDocument.
    static std::u16string DocumentText(const INI_DOCUMENT_DATA* doc = g_pRepeaterIni)
    {
        // One character more than the text needs is allocated, and the writer is told of one less
        // than the buffer holds: a text of 10 gives a buffer of 11 and a limit of 10.
        std::u16string buffer(static_cast<std::size_t>(GetIniTextLength(doc)) + 1, u'\0');
        const int n = WriteIniToBuffer(doc, buffer.data(), static_cast<int>(buffer.size()) - 1);
        // Cuts the buffer to the count the writer returned, so no filler nulls take part in a
        // comparison.
        buffer.resize(static_cast<std::size_t>(n));
        return buffer;
    }

    static std::vector<std::string> SectionNames()
    {
        std::vector<std::string> names;
        // Names come in document order, and a repeated section name is listed each time it occurs.
        for (const INI_SECTION_DATA* s = g_pRepeaterIni->firstSection; s; s = s->next)
            names.push_back(WideToUtf8(s->name));
        return names;
    }

    // Returns the first section whose name matches exactly, including case, or null. The document
    // keeps ownership of the result.
    static const INI_SECTION_DATA* FindSection(std::string_view name)
    {
        for (const INI_SECTION_DATA* s = g_pRepeaterIni->firstSection; s; s = s->next)
            if (WideToUtf8(s->name) == name)
                return s;
        return nullptr;
    }

    // The key lines of a section as (name, value) pairs, in order.
    static std::vector<std::pair<std::string, std::string>> Keys(std::string_view section)
    {
        // A section that does not exist gives the same empty list as one without keys; use
        // FindSection to tell them apart.
        std::vector<std::pair<std::string, std::string>> keys;
        if (const INI_SECTION_DATA* s = FindSection(section))
            for (const INI_KEY_DATA* k = s->firstKey; k; k = k->next)
                keys.emplace_back(WideToUtf8(k->name), WideToUtf8(GetIniKeyValueText(k)));
        return keys;
    }

    static std::vector<std::string> KeyNames(std::string_view section)
    {
        std::vector<std::string> names;
        for (const auto& [name, value] : Keys(section))
            names.push_back(name);
        return names;
    }

    // The first key of that name wins. An absent section and an absent key both give nullopt,
    // while a key with empty text gives an empty string.
    static std::optional<std::string> Value(std::string_view section, std::string_view key)
    {
        for (const auto& [name, value] : Keys(section))
            if (name == key)
                return value;
        return std::nullopt;
    }

    // Every key of the document as "section/key" -> value.
    static std::map<std::string, std::string> AllValues()
    {
        // The map sorts by path, so document order is lost, and sections without keys leave no
        // entry. When a path occurs twice the later value overwrites the earlier, whereas Value
        // returns the first.
        std::map<std::string, std::string> values;
        for (const INI_SECTION_DATA* s = g_pRepeaterIni->firstSection; s; s = s->next)
            for (const INI_KEY_DATA* k = s->firstKey; k; k = k->next)
                values[WideToUtf8(s->name) + "/" + WideToUtf8(k->name)] = WideToUtf8(GetIniKeyValueText(k));
        return values;
    }

    static std::u16string NameOf(const REPEATER_CHANNEL_DATA& c)
    {
        // The search is bounded by the array, so a name that fills it without a terminating null
        // is still read correctly.
        return std::u16string(c.chn_name, std::find(std::begin(c.chn_name), std::end(c.chn_name), u'\0'));
    }

    // Every field of two channel records (padding aside).
    static void ExpectSameChannel(const REPEATER_CHANNEL_DATA& a, const REPEATER_CHANNEL_DATA& b)
    {
        // Names are compared up to their terminator, so leftover characters behind it do not
        // count. EXPECT rather than ASSERT lets one run report every differing field. A field
        // added to the record needs its own line here to be compared.
        EXPECT_EQ(NameOf(a), NameOf(b));
        EXPECT_EQ(a.type, b.type);
        EXPECT_EQ(a.send_freq, b.send_freq);
        EXPECT_EQ(a.recv_freq, b.recv_freq);
        EXPECT_EQ(a.pow_level, b.pow_level);
        EXPECT_EQ(a.band_width, b.band_width);
        EXPECT_EQ(a.cc, b.cc);
        EXPECT_EQ(a.digital_encrypt_type, b.digital_encrypt_type);
        EXPECT_EQ(a.digital_encrypt_key_id, b.digital_encrypt_key_id);
        EXPECT_EQ(a.css_type_rx, b.css_type_rx);
        EXPECT_EQ(a.ctcss_freq_rx, b.ctcss_freq_rx);
        EXPECT_EQ(a.cdcss_code_rx, b.cdcss_code_rx);
        EXPECT_EQ(a.css_type_tx, b.css_type_tx);
        EXPECT_EQ(a.ctcss_freq_tx, b.ctcss_freq_tx);
        EXPECT_EQ(a.cdcss_code_tx, b.cdcss_code_tx);
        EXPECT_EQ(a.ctc_dcs_type_rx, b.ctc_dcs_type_rx);
        EXPECT_EQ(a.rxcss_group_id, b.rxcss_group_id);
        EXPECT_EQ(a.txcss_mode, b.txcss_mode);
        EXPECT_EQ(a.analog_type, b.analog_type);
        EXPECT_EQ(a.n5tone_sys, b.n5tone_sys);
        EXPECT_EQ(a.n2tone_sys, b.n2tone_sys);
        EXPECT_EQ(a.analog_encrypt_type, b.analog_encrypt_type);
        EXPECT_EQ(a.analog_encrypt_data, b.analog_encrypt_data);
        EXPECT_EQ(a.digital_encrypt_key_id_1, b.digital_encrypt_key_id_1);
        EXPECT_EQ(a.digital_encrypt_key_id_2, b.digital_encrypt_key_id_2);
        EXPECT_EQ(a.sql, b.sql);
    }

    static void WriteFile(const std::filesystem::path& path, const std::string& bytes)
    {
        // Binary mode keeps line ends byte for byte. The temporary stream closes at the end of the
        // statement, so the file can be read back at once.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    static std::string ReadFile(const std::filesystem::path& path)
    {
        // A file that cannot be opened reads as an empty string, just like an empty file.
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // Members are destroyed in reverse order of declaration, so the configuration object goes
    // before the guard and the folder.
    TempDir m_Dir{"repeater"};
    ConfigGlobalsGuard m_Globals;
    std::unique_ptr<CMachineData> m_Machine;

private:
    std::u16string m_SavedAppDir = g_AppDir;
    int m_SavedLangOffset = g_LangOffset;
    INI_DOCUMENT_DATA* m_SavedLangDoc = g_LangTextDoc;
    INI_DOCUMENT_DATA* m_SavedLangInfo = g_LangInfoDoc;
    CMachineData* m_SavedMachine = g_pMachineData;
    INI_DOCUMENT_DATA* m_SavedIni = g_pRepeaterIni;
    // The two pointers select the range constructor, which copies the whole table; TearDown copies
    // back exactly that many records.
    std::vector<REPEATER_CHANNEL_DATA> m_SavedTable{std::begin(g_RepeaterChannels), std::end(g_RepeaterChannels)};
    // SetUp does not reset this template, so a test starts with the value it had before; the copy
    // undoes what the test changes.
    REPEATER_CHANNEL_DATA m_SavedTemplate = g_DefaultRepeaterChannel;
};

} // namespace repeater_test
