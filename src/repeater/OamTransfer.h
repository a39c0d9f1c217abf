#pragma once
// The repeater's OAM configuration transfer on a BaseSock: identity query
// (INFO), configuration read and write, model check, ARM version and
// restart (on the link, or through the repeater's telnet shell).
//
// The operations work on texts and INI documents; they show nothing. They
// report a failure by false and an error code that the read/write dialog
// turns into its message:
//   "234"        configuration not readable (no header among what came,
//                the frame stopped early or the end word was missing right
//                after the announced length)
//   "234:noanswer" nothing at all came within the block wait
//   "234:cut"    the link broke or the repeater closed it during the read
//   "234:1"      bad announced length, or the end word came before it
//   "234:2"      malformed frame header
//   "234:3"      checksum error
//   "234:98"     notice only: the text to write is under 200 characters
//   "232"        write failed (an answer without an error word, cancelled)
//   "232:noanswer" no answer to the end word
//   "232:cut"    a line or chunk could not be sent (the link is then
//                closed), or the repeater closed the link before answering
//   "232:<code>" the repeater refused the configuration with that code
//   "232:99"     the read-back differed three times
//   "80009"      the repeater is not the selected model
//   "telnet_conn_err" notice: no telnet connection after the attempts
//   "reboot_fail" restart not confirmed
// Every operation holds the link for its whole exchange
// (BaseSock::LockExchange), so the link worker's heartbeat stays out.
//
// Secrets: the telnet password and the SNMP pass phrases are program
// settings; neither they nor a configuration text are ever written to a log.
// Texts meant for display go through MaskConfigSecrets.
#include "common/TextCodec.h"
#include "repeater/BaseSock.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct INI_DOCUMENT_DATA;

// Settings and timings of the transfer. Defaults are the repeater's; the
// program reads the ports and secrets from "system.ini"
// (OAM_OPTIONS_DATA::FromProgramSettings); tests shorten the timings.
struct OAM_OPTIONS_DATA
{
    std::uint16_t oamPort = BaseSock::kDefaultOamPort;
    std::uint16_t telnetPort = BaseSock::kDefaultTelnetPort;
    std::string telnetPassword = "Tandrivo";
    std::string snmpAuthPassPhrase = "mint_word";  // MD5 authentication
    std::string snmpPrivPassPhrase = "cove_text";  // DES privacy
    std::string snmpContact = "Repeater administrator";
    std::string snmpCertFingerprint = std::string(40, '0');
    std::string snmpCertUser = "tlsuser";

    std::size_t maxConfigBytes = 4u << 20;  // longest configuration frame accepted

    int blockWaitMs = 5000;         // each block of a configuration read; the write's end-word answer
    int infoWaitMs = 800;           // each try of the INFO query
    int chunkAnswerWaitMs = 100;    // after each written chunk
    int writePauseMs = 100;         // after the header line and after the last chunk
    int readBackRetryMs = 500;      // between read-back attempts
    int snmpPauseMs = 200;          // after the SNMP text
    int rebootEchoWaitMs = 800;     // the repeater's echo of the restart line
    int telnetAttempts = 10;
    int telnetConnectTimeoutMs = 3000;
    int telnetRetryMs = 1000;       // after a failed telnet connect
    int telnetCreateRetryMs = 100;  // after a failed socket creation
    int telnetSettleMs = 500;       // after the telnet connect
    int telnetLoginWaitMs = 5000;   // each wait for "login:"
    int telnetLoginRetryMs = 100;
    int telnetPromptWaitMs = 2800;  // answers to the user name, the prompt, "reboot"
    int telnetPasswordWaitMs = 1800;
    int telnetKillPollMs = 50;      // each of the 100 polls after the kill line
    int reconnectPauseMs = 1000;    // OamReconnect: pause before connecting
    int reconnectTimeoutMs = 15000; // OamReconnect: connect time-out

