// The repeater configuration document: defaults, typed access, model record,
// the encryption keys and the default keys.
#include "repeater/RepeaterFixture.h"

#include <cctype>
#include <iterator>
#include <fstream>
#include <filesystem>
#include <algorithm>
#include <cstring>
#include <set>

#include "common/IniDocument.h"
#include "model/Records.h"
#include "repeater/RepeaterData.h"

namespace repeater_test {
namespace {

using KeyList = std::vector<std::pair<std::string, std::string>>;

// All state comes from RepeaterFixture; the tests share the open document g_pRepeaterIni, the
// access object g_pRepeaterData, the key table in m_Machine and the directory m_Dir. Most tests
// change the document through a typed setter and then read the raw key text with Value or Keys, so
// that a setter and its getter can't agree on a wrong key name unnoticed.
class RepeaterDataTest : public RepeaterFixture
{
};

// ---------------------------------------------------------------------------
// Defaults

const KeyList kCommonDefaults = {
    {"softversion", "V1.0.0"},     {"sn", "123456"},
    {"bs_id", "123456"},           {"language", "0"},
    {"group_hangtime", "4000"},    {"prv_hangtime", "4000"},
    {"emerg_hangtime", "4000"},    {"hangtime", "4000"},
    {"sit", "4000"},               {"alias", "Bultavon"},
    {"min_access_msid", "0"},      {"max_access_msid", "16777215"},
    {"enable_net_time_sync", "0"}, {"time_broadcast_period", "60"},
    {"time_zone", "1440"},
};

// These lists are compared as vectors of pairs, so the order of the keys counts as much as their
// values. A default that FillDefaults adds, drops or moves has to be changed at the same place
// here.
const KeyList kNetDefaults = {
    {"local_ip", "192.168.1.100"},
    {"server_ip", "192.168.1.180"},
    {"server_port", "10405"},
    {"gateway_ip", "192.168.1.1"},
    {"mask_ip", "255.255.255.0"},
    {"local_port", "10405"},
    {"dns", "0.0.0.0"},
    {"use_dhcp", "0"},
    {"use_as_server", "2"},
    {"slot_in_wide0", "0"},
    {"slot_in_wide1", "0"},
    {"slot_id0", "0"},
    {"slot_id1", "1"},
    {"srv_dn", ""},
    {"beacon_duration", "1000"},
    {"beacon_interval", "60"},
    {"encrypt_type", "0"},
    {"encrypt_key", ""},
    {"msg_delay", "120"},
    {"ipsl_type", "0"},
    {"monitor_port", "5060"},
    {"rcv_port_bg", "11010"},
    {"treq", "5000"},
    {"nreq", "3"},
    {"theartbeat", "10000"},
    {"tptt_req", "60"},
    {"nptt_req", "3"},
    {"tptt_end", "20"},
    {"nptt_end", "3"},
    {"ais_sms_format", "0"},
    {"ais_msreg_expires", "900"},
    {"ais_tot_time", "150"},
    {"ais_pre_csbk_num", "6"},
    {"en_ais_register", "0"},
    {"ais_account", "1"},
    {"ais_password", ""},
    {"ais_server_address", "192.168.1.200"},
    {"ais_server_port", "5060"},
    {"ais_reregister_period", "5"},
    {"ais_analog_dstid", "1"},
    {"ais_pcm_vol", "100"},
    {"ais_pt_spt", "3"},
    {"t3_controller_ip", "192.168.1.200"},
    {"bsci_rtp_rx_port", "9701"},
    {"t3_ctrl_rtp_rx_port", "9701"},
    {"snmp_manager_address", "192.168.0.135"},
    {"snmp_trap_address", "192.168.0.135"},
    {"snmp_community", "Bultavon"},
    {"t3_jitter_buf_num", "2"},
    {"t3_controller_dn", ""},
};

TEST_F(RepeaterDataTest, FillDefaultsOnEmptyDocumentGivesSectionsInOrderWithTheirDefaults)
{
    g_pRepeaterData->FillDefaults();

    // The vector comparison fixes the order of the sections as well as their names. Channel
    // sections count from 0 and tone group sections from 1, so the first ones are SECTION_CHN0 and
    // SECTION_RXCSSGROUP1.
    std::vector<std::string> sections = {"SECTION_MODEL", "SECTION_COMMON", "SECTION_NETSET", "SECTION_CHN",
                                         "SECTION_CHN0",  "SECTION_FAN",    "SECTION_DIALPLAN", "SECTION_ACCY"};
    for (int g = 1; g <= 16; ++g)
        sections.push_back("SECTION_RXCSSGROUP" + std::to_string(g));
    sections.push_back("SECTION_ENCRYPT");
    EXPECT_EQ(SectionNames(), sections);

    EXPECT_TRUE(Keys("SECTION_MODEL").empty());
    EXPECT_EQ(Keys("SECTION_COMMON"), kCommonDefaults);
    EXPECT_EQ(Keys("SECTION_NETSET"), kNetDefaults);
    EXPECT_EQ(Keys("SECTION_CHN"), (KeyList{{"active_chn", "0"}}));
    EXPECT_EQ(Keys("SECTION_CHN0"), (KeyList{{"chn_name", "Channel 1"},
                                              {"type", "1"},
                                              {"send_freq", "410012500"},
                                              {"recv_freq", "400012500"},
                                              {"pow_level", "1"},
                                              {"band_width", "0"},
                                              {"digital_encrypt_key_id_1", "0"},
                                              {"digital_encrypt_key_id_2", "0"},
                                              {"cc", "1"},
                                              {"digital_encrypt_type", "1"},
                                              {"digital_encrypt_key_id", "1"}}));
    EXPECT_EQ(Keys("SECTION_FAN"),
              (KeyList{{"fantemp", "40"}, {"fantempstop", "30"}, {"powamp", "85"}, {"swr", "30"}, {"fanmode", "1"}}));
    EXPECT_EQ(Keys("SECTION_DIALPLAN"), (KeyList{{"dial_type", "0"},
                                                 {"dial_prefix", "9"},
                                                 {"sip_num_min", "1000"},
                                                 {"sip_num_max", "9999"},
                                                 {"ts0_sip_enable", "0"},
                                                 {"ts0_gateway_addr", "192.168.1.200"},
                                                 {"ts0_gateway_port", "5060"},
                                                 {"ts1_sip_enable", "0"},
                                                 {"ts1_gateway_addr", "192.168.1.200"},
                                                 {"ts1_gateway_port", "5060"},
                                                 {"ts0_default_lineid", "1"},
                                                 {"ts1_default_lineid", "2"}}));
    EXPECT_EQ(Keys("SECTION_ACCY"), (KeyList{{"accy_mode", "0"},
                                             {"ts0_audio_src", "0"},
                                             {"ts0_audio2accy", "0"},
                                             {"ts1_audio_src", "0"},
                                             {"ts1_audio2accy", "0"},
                                             {"accy_src_dmrid", "16777215"},
                                             {"accy_dst_dmrid", "16777215"},
                                             {"accy_micgain", "62"},
                                             {"accy_speakergain", "62"}}));
    // A default group has nine keys, the enable key and eight types. Type 0 stores no value, so no
    // Freq or Code key is expected here.
    KeyList group = {{"RxCSSGroupEnable", "0"}};
    for (int t = 1; t <= 8; ++t)
        group.emplace_back("RxCSS" + std::to_string(t) + "Type", "0");
    for (int g = 1; g <= 16; ++g) {
        SCOPED_TRACE(g);
        EXPECT_EQ(Keys("SECTION_RXCSSGROUP" + std::to_string(g)), group);
    }
    // Filling the defaults writes only the count and the length code. Key 1 exists in memory, as
    // the checks on m_RepeaterKeys show, but the section list above has no SECTION_ENCRYPT0 for it
    // until the keys are stored.
    EXPECT_EQ(Keys("SECTION_ENCRYPT"), (KeyList{{"count", "1"}, {"EncryptKeyLen", "0"}}));
    EXPECT_EQ(g_pRepeaterData->GetChannelCount(), 1);
    EXPECT_EQ(m_Machine->m_RepeaterKeys.m_RepeaterKeyCount, 1);
    EXPECT_EQ(m_Machine->m_RepeaterKeys.keys[0].id, 1);
}

TEST_F(RepeaterDataTest, FillDefaultsOnCompleteDocumentChangesNoKey)
{
    g_pRepeaterData->FillDefaults();
    // Values that differ from the defaults, and an empty alias, must stay.
    ASSERT_TRUE(g_pRepeaterData->SetSerialNumber(u"998877"));
    // An empty text still counts as a present key. If FillDefaults tested for an empty value
    // instead of a missing key, the second call would put the default alias back.
    ASSERT_TRUE(g_pRepeaterData->SetAlias(u""));
    ASSERT_TRUE(SetRepeaterText("SECTION_NETSET", "local_ip", u"10.1.2.3"));
    ASSERT_TRUE(SetRepeaterText("SECTION_NETSET", "snmp_community", u"site-private"));
    // AddChannel returns the zero-based index of the new channel. FillDefaults has already made
    // channel 0, so this one gets 1, and the same number goes to SetActiveChannel.
    ASSERT_EQ(g_pRepeaterData->AddChannel(2), 1);
    g_pRepeaterData->SetActiveChannel(1);
    const std::u16string before = DocumentText();
    // The edits above go through the same document, so the flag is cleared by hand. A nonzero
    // value after the second FillDefaults can then only come from that call.
    g_pRepeaterIni->modified = 0;

    g_pRepeaterData->FillDefaults();

    EXPECT_EQ(DocumentText(), before);
    EXPECT_EQ(g_pRepeaterIni->modified, 0);
    EXPECT_EQ(Value("SECTION_COMMON", "alias"), "");
    EXPECT_EQ(g_pRepeaterData->GetChannelCount(), 2);
}

TEST_F(RepeaterDataTest, DocumentWithChannelsButNoActiveChannelMakesTheFirstActive)
{
    // Both channels are present but the section that names the active one is empty. FillDefaults
    // must add active_chn without adding another channel or touching the two that were read.
    LoadDocument(u"[SECTION_CHN]\n[SECTION_CHN0]\nchn_name=A\ntype=2\n[SECTION_CHN1]\nchn_name=B\ntype=1\n");
    g_pRepeaterData->FillDefaults();
    EXPECT_EQ(Value("SECTION_CHN", "active_chn"), "0");
    EXPECT_EQ(g_pRepeaterData->GetActiveChannel(), 0);
}

TEST_F(RepeaterDataTest, SnmpCommunityDefaultComesFromTheProgramSettings)
{
    // The settings file has to exist before FillDefaults runs, because the community is looked up
    // when the missing key is filled in. Later changes to the setting don't reach a document that
    // already has the key.
    WriteFile(m_Dir / "system.ini", "[REPEATER]\nsnmp_community=site-community\n");
    g_pRepeaterData->FillDefaults();
    EXPECT_EQ(Value("SECTION_NETSET", "snmp_community"), "site-community");
    // The alias is a name, not a credential: it keeps its own default.
    EXPECT_EQ(Value("SECTION_COMMON", "alias"), "Bultavon");
    EXPECT_EQ(GetDefaultSnmpCommunity(), u"site-community");

    // A document that has a community keeps it.
    WriteFile(m_Dir / "system.ini", "[REPEATER]\nsnmp_community=changed\n");
    g_pRepeaterData->FillDefaults();
    EXPECT_EQ(Value("SECTION_NETSET", "snmp_community"), "site-community");
}

TEST_F(RepeaterDataTest, WithoutDocumentDefaultsStillGiveChannelOneAndDefaultKeys)
{
    FreeRepeaterDocument();
    // A stray id in slot 5 shows that the whole key table is reset even when no document is open.
    // Afterwards slot 0 holds key 1 again and slot 5 reads 0xFF, the id of an unused slot.
    m_Machine->m_RepeaterKeys.keys[5].id = 6;
    g_pRepeaterData->FillDefaults();
    EXPECT_EQ(g_pRepeaterData->GetChannelCount(), 1);
    EXPECT_EQ(NameOf(g_RepeaterChannels[0]), u"Channel 1");
    EXPECT_EQ(m_Machine->m_RepeaterKeys.keys[0].id, 1);
    EXPECT_EQ(m_Machine->m_RepeaterKeys.keys[5].id, 0xFF);

    // Every getter gives 0 / false, every setter false.
    std::u16string text = u"kept";
    EXPECT_FALSE(g_pRepeaterData->GetSerialNumber(text));
    // A failed read leaves the caller's text alone, so callers can preset a fallback before the
    // call.
    EXPECT_EQ(text, u"kept");
    EXPECT_FALSE(g_pRepeaterData->SetSerialNumber(u"1"));
    // The modulation coefficient has a fallback of its own inside the getter, so it gives 1050
    // here where the other numeric getter below gives 0.
    EXPECT_EQ(g_pRepeaterData->GetDigitalModCoef(), 1050u);
    EXPECT_EQ(g_pRepeaterData->GetWorkMode(), 0);
    EXPECT_FALSE(g_pRepeaterData->SetHangTimes(1, 1, 1, 1, 1));
    REPEATER_NET_DATA net{};
    EXPECT_FALSE(g_pRepeaterData->GetNetSettings(net));
    EXPECT_FALSE(g_pRepeaterData->SetNetSettings(net));
}

// ---------------------------------------------------------------------------
// Typed access

TEST_F(RepeaterDataTest, SetHangTimesSkipsValuesAboveTheLimit)
{
    g_pRepeaterData->FillDefaults();
    ASSERT_TRUE(g_pRepeaterData->SetHangTimes(1, 2, 3, 4, 5));

    // Each value is checked by itself, and a skipped one doesn't make the call fail. With a limit
    // of 15000, the value 15000 is stored, while 15001 and 20000 are skipped and leave the earlier
    // 3 and 5. Only the upper end is limited, so -1 is stored as it is.
    EXPECT_TRUE(g_pRepeaterData->SetHangTimes(4000, 15000, 15001, -1, 20000));

    EXPECT_EQ(Value("SECTION_COMMON", "group_hangtime"), "4000");
    EXPECT_EQ(Value("SECTION_COMMON", "prv_hangtime"), "15000");
    EXPECT_EQ(Value("SECTION_COMMON", "emerg_hangtime"), "3");
    EXPECT_EQ(Value("SECTION_COMMON", "hangtime"), "-1");
    EXPECT_EQ(Value("SECTION_COMMON", "sit"), "5");
    std::int32_t group = 0, sit = 0;
    // A null pointer means that the caller doesn't want that value, and the two requested ones are
    // still filled.
    EXPECT_TRUE(g_pRepeaterData->GetHangTimes(&group, nullptr, nullptr, nullptr, &sit));
    EXPECT_EQ(group, 4000);
    EXPECT_EQ(sit, 5);
}

TEST_F(RepeaterDataTest, GetHangTimesLeavesMissingOutputsAndReportsThem)
{
    LoadDocument(u"[SECTION_COMMON]\ngroup_hangtime=100\n");
    std::int32_t group = -7, hang = -7;
    // The result covers only the values asked for. hangtime is requested but missing, so the call
    // gives false and hang keeps -7, while group is still filled. The last call in this test asks
    // for group alone on the same document and succeeds.
    EXPECT_FALSE(g_pRepeaterData->GetHangTimes(&group, nullptr, nullptr, &hang, nullptr));
    EXPECT_EQ(group, 100);
    EXPECT_EQ(hang, -7);
    EXPECT_TRUE(g_pRepeaterData->GetHangTimes(&group, nullptr, nullptr, nullptr, nullptr));
}

TEST_F(RepeaterDataTest, SetLanguageRefusesAnIndexBeyondTheInterfaceLanguages)
{
    g_pRepeaterData->FillDefaults();
    // The number of accepted languages comes from the language document, not from the repeater
    // document. Two LANGUAGE sections give a count of 2, so the zero-based indexes 0 and 1 are
    // valid and 2 is the first one refused.
    IniDocumentPtr languages(ParseIniText(u"", u"[LANGUAGE1]\nlang=A\n[LANGUAGE2]\nlang=B\n"));
    g_LangInfoDoc = languages.get();
    ASSERT_EQ(GetLanguageCount(), 2);

    EXPECT_TRUE(g_pRepeaterData->SetLanguage(1));
    EXPECT_EQ(g_pRepeaterData->GetLanguage(), 1);
    EXPECT_FALSE(g_pRepeaterData->SetLanguage(2));
    EXPECT_FALSE(g_pRepeaterData->SetLanguage(-1));
    // The refused calls must not have written anything, so the text is still the 1 from the
    // accepted call.
    EXPECT_EQ(Value("SECTION_COMMON", "language"), "1");
    // The global only borrows the document that languages owns. It has to be cleared before
    // languages goes out of scope, or later code would follow a dangling pointer.
    g_LangInfoDoc = nullptr;
}

TEST_F(RepeaterDataTest, DigitalModCoefDefaultsTo1050)
{
    // FillDefaults isn't called here, and its list for SECTION_CHN has no digital_mod_coef either.
    // The 1050 therefore comes from the getter and is not written to the document until a setter
    // stores a value.
    EXPECT_EQ(g_pRepeaterData->GetDigitalModCoef(), 1050u);
    ASSERT_TRUE(g_pRepeaterData->SetDigitalModCoef(990));
    EXPECT_EQ(g_pRepeaterData->GetDigitalModCoef(), 990u);
    EXPECT_EQ(Value("SECTION_CHN", "digital_mod_coef"), "990");
}

TEST_F(RepeaterDataTest, TimeSyncCutsTheZoneNameAndAlwaysSetsIt)
{
    // The name is longer than what is kept: 40 characters go in and the first 31 are stored. The
    // cut happens on writing, since the document text itself is already 31 long.
    const std::u16string longName(40, u'Z');
    ASSERT_TRUE(g_pRepeaterData->SetTimeSync(1, 30, 480, longName));
    EXPECT_EQ(Value("SECTION_COMMON", "tz_stand_name"), std::string(31, 'Z'));
    std::int32_t enable = 0;
    std::uint32_t period = 0, zone = 0;
    std::u16string name;
    g_pRepeaterData->GetTimeSync(enable, period, zone, name);
    EXPECT_EQ(enable, 1);
    EXPECT_EQ(period, 30u);
    EXPECT_EQ(zone, 480u);
    EXPECT_EQ(name, std::u16string(31, u'Z'));

    // This document has a zone but no zone name. Unlike the serial number getter, which leaves its
    // output alone on failure, GetTimeSync overwrites the name with an empty text, so the stale
    // one can't pass for a value that was read.
    LoadDocument(u"[SECTION_COMMON]\ntime_zone=5\n");
    name = u"stale";
    g_pRepeaterData->GetTimeSync(enable, period, zone, name);
    EXPECT_EQ(name, u"");
    EXPECT_EQ(zone, 5u);
}

TEST_F(RepeaterDataTest, SetDeviceInfoReplacesEmptyFieldsByUnknown)
{
    // The report is matched to the keys by position, so its seven entries must come in this order.
    // The vector is changed in place: after the call the caller's own empty third entry reads
    // Unknown, the same text that goes to the document.
    std::vector<std::u16string> report = {u"SN1", u"HW2", u"", u"1.2.70", u"DSP", u"FPGA", u"00:11"};
    EXPECT_TRUE(g_pRepeaterData->SetDeviceInfo(report));
    EXPECT_EQ(report[2], u"Unknown");
    EXPECT_EQ(Keys("SECTION_COMMON"), (KeyList{{"info_sn", "SN1"},
                                               {"info_hardware", "HW2"},
                                               {"info_linux", "Unknown"},
                                               {"info_arm", "1.2.70"},
                                               {"info_dsp", "DSP"},
                                               {"info_fpag", "FPGA"},
                                               {"info_mac", "00:11"}}));
    // One entry is too few to cover the seven positions, so the call is refused.
    std::vector<std::u16string> shortReport = {u"X"};
    EXPECT_FALSE(g_pRepeaterData->SetDeviceInfo(shortReport));
}

TEST_F(RepeaterDataTest, NetSettingsRoundTripThroughTheirKeys)
{
    REPEATER_NET_DATA net;
    // Both records are cleared byte by byte because the test ends with memcmp, which also compares
    // padding and the unused ends of the text arrays. The zeros also end the texts, since copy_n
    // below copies no terminator.
    std::memset(&net, 0, sizeof net);
    net.use_dhcp = 1;
    net.local_ip = 0x0A000001;  // 10.0.0.1
    net.mask_ip = 0xFFFF0000;
    net.gateway_ip = 0x0A0000FE;
    net.dns = 0x08080808;
    net.use_as_server = 3;
    net.server_ip = 0xC0A80102;
    net.server_port = 5000;
    net.local_port = 5001;
    net.slot_in_wide0 = 1;
    net.slot_id1 = 7;
    std::copy_n(u"server.example", 14, net.srv_dn);
    net.beacon_duration = 11;
    net.encrypt_type = 2;
    std::copy_n(u"ABCD", 4, net.encrypt_key);
    net.msg_delay = 99;
    net.t3_controller_ip = 0x01020304;
    net.bsci_rtp_rx_port = 9000;
    net.t3_ctrl_rtp_rx_port = 9001;
    net.snmp_manager_address = 0x05060708;
    net.snmp_trap_address = 0x090A0B0C;
    net.t3_jitter_buf_num = 4;
    std::copy_n(u"ctrl", 4, net.t3_controller_dn);
    std::copy_n(u"community", 9, net.snmp_community);
    net.ipsl_type = 1;
    ASSERT_TRUE(g_pRepeaterData->SetNetSettings(net));
    // The document wasn't filled with defaults, so these 28 keys are the ones SetNetSettings
    // writes by itself. kNetDefaults has more keys for the same section, among them timing keys
    // such as treq that belong to REPEATER_NET_TIMING_DATA.
    EXPECT_EQ(Keys("SECTION_NETSET").size(), 28u);
    EXPECT_EQ(Value("SECTION_NETSET", "local_ip"), "10.0.0.1");
    EXPECT_EQ(Value("SECTION_NETSET", "snmp_trap_address"), "9.10.11.12");

    REPEATER_NET_DATA back;
    std::memset(&back, 0, sizeof back);
    ASSERT_TRUE(g_pRepeaterData->GetNetSettings(back));
    EXPECT_EQ(std::memcmp(&back, &net, sizeof net), 0);
}

TEST_F(RepeaterDataTest, GetNetSettingsZeroesTheFirstNineFieldsAndNeedsTheServerKeys)
{
    LoadDocument(u"[SECTION_NETSET]\nlocal_ip=1.2.3.4\nserver_ip=5.6.7.8\nmsg_delay=7\n");
    REPEATER_NET_DATA net;
    // The fill pattern shows which fields the getter touches. A missing key among the first nine
    // ends as 0, as server_port and use_dhcp do, while slot_id0 keeps 0x11111111. A missing server
    // key makes the result false but doesn't stop the reading, so msg_delay is still 7.
    std::memset(&net, 0x11, sizeof net);
    EXPECT_FALSE(g_pRepeaterData->GetNetSettings(net));  // no server_port
    EXPECT_EQ(net.local_ip, 0x01020304u);
    EXPECT_EQ(net.server_port, 0u);
    EXPECT_EQ(net.use_dhcp, 0u);
    EXPECT_EQ(net.msg_delay, 7u);
    EXPECT_EQ(net.slot_id0, 0x11111111u);  // beyond the first nine: kept
}

TEST_F(RepeaterDataTest, NetTimingDialPlanAccessoryAndFanRoundTrip)
{
    g_pRepeaterData->FillDefaults();
    REPEATER_NET_TIMING_DATA timing;
    // The record is cleared as a whole because the round trip is checked with memcmp further down,
    // which would also see differences in padding.
    std::memset(&timing, 0, sizeof timing);
    ASSERT_TRUE(g_pRepeaterData->GetNetTiming(timing));
    EXPECT_EQ(timing.ais_msreg_expires, 900);
    EXPECT_EQ(timing.ais_server_address, 0xC0A801C8u);
    timing.treq = 123;
    timing.ais_pt_spt = 9;
    std::copy_n(u"secret", 6, timing.ais_password);
    ASSERT_TRUE(g_pRepeaterData->SetNetTiming(timing));
    REPEATER_NET_TIMING_DATA timingBack;
    std::memset(&timingBack, 0, sizeof timingBack);
    g_pRepeaterData->GetNetTiming(timingBack);
    EXPECT_EQ(std::memcmp(&timingBack, &timing, sizeof timing), 0);

    REPEATER_DIALPLAN_DATA plan{};
    ASSERT_TRUE(g_pRepeaterData->GetDialPlan(plan));
    EXPECT_EQ(plan.sip_num_max, 9999u);
    EXPECT_EQ(plan.ts1_gateway_addr, 0xC0A801C8u);
    plan.ts0_gateway_addr = 0x0A0B0C0D;
    g_pRepeaterData->SetDialPlan(plan);
    EXPECT_EQ(Value("SECTION_DIALPLAN", "ts0_gateway_addr"), "10.11.12.13");

    REPEATER_ACCY_DATA accy{};
    ASSERT_TRUE(g_pRepeaterData->GetAccessorySettings(accy));
    EXPECT_EQ(accy.accy_micgain, 62);
    EXPECT_EQ(accy.accy_src_dmrid, 16777215u);

    std::int32_t fanTemp = 0, fanMode = 0;
    ASSERT_TRUE(g_pRepeaterData->GetFanSettings(&fanTemp, nullptr, nullptr, nullptr, &fanMode));
    EXPECT_EQ(fanTemp, 40);
    EXPECT_EQ(fanMode, 1);
}

TEST_F(RepeaterDataTest, RxCssGroupsKeepTheValueKeyOfEachToneType)
{
    // The index counts from 0 and the section name from 1, so index 14 gives group 15. An index
    // past the last group is held at 16, which is why 200 gives the same section as 15.
    EXPECT_EQ(RepeaterData::GetRxCssGroupSection(0), "SECTION_RXCSSGROUP1");
    EXPECT_EQ(RepeaterData::GetRxCssGroupSection(14), "SECTION_RXCSSGROUP15");
    EXPECT_EQ(RepeaterData::GetRxCssGroupSection(15), "SECTION_RXCSSGROUP16");
    EXPECT_EQ(RepeaterData::GetRxCssGroupSection(200), "SECTION_RXCSSGROUP16");

    REPEATER_CSS_GROUP_DATA group{};
    // The type decides which key holds the value. Type 1 goes to a Freq key, types 2 and 3 go to a
    // Code key, and type 0 writes neither, so the 77 in the fourth place is dropped.
    group.enable = 1;
    group.type[0] = 1;
    group.value[0] = 885;
    group.type[1] = 2;
    group.value[1] = 23;
    group.type[2] = 3;
    group.value[2] = 31;
    group.value[3] = 77;  // type 0: not stored
    g_pRepeaterData->SetRxCssGroup("SECTION_RXCSSGROUP2", group);
    EXPECT_EQ(Value("SECTION_RXCSSGROUP2", "RxCSS1Freq"), "885");
    EXPECT_EQ(Value("SECTION_RXCSSGROUP2", "RxCSS2Code"), "23");
    EXPECT_EQ(Value("SECTION_RXCSSGROUP2", "RxCSS3Code"), "31");
    EXPECT_FALSE(Value("SECTION_RXCSSGROUP2", "RxCSS4Freq").has_value());
    EXPECT_FALSE(Value("SECTION_RXCSSGROUP2", "RxCSS4Code").has_value());

    REPEATER_CSS_GROUP_DATA back{};
    EXPECT_TRUE(g_pRepeaterData->GetRxCssGroup("SECTION_RXCSSGROUP2", back));
    // The 77 was never stored, so it is taken out of the expected record before the whole records
    // are compared.
    group.value[3] = 0;
    EXPECT_EQ(std::memcmp(&back, &group, sizeof group), 0);

    // RxCSS3Type is left out on purpose while RxCSS3Freq is there. Without a type the getter can't
    // tell which key holds the value, so the third tone becomes type 0 with value 0 instead of 5,
    // and the call gives false. The first tone is still read in full.
    LoadDocument(u"[G]\nRxCSSGroupEnable=1\nRxCSS1Type=1\nRxCSS1Freq=670\nRxCSS2Type=0\n"
                 u"RxCSS4Type=0\nRxCSS5Type=0\nRxCSS6Type=0\nRxCSS7Type=0\nRxCSS8Type=0\nRxCSS3Freq=5\n");
    // The pattern makes sure that the zeros checked below were written by the getter and weren't
    // there before.
    std::memset(&back, 0x77, sizeof back);
    EXPECT_FALSE(g_pRepeaterData->GetRxCssGroup("G", back));
    EXPECT_EQ(back.type[2], 0u);
    EXPECT_EQ(back.value[2], 0u);
    EXPECT_EQ(back.value[0], 670u);
    EXPECT_FALSE(g_pRepeaterData->GetRxCssGroup("MISSING", back));
}

TEST_F(RepeaterDataTest, CssTypeTextsComeFromTheLanguageKeys)
{
    const struct
    {
        int type;
        std::u16string text;
    } cases[] = {{1, u"CTCSS"}, {2, u"CDCSS"}, {3, u"Reverse CDCSS"}, {0, u"None"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(RepeaterData::GetCssTypeText(c.type), c.text);
        EXPECT_EQ(RepeaterData::GetCssTypeFromText(c.text), c.type);
    }
    // A type number with no text of its own is shown as None, the same text as type 0. It
    // therefore doesn't survive the way back through GetCssTypeFromText.
    EXPECT_EQ(RepeaterData::GetCssTypeText(9), u"None");
}

// ---------------------------------------------------------------------------
// Model record

TEST_F(RepeaterDataTest, ReadModelInfoNamesTheRepeaterModelAndNeedsAllSixKeys)
{
    LoadDocument(u"[SECTION_MODEL]\ntype=2\nsubtype=20\nmodel=VANTRO_REPEATER\nfreqno=1\n"
                 u"freqmin=400000000\nfreqmax=470000000\n");
    REPEATER_MODEL_INFO_DATA info{};
    // A single blank as the second argument selects the open document, while a path selects a
    // file. The model text stored in the document is also replaced by the name shown to the user.
    EXPECT_TRUE(g_pRepeaterData->ReadModelInfo(info, u" "));
    EXPECT_EQ(std::u16string(info.model), u"ECX6585");
    EXPECT_EQ(info.subtype, 20);
    EXPECT_EQ(info.freqmax, 470000000u);

    // The file form reads a file, not the document.
    const auto path = m_Dir / "model.ini";
    WriteFile(path, "[SECTION_MODEL]\ntype=1\nsubtype=21\nmodel=ECX6585\nfreqmin=136000000\nfreqmax=174000000\n");
    REPEATER_MODEL_INFO_DATA fromFile{};
    // The preset value shows that a missing key leaves its field untouched. The call gives false
    // because freqno is absent, yet the other fields are filled, so a caller must check the result
    // before using the record.
    fromFile.freqno = -5;
    EXPECT_FALSE(g_pRepeaterData->ReadModelInfo(fromFile, path.u16string()));  // no freqno
    EXPECT_EQ(fromFile.freqno, -5);
    EXPECT_EQ(fromFile.subtype, 21);
    EXPECT_EQ(fromFile.freqmin, 136000000u);
    EXPECT_FALSE(g_pRepeaterData->ReadModelInfo(fromFile, (m_Dir / "missing.ini").u16string()));

    REPEATER_MODEL_INFO_DATA fromText{};
    // The third form takes the ini text itself as its last argument, so neither a file nor the
    // open document is involved.
    EXPECT_TRUE(g_pRepeaterData->ReadModelInfoFromText(
        fromText, u"text", u"[SECTION_MODEL]\ntype=0\nsubtype=1\nmodel=M\nfreqno=2\nfreqmin=1\nfreqmax=2\n"));
    EXPECT_EQ(fromText.freqno, 2);
}

TEST_F(RepeaterDataTest, SetModelInfoFillsTheHeadSection)
{
    g_pRepeaterData->FillDefaults();
    // FillDefaults has left SECTION_MODEL empty at the head of the document. SetModelInfo fills
    // that section in place, and the keys follow its own writing order, with model last, not the
    // order of the fields in the record.
    REPEATER_MODEL_INFO_DATA info{2, 20, u"ECX6585", 3, 350000000, 400000000};
    EXPECT_TRUE(g_pRepeaterData->SetModelInfo(info));
    EXPECT_EQ(SectionNames().front(), "SECTION_MODEL");
    EXPECT_EQ(Keys("SECTION_MODEL"), (KeyList{{"type", "2"},
                                              {"subtype", "20"},
                                              {"freqno", "3"},
                                              {"freqmin", "350000000"},
                                              {"freqmax", "400000000"},
                                              {"model", "ECX6585"}}));
    // Adding the model section again does not duplicate it.
    g_pRepeaterData->AddModelSection();
    const std::vector<std::string> names = SectionNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), std::string("SECTION_MODEL")), 1);
}

