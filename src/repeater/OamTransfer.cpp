/*
 * Moves a repeater's configuration over an already connected socket and restarts the repeater
 * afterwards. Reading and writing use the same frame: a begin word with hexadecimal length and
 * checksum, the body, then an end word. A write is accepted only after the text has been read back
 * and compares equal, and only then do the SNMP block and the program time follow. Each exchange
 * holds the link's exchange lock from its first byte to its last answer, and a write nests a read
 * inside its own, so one thread must be able to take that lock twice. Failures come back as short
 * code strings, and progress, cancelling and notices go through optional hooks.
 */
#include "repeater/OamTransfer.h"

#include "common/HexText.h"
#include "common/IniDocument.h"
#include "common/Settings.h"
#include "common/TextCodec.h"
#include "repeater/RepeaterFileWords.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

// The begin word serves twice: sent alone it asks for the configuration, and in the answer it
// opens the frame header.
constexpr std::string_view kReadBegin = "CFG_CHCU_TO_OAM_BG";
constexpr std::string_view kReadEnd = "CFG_CHCU_TO_OAM_END";
constexpr std::string_view kWriteBegin = "CFG_OAM_TO_CHCU_BG";
constexpr std::string_view kWriteEnd = "CFG_OAM_TO_CHCU_END";
constexpr std::string_view kErrorWord = "ERR_CHCU_TO_OAM";
constexpr std::string_view kRebootLine = "CFG_OAM_TO_CHCU_REBOOT:[reboot]\r\n";
constexpr std::string_view kRebootWord = "CFG_OAM_TO_CHCU_REBOOT";
constexpr std::string_view kQueryPrefix = "TEST_CHCU_TO_OAM:";
constexpr std::string_view kKillLine = "ps | grep vantro-repeater | awk '{print $1}' | xargs kill\r";

// A frame header line is short; more than this after the begin word
// without a line end is not a header.
constexpr std::size_t kMaxHeaderLine = 64;
// Bytes before the header that a read puts up with.
constexpr std::size_t kMaxJunkBytes = 64 * 1024;

void Pause(int ms)
{
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool Contains(std::string_view text, std::string_view word)
{
    return text.find(word) != std::string_view::npos;
}

// A received block as text: it ends at its first zero byte.
std::string_view BlockText(const char* data, int count)
{
    if (count <= 0)
        return {};
    // The search for the zero byte is bounded by the count, so a block that fills its buffer needs
    // no terminator. The view points into the caller's buffer and is valid only until the next
    // receive into it.
    return std::string_view(data, ::strnlen(data, static_cast<std::size_t>(count)));
}

bool Cancelled(const OAM_HOOKS_DATA* hooks)
{
    // Without hooks or without a cancel flag an operation simply cannot be cancelled.
    return hooks && hooks->cancel && hooks->cancel->load();
}

int ProgressOf(const OAM_HOOKS_DATA* hooks)
{
    return (hooks && hooks->getProgress) ? hooks->getProgress() : 0;
}

void SetProgress(OAM_HOOKS_DATA* hooks, int position)
{
    if (hooks && hooks->setProgress)
        hooks->setProgress(position);
}

void Notice(OAM_HOOKS_DATA* hooks, const std::string& code)
{
    if (hooks && hooks->notice)
        hooks->notice(code);
}

// Hex number at text[at...]: any number of digits, stops at the first
// other character. False without a digit or when it overflows.
bool ReadHex(std::string_view text, std::size_t& at, std::uint64_t& value)
{
    const auto read = hex_text::ReadNumber(text, at);
    // The value is zero after a failure, so the caller has to go by the returned flag and not by
    // the number.
    value = read.value_or(0);
    return read.has_value();
}

// A decimal number as a C decimal conversion reads it: leading white space,
// an optional sign, digits; 0 when there are none.
long ReadDecimal(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min(value * 10 + (text[i] - '0'), 1000000000L);
    return negative ? -value : value;
}

std::u16string WithoutMark(std::u16string_view text)
{
    if (!text.empty() && text.front() == 0xFEFF)
        text.remove_prefix(1);
    return std::u16string(text);
}

std::string HostToDotted(std::uint32_t a)
{
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", a >> 24, (a >> 16) & 0xFF, (a >> 8) & 0xFF, a & 0xFF);
    return text;
}

std::string NarrowSetting(const char16_t* key, const std::string& fallback)
{
    std::u16string value = CSettings::ReadIniString(OAM_OPTIONS_DATA::kSection, key);
    return value.empty() ? fallback : WideToAnsi(value);
}

std::uint16_t PortSetting(const char16_t* key, std::uint16_t fallback)
{
    // The text is looked at first so that a missing entry can be told from a number. A value
    // outside 1 to 65535, such as 0 or 70000, also gives the fallback instead of being cut to 16
    // bits.
    if (CSettings::ReadIniString(OAM_OPTIONS_DATA::kSection, key).empty())
        return fallback;
    int value = CSettings::ReadIniInt(OAM_OPTIONS_DATA::kSection, key);
    return (value >= 1 && value <= 65535) ? static_cast<std::uint16_t>(value) : fallback;
}

}  // namespace