    // Section and keys of the settings in "system.ini".
    static constexpr const char16_t* kSection = u"REPEATER_LINK";
    static constexpr const char16_t* kOamPortKey = u"oam_port";
    static constexpr const char16_t* kTelnetPortKey = u"telnet_port";
    static constexpr const char16_t* kTelnetPasswordKey = u"telnet_password";
    static constexpr const char16_t* kSnmpAuthKey = u"snmp_auth_pass";
    static constexpr const char16_t* kSnmpPrivKey = u"snmp_priv_pass";
    static constexpr const char16_t* kSnmpContactKey = u"snmp_contact";
    static constexpr const char16_t* kSnmpCertFingerprintKey = u"snmp_cert_fingerprint";
    static constexpr const char16_t* kSnmpCertUserKey = u"snmp_cert_user";

    // Defaults overridden by the settings present in "system.ini" of the
    // program folder (a port outside 1..65535 keeps its default).
    static OAM_OPTIONS_DATA FromProgramSettings();
};

// What the dialog lends an operation: its progress bar, its notices, its
// text box and a cancel flag. Every member may be empty.
struct OAM_HOOKS_DATA
{
    std::function<int()> getProgress;
    std::function<void(int)> setProgress;
    // A message that does not end the operation ("234:98", "telnet_conn_err").
    std::function<void(const std::string& code)> notice;
    // The configuration text written, secrets masked (text box 1014).
    std::function<void(const std::u16string& text)> showText;
    // The write's reconnect before the read-back of an old ARM version
    // (the dialog's ReconnectRepeater; see OamReconnect).
    std::function<void()> reconnect;
    // Set from another thread to abandon a read or write between blocks.
    const std::atomic<bool>* cancel = nullptr;
};