// ---------------------------------------------------------------------------
// Encryption keys

void FillKey(REPEATER_KEY_DATA& key, int id, std::uint16_t bits, const std::u16string& alias,
             const std::u16string& value)
{
    // The entry starts as an unused slot, all bytes 0xFF, and only the fields set below make it a
    // valid key. The text arrays are then zeroed so that the copied texts end properly. Nothing
    // checks the lengths, so alias and value must fit their arrays with room for a terminator.
    std::memset(static_cast<void*>(&key), 0xFF, sizeof key);
    key.id = static_cast<std::uint8_t>(id);
    key.len = bits;
    std::fill(std::begin(key.alias), std::end(key.alias), u'\0');
    std::fill(std::begin(key.key), std::end(key.key), u'\0');
    std::copy(alias.begin(), alias.end(), key.alias);
    std::copy(value.begin(), value.end(), key.key);
}

TEST_F(RepeaterDataTest, EncryptKeysRoundTripAll128Keys)
{
    g_pRepeaterData->FillDefaults();
    REPEATER_KEY_TABLE_DATA& area = m_Machine->m_RepeaterKeys;
    static constexpr std::uint16_t kLengths[] = {40, 64, 128, 192, 256};
    for (int i = 0; i < 128; ++i) {
        const std::u16string alias = AsciiToWide("Key " + std::to_string(i + 1));
        // A hex digit holds 4 bits, so a key of 40 bits gets 10 digits and one of 256 bits gets
        // 64. Length and digit change at different rates, which makes neighbouring entries differ
        // in both.
        std::u16string value(kLengths[i % 5] / 4, u'0' + static_cast<char16_t>(i % 10));
        FillKey(area.keys[i], i + 1, kLengths[i % 5], alias, value);
    }
    area.keys[127].alias[0] = u'\x4E2D';  // a non-ASCII name survives too
    area.m_RepeaterKeyCount = 128;
    // Exactly one of the five flags is set. StoreEncryptKeys turns its position into the length
    // code, so flag 4 gives the code 4 in the table and in EncryptKeyLen.
    for (int i = 0; i < 5; ++i)
        area.m_RepeaterKeyLenFlags[i] = i == 4 ? 1 : 0;
    // The entries are copied before the table is wiped, since area is the live table that both the
    // store and the load work on.
    std::vector<REPEATER_KEY_DATA> stored(std::begin(area.keys), std::end(area.keys));

    g_pRepeaterData->StoreEncryptKeys();
    EXPECT_EQ(area.m_RepeaterKeyLenCode, 4);
    EXPECT_EQ(Value("SECTION_ENCRYPT", "count"), "128");
    EXPECT_EQ(Value("SECTION_ENCRYPT", "EncryptKeyLen"), "4");
    // The entry at index 9 has id 10 and section number 9. Its length is kLengths[9 % 5], which is
    // 256 bits, so its value is 64 digits, each of them 9 % 10.
    EXPECT_EQ(Keys("SECTION_ENCRYPT9"),
              (KeyList{{"id", "10"}, {"len", "256"}, {"alias", "Key 10"}, {"key", std::string(64, '9')}}));

    SetDefaultRepeaterKeys(area);
    // SetDefaultRepeaterKeys leaves the count and the length code alone, so they are cleared by
    // hand. Otherwise the 128 and the 4 checked after the load could be left over from before.
    area.m_RepeaterKeyCount = 0;
    area.m_RepeaterKeyLenCode = 0;
    g_pRepeaterData->LoadEncryptKeys();

    EXPECT_EQ(area.m_RepeaterKeyCount, 128);
    EXPECT_EQ(area.m_RepeaterKeyLenCode, 4);
    EXPECT_EQ(std::vector<int>(area.m_RepeaterKeyLenFlags, area.m_RepeaterKeyLenFlags + 5),
              (std::vector<int>{0, 0, 0, 0, 1}));
    for (int i = 0; i < 128; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(area.keys[i].id, stored[i].id);
        EXPECT_EQ(area.keys[i].len, stored[i].len);
        EXPECT_EQ(std::u16string(area.keys[i].alias), std::u16string(stored[i].alias));
        EXPECT_EQ(std::u16string(area.keys[i].key), std::u16string(stored[i].key));
    }
}

