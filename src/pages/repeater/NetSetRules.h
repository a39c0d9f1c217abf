#pragma once
// The rules of the repeater's network settings page (CNetSet) as pure
// functions: which controls the addressing, role and encryption choices
// enable, the link key's length rules, the wrapping arrows, the range table
// of a store and the groups that close up.
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace NetSetRules {

// Roles in the IP site link (use_as_server).
enum : int
{
    kRoleClient = 0,
    kRoleServer = 1,
    kRoleNone = 2,
};

struct NET_STATE_DATA
{
    bool dhcp = false;
    int role = kRoleNone;
    bool serverNameEmpty = true;      // srv_dn
    bool controllerNameEmpty = true;  // t3_controller_dn
    bool encrypt = false;
    int protocol = 0;                 // ipsl_type
    bool aisRegister = false;
};

struct NET_ENABLES_DATA
{
    bool serverRole = true;     // the server role radio
    bool addressing = true;     // local IP, mask, gateway, DNS
    bool serverIp = false;
    bool serverPort = false;
    bool localPort = false;
    bool slotWide = false;      // both slot check boxes
    bool slotIds = false;       // both slot ids
    bool serverName = false;
    bool beacon = false;        // duration and interval
    bool encryptCheck = false;
    bool key = false;
    bool msgDelay = false;      // with its arrows
    bool protocol = false;
    bool controllerIp = true;
    bool aisRegistration = false;  // password, server IP, server port, period
};
NET_ENABLES_DATA Enables(const NET_STATE_DATA& s);

// Protocol 1 fixes the slot ids at 0 and 1.
constexpr int kFixedSlotProtocol = 1;

// The link key: the 40-bit rule gives 10 characters, the 128-bit rule 32.
// An empty key becomes random upper-case hexadecimal digits (one byte per
// two digits from random); a shorter key is padded with "F", a longer one
// cut. Nothing when the random source fails for an empty key.
using RandomSource = std::function<bool(void*, std::size_t)>;
std::optional<QString> FitKey(const QString& key, int digits, const RandomSource& random);
// What the page shows for a stored key: a 128-bit key is first brought to
// 32 digits, then every key to 40 bits (10 digits).
std::optional<QString> ShownKey(const QString& stored, std::uint32_t encryptType, const RandomSource& random);

// Message delay arrows: up adds 60 and above 960 gives 0 (which the next
// store's range check turns into 60); down subtracts 60 and below 60 gives
// 960; a result that is no multiple of 60 is rounded down to one (never to
// 0).
std::int64_t StepMsgDelay(std::int64_t value, bool up);
// Jitter buffer arrows: 1..32, wrapping.
std::int64_t StepJitter(std::int64_t value, bool up);

// Times shown in seconds and stored in milliseconds.
std::uint16_t SecondsToStored(std::uint64_t seconds);
std::uint64_t StoredToSeconds(std::uint16_t milliseconds);

// The range check of a store: control id, minimum, maximum.
struct NET_RANGE_DATA
{
    int id;
    std::uint32_t minimum;
    std::uint32_t maximum;
};
extern const NET_RANGE_DATA kRanges[27];

// The SMS format shown for a stored value: above 3 the first item.
int ShownSmsFormat(std::uint32_t stored);

// Heights of the groups a module option shows, in page order (IP site link,
// AIS, SNMP, T3), and how far each group and the buttons below move up for
// the groups hidden above them.
constexpr int kGroupHeights[4] = {582, 448, 100, 130};
struct NET_SHIFTS_DATA
{
    int group[4] = {};
    int buttons = 0;
};
NET_SHIFTS_DATA Shifts(const bool shown[4]);

} // namespace NetSetRules