OAM_OPTIONS_DATA OAM_OPTIONS_DATA::FromProgramSettings()
{
    // The freshly built structure holds the defaults, and each one is handed in as its own
    // fallback, so a setting that is missing or empty leaves its default in place.
    OAM_OPTIONS_DATA options;
    options.oamPort = PortSetting(kOamPortKey, options.oamPort);
    options.telnetPort = PortSetting(kTelnetPortKey, options.telnetPort);
    options.telnetPassword = NarrowSetting(kTelnetPasswordKey, options.telnetPassword);
    options.snmpAuthPassPhrase = NarrowSetting(kSnmpAuthKey, options.snmpAuthPassPhrase);
    options.snmpPrivPassPhrase = NarrowSetting(kSnmpPrivKey, options.snmpPrivPassPhrase);
    options.snmpContact = NarrowSetting(kSnmpContactKey, options.snmpContact);
    options.snmpCertFingerprint = NarrowSetting(kSnmpCertFingerprintKey, options.snmpCertFingerprint);
    options.snmpCertUser = NarrowSetting(kSnmpCertUserKey, options.snmpCertUser);
    return options;
}

int OamXorChecksum(const void* data, std::size_t length)
{
    // Nothing to sum gives -1, which cannot be mistaken for a checksum because real results lie
    // between 0 and 255. For example, the bytes FF FE 41 00 give 0x40.
    if (data == nullptr || length == 0)
        return -1;
    const auto* bytes = static_cast<const unsigned char*>(data);
    unsigned x = 0;
    for (std::size_t i = 0; i < length; ++i)
        x ^= bytes[i];
    return static_cast<int>(x);
}