// Date and time of a programming.
struct OAM_PROGRAM_TIME_DATA
{
    unsigned year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// Text encodings of a configuration frame.
enum : int
{
    OAM_TEXT_NARROW = 1,
    OAM_TEXT_UTF16 = 2,
};

// All bytes combined by exclusive or (0..255); -1 for null or empty.
int OamXorChecksum(const void* data, std::size_t length);

// The configuration text as it travels: FF FE and the text as UTF-16LE
// (a leading U+FEFF in text is taken as the mark itself).
std::string OamConfigBytes(std::u16string_view text);

// The document's text as WriteIniToBuffer makes it, without U+FEFF.
std::u16string SerializeRepeaterDocument(const INI_DOCUMENT_DATA* doc);

// The text with the values of secret keys (encryption keys, link key,
// AIS password, SNMP community) replaced by asterisks, for display.
std::u16string MaskConfigSecrets(std::u16string_view text);

// INFO query: sends "TEST_CHCU_TO_OAM:INFO=?\r\n" and takes the answer's
// fields (serial number, hardware, Linux, ARM, DSP, FPGA, MAC), each cut to
// 63 characters, into fields (seven entries, missing ones empty). With a
// document, stores them as info_sn ... info_mac of SECTION_COMMON ("Unknown"
// for an empty field). False when no answer came in three tries, or when
// the document could not take them.
bool OamQueryInfo(BaseSock& link, INI_DOCUMENT_DATA* doc, std::vector<std::u16string>* fields = nullptr,
                  const OAM_OPTIONS_DATA& options = {}, OAM_HOOKS_DATA* hooks = nullptr);
// The fields of an INFO answer text (what follows "INFO"), as OamQueryInfo
// splits them.
std::vector<std::u16string> SplitInfoFields(std::u16string_view answer);

// Configuration read. True only when the whole frame came: the header, the
// announced number of bytes (1..maxConfigBytes), the end word right after
// them and a matching checksum, for UTF-16 and narrow text alike. text gets
// the configuration without its byte-order mark; on failure text is left
// as it was and errorCode says why. False at once, code empty, when the
// link is not connected. Narrow text is read as a repeater document's bytes
// are (ReadNarrowText: UTF-8 or GBK); narrow text in neither still reads
// (its words serve a write's checks) and must not become the document:
// narrow, when given, gets how it read (its form and, for neither, where;
// its text is text), and NarrowTextForm::Gbk for UTF-16 text.
bool OamReadConfig(BaseSock& link, std::u16string& text, std::string& errorCode,
                   const OAM_OPTIONS_DATA& options = {}, OAM_HOOKS_DATA* hooks = nullptr,
                   int* encoding = nullptr, NarrowTextReading* narrow = nullptr);

struct OAM_WRITE_DATA
{
    OAM_PROGRAM_TIME_DATA programTime;   // local time at the start of the write
    unsigned armVersion = 0;             // OamGetArmVersion of the repeater's text
    std::u16string snmpCommunity;        // SECTION_NETSET snmp_community
    std::uint32_t snmpManagerAddress = 0;  // SECTION_NETSET snmp_manager_address, host order
};

// Configuration write of text (the serialised document, with or without its
// U+FEFF): header line with length and XOR, chunks of 1000 bytes, the end
// word, the repeater's answer, the reconnect hook when the ARM version is
// below 65, up to three read-backs, then the SNMP agent text and the
// programming time line. True only when the repeater accepted the text
// (code 0 or 2) and a read-back matched it.
bool OamWriteConfig(BaseSock& link, std::u16string_view text, const OAM_WRITE_DATA& write,
                    std::string& errorCode, const OAM_OPTIONS_DATA& options = {},
                    OAM_HOOKS_DATA* hooks = nullptr);
// The same for a document: its text and its SNMP community and manager.
bool OamWriteDocument(BaseSock& link, const INI_DOCUMENT_DATA* doc, const OAM_PROGRAM_TIME_DATA& time,
                      unsigned armVersion, std::string& errorCode, const OAM_OPTIONS_DATA& options = {},
                      OAM_HOOKS_DATA* hooks = nullptr);

// The lines of a write, as sent.
std::string OamWriteHeaderLine(std::size_t byteLength, int checksum);
std::string OamProgramTimeLine(const OAM_PROGRAM_TIME_DATA& time);
std::string OamSnmpCom2secText(std::u16string_view community, std::uint32_t managerAddress);
std::string OamSnmpConfText(const OAM_OPTIONS_DATA& options);
// "SNMP_OAM_TO_CHCU:%04x\r\n" with the summed length, then both texts.
std::string OamSnmpBlock(std::u16string_view community, std::uint32_t managerAddress,
                         const OAM_OPTIONS_DATA& options);

// Closes the link, waits, creates a socket and connects it to host on the
// OAM port with the reconnect time-out. True when connected.
bool OamReconnect(BaseSock& link, std::u16string_view host, const OAM_OPTIONS_DATA& options = {});

// Model check: the SECTION_MODEL record of text (type, freqno, model; the
// repeater's own name "VANTRO_REPEATER" reads as "ECX6585") against the
// selected kind, band index and model. False with code "80009" otherwise.
bool OamCheckModel(std::u16string_view text, int radioKind, int freqNo, std::u16string_view model,
                   std::string& errorCode);

// The number after the second "." of an info_arm text ("1.2.064" gives 64);
// 0 without two dots.
unsigned OamArmVersion(std::u16string_view infoArm);
// OamArmVersion of SECTION_COMMON info_arm of a document (at most 31
// characters); 0 when missing.
unsigned OamGetArmVersion(const INI_DOCUMENT_DATA* doc);
// SECTION_NETSET local_ip of a document as dotted text; fallback when the
// key is missing.
std::u16string OamRebootAddress(const INI_DOCUMENT_DATA* doc, std::u16string_view fallback);

// Restart: sends "CFG_OAM_TO_CHCU_REBOOT:[reboot]\r\n" on the link; an echo
// within the echo wait confirms it. Otherwise logs into the repeater's
// telnet shell at address (user root, the password setting) and runs
// "reboot". True when confirmed; "reboot_fail" otherwise (after the notice
// "telnet_conn_err" when no telnet connection could be made).
bool OamRebootRepeater(BaseSock& link, std::u16string_view address, std::string& errorCode,
                       const OAM_OPTIONS_DATA& options = {}, OAM_HOOKS_DATA* hooks = nullptr);