TEST_F(RepeaterDataTest, StoringAfterAKeyIsRemovedRemovesItsSection)
{
    g_pRepeaterData->FillDefaults();
    REPEATER_KEY_TABLE_DATA& area = m_Machine->m_RepeaterKeys;
    // FillDefaults has already put key 1 into slot 0, so with these two entries three keys are in
    // use.
    FillKey(area.keys[1], 2, 40, u"Two", u"0123456789");
    FillKey(area.keys[2], 3, 40, u"Three", u"ABCDEF0123");
    area.m_RepeaterKeyCount = 3;
    g_pRepeaterData->StoreEncryptKeys();
    ASSERT_TRUE(FindSection("SECTION_ENCRYPT0"));
    ASSERT_TRUE(FindSection("SECTION_ENCRYPT1"));
    ASSERT_TRUE(FindSection("SECTION_ENCRYPT2"));

    // Setting every byte to 0xFF gives the entry the id of an unused slot, which is how a key is
    // deleted. The remaining keys keep their sections: key 3 stays in SECTION_ENCRYPT2 and doesn't
    // move down into the gap.
    std::memset(static_cast<void*>(&area.keys[1]), 0xFF, sizeof area.keys[1]);
    area.m_RepeaterKeyCount = 2;
    g_pRepeaterData->StoreEncryptKeys();
    EXPECT_TRUE(FindSection("SECTION_ENCRYPT0"));
    EXPECT_FALSE(FindSection("SECTION_ENCRYPT1"));
    EXPECT_EQ(Value("SECTION_ENCRYPT2", "alias"), "Three");
    EXPECT_EQ(Value("SECTION_ENCRYPT", "count"), "2");

    // No valid key: every key section goes, count and length are written.
    std::memset(static_cast<void*>(area.keys), 0xFF, sizeof area.keys);
    area.m_RepeaterKeyCount = 0;
    for (int i = 0; i < 5; ++i)
        area.m_RepeaterKeyLenFlags[i] = 0;
    area.m_RepeaterKeyLenFlags[2] = 1;
    // Removing the main section as well proves that the store creates it again when it is missing,
    // even with no key to write. Flag 2 set above gives the length code 2.
    DeleteIniSection(g_pRepeaterIni, u"SECTION_ENCRYPT");
    g_pRepeaterData->StoreEncryptKeys();
    for (const std::string& name : SectionNames())
        EXPECT_FALSE(name.rfind("SECTION_ENCRYPT", 0) == 0 && name != "SECTION_ENCRYPT") << name;
    EXPECT_EQ(Keys("SECTION_ENCRYPT"), (KeyList{{"count", "0"}, {"EncryptKeyLen", "2"}}));
}