std::string OamConfigBytes(std::u16string_view text)
{
    // A mark already in the text is dropped because one is written below; otherwise the repeater
    // would get two.
    if (!text.empty() && text.front() == 0xFEFF)
        text.remove_prefix(1);
    std::string bytes("\xFF\xFE", 2);
    bytes.reserve(2 + 2 * text.size());
    for (char16_t c : text) {
        // The bytes are split by hand, low byte first, so the result does not depend on the byte
        // order of the machine. The text "A" becomes FF FE 41 00.
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

std::u16string SerializeRepeaterDocument(const INI_DOCUMENT_DATA* doc)
{
    const int length = GetIniTextLength(doc);
    if (length <= 0)
        return {};
    std::u16string buffer(static_cast<std::size_t>(length) + 1, u'\0');
    const int written = WriteIniToBuffer(doc, buffer.data(), length);
    // Cuts the buffer to the count really written; a negative count from a failed write gives an
    // empty text.
    buffer.resize(static_cast<std::size_t>(std::max(written, 0)));
    return WithoutMark(buffer);
}

// Makes the copy of a configuration that may be displayed. It walks the text line by line,
// remembers the section it is in, and replaces the values of secret entries while line ends,
// comments and the remaining lines stay as they are. OamWriteConfig uses it only for the showText
// hook; the bytes it sends come from the unmasked text.
std::u16string MaskConfigSecrets(std::u16string_view text)
{
    auto trim = [](std::u16string_view s) {
        while (!s.empty() && (s.front() == u' ' || s.front() == u'\t'))
            s.remove_prefix(1);
        while (!s.empty() && (s.back() == u' ' || s.back() == u'\t' || s.back() == u'\r'))
            s.remove_suffix(1);
        return s;
    };
    std::u16string out;
    out.reserve(text.size());
    std::u16string_view section;
    std::size_t start = 0;
    // The comparison lets a start equal to the size through, so a text ending in a line feed has
    // an empty last line. That line adds nothing, and the output ends exactly as the input does.
    while (start <= text.size()) {
        std::size_t end = text.find(u'\n', start);
        const bool last = end == std::u16string_view::npos;
        std::u16string_view line = text.substr(start, last ? std::u16string_view::npos : end - start);
        std::u16string_view t = trim(line);
        bool masked = false;
        if (!t.empty() && t.front() == u'[') {
            std::size_t close = t.find(u']');
            section = t.substr(1, close == std::u16string_view::npos ? std::u16string_view::npos : close - 1);
        } else if (!t.empty() && t.front() != u';') {
            std::size_t eq = line.find(u'=');
            if (eq != std::u16string_view::npos) {
                std::u16string_view name = trim(line.substr(0, eq));
                // A plain "key" is secret only within sections whose name starts with the
                // encryption prefix, while the other names count in any section. The comparison is
                // case-sensitive, and any name containing "password" matches.
                const bool secret = (name == u"key" && section.starts_with(repeater_words::kEncryptSection.Wide())) ||
                                    name == u"encrypt_key" || name == u"ais_password" ||
                                    name == u"snmp_community" || name.find(u"password") != std::u16string_view::npos;
                if (secret) {
                    out.append(line.substr(0, eq + 1));
                    // The mask has a fixed width, so it does not give away the length of the
                    // value. The carriage return is put back after it: "snmp_community=abc\r"
                    // becomes "snmp_community=********\r".
                    out.append(u"********");
                    if (!line.empty() && line.back() == u'\r')
                        out += u'\r';
                    masked = true;
                }
            }
        }
        if (!masked)
            out.append(line);
        if (last)
            break;
        out += u'\n';
        start = end + 1;
    }
    return out;
}

// ---- INFO -----------------------------------------------------------------

std::vector<std::u16string> SplitInfoFields(std::u16string_view answer)
{
    constexpr std::size_t kMaxSplit = 255;
    constexpr std::size_t kMaxField = 63;
    constexpr std::size_t kFields = 7;
    answer = answer.substr(0, std::min(answer.size(), kMaxSplit));
    std::vector<std::u16string> fields;
    std::size_t start = 0;
    while (fields.size() < kFields) {
        // A field counts only when a comma closes it. "A,,C,D" gives "A", an empty field and "C",
        // while "D" is dropped.
        std::size_t comma = answer.find(u',', start);
        if (comma == std::u16string_view::npos)
            break;  // text after the last comma is ignored
        fields.emplace_back(answer.substr(start, std::min(comma - start, kMaxField)));
        start = comma + 1;
    }
    // Pads with empty fields, so callers can rely on exactly seven entries however short the
    // answer was.
    fields.resize(kFields);
    return fields;
}

bool OamQueryInfo(BaseSock& link, INI_DOCUMENT_DATA* doc, std::vector<std::u16string>* fieldsOut,
                  const OAM_OPTIONS_DATA& options, OAM_HOOKS_DATA* hooks)
{
    // Held until the function returns, so no other exchange that takes the lock can put its
    // request between this one and its answer.
    auto exchange = link.LockExchange();
    link.SendText(u"TEST_CHCU_TO_OAM:INFO=?\r\n");

    std::string answer;
    bool found = false;
    for (int attempt = 0; attempt < 3 && !Cancelled(hooks); ++attempt) {
        char buffer[1025] = {};
        int n = link.Recv(buffer, 1024, options.infoWaitMs);
        std::string_view block = BlockText(buffer, n);
        // Silence or an error uses up one of the three attempts but does not end the query.
        if (block.empty())
            continue;
        if (!found) {
            std::size_t at = block.find(kQueryPrefix);
            if (at == std::string_view::npos || block.substr(at + kQueryPrefix.size(), 4) != "INFO")
                continue;
            // Whatever follows the four letters INFO directly becomes the start of the first
            // field; text in front of the prefix is thrown away.
            answer.assign(block.substr(at + kQueryPrefix.size() + 4));
            found = true;
        } else {
            answer.append(block);
        }
        // An answer split over blocks is taken whole: it is complete with
        // its seventh comma or its line end.
        if (std::count(answer.begin(), answer.end(), ',') >= 7 || Contains(answer, "\n"))
            break;
    }
    if (!found)
        return false;

    std::vector<std::u16string> fields = SplitInfoFields(AnsiToWide(answer));
    if (fieldsOut)
        *fieldsOut = fields;
    // Without a document the caller wants only the fields, and a found answer is already success.
    if (!doc)
        return true;
    static const char* const kKeys[] = {"info_sn",  "info_hardware", "info_linux", "info_arm",
                                        "info_dsp", "info_fpag",     "info_mac"};
    bool stored = false;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // The document gets "Unknown" for an empty field, while fieldsOut keeps the empty string.
        // The key table can be indexed by i because SplitInfoFields returns seven fields.
        std::u16string value = fields[i].empty() ? std::u16string(u"Unknown") : fields[i];
        stored = SetIniValueA(doc, repeater_words::kCommonSection, kKeys[i], value.c_str(), INI_TYPE_TEXT);
    }
    return stored;
}

// ---- Read -----------------------------------------------------------------

bool OamReadConfig(BaseSock& link, std::u16string& text, std::string& errorCode,
                   const OAM_OPTIONS_DATA& options, OAM_HOOKS_DATA* hooks, int* encoding)
{
    auto exchange = link.LockExchange();
    errorCode.clear();
    // A link that is not connected gives false with an empty code, unlike the later failures,
    // which each set one.
    if (!link.IsConnected())
        return false;
    auto fail = [&errorCode](const char* code) {
        errorCode = code;
        return false;
    };
    if (link.Send(kReadBegin.data(), static_cast<int>(kReadBegin.size())) < 0)
        return fail("234:cut");

    int position = ProgressOf(hooks);
    std::string pending;  // bytes up to the end of the header line
    std::size_t junk = 0;
    bool header = false;
    std::uint64_t length = 0;
    std::uint64_t checksum = 0;
    std::string body;     // bytes after the header line
    bool anything = false;  // the repeater sent something
    for (;;) {
        if (Cancelled(hooks))
            return fail("234");
        SetProgress(hooks, position++);
        char buffer[1024];
        const int n = link.Recv(buffer, sizeof buffer, options.blockWaitMs);
        // A count of zero can mean a timeout or a closed peer, so PeerClosed has to be asked
        // before zero is taken as silence.
        if (n < 0 || (n == 0 && link.PeerClosed()))
            return fail("234:cut");  // the link broke or the repeater closed it
        if (n == 0)
            return fail(anything ? "234" : "234:noanswer");  // silence: the frame is not whole
        anything = true;

        if (!header) {
            pending.append(buffer, static_cast<std::size_t>(n));
            const std::size_t at = pending.find(kReadBegin);
            if (at == std::string::npos) {
                // Keep a tail that may hold the start of a split begin word.
                const std::size_t keep = kReadBegin.size() - 1;
                if (pending.size() > keep) {
                    junk += pending.size() - keep;
                    pending.erase(0, pending.size() - keep);
                }
                if (junk > kMaxJunkBytes)
                    return fail("234");
                continue;
            }
            // The line end is looked for from the begin word on, so a line break in the junk
            // before it does not end the header.
            const std::size_t lineEnd = pending.find("\r\n", at);
            if (lineEnd == std::string::npos) {
                if (pending.size() - at > kMaxHeaderLine)
                    return fail("234:2");
                continue;
            }
            // What remains is the part after the begin word, such as ",0000012c,0041", which gives
            // a length of 300 and a checksum of 0x41. Text after the checksum digits is not looked
            // at.
            std::string_view line(pending.data() + at + kReadBegin.size(), lineEnd - at - kReadBegin.size());
            std::size_t i = 0;
            if (i >= line.size() || line[i++] != ',' || !ReadHex(line, i, length))
                return fail("234:2");
            if (i >= line.size() || line[i++] != ',' || !ReadHex(line, i, checksum))
                return fail("234:2");
            // The length comes from the other side and decides how much the loop collects, so it
            // is bounded before it is used. Zero is refused as well, which also means the checksum
            // below is computed over at least one byte.
            if (length == 0 || length > options.maxConfigBytes)
                return fail("234:1");
            header = true;
            // The block that completed the header may already hold the first bytes of the body, so
            // everything behind the line end moves over.
            body.assign(pending, lineEnd + 2);
            pending.clear();
        } else {
            body.append(buffer, static_cast<std::size_t>(n));
        }

        const std::size_t count = static_cast<std::size_t>(length);
        // Nothing is accepted before the body and a whole end word can be there: for an announced
        // length of 300 that takes 319 bytes. The end word is then tested at exactly that offset,
        // before any search for an earlier one.
        if (body.size() >= count + kReadEnd.size()) {
            if (body.compare(count, kReadEnd.size(), kReadEnd) == 0)
                break;  // the whole frame
            const std::size_t end = body.find(kReadEnd);
            if (end != std::string::npos && end < count)
                return fail("234:1");  // the end word came before the announced length
            return fail("234");        // no end word right after the announced length
        }
        // Looking for the end word while bytes are still missing reports a frame that is too short
        // at once, without waiting for a receive to time out. With 300 announced and the word at
        // 280, the result is "234:1".
        const std::size_t end = body.find(kReadEnd);
        if (end != std::string::npos && end < count)
            return fail("234:1");      // the end word came before the announced length
    }

    // Cuts off the end word and anything received behind it, because the checksum covers only the
    // announced bytes. The byte order mark, when there is one, is part of them.
    body.resize(static_cast<std::size_t>(length));
    if (static_cast<std::uint64_t>(OamXorChecksum(body.data(), body.size())) != checksum)
        return fail("234:3");

    std::u16string received;
    int kind = OAM_TEXT_NARROW;
    if (body.size() >= 2 && static_cast<unsigned char>(body[0]) == 0xFF &&
        static_cast<unsigned char>(body[1]) == 0xFE) {
        // UTF-16LE: the joined bytes are decoded once, so a character split
        // between blocks comes out whole.
        if (body.size() % 2 != 0)
            return fail("234:1");
        kind = OAM_TEXT_UTF16;
        received.reserve((body.size() - 2) / 2);
        // Starts behind the mark, so the text handed back has none; OamWriteConfig relies on this
        // when it compares the text read back with its own.
        for (std::size_t i = 2; i + 1 < body.size(); i += 2)
            received += static_cast<char16_t>(static_cast<unsigned char>(body[i]) |
                                              (static_cast<unsigned char>(body[i + 1]) << 8));
    } else {
        received = AnsiToWide(body);
    }
    text = std::move(received);
    if (encoding)
        *encoding = kind;
    return true;
}

// ---- Write ----------------------------------------------------------------

std::string OamWriteHeaderLine(std::size_t byteLength, int checksum)
{
    char line[64];
    // The length is padded to eight hexadecimal digits and the checksum to four: 402 bytes with
    // checksum 0x5a give "CFG_OAM_TO_CHCU_BG,00000192,005a". The -1 of an empty body is written as
    // 0, since as an unsigned number it would turn into ffffffff.
    std::snprintf(line, sizeof line, "%s,%08x,%04x\r\n", std::string(kWriteBegin).c_str(),
                  static_cast<unsigned>(byteLength), static_cast<unsigned>(std::max(checksum, 0)));
    return line;
}

std::string OamProgramTimeLine(const OAM_PROGRAM_TIME_DATA& t)
{
    char line[96];
    // The fields are padded with zeros and separated by single spaces, so month 3 goes out as 03.
    std::snprintf(line, sizeof line, "OAM_TO_CHCU_PROGRAM_TIME:%04u %02u %02u %02u %02u %02u\r\n", t.year,
                  t.month, t.day, t.hour, t.minute, t.second);
    return line;
}

std::string OamSnmpCom2secText(std::u16string_view community, std::uint32_t a)
{
    const std::string name = WideToAnsi(community);
    // The names local and mynetwork tie these two lines to the group lines of OamSnmpConfText, so
    // a change to one of them has to be made in both functions.
    return "com2sec local     localhost       " + name + "\r\n" + "com2sec mynetwork " + HostToDotted(a) +
           "   " + name + "\r\n";
}

std::string OamSnmpConfText(const OAM_OPTIONS_DATA& o)
{
    // The null entries mark lines that are filled in from the options. They are numbered by their
    // order in this table and not by their content, so the table and the switch below must be
    // changed together.
    const char* lines[] = {
        "",
        "group MyRWGroup v1         local",
        "group MyRWGroup v2c        local",
        "group MyRWGroup usm        local",
        "group MyRWGroup usm        initial",
        "group MyRWGroup v1         mynetwork",
        "group MyRWGroup v2c        mynetwork",
        "group MyRWGroup usm        mynetwork",
        "",
        "view all    included  .1                               80",
        "",
        "access MyROGroup \"\"      any       noauth    exact  all    none   none",
        "access MyRWGroup \"\"      any       noauth    exact  all    all    none",
        "",
        "# SNMPv3 user",
        "rwuser initial priv ",
        nullptr,  // createUser
        "",
        nullptr,  // syscontact
        "",
        "# process checks",
        "proc mountd",
        "proc ntalkd 4",
        "proc sendmail 10 1",
        "",
        "# system load",
        "load 12 14 14",
        "",
        "master agentx",
        "",
        "# TLS client certificate",
        nullptr,  // certSecName
        nullptr,  // rwuser -s tsm
        nullptr,  // trustCert
    };
    std::string out;
    int filler = 0;
    for (const char* line : lines) {
        if (line) {
            out += line;
        } else {
            // The counter moves on only at a null entry: the first gives createUser, the second
            // syscontact, and the fifth falls to the default. A further placeholder needs its own
            // case before the default.
            switch (filler++) {
            case 0: out += "createUser initial MD5 " + o.snmpAuthPassPhrase + " DES " + o.snmpPrivPassPhrase; break;
            case 1: out += "syscontact " + o.snmpContact; break;
            case 2: out += "certSecName 10 " + o.snmpCertFingerprint + " --sn " + o.snmpCertUser; break;
            case 3: out += "rwuser -s tsm " + o.snmpCertUser; break;
            default: out += "trustCert " + o.snmpCertFingerprint; break;
            }
        }
        out += "\r\n";
    }
    return out;
}

std::string OamSnmpBlock(std::u16string_view community, std::uint32_t managerAddress,
                         const OAM_OPTIONS_DATA& options)
{
    const std::string com2sec = OamSnmpCom2secText(community, managerAddress);
    const std::string conf = OamSnmpConfText(options);
    char line[40];
    // The announced size counts both texts but not this line itself. A total of 1100 bytes is
    // written as 044c.
    std::snprintf(line, sizeof line, "SNMP_OAM_TO_CHCU:%04x\r\n", static_cast<unsigned>(com2sec.size() + conf.size()));
    return line + com2sec + conf;
}

// Sends the frame, waits for the repeater's verdict, reads the configuration back and only then
// sends the SNMP block and the program time. A failure at any step ends the write there, so what
// was sent before stays with the repeater. "232:cut" stands for a broken send or receive,
// "232:noanswer" for a missing verdict, "232:" with a number for the repeater's own error,
// "232:99" for a failed comparison, and plain "232" for cancelling or an unknown reply.
bool OamWriteConfig(BaseSock& link, std::u16string_view text, const OAM_WRITE_DATA& write,
                    std::string& errorCode, const OAM_OPTIONS_DATA& options, OAM_HOOKS_DATA* hooks)
{
    auto exchange = link.LockExchange();
    errorCode.clear();
    auto fail = [&errorCode](std::string code) {
        errorCode = std::move(code);
        return false;
    };
    int position = ProgressOf(hooks);
    auto step = [&] { SetProgress(hooks, position++); };

    // The mark is removed once here, so that sending, display and the later comparison all work
    // from the same text.
    const std::u16string kept = WithoutMark(text);
    // A short text only raises a notice and the write goes on. The limit lies between 198
    // characters, which give the notice, and 199, which do not.
    if (kept.size() + 1 < 200)
        Notice(hooks, "234:98");
    const std::string bytes = OamConfigBytes(kept);
    const std::string header = OamWriteHeaderLine(bytes.size(), OamXorChecksum(bytes.data(), bytes.size()));
    // A partial send counts as a failure, because the repeater would otherwise take later bytes
    // for the missing part of this line.
    if (link.Send(header.data(), static_cast<int>(header.size())) != static_cast<int>(header.size()))
        return fail("232:cut");
    Pause(options.writePauseMs);
    step();

    constexpr std::size_t kChunk = 1000;
    // A body of 2500 bytes goes out in pieces of 1000, 1000 and 500. Cancelling is noticed only
    // between pieces, so a piece is not cut short by it.
    for (std::size_t at = 0; at < bytes.size(); at += kChunk) {
        if (Cancelled(hooks))
            return fail("232");
        const int size = static_cast<int>(std::min(kChunk, bytes.size() - at));
        if (link.Send(bytes.data() + at, size) != size)
            return fail("232:cut");
        char answer[256];
        // The wait paces the sending, and an answer that has arrived by then is taken off the link
        // before the verdict is read.
        link.Recv(answer, sizeof answer, options.chunkAnswerWaitMs);  // not examined
    }
    step();
    Pause(options.writePauseMs);
    if (hooks && hooks->showText)
        hooks->showText(MaskConfigSecrets(kept));
    step();

    if (link.Send(kWriteEnd.data(), static_cast<int>(kWriteEnd.size())) != static_cast<int>(kWriteEnd.size()))
        return fail("232:cut");
    char answer[257] = {};
    const int n = link.Recv(answer, 256, options.blockWaitMs);
    if (n < 0 || (n == 0 && link.PeerClosed()))
        return fail("232:cut");
    if (n == 0)
        return fail("232:noanswer");
    const std::string_view reply = BlockText(answer, n);
    const std::size_t at = reply.find(kErrorWord);
    if (at == std::string_view::npos)
        return fail("232");
    // The number may follow the word directly or after white space: "ERR_CHCU_TO_OAM 5" ends in
    // "232:5". The values 0 and 2 let the write go on.
    const long code = ReadDecimal(reply.substr(at + kErrorWord.size()));
    if (code != 0 && code != 2)
        return fail("232:" + std::to_string(code));
    step();

    // The hook is called while the exchange lock is still held. It has to leave the same link
    // object connected again, because the read-back below uses it.
    if (write.armVersion < 65 && hooks && hooks->reconnect)
        hooks->reconnect();

    bool matched = false;
    for (int attempt = 0; attempt < 3 && !matched; ++attempt) {
        if (attempt > 0)
            Pause(options.readBackRetryMs);
        if (Cancelled(hooks))
            return fail("232");
        std::u16string back;
        std::string readError;
        // Success needs both a good frame and equal text. The detailed code of a failed read is
        // dropped, so three failures of whatever kind end in "232:99".
        matched = OamReadConfig(link, back, readError, options, hooks) && back == kept;
    }
    if (!matched)
        return fail("232:99");
    step();

    const std::string snmp = OamSnmpBlock(write.snmpCommunity, write.snmpManagerAddress, options);
    if (link.Send(snmp.data(), static_cast<int>(snmp.size())) != static_cast<int>(snmp.size()))
        return fail("232:cut");
    Pause(options.snmpPauseMs);
    step();

    const std::string time = OamProgramTimeLine(write.programTime);
    if (link.Send(time.data(), static_cast<int>(time.size())) != static_cast<int>(time.size()))
        return fail("232:cut");
    SetProgress(hooks, 35);
    return true;
}

bool OamWriteDocument(BaseSock& link, const INI_DOCUMENT_DATA* doc, const OAM_PROGRAM_TIME_DATA& time,
                      unsigned armVersion, std::string& errorCode, const OAM_OPTIONS_DATA& options,
                      OAM_HOOKS_DATA* hooks)
{
    if (!doc) {
        errorCode = "232";
        return false;
    }
    // Entries missing in the document leave the defaults of this structure in place; they do not
    // stop the write.
    OAM_WRITE_DATA write;
    write.programTime = time;
    write.armVersion = armVersion;
    char16_t community[128] = {};
    if (GetIniValueA(doc, repeater_words::kNetSection, "snmp_community", community, INI_TYPE_TEXT, 128) >= 0)
        write.snmpCommunity = community;
    std::uint32_t manager = 0;
    if (GetIniValueA(doc, repeater_words::kNetSection, "snmp_manager_address", &manager, INI_TYPE_IPV4) >= 0)
        write.snmpManagerAddress = manager;
    return OamWriteConfig(link, SerializeRepeaterDocument(doc), write, errorCode, options, hooks);
}

bool OamReconnect(BaseSock& link, std::u16string_view host, const OAM_OPTIONS_DATA& options)
{
    auto exchange = link.LockExchange();
    // The old connection is given up before the new one is tried, so after a failure the link is
    // left without a connection.
    link.Close();
    Pause(options.reconnectPauseMs);
    if (!link.HasSocket() && !link.Create(false))
        return false;
    return link.Connect(host, options.oamPort, options.reconnectTimeoutMs) && link.IsConnected();
}

// ---- Model and version ----------------------------------------------------

bool OamCheckModel(std::u16string_view text, int radioKind, int freqNo, std::u16string_view model,
                   std::string& errorCode)
{
    errorCode.clear();
    IniDocumentPtr doc(ParseIniText(u"", WithoutMark(text)));
    // Values missing in the text stay zero or empty and are compared like the others, so type,
    // band and model must all three agree with what the caller expects.
    std::int32_t type = 0;
    std::int32_t band = 0;
    char16_t name[32] = {};
    if (doc) {
        GetIniValueA(doc.get(), repeater_words::kModelSection, "type", &type, INI_TYPE_INT);
        GetIniValueA(doc.get(), repeater_words::kModelSection, "freqno", &band, INI_TYPE_INT);
        GetIniValueA(doc.get(), repeater_words::kModelSection, "model", name, INI_TYPE_TEXT, 32);
    }
    std::u16string reported(name);
    // This reported name is treated as an equal of ECX6585, so the caller passes that model name
    // for such a repeater.
    if (reported == u"VANTRO_REPEATER")
        reported = u"ECX6585";
    if (type == radioKind && band == freqNo && reported == model)
        return true;
    errorCode = "80009";
    return false;
}

// Takes the number behind the second dot: "V1.2.65" gives 65, and "V1.2.64b" gives 64 because
// reading stops at the letter. Text without two dots gives 0, which OamWriteConfig treats like any
// version below 65 by calling the reconnect hook.
unsigned OamArmVersion(std::u16string_view infoArm)
{
    infoArm = infoArm.substr(0, std::min<std::size_t>(infoArm.size(), 31));
    if (infoArm.size() < 2)
        return 0;
    const std::size_t first = infoArm.find(u'.', 1);
    if (first == std::u16string_view::npos)
        return 0;
    const std::size_t second = infoArm.find(u'.', first + 1);
    if (second == std::u16string_view::npos)
        return 0;
    unsigned value = 0;
    // The limit is applied after each digit, so the next step reaches at most 1000000009 and
    // cannot overflow a 32-bit unsigned.
    for (std::size_t i = second + 1; i < infoArm.size() && infoArm[i] >= u'0' && infoArm[i] <= u'9'; ++i)
        value = std::min(value * 10 + static_cast<unsigned>(infoArm[i] - u'0'), 100000000u);
    return value;
}

unsigned OamGetArmVersion(const INI_DOCUMENT_DATA* doc)
{
    char16_t value[32] = {};
    // This is the entry that OamQueryInfo stores. Its placeholder "Unknown" contains no dots and
    // so gives version 0.
    if (GetIniValueA(doc, repeater_words::kCommonSection, "info_arm", value, INI_TYPE_TEXT, 32) < 0)
        return 0;
    return OamArmVersion(value);
}

std::u16string OamRebootAddress(const INI_DOCUMENT_DATA* doc, std::u16string_view fallback)
{
    // The document holds the address as a number with the first part in the highest byte, which is
    // the order HostToDotted expects.
    std::uint32_t address = 0;
    if (GetIniValueA(doc, repeater_words::kNetSection, "local_ip", &address, INI_TYPE_IPV4) < 0)
        return std::u16string(fallback);
    return AsciiToWide(HostToDotted(address));
}

// ---- Restart --------------------------------------------------------------

namespace {

// The telnet script of a restart on a connected shell link. True when the
// restart was confirmed.
bool RunTelnetReboot(BaseSock& shell, const OAM_OPTIONS_DATA& o, OAM_HOOKS_DATA* hooks, int& position)
{
    auto next = [&] { SetProgress(hooks, ++position); };
    auto send = [&shell](std::string_view bytes) {
        return shell.Send(bytes.data(), static_cast<int>(bytes.size())) == static_cast<int>(bytes.size());
    };
    char buffer[1025];
    // Receives once into the answer; false on a receive error.
    auto receive = [&](std::string& answer, int waitMs) {
        std::memset(buffer, 0, sizeof buffer);
        int n = shell.Recv(buffer, 1024, waitMs);
        if (n < 0)
            return false;
        answer.append(BlockText(buffer, n));
        return true;
    };

    Pause(o.telnetSettleMs);
    // The login prompt may have come with the connect's greeting.
    std::string answer = shell.GetGreeting();
    bool login = Contains(answer, "login:");
    for (int attempt = 0; attempt < 5 && !login; ++attempt) {
        next();
        if (!receive(answer, o.telnetLoginWaitMs))
            return false;
        login = Contains(answer, "login:");
        if (!login)
            Pause(o.telnetLoginRetryMs);
    }
    if (!login)
        return false;

    if (!send("root\n"))
        return false;
    // Old text is dropped before each new step; otherwise a word or '#' from an earlier answer
    // could be taken for the reply to this one.
    answer.clear();
    if (!receive(answer, o.telnetPromptWaitMs))
        return false;
    next();
    if (Contains(answer, "Password")) {
        std::string secret = o.telnetPassword + "\n";
        const bool sent = send(secret);
        // Wipes this copy of the password before the result of the send is looked at, so it is
        // cleared on the failure path too.
        std::fill(secret.begin(), secret.end(), '\0');
        if (!sent)
            return false;
        answer.clear();
        if (!receive(answer, o.telnetPasswordWaitMs))
            return false;
    }
    // The prompt gets up to two further receives. Without a '#' the function gives up, so the
    // reboot command is not typed into a login that failed.
    if (!Contains(answer, "#")) {
        if (!receive(answer, o.telnetPromptWaitMs))
            return false;
        next();
        if (!Contains(answer, "#") && (!receive(answer, o.telnetPromptWaitMs) || !Contains(answer, "#")))
            return false;
    }

    if (!send("reboot\r"))
        return false;
    answer.clear();
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (!receive(answer, o.telnetPromptWaitMs))
            return false;
        // Nothing is decided until the '#' has arrived. From there each path returns, so the kill
        // line is sent at most once.
        if (!Contains(answer, "#"))
            continue;
        next();
        if (Contains(answer, "reboot"))
            return true;
        // The shell took the command but did not restart: stop the
        // repeater's application, whose supervisor then restarts the board.
        if (!send(kKillLine))
            return false;
        next();
        for (int poll = 0; poll < 100; ++poll) {
            std::memset(buffer, 0, sizeof buffer);
            int n = shell.Recv(buffer, 1024, o.telnetKillPollMs);
            // After the kill line a lost connection is the expected sign of a restart, so a
            // receive error counts as success here, while in the steps before it means failure.
            if (n < 0 || !shell.IsConnected() || BlockText(buffer, n).starts_with("reboot -f"))
                return true;
        }
        return false;
    }
    return false;
}

}  // namespace

