// The OAM configuration transfer against the loopback repeater.
#include "repeater/OamTransfer.h"
#include "repeater/RepeaterLink.h"
#include "support/RepeaterPeer.h"
#include "support/TempDir.h"

#include "common/Globals.h"
#include "common/IniDocument.h"
#include "common/Settings.h"
#include "common/TextCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

long ElapsedMs(Clock::time_point since)
{
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

// The condition is tested before the clock on each round, so it is tested at least once and also
// after the last sleep. A false result means it did not hold when last tested.
template <class Pred>
bool WaitUntil(Pred pred, int timeoutMs = 3000)
{
    auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!pred()) {
        if (Clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// The transfers' own waits and pauses; only the port is the test's.
OAM_OPTIONS_DATA LinkOptions(std::uint16_t oamPort)
{
    OAM_OPTIONS_DATA o;
    o.oamPort = oamPort;
    return o;
}

// The link worker's connect time-out.
constexpr int kConnectTimeoutMs = REPEATER_LINK_TIMING_DATA{}.connectTimeoutMs;

// A configuration text of n characters in lines, with some Chinese.
std::u16string ConfigText(std::size_t n)
{
    // The fixed head is 73 characters long; numbered key lines follow until n is reached. All
    // characters used take one UTF-16 unit, so n characters make 2 + 2 * n bytes with the byte
    // order mark: 1000 give 2002.
    std::u16string text = u"[SECTION_MODEL]\ntype=2\nmodel=ECX6585\nfreqno=1\n[SECTION_COMMON]\nalias=\u4e2d\u7ee7\u53f0\n";
    for (int i = 0; text.size() < n; ++i)
        text += u"key" + AsciiToWide(std::to_string(i)) + u"=\u503c" + AsciiToWide(std::to_string(i * 7)) + u"\n";
    // The loop overshoots, so the text is cut to exactly n characters. The last line can therefore
    // end in the middle and without a line break.
    text.resize(n);
    return text;
}

// Lower-case hex, padded with zeros to at least four digits as in the protocol's header lines:
// 0x3c becomes "003c".
std::string Hex4(unsigned v)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04x", v);
    return text;
}

int CountOf(const std::vector<std::string>& events, const char* name)
{
    return static_cast<int>(std::count(events.begin(), events.end(), name));
}

// Gives each test its own listening peer and a link already connected to it. The hooks write into
// the fixture's notices and progress, so a test reads there what a transfer reported. The peer is
// declared before the link, so the link is destroyed first.
class OamTransferTest : public ::testing::Test
{
protected:
    // Waits until the peer has taken the n-th programming time line (the
    // last line of a successful write).
    bool WaitForTimeLines(int n) const
    {
        // Counts over the peer's whole event list, not since the last write. A test that writes
        // repeatedly has to pass the earlier count plus one. The wait is needed because the peer
        // takes the line on its own side, possibly after the write call has returned.
        return peer.WaitFor([&] { return CountOf(peer.Events(), "time") >= n; });
    }

    void SetUp() override
    {
        ASSERT_TRUE(peer.IsListening());
        options = LinkOptions(peer.Port());
        ASSERT_TRUE(link.Create(false));
        ASSERT_TRUE(link.Connect(u"127.0.0.1", peer.Port(), kConnectTimeoutMs));
        ASSERT_TRUE(link.IsConnected());
        hooks.notice = [this](const std::string& code) { notices.push_back(code); };
        hooks.getProgress = [this] { return progress; };
        hooks.setProgress = [this](int p) { progress = p; };
    }

    RepeaterPeer peer;
    BaseSock link;  // the link's own timings
    OAM_OPTIONS_DATA options;
    OAM_HOOKS_DATA hooks;
    std::vector<std::string> notices;
    int progress = 0;
};

// ---- read ----

TEST_F(OamTransferTest, ReadJoinsAFrameSplitAcrossBlocks)
{
    const std::u16string text = ConfigText(1500);
    peer.SetConfigText(text);
    // The length the header announces: 2 bytes of mark and 2 per character, 3002 here. The header
    // line takes the first 34 bytes, and the text blocks of 701, 999 and 1302 bytes add up to
    // 3002. The first of them ends inside a two-byte character, which the reader has to join
    // again.
    const std::size_t length = 2 + 2 * text.size();
    // Header alone, the text in blocks that split characters, the end word alone.
    peer.SetReadFragments({34, 701, 999, length - 1700});
    // Starts filled, so the comparison below also shows that a good read replaces the text instead
    // of adding to it.
    std::u16string received = u"old";
    std::string code;
    int encoding = 0;
    ASSERT_TRUE(OamReadConfig(link, received, code, options, &hooks, &encoding)) << code;
    EXPECT_EQ(code, "");
    EXPECT_EQ(received, text);
    EXPECT_EQ(encoding, OAM_TEXT_UTF16);
    EXPECT_GE(progress, 4) << "one step per block";
}

TEST_F(OamTransferTest, ReadNarrowTextWithItsChecksum)
{
    peer.SetConfigNarrow("[SECTION_MODEL]\r\nmodel=ECX6585\r\n");
    // Both cuts fall into the header line. After 20 bytes the word, the comma and a single digit
    // of the length have come, so the reader must gather the line before it parses it.
    peer.SetReadFragments({20, 7});
    std::u16string received;
    std::string code;
    int encoding = 0;
    ASSERT_TRUE(OamReadConfig(link, received, code, options, &hooks, &encoding)) << code;
    EXPECT_EQ(received, u"[SECTION_MODEL]\r\nmodel=ECX6585\r\n");
    EXPECT_EQ(encoding, OAM_TEXT_NARROW);
}

// Each case spoils one thing in an otherwise good frame. The expected codes tell the faults apart:
// 234:3 for the checksum, 234:1 for a length that can't be right or an end word met too early, and
// plain 234 when the end word is not found where the length puts it.
TEST_F(OamTransferTest, ReadFaultsFailAndKeepTheText)
{
    struct Case
    {
        const char* name;
        bool utf16;
        // Added to the announced length while the data stays as it is. The value -1000000 is a
        // marker for "announce zero" and is turned into the real difference below.
        long lengthDelta;
        unsigned checksumFlip;
        // -1 lets the whole frame through. The 40 of the silence case is a little more than the 34
        // characters of the header line, so the reader knows the length and then waits in vain.
        long stopAfter;
        const char* code;
    } cases[] = {
        {"utf16 checksum", true, 0, 0x21, -1, "234:3"},
        {"narrow checksum", false, 0, 0x01, -1, "234:3"},
        {"narrow length too long: end word early", false, 6, 0, -1, "234:1"},
        {"utf16 length too long: end word early", true, 4, 0, -1, "234:1"},
        {"utf16 length too short: no end word at the announced length", true, -4, 0, -1, "234"},
        {"narrow length too short: no end word at the announced length", false, -3, 0, -1, "234"},
        {"length zero", true, -1000000, 0, -1, "234:1"},
        {"length over the cap", true, 5l << 20, 0, -1, "234:1"},
        {"utf16 length one short: the end word is a byte late", true, -1, 0, -1, "234"},
        {"silence after the header", true, 0, 0, 40, "234"},
    };
    const std::u16string text = ConfigText(300);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.utf16)
            peer.SetConfigText(text);
        else
            peer.SetConfigNarrow(WideToAnsi(text));
        // For the marker case the difference is minus the true length: 300 characters make 602
        // bytes, and 602 - 602 announces 0.
        long delta = c.lengthDelta == -1000000 ? -static_cast<long>(c.utf16 ? 2 + 2 * text.size() : text.size())
                                               : c.lengthDelta;
        // All three faults are set in each round, zeros and -1 included, so that nothing from the
        // previous case stays active in the peer.
        peer.SetReadLengthDelta(delta);
        peer.SetReadChecksumFlip(c.checksumFlip);
        peer.SetReadStopsAfter(c.stopAfter);
        // Stands for the document the user has open; a failed read must leave it untouched.
        std::u16string received = u"open document";
        std::string code;
        EXPECT_FALSE(OamReadConfig(link, received, code, options, &hooks));
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(received, u"open document");
        // The next case starts on a fresh link.
        link.Close();
        // Bytes left over from a spoiled frame would otherwise be taken for the start of the next
        // answer.
        ASSERT_TRUE(link.Create(false));
        ASSERT_TRUE(link.Connect(u"127.0.0.1", peer.Port(), kConnectTimeoutMs));
    }
}