TEST_F(RepeaterDataTest, AnEntryWrittenToAnotherSlotsSectionIsNotLost)
{
    g_pRepeaterData->FillDefaults();
    REPEATER_KEY_TABLE_DATA& area = m_Machine->m_RepeaterKeys;
    // Entry 0 carries id 6, so it belongs to section 5, which the store of
    // entry 5 would remove again if sections were removed one by one.
    FillKey(area.keys[0], 6, 64, u"Six", u"1111111111111111");
    // The section number is the id less one, not the slot: id 6 gives section 5. Slot 0 is in use,
    // but no entry has id 1, so there must be no SECTION_ENCRYPT0.
    g_pRepeaterData->StoreEncryptKeys();
    EXPECT_EQ(Value("SECTION_ENCRYPT5", "alias"), "Six");
    EXPECT_FALSE(FindSection("SECTION_ENCRYPT0"));
}

TEST_F(RepeaterDataTest, LoadingKeysKeepsADeletedKeyOneDeleted)
{
    g_pRepeaterData->FillDefaults();
    REPEATER_KEY_TABLE_DATA& area = m_Machine->m_RepeaterKeys;
    FillKey(area.keys[1], 2, 40, u"Two", u"0123456789");
    std::memset(static_cast<void*>(&area.keys[0]), 0xFF, sizeof area.keys[0]);
    area.m_RepeaterKeyCount = 1;
    g_pRepeaterData->StoreEncryptKeys();

    // Resetting the table creates a default key 1, as other tests show. When the document holds
    // stored keys, that default must not come back in the empty slot, or a deleted key would
    // return with each load.
    g_pRepeaterData->LoadEncryptKeys();
    EXPECT_EQ(area.keys[0].id, 0xFF);
    EXPECT_EQ(area.keys[1].id, 2);
    EXPECT_EQ(area.m_RepeaterKeyCount, 1);
}