// Tries the restart over the configuration link first and turns to the telnet shell only when no
// echo comes back. The given address is used just for the telnet way.
bool OamRebootRepeater(BaseSock& link, std::u16string_view address, std::string& errorCode,
                       const OAM_OPTIONS_DATA& options, OAM_HOOKS_DATA* hooks)
{
    errorCode.clear();
    SetProgress(hooks, 0);
    {
        // The lock lasts only for this block, so the link is free for others during the much
        // longer telnet attempts.
        auto exchange = link.LockExchange();
        link.Send(kRebootLine.data(), static_cast<int>(kRebootLine.size()));
        char echo[129] = {};
        int n = link.Recv(echo, 100, options.rebootEchoWaitMs);
        if (n > 0 && Contains(BlockText(echo, n), kRebootWord)) {
            SetProgress(hooks, 10);
            SetProgress(hooks, 0);
            return true;
        }
    }

    // No echo: restart through the repeater's telnet shell.
    int position = 1;
    SetProgress(hooks, position);
    // The shell gets a socket of its own, with the timing of the link, so the configuration
    // connection is left as it is.
    BaseSock shell(link.Timing());
    bool connected = false;
    for (int attempt = 0; attempt < options.telnetAttempts && !connected; ++attempt) {
        if (Cancelled(hooks))
            break;
        // A socket that cannot be created uses up an attempt just as a refused connection does, so
        // the loop is bounded in both cases.
        if (!shell.HasSocket() && !shell.Create(false)) {
            Pause(options.telnetCreateRetryMs);
            continue;
        }
        connected = shell.Connect(address, options.telnetPort, options.telnetConnectTimeoutMs);
        if (!connected)
            Pause(options.telnetRetryMs);
    }
    SetProgress(hooks, ++position);
    SetProgress(hooks, ++position);

    bool done = false;
    // A connection that was not made, also after cancelling, raises this notice in addition to the
    // "reboot_fail" code set below.
    if (!connected)
        Notice(hooks, "telnet_conn_err");
    else
        done = RunTelnetReboot(shell, options, hooks, position);
    shell.Close();
    SetProgress(hooks, 0);
    if (!done)
        errorCode = "reboot_fail";
    return done;
}