TEST_F(OamTransferTest, ReadFramesAsTheRepeaterSendsThem)
{
    // Puts the end word directly behind the body. Header and body come from the case, so their
    // length and checksum fields can disagree with the data on purpose.
    auto frame = [](std::string head, std::string body) {
        return head + body + "CFG_CHCU_TO_OAM_END";
    };
    // The literal is in two parts because the letter a is a hex digit and would be drawn into the
    // escape before it. The size is given as 3: the two mark bytes and one lone byte, half a
    // character.
    const std::string utf16Odd("\xFF\xFE" "a", 3);
    struct Case
    {
        const char* name;
        // The bytes of the whole answer. Checksums are the XOR of the body: "abcd" gives 0x61 ^
        // 0x62 ^ 0x63 ^ 0x64 = 0x04, and the odd body gives 0xff ^ 0xfe ^ 0x61 = 0x60. They are
        // right in the length and end word cases, so the expected code can't come from a checksum
        // fault.
        std::string raw;
        bool ok;
        const char* code;
        std::u16string text;
    } cases[] = {
        {"noise before the header is skipped",
         "TEST_CHCU_TO_OAM:HEARTBEAT_ACK\r\n" + frame("CFG_CHCU_TO_OAM_BG,4,0004\r\n", "abcd"), true, "", u"abcd"},
        {"upper-case and short hex fields", frame("CFG_CHCU_TO_OAM_BG,0A,0B\r\n", "abcdefghij"), true, "",
         u"abcdefghij"},
        {"no comma after the word", frame("CFG_CHCU_TO_OAM_BG\r\n", "abcd"), false, "234:2", u""},
        {"no checksum field", frame("CFG_CHCU_TO_OAM_BG,00000004\r\n", "abcd"), false, "234:2", u""},
        {"length is not a number", frame("CFG_CHCU_TO_OAM_BG,zz,0004\r\n", "abcd"), false, "234:2", u""},
        {"odd UTF-16 byte count", frame("CFG_CHCU_TO_OAM_BG,00000003,0060\r\n", utf16Odd), false, "234:1", u""},
        {"end word missing after the text", "CFG_CHCU_TO_OAM_BG,00000004,0004\r\nabcdXXXXXXXXXXXXXXXXXXXXXXXXX", false,
         "234", u""},
        {"end word two bytes after the announced length", frame("CFG_CHCU_TO_OAM_BG,00000004,0004\r\n", "abcdef"),
         false, "234", u""},
        {"end word two bytes before the announced length", frame("CFG_CHCU_TO_OAM_BG,00000006,0004\r\n", "abcd") + "..",
         false, "234:1", u""},
        {"header line never ends", "CFG_CHCU_TO_OAM_BG," + std::string(100, '1'), false, "234:2", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        peer.SetReadFrameRaw(c.raw);
        std::u16string received = u"open document";
        std::string code;
        EXPECT_EQ(OamReadConfig(link, received, code, options, &hooks), c.ok);
        EXPECT_EQ(code, c.code);
        // The text changes on success alone; after a refused frame the open document is still
        // there.
        EXPECT_EQ(received, c.ok ? c.text : u"open document");
        link.Close();
        ASSERT_TRUE(link.Create(false));
        ASSERT_TRUE(link.Connect(u"127.0.0.1", peer.Port(), kConnectTimeoutMs));
    }
}

TEST_F(OamTransferTest, ReadNeedsAConnectedLink)
{
    link.Close();
    std::u16string received = u"kept";
    // A leftover code from an earlier call must be cleared, even though the read gives up before
    // it sends anything. The caller gets false with an empty code, which sets this apart from a
    // transfer that failed.
    std::string code = "stale";
    EXPECT_FALSE(OamReadConfig(link, received, code, options, &hooks));
    EXPECT_EQ(code, "");
    EXPECT_EQ(received, u"kept");
    EXPECT_EQ(peer.Reads(), 0);
}

// ---- write ----

OAM_WRITE_DATA WriteData(unsigned arm = 65)
{
    // The default version 65 is the lowest one the tests expect to be read back on the same
    // connection; 64 asks for a reconnect first.
    OAM_WRITE_DATA w;
    w.programTime = {2024, 3, 5, 7, 8, 9};
    w.armVersion = arm;
    w.snmpCommunity = u"Bultavon";
    // The first part of the address sits in the highest byte, so this is 192.168.0.135. The
    // unsigned literals matter, as 192 shifted by 24 does not fit a signed 32-bit int.
    w.snmpManagerAddress = (192u << 24) | (168u << 16) | (0u << 8) | 135u;
    return w;
}

TEST_F(OamTransferTest, WriteSendsHeaderAndChunksOfAThousand)
{
    peer.SetAckChunks(true);
    const std::u16string text = ConfigText(1000);  // 2002 bytes with the mark
    const std::string bytes = OamConfigBytes(text);
    ASSERT_EQ(bytes.size(), 2002u);
    std::u16string shown;
    hooks.showText = [&](const std::u16string& t) { shown = t; };
    std::string code;
    // The text is handed over with a byte order mark in front. The mark must not be doubled: the
    // bytes stay at 2002, and the text shown to the user comes without it.
    ASSERT_TRUE(OamWriteConfig(link, u"\uFEFF" + text, WriteData(), code, options, &hooks)) << code;
    EXPECT_EQ(code, "");
    // 2002 is 0x7d2, written with eight hex digits, followed by the XOR of all the bytes including
    // the mark.
    EXPECT_EQ(peer.WriteHeader(), "CFG_OAM_TO_CHCU_BG,000007d2," + Hex4(repeater_peer_detail::XorOf(bytes)) + "\r\n");
    EXPECT_EQ(peer.WriteChunks(), (std::vector<std::size_t>{1000, 1000, 2}));
    EXPECT_EQ(peer.LastWriteCheck(), "ok");
    EXPECT_EQ(peer.Config(), bytes);
    EXPECT_EQ(shown, text);
    // 35 is where the progress stands after a complete write; the tests of refused writes check
    // that it is not reached.
    EXPECT_EQ(progress, 35);
    EXPECT_TRUE(notices.empty());
    ASSERT_TRUE(WaitForTimeLines(1));
    const std::vector<std::string> events = peer.Events();
    // Guards the iterator arithmetic below, which would step before the start of a shorter list.
    ASSERT_GE(events.size(), 5u);
    const std::vector<std::string> tail(events.end() - 5, events.end());
    // The order is part of the protocol: the configuration is read back before the SNMP text goes
    // out, and the programming time comes last, so its arrival marks a finished write.
    EXPECT_EQ(tail, (std::vector<std::string>{"write-begin", "write-end", "read", "snmp", "time"}));
}

TEST_F(OamTransferTest, WriteClosingLinesHaveTheirFormats)
{
    std::string code;
    ASSERT_TRUE(OamWriteConfig(link, ConfigText(400), WriteData(), code, options, &hooks)) << code;
    ASSERT_TRUE(WaitForTimeLines(1));
    EXPECT_EQ(peer.ProgramTimeLine(), "OAM_TO_CHCU_PROGRAM_TIME:2024 03 05 07 08 09\r\n");

    const std::string snmp = peer.SnmpText();
    const std::string com2sec =
        "com2sec local     localhost       Bultavon\r\ncom2sec mynetwork 192.168.0.135   Bultavon\r\n";
    // The header carries the size of the whole SNMP text in four hex digits, the two com2sec lines
    // included.
    EXPECT_EQ(peer.SnmpHeader(), "SNMP_OAM_TO_CHCU:" + Hex4(static_cast<unsigned>(snmp.size())) + "\r\n");
    // rfind with position 0 tests whether the text starts with these lines. It has to stop the
    // test on failure, because the rest is cut off by their length just below.
    ASSERT_EQ(snmp.rfind(com2sec, 0), 0u);
    const std::string conf = snmp.substr(com2sec.size());
    EXPECT_EQ(conf, OamSnmpConfText(options));
    int lines = 0;
    // Steps over each line end found, two characters at a time, until find gives npos.
    for (std::size_t at = 0; (at = conf.find("\r\n", at)) != std::string::npos; at += 2)
        ++lines;
    EXPECT_EQ(lines, 34);
    EXPECT_NE(conf.find("createUser initial MD5 mint_word DES cove_text\r\n"), std::string::npos);
}

// A read or write that gets nothing back says whether nothing came at all or
// the repeater went away during the transfer.
TEST_F(OamTransferTest, SilentOrVanishedRepeaterGivesItsOwnReason)
{
    struct Case
    {
        const char* name;
        bool vanish;  // the repeater closes the connection (else: stays mute)
        const char* readCode;
        const char* writeCode;
    } cases[] = {
        {"mute repeater", false, "234:noanswer", "232:noanswer"},
        {"repeater closes the link", true, "234:cut", "232:cut"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reading and writing each get a peer and a socket of their own, since a vanished peer
        // can't serve the second direction. Read failures carry the prefix 234, write failures
        // 232.
        for (bool write : {false, true}) {
            SCOPED_TRACE(write ? "write" : "read");
            RepeaterPeer other;
            other.SetSilent(true);
            BaseSock sock;
            ASSERT_TRUE(sock.Create(false));
            ASSERT_TRUE(sock.Connect(u"127.0.0.1", other.Port(), kConnectTimeoutMs));
            if (c.vanish) {
                other.Stop();
                // Waits until the socket itself has noticed the close. Otherwise the transfer
                // could start on a link that still looks whole, and the time check below would
                // depend on chance.
                ASSERT_TRUE(WaitUntil([&] { return sock.CheckPeerClosed(); }));
            }
            std::u16string received = u"open document";
            std::string code;
            const auto start = Clock::now();
            if (write)
                EXPECT_FALSE(OamWriteConfig(sock, ConfigText(300), WriteData(), code, options, &hooks));
            else
                EXPECT_FALSE(OamReadConfig(sock, received, code, options, &hooks));
            EXPECT_EQ(code, write ? c.writeCode : c.readCode);
            EXPECT_EQ(received, u"open document");
            // The mute peer is left out of the time check, because there the transfer has to sit
            // out its wait before it can say that no answer came.
            if (c.vanish)
                EXPECT_LT(ElapsedMs(start), options.blockWaitMs) << "no wait for a repeater that is gone";
        }
    }
}

// Codes 0 and 2 let the write go on to the read-back; the other answers end it before that. The
// link and the peer are shared by all cases, so a refused write must also leave the link usable
// for the next one.
TEST_F(OamTransferTest, RepeaterAnswerDecidesTheWrite)
{
    struct Case
    {
        const char* name;
        RepeaterPeer::WriteAnswer answer;
        int peerCode;
        // Sent as it stands in the Raw cases. The number is read right behind the error word: "
        // -3" gives -3, while ":5" stops at the colon, gives 0 and so counts as accepted.
        const char* raw;
        bool ok;
        const char* code;
        bool readBack;
    } cases[] = {
        {"code 0", RepeaterPeer::WriteAnswer::Code, 0, "", true, "", true},
        {"code 2 is accepted", RepeaterPeer::WriteAnswer::Code, 2, "", true, "", true},
        {"code 5 is refused", RepeaterPeer::WriteAnswer::Code, 5, "", false, "232:5", false},
        {"colon before the digits reads as 0", RepeaterPeer::WriteAnswer::Raw, 0, "ERR_CHCU_TO_OAM:5\r\n", true, "", true},
        {"negative code", RepeaterPeer::WriteAnswer::Raw, 0, "ERR_CHCU_TO_OAM -3\r\n", false, "232:-3", false},
        {"no answer", RepeaterPeer::WriteAnswer::None, 0, "", false, "232:noanswer", false},
        {"answer without the error word", RepeaterPeer::WriteAnswer::WithoutWord, 0, "", false, "232", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.answer == RepeaterPeer::WriteAnswer::Raw)
            peer.SetWriteAnswerText(c.raw);
        else
            peer.SetWriteAnswer(c.answer, c.peerCode);
        // The peer's counter runs on over all cases, so just the difference tells whether this
        // write was read back.
        const int readsBefore = peer.Reads();
        std::string code;
        EXPECT_EQ(OamWriteConfig(link, ConfigText(300), WriteData(), code, options, &hooks), c.ok);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(peer.Reads() > readsBefore, c.readBack);
        // The accepted cases before have left the progress at 35, so this also shows that a new
        // write moves it away from there.
        if (!c.ok)
            EXPECT_NE(progress, 35);
    }
}

TEST_F(OamTransferTest, ReadBackMustMatchWithinThreeReads)
{
    struct Case
    {
        int corruptions;
        bool ok;
        const char* code;
        // Both cases take three reads: with two spoiled ones the third matches, with three the
        // attempts are used up and the write fails with 232:99.
        int reads;
    } cases[] = {{2, true, "", 3}, {3, false, "232:99", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.corruptions);
        peer.SetReadBackCorruptions(c.corruptions);
        const int before = peer.Reads();
        const int snmpBefore = CountOf(peer.Events(), "snmp");
        std::string code;
        EXPECT_EQ(OamWriteConfig(link, ConfigText(300), WriteData(), code, options, &hooks), c.ok);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(peer.Reads() - before, c.reads);
        if (c.ok)
            EXPECT_TRUE(peer.WaitFor([&] { return CountOf(peer.Events(), "snmp") > snmpBefore; }));
        // A text sent by mistake can't be waited for, so a short pause gives it time to arrive
        // before the count is compared. It would also reveal a second copy after a success.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_EQ(CountOf(peer.Events(), "snmp") - snmpBefore, c.ok ? 1 : 0)
            << "the SNMP text follows only a matched read-back";
    }
}

TEST_F(OamTransferTest, OldArmVersionReconnectsBeforeTheReadBack)
{
    struct Case
    {
        const char16_t* infoArm;
        unsigned version;
        bool reconnect;
    } cases[] = {{u"1.2.064", 64, true}, {u"1.2.065", 65, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // The version goes the way it does in use: from the info_arm value of a document through
        // OamGetArmVersion into the write data.
        IniDocumentPtr doc(ParseIniText(u"", std::u16string(u"[SECTION_COMMON]\ninfo_arm=") + c.infoArm + u"\n"));
        const unsigned version = OamGetArmVersion(doc.get());
        EXPECT_EQ(version, c.version);
        int reconnects = 0;
        // Set anew in each round because it captures that round's counter by reference. The
        // transfer decides when to call it; the hook does the actual reconnecting on the same link
        // object.
        hooks.reconnect = [&] {
            ++reconnects;
            EXPECT_TRUE(OamReconnect(link, u"127.0.0.1", options));
        };
        const int connectionsBefore = peer.Connections();
        const int timesBefore = CountOf(peer.Events(), "time");
        std::string code;
        ASSERT_TRUE(OamWriteConfig(link, ConfigText(300), WriteData(version), code, options, &hooks)) << code;
        ASSERT_TRUE(WaitForTimeLines(timesBefore + 1));
        EXPECT_EQ(reconnects, c.reconnect ? 1 : 0);
        EXPECT_EQ(peer.Connections() - connectionsBefore, c.reconnect ? 1 : 0);
        std::vector<std::string> events = peer.Events();
        // Searches from the back, since the event list still holds the earlier round. The base of
        // the reverse iterator points just behind the found entry, so the copy below starts with
        // what followed the write.
        auto end = std::find(events.rbegin(), events.rend(), "write-end");
        ASSERT_NE(end, events.rend());
        std::vector<std::string> after;
        // The end of the old connection is left out, so that the comparison does not depend on
        // when the peer records it.
        std::copy_if(end.base(), events.end(), std::back_inserter(after),
                     [](const std::string& e) { return e != "disconnect"; });
        std::vector<std::string> expected = {"read", "snmp", "time"};
        if (c.reconnect)  // a connect sends nothing of its own: the greeting answers it
            expected.insert(expected.begin(), "connect");
        EXPECT_EQ(after, expected);
    }
}

TEST(OamArmVersionTest, NumberAfterTheSecondDot)
{
    // The digits are read as decimal despite a leading zero, 064 as 64, and reading stops at the
    // first other character, 070b as 70. With fewer than two dots, an empty first part or no
    // digits the version is 0; an empty middle part does no harm.
    struct Case
    {
        const char16_t* text;
        unsigned version;
    } cases[] = {
        {u"1.2.064", 64}, {u"V1.0.070b", 70}, {u"1.064", 0}, {u"", 0}, {u".1.5", 0}, {u"1..9", 9}, {u"1.2.x", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.text));
        EXPECT_EQ(OamArmVersion(c.text), c.version);
    }
    // Without a document there is no version, which is reported as 0 too.
    EXPECT_EQ(OamGetArmVersion(nullptr), 0u);
}

TEST_F(OamTransferTest, ShortTextIsNoticedAndStillWritten)
{
    std::string code;
    ASSERT_TRUE(OamWriteConfig(link, ConfigText(150), WriteData(), code, options, &hooks)) << code;
    // The notice is a warning and not an error: the write returns true. A text of 150 characters
    // brings it, one of 1000 does not.
    EXPECT_EQ(notices, (std::vector<std::string>{"234:98"}));
}

TEST_F(OamTransferTest, DocumentWriteTakesTheSnmpSettingsAndMasksSecrets)
{
    const std::u16string text =
        u"[SECTION_NETSET]\nsnmp_community=Community7\nsnmp_manager_address=10.1.2.3\nais_password=Secret9\n"
        u"encrypt_key=LinkKey55\n[SECTION_ENCRYPT0]\nid=1\nkey=ABCDEF0123\nalias=Key 1\n"
        u"[SECTION_COMMON]\nalias=keep me\n";
    IniDocumentPtr doc(ParseIniText(u"", text));
    std::u16string shown;
    hooks.showText = [&](const std::u16string& t) { shown = t; };
    std::string code;
    // Takes the community and the manager address from the document itself, where the other tests
    // pass them in the write data.
    ASSERT_TRUE(OamWriteDocument(link, doc.get(), {2025, 12, 31, 23, 59, 58}, 70, code, options, &hooks)) << code;
    ASSERT_TRUE(WaitForTimeLines(1));
    EXPECT_EQ(peer.ProgramTimeLine(), "OAM_TO_CHCU_PROGRAM_TIME:2025 12 31 23 59 58\r\n");
    // The repeater must receive the real values. Masking belongs to the shown copy alone; masked
    // bytes here would overwrite the keys in the device.
    EXPECT_EQ(peer.Config(), OamConfigBytes(SerializeRepeaterDocument(doc.get())));
    EXPECT_EQ(peer.SnmpText().rfind("com2sec local     localhost       Community7\r\n"
                                    "com2sec mynetwork 10.1.2.3   Community7\r\n",
                                    0),
              0u);
    for (const char16_t* secret : {u"Community7", u"Secret9", u"LinkKey55", u"ABCDEF0123"})
        EXPECT_EQ(shown.find(secret), std::u16string::npos) << WideToUtf8(secret);
    // The key name stays readable and its value becomes eight stars, while ordinary values such as
    // the aliases pass unchanged.
    EXPECT_NE(shown.find(u"key=********"), std::u16string::npos);
    EXPECT_NE(shown.find(u"alias=keep me"), std::u16string::npos);
    EXPECT_NE(shown.find(u"alias=Key 1"), std::u16string::npos);
}

// ---- the heartbeat and a transfer ----

TEST_F(OamTransferTest, HeartbeatNeverLandsInsideATransfer)
{
    BASE_SOCK_TIMING_DATA timing;
    timing.heartbeatHoldMs = 0;  // beat on every tick; the answers are awaited as always
    link.SetTiming(timing);
    // Small blocks stretch the read-back, which gives the heartbeat many chances to fall between
    // them.
    peer.SetReadFragments({400, 400, 400, 400, 400, 400, 400, 400}, 10);
    CRepeaterLink::Hooks linkHooks;
    linkHooks.connectRequested = [] { return true; };
    linkHooks.address = [] { return std::u16string(u"127.0.0.1"); };
    REPEATER_LINK_TIMING_DATA ticks;
    ticks.periodMs = 2;  // a tick as often as can be, each with the link's own waits
    // The worker beats on the very link the transfer below uses from the test's thread. The two
    // have to exclude each other for the whole transfer, not just for a single send.
    CRepeaterLink worker(link, linkHooks, peer.Port(), ticks);
    worker.Start();
    // Makes sure beats are really flowing before the write starts; without them the zero counts
    // below would prove nothing.
    ASSERT_TRUE(peer.WaitFor([&] { return peer.Heartbeats() >= 5; }));

    std::string code;
    // 10000 characters make 20002 bytes, that is 21 chunks, with a worker tick due every 2 ms.
    ASSERT_TRUE(OamWriteConfig(link, ConfigText(10000), WriteData(), code, options, &hooks)) << code;
    ASSERT_TRUE(WaitForTimeLines(1));
    const int beatsAfterWrite = peer.Heartbeats();
    ASSERT_TRUE(peer.WaitFor([&] { return peer.Heartbeats() >= beatsAfterWrite + 5; })) << "beats go on";
    // Stopped before the events are examined, so nothing more is added by the worker and the link
    // is free again.
    worker.Stop();

    EXPECT_EQ(peer.LastWriteCheck(), "ok");
    EXPECT_EQ(peer.HeartbeatsInTransfer(), 0);
    const std::vector<std::string> events = peer.Events();
    // Looks at the span from the write header to the time line. If the header were missing, the
    // second search would start at the end of the list and the check below would catch it.
    auto begin = std::find(events.begin(), events.end(), "write-begin");
    auto end = std::find(begin, events.end(), "time");
    ASSERT_NE(end, events.end());
    EXPECT_EQ(std::count(begin, end, "heartbeat"), 0) << "nothing between the header and the last line";
}

// ---- INFO ----

TEST_F(OamTransferTest, InfoFieldsLandInTheDocument)
{
    // Longer than a field may be: of the 70 characters 63 are kept.
    const std::string longField(70, 'F');
    // Seven values in the fixed order of the info keys. The third is empty, which the document
    // stores as Unknown so that the key has a value, while the plain field list keeps it empty.
    peer.SetInfoFields({"SN42", "HW2", "", "1.2.064", "DSP9", longField, "AA:BB:CC:DD:EE:FF"});
    IniDocumentPtr doc(ParseIniText(u"", u"[SECTION_COMMON]\nalias=x\n"));
    std::vector<std::u16string> fields;
    ASSERT_TRUE(OamQueryInfo(link, doc.get(), &fields, options, &hooks));
    struct Expect
    {
        const char* key;
        std::u16string value;
    } expected[] = {
        {"info_sn", u"SN42"},        {"info_hardware", u"HW2"},    {"info_linux", u"Unknown"},
        {"info_arm", u"1.2.064"},    {"info_dsp", u"DSP9"},        {"info_fpag", std::u16string(63, u'F')},
        {"info_mac", u"AA:BB:CC:DD:EE:FF"},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.key);
        char16_t value[128] = {};
        // A result below zero means the key is missing, so zero and above is a hit.
        ASSERT_GE(GetIniValueA(doc.get(), "SECTION_COMMON", e.key, value, INI_TYPE_TEXT, 128), 0);
        EXPECT_EQ(std::u16string(value), e.value);
    }
    EXPECT_EQ(fields[2], u"") << "the fields keep an empty value";
    EXPECT_EQ(OamGetArmVersion(doc.get()), 64u);
}

TEST_F(OamTransferTest, InfoAnswerUnderAnotherNameGivesNothing)
{
    peer.SetInfoAnswer("TEST_CHCU_TO_OAM:TEMP=41,\r\n");
    IniDocumentPtr doc(ParseIniText(u"", u"[SECTION_COMMON]\nalias=x\n"));
    auto start = Clock::now();
    EXPECT_FALSE(OamQueryInfo(link, doc.get(), nullptr, options, &hooks));
    // Two waits less 20 ms of slack for timers and rounding is the lower limit, so a query that
    // gave up after its first wait fails here.
    EXPECT_GE(ElapsedMs(start), 2 * options.infoWaitMs - 20) << "three tries";
    // A failed query must not leave empty or Unknown entries behind; -1 says the key was not
    // created.
    EXPECT_EQ(GetIniValueA(doc.get(), "SECTION_COMMON", "info_sn", nullptr, INI_TYPE_TEXT), -1);
}

TEST(SplitInfoFieldsTest, CommaTerminatedFields)
{
    // Seven fields are kept and the surplus h and i are dropped.
    EXPECT_EQ(SplitInfoFields(u"a,b,c,d,e,f,g,h,i,"),
              (std::vector<std::u16string>{u"a", u"b", u"c", u"d", u"e", u"f", u"g"}));
    // A field counts once a comma ends it, so the tail is not taken. Missing fields are filled up
    // as empty ones, which keeps the result at seven entries.
    EXPECT_EQ(SplitInfoFields(u"a,,c,tail"),
              (std::vector<std::u16string>{u"a", u"", u"c", u"", u"", u"", u""}));
    // Only 255 characters are split: a comma beyond them ends nothing.
    std::u16string longText = std::u16string(250, u'x') + u",yyyyyyyyyy,";
    // The first comma is at index 250 and ends the first field, which is then cut to 63
    // characters. The next is at index 261, past the 255 characters looked at, so the second field
    // stays empty.
    std::vector<std::u16string> fields = SplitInfoFields(longText);
    EXPECT_EQ(fields[0], std::u16string(63, u'x'));
    EXPECT_EQ(fields[1], u"");
}

// ---- model check ----

TEST(OamCheckModelTest, ModelRecordAgainstTheSelection)
{
    // Type, frequency number and model must each agree with the selection of 2, 1 and ECX6585. A
    // differing subtype does not matter, a byte order mark in front is skipped, and the second
    // case shows another model name that is accepted as well. An empty text matches nothing.
    struct Case
    {
        const char16_t* text;
        bool match;
    } cases[] = {
        {u"[SECTION_MODEL]\ntype=2\nsubtype=9\nmodel=ECX6585\nfreqno=1\n", true},
        {u"[SECTION_MODEL]\ntype=2\nmodel=VANTRO_REPEATER\nfreqno=1\nfreqmin=1\n", true},
        {u"\uFEFF[SECTION_MODEL]\ntype=2\nmodel=ECX6585\nfreqno=1\n", true},
        {u"[SECTION_MODEL]\ntype=1\nmodel=ECX6585\nfreqno=1\n", false},
        {u"[SECTION_MODEL]\ntype=2\nmodel=ECX6585\nfreqno=0\n", false},
        {u"[SECTION_MODEL]\ntype=2\nmodel=ECX6586\nfreqno=1\n", false},
        {u"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.text));
        // Starts with an old code to show that a match clears it.
        std::string code = "stale";
        EXPECT_EQ(OamCheckModel(c.text, 2, 1, u"ECX6585", code), c.match);
        EXPECT_EQ(code, c.match ? "" : "80009");
    }
}

// ---- restart ----

TEST_F(OamTransferTest, EchoedRestartNeedsNoTelnet)
{
    // The shell listens on the configured telnet port although it should not be needed, so that a
    // needless login would be recorded.
    FakeTelnetShell shell(options.telnetPassword);
    options.telnetPort = shell.Port();
    std::string code;
    auto start = Clock::now();
    EXPECT_TRUE(OamRebootRepeater(link, u"127.0.0.1", code, options, &hooks));
    EXPECT_LT(ElapsedMs(start), options.rebootEchoWaitMs) << "the echo ends the wait";
    EXPECT_EQ(code, "");
    EXPECT_EQ(progress, 0);
    // Leaves time for a late telnet attempt before its absence is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(shell.Received(), "");
    EXPECT_FALSE(shell.LoggedIn());
}

TEST_F(OamTransferTest, RestartThroughTheTelnetShell)
{
    struct Case
    {
        const char* name;
        FakeTelnetShell::RebootMode mode;
        // The password the shell accepts. The client sends the one from its options in all cases,
        // so the last case is refused.
        const char* password;
        bool ok;
    } cases[] = {
        {"shell restarts", FakeTelnetShell::RebootMode::Echo, "Tandrivo", true},
        {"application stopped", FakeTelnetShell::RebootMode::KillNeeded, "Tandrivo", true},
        {"nothing restarts", FakeTelnetShell::RebootMode::Ignore, "Tandrivo", false},
        {"password refused", FakeTelnetShell::RebootMode::Echo, "Other123", false},
    };
    // Without the echo on the link the restart has to fall back to telnet.
    peer.SetRebootEcho(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeTelnetShell shell(c.password, c.mode);
        options.telnetPort = shell.Port();
        std::string code;
        EXPECT_EQ(OamRebootRepeater(link, u"127.0.0.1", code, options, &hooks), c.ok);
        EXPECT_EQ(code, c.ok ? "" : "reboot_fail");
        const std::string received = shell.Received();
        EXPECT_EQ(received.rfind("root\nTandrivo\n", 0), 0u) << "user and password, each with \\n";
        if (std::string(c.password) == "Tandrivo") {
            EXPECT_TRUE(shell.LoggedIn());
            EXPECT_TRUE(shell.RebootRequested());
            EXPECT_NE(received.find("reboot\r"), std::string::npos);
            // The application is stopped just when the first restart command had no effect. That
            // covers the shell which needs it and the one that restarts in no case.
            EXPECT_EQ(shell.KillReceived(), c.mode != FakeTelnetShell::RebootMode::Echo);
        } else {
            EXPECT_FALSE(shell.RebootRequested());
        }
        EXPECT_EQ(progress, 0);
        EXPECT_TRUE(notices.empty());
    }
    const std::vector<std::string> events = peer.Events();
    // One request over the repeater link for each of the four cases, before telnet is tried.
    EXPECT_EQ(std::count(events.begin(), events.end(), "reboot"), 4) << "the link is asked first each time";
}

TEST_F(OamTransferTest, TelnetThatNeverAnswersGivesConnectErrorThenFailure)
{
    peer.SetRebootEcho(false);
    options.telnetPort = repeater_peer_detail::ClosedLoopbackPort();
    std::string code;
    auto start = Clock::now();
    EXPECT_FALSE(OamRebootRepeater(link, u"127.0.0.1", code, options, &hooks));
    // The full echo wait comes first, then the pause of each telnet attempt; 20 ms are allowed for
    // timers and rounding.
    EXPECT_GE(ElapsedMs(start), options.rebootEchoWaitMs + options.telnetAttempts * options.telnetRetryMs - 20)
        << "ten attempts";
    // The connection error is noticed once, not once per attempt, and the final result comes
    // separately in the code.
    EXPECT_EQ(notices, (std::vector<std::string>{"telnet_conn_err"}));
    EXPECT_EQ(code, "reboot_fail");
    // The address passed in is the fallback; a local_ip in the document takes its place.
    EXPECT_EQ(OamRebootAddress(nullptr, u"10.0.0.9"), u"10.0.0.9");
    IniDocumentPtr doc(ParseIniText(u"", u"[SECTION_NETSET]\nlocal_ip=192.168.1.100\n"));
    EXPECT_EQ(OamRebootAddress(doc.get(), u"10.0.0.9"), u"192.168.1.100");
}

// ---- secrets stay out of the diagnostics ----

TEST_F(OamTransferTest, DiagnosticsCarryNoSecretOrConfiguration)
{
    std::mutex lock;
    std::string log;
    // The sink belongs to the class and not to one socket, so it outlasts this test unless it is
    // taken back. The lock lets it be called from more than one thread.
    BaseSock::SetDebugSink([&](std::string_view line) {
        std::lock_guard g(lock);
        log.append(line).append("\n");
    });
    const std::u16string text =
        u"[SECTION_NETSET]\nsnmp_community=Community7\n[SECTION_ENCRYPT0]\nkey=ABCDEF0123\n" + ConfigText(400);
    std::string code;
    // The results are kept and asserted later. An assertion that failed here would leave the test
    // with the sink still pointing at the local log and lock.
    const bool written = OamWriteConfig(link, text, WriteData(), code, options, &hooks);
    peer.SetRebootEcho(false);
    FakeTelnetShell shell("Tandrivo");
    options.telnetPort = shell.Port();
    const bool restarted = OamRebootRepeater(link, u"127.0.0.1", code, options, &hooks);
    BaseSock::SetDebugSink(nullptr);
    ASSERT_TRUE(written);
    ASSERT_TRUE(restarted);
    std::lock_guard g(lock);
    // Shows that something was logged at all, without which the search for absent words would pass
    // on an empty log.
    EXPECT_NE(log.find("BaseSock::Send()"), std::string::npos) << "the sink saw the traffic";
    // Covers the telnet login, the SNMP pass phrases, the values in the document and, with the
    // section prefix, any piece of configuration text that holds a section header.
    for (const char* secret : {"Tandrivo", "mint_word", "cove_text", "Community7", "ABCDEF0123", "SECTION_"})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

// ---- settings ----

TEST(OamOptionsTest, ProgramSettingsOverrideTheDefaults)
{
    TempDir dir;
    // The application directory is global and decides where the settings are read. It is pointed
    // at an empty directory and put back before the last checks, so that other tests find it
    // unchanged.
    const std::u16string savedAppDir = g_AppDir;
    g_AppDir = dir.Wide();
    // Read before anything is written, so these are the built-in values.
    OAM_OPTIONS_DATA defaults = OAM_OPTIONS_DATA::FromProgramSettings();
    EXPECT_EQ(defaults.oamPort, 2301);
    EXPECT_EQ(defaults.telnetPort, 23);
    EXPECT_EQ(defaults.telnetPassword, "Tandrivo");
    EXPECT_EQ(defaults.snmpAuthPassPhrase, "mint_word");
    EXPECT_EQ(defaults.snmpPrivPassPhrase, "cove_text");

    const std::u16string section = OAM_OPTIONS_DATA::kSection;
    EXPECT_TRUE(CSettings::WriteIniString(section, OAM_OPTIONS_DATA::kOamPortKey, u"12301"));
    // Above 65535, the highest port. Forced into 16 bits it would turn into 4464, so the check
    // below also shows that it is not simply cut.
    EXPECT_TRUE(CSettings::WriteIniString(section, OAM_OPTIONS_DATA::kTelnetPortKey, u"70000"));
    EXPECT_TRUE(CSettings::WriteIniString(section, OAM_OPTIONS_DATA::kTelnetPasswordKey, u"S3cret"));
    EXPECT_TRUE(CSettings::WriteIniString(section, OAM_OPTIONS_DATA::kSnmpAuthKey, u"authPhrase"));
    OAM_OPTIONS_DATA set = OAM_OPTIONS_DATA::FromProgramSettings();
    g_AppDir = savedAppDir;
    EXPECT_EQ(set.oamPort, 12301);
    EXPECT_EQ(set.telnetPort, 23) << "a port out of range keeps the default";
    EXPECT_EQ(set.telnetPassword, "S3cret");
    EXPECT_EQ(set.snmpAuthPassPhrase, "authPhrase");
    // This key was not written, so its default stays beside the changed ones.
    EXPECT_EQ(set.snmpPrivPassPhrase, "cove_text");
}

TEST(OamChecksumTest, XorOfAllBytes)
{
    // No data and zero length both give -1, which can't be mistaken for a checksum, as an XOR of
    // bytes lies between 0 and 255.
    EXPECT_EQ(OamXorChecksum(nullptr, 4), -1);
    EXPECT_EQ(OamXorChecksum("a", 0), -1);
    EXPECT_EQ(OamXorChecksum("\xFF\xFE", 2), 0x01);
    // Traced: 0x12 ^ 0x34 = 0x26, and 0x26 ^ 0x56 = 0x70.
    EXPECT_EQ(OamXorChecksum("\x12\x34\x56", 3), 0x12 ^ 0x34 ^ 0x56);
    EXPECT_EQ(OamWriteHeaderLine(2002, 0x3c), "CFG_OAM_TO_CHCU_BG,000007d2,003c\r\n");
}

}  // namespace