// An empty text also passes, because all_of is true for an empty range. Callers have to check the
// length separately, as the test below does.
bool IsUpperHex(const std::u16string& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'); });
}

TEST_F(RepeaterDataTest, DefaultKeyOneIsDrawnFromTheSecureRandomSource)
{
    REPEATER_KEY_TABLE_DATA& area = m_Machine->m_RepeaterKeys;
    area.reserved = 0x5A;  // the whole area is reset, this byte too
    // Odd values are put into the count and the length code to show that SetDefaultRepeaterKeys
    // doesn't touch them. Callers that want them reset must do it themselves.
    area.m_RepeaterKeyCount = 9;
    area.m_RepeaterKeyLenCode = 3;
    std::set<std::u16string> values;
    for (int run = 0; run < 8; ++run) {
        ASSERT_TRUE(SetDefaultRepeaterKeys(area));
        const std::u16string value(area.keys[0].key);
        EXPECT_EQ(value.size(), 10u);
        EXPECT_TRUE(IsUpperHex(value)) << WideToUtf8(value);
        values.insert(value);
    }
    // Ten hex digits carry 40 bits. Eight random values make 28 pairs, so the chance of two equal
    // ones is about 28 in 2 to the power of 40, and a repeat points to a source that isn't random.
    EXPECT_EQ(values.size(), 8u);
    EXPECT_EQ(area.keys[0].id, 1);
    EXPECT_EQ(area.keys[0].len, 40);
    EXPECT_EQ(std::u16string(area.keys[0].alias), u"Key 1");
    for (int i = 1; i < 128; ++i)
        ASSERT_EQ(area.keys[i].id, 0xFF) << i;
    EXPECT_EQ(area.encrypt_enabled, 1);
    // Only the first length flag is set, and it matches the 40-bit length of the default key 1.
    EXPECT_EQ(std::vector<int>(area.m_RepeaterKeyLenFlags, area.m_RepeaterKeyLenFlags + 5),
              (std::vector<int>{1, 0, 0, 0, 0}));
    EXPECT_EQ(area.after_len_flags, 0);
    EXPECT_EQ(area.reserved, 0xFF);
    EXPECT_EQ(area.m_RepeaterKeyCount, 9);
    EXPECT_EQ(area.m_RepeaterKeyLenCode, 3);

    // A document without keys gives key 1 a new value on every load.
    g_pRepeaterData->FillDefaults();
    // FillDefaults wrote a count of 1 but no numbered key section, so there is no stored value to
    // read. Each load then falls back to a freshly drawn key 1, and two loads must differ.
    g_pRepeaterData->LoadEncryptKeys();
    const std::u16string first(area.keys[0].key);
    g_pRepeaterData->LoadEncryptKeys();
    EXPECT_NE(std::u16string(area.keys[0].key), first);
    EXPECT_EQ(area.keys[0].id, 1);
}

// ---------------------------------------------------------------------------
// What a repeater file lacked when it was opened

// A complete document as this program saves it: the defaults, the model, an
// analog channel beside channel 1 and fan settings of its own.
std::string SavedRepeaterFile(const std::filesystem::path& path)
{
    g_pRepeaterData->FillDefaults();
    // The model text starts as an empty array, so the seven characters copied next are followed by
    // zeros and need no terminator of their own.
    REPEATER_MODEL_INFO_DATA info{2, 0, {}, 1, 400000000u, 470000000u};
    std::copy_n(u"ECX6585", 7, info.model);
    EXPECT_TRUE(g_pRepeaterData->SetModelInfo(info));
    EXPECT_EQ(g_pRepeaterData->AddChannel(2), 1);
    // The temperatures 45 and 25 differ from the defaults 40 and 30. The cut tests use this to
    // tell whether a value came from the file or was filled in.
    EXPECT_TRUE(g_pRepeaterData->SetFanSettings({45, 25, 85, 30, 1}));
    g_pRepeaterIni->fileName = path.u16string();
    EXPECT_TRUE(SaveIniFile(g_pRepeaterIni));
    // The file is read back in binary so that offsets into the returned string are true byte
    // offsets, which the cuts below depend on.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Opens a file as the program does: the document as read, completed.
REPEATER_FILE_GAPS_DATA OpenFile(const std::filesystem::path& path)
{
    ReplaceRepeaterDocument(LoadIniFile(path.u16string()));
    // The order matters: the document is completed before the gaps are worked out, so by then
    // missing sections already hold their defaults. AddModelSection may meet a document that has
    // its model section and must not add a second one.
    g_pRepeaterData->AddModelSection();
    g_pRepeaterData->FillDefaults();
    return RepeaterFileGaps(path.u16string(), g_pRepeaterIni);
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    // Binary mode keeps line ends from being translated, which would shift the two-byte
    // characters. The stream is a temporary, so the file is flushed and closed at the end of this
    // statement and can be opened at once.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST_F(RepeaterDataTest, FileGapsNameWhatACutOrIncompleteFileLacked)
{
    const std::filesystem::path whole = m_Dir / "whole.dat";
    const std::string bytes = SavedRepeaterFile(whole);
    // The fixed cuts at 3000 and 1000 bytes and the cut 20 bytes before the end only make sense if
    // the file is clearly longer than that.
    ASSERT_GT(bytes.size(), 6000u);
    // The whole file lacks nothing.
    EXPECT_FALSE(OpenFile(whole).Any());

    // The file's text (narrow: the document is ASCII) and where its fan
    // section starts.
    std::string text;
    // The saved file has a two-byte mark and then two bytes for each character, the low byte
    // first. Taking the first byte of each pair gives the ASCII text, so text[k] comes from
    // bytes[2 + 2 * k].
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
        text.push_back(bytes[i]);
    const std::size_t fanAt = 2 + 2 * text.find("[SECTION_FAN]");
    // The cuts at 3000 and 1000 bytes are expected to lose the fan section, which holds only if it
    // starts behind them.
    ASSERT_GT(fanAt, 3000u);
    struct Case
    {
        const char* what;
        // Number of bytes kept from the start of the file, the two-byte mark included. An odd
        // number ends in the middle of a character.
        std::size_t keep;
    } cases[] = {
        {"without its last line end", bytes.size() - 2},
        {"cut inside a character", bytes.size() - 1},
        {"cut before the fan section", fanAt},
        {"cut to 3000 bytes", 3000},
        {"cut to 1000 bytes", 1000},
        {"cut inside the last section", bytes.size() - 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path cut = m_Dir / "cut.dat";
        WriteBytes(cut, bytes.substr(0, c.keep));
        const REPEATER_FILE_GAPS_DATA gaps = OpenFile(cut);
        // The last whole character kept has the index (keep - 2) / 2 - 1. For 3000 bytes that is
        // 1498, stored in bytes 2998 and 2999. The cut before the fan section lands right after a
        // line end, so lineCut is false there and only the missing sections make Any true.
        EXPECT_TRUE(gaps.Any());
        // Only a cut just before a line end leaves no line cut short.
        EXPECT_EQ(gaps.lineCut, text[(c.keep - 2) / 2 - 1] != '\n' || c.keep % 2 != 0);
        // The comparison includes equality, because a file cut exactly at fanAt holds no byte of
        // the section's heading.
        const bool fanMissing = c.keep <= fanAt;
        const bool fan = std::find(gaps.sections.begin(), gaps.sections.end(), u"SECTION_FAN") != gaps.sections.end();
        EXPECT_EQ(fan, fanMissing);
        if (fanMissing) {
            // The section now holds its defaults, not the file's 45 / 25.
            std::int32_t on = 0, off = 0;
            ASSERT_TRUE(g_pRepeaterData->GetFanSettings(&on, &off, nullptr, nullptr, nullptr));
            EXPECT_EQ(on, 40);
            EXPECT_EQ(off, 30);
            EXPECT_NE(std::find(gaps.sections.begin(), gaps.sections.end(), u"SECTION_ENCRYPT"), gaps.sections.end());
        }
    }

    // A channel section without one of the keys of its type.
    const std::size_t at = text.find("recv_freq=", text.find("[SECTION_CHN1]"));
    ASSERT_NE(at, std::string::npos);
    // The position is moved past the line end so that the whole recv_freq line disappears. Leaving
    // part of it behind would test a damaged line and not a missing key.
    const std::size_t end = text.find('\n', at) + 1;
    // Both positions are character indexes and are doubled and moved by 2 to get byte offsets, so
    // the pieces join on a character boundary.
    std::string lacking = bytes.substr(0, 2 + 2 * at) + bytes.substr(2 + 2 * end);
    const std::filesystem::path channel = m_Dir / "channel.dat";
    WriteBytes(channel, lacking);
    const REPEATER_FILE_GAPS_DATA gaps = OpenFile(channel);
    EXPECT_TRUE(gaps.sections.empty());
    EXPECT_FALSE(gaps.lineCut);
    // The heading of the section is still there, so the section isn't listed as missing. The one
    // key taken out gives one entry with the section name and the number 1.
    ASSERT_EQ(gaps.keys.size(), 1u);
    EXPECT_EQ(gaps.keys[0].first, u"SECTION_CHN1");
    EXPECT_EQ(gaps.keys[0].second, 1);
}

TEST_F(RepeaterDataTest, SectionListsJoinNumberedRuns)
{
    std::vector<std::u16string> sections = {u"SECTION_FAN", u"SECTION_DIALPLAN"};
    for (int g = 1; g <= 16; ++g) {
        const std::string name = "SECTION_RXCSSGROUP" + std::to_string(g);
        sections.emplace_back(name.begin(), name.end());
    }
    sections.emplace_back(u"SECTION_ENCRYPT");
    // The channel numbers 3 and 5 are not consecutive, so they must stay two entries, while the
    // sixteen groups above shrink to 1-16.
    sections.emplace_back(u"SECTION_CHN3");
    sections.emplace_back(u"SECTION_CHN5");
    EXPECT_EQ(RepeaterSectionList(sections),
              u"SECTION_FAN, SECTION_DIALPLAN, SECTION_RXCSSGROUP1-16, SECTION_ENCRYPT, SECTION_CHN3, SECTION_CHN5");
    EXPECT_EQ(RepeaterSectionList({}), u"");
}

// The incomplete-file message names what a technician sees: page titles, a
// channel by its name on the channel page, tone groups by their numbers.
TEST_F(RepeaterDataTest, GapListsNameThePagesNotTheSections)
{
    // Index 3 belongs to SECTION_CHN3. This channel gets a name and is listed by it, while the one
    // at index 5 has none and is listed by its number counted from 1, as Channel 6.
    REPEATER_CHANNEL_DATA& hill = g_RepeaterChannels[3];
    hill.type = REPEATER_CHANNEL_ANALOG;
    const std::u16string_view name = u"Hilltop";
    std::copy(name.begin(), name.end(), hill.chn_name);

    auto sections = [](std::initializer_list<std::string> names) {
        std::vector<std::u16string> out;
        for (const std::string& n : names)
            out.emplace_back(n.begin(), n.end());
        return out;
    };
    std::vector<std::u16string> all = sections({"SECTION_COMMON", "SECTION_FAN", "SECTION_DIALPLAN"});
    for (int g = 1; g <= 16; ++g)
        all.push_back(AsciiToWide("SECTION_RXCSSGROUP" + std::to_string(g)));
    // The three encryption sections stand for one page, so the expected text names Encryption only
    // once. The channel sections are placed between other pages to show that the list follows the
    // order of the sections.
    for (const std::u16string& s : sections({"SECTION_ENCRYPT", "SECTION_ENCRYPT0", "SECTION_ENCRYPT5",
                                             "SECTION_CHN3", "SECTION_CHN5", "SECTION_ACCY"}))
        all.push_back(s);

    struct Case
    {
        // The cases show how entries of one page are grouped: the page title comes once, after the
        // last entry, as in Group 1-2, Group 5 of CTCSS/DCS Groups. A section that belongs to no
        // page falls back to its own name, so it isn't silently left out.
        const char* what;
        std::vector<std::u16string> sections;
        std::u16string text;
    } cases[] = {
        {"every kind", all,
         u"General, Fan Control, Dial Plan, Group 1-16 of CTCSS/DCS Groups, Encryption, "
         u"Hilltop, Channel 6 of Channel Settings, Accessory Settings"},
        {"groups apart", sections({"SECTION_RXCSSGROUP1", "SECTION_RXCSSGROUP2", "SECTION_RXCSSGROUP5"}),
         u"Group 1-2, Group 5 of CTCSS/DCS Groups"},
        {"the model and the channel area", sections({"SECTION_MODEL", "SECTION_CHN", "SECTION_NETSET"}),
         u"Repeater, Channel Settings, Network settings"},
        {"a section no page shows", sections({"SECTION_OTHER"}), u"SECTION_OTHER"},
        {"nothing", {}, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::u16string text = RepeaterPageList(c.sections);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(text.find(u"SECTION_"), c.text.find(u"SECTION_"));
    }
    // The form for a single section also adds the page title, and it uses the same channel name
    // and group number as the list.
    EXPECT_EQ(RepeaterPageOfSection(u"SECTION_CHN3"), u"Hilltop of Channel Settings");
    EXPECT_EQ(RepeaterPageOfSection(u"SECTION_RXCSSGROUP7"), u"Group 7 of CTCSS/DCS Groups");
    EXPECT_EQ(RepeaterPageOfSection(u"SECTION_NETSET"), u"Network settings");
}

} // namespace
} // namespace repeater_test
