/*
 * Decides, without touching a control, what the network settings page enables, shows and steps,
 * and holds the limits for its stores. The functions keep no state: the caller passes in choices
 * or stored values and applies what comes back. The key functions also take their random source
 * from the caller.
 */
#include "pages/repeater/NetSetRules.h"

#include "pages/repeater/RepeaterFieldRules.h"

#include <vector>

namespace NetSetRules {

NET_ENABLES_DATA Enables(const NET_STATE_DATA& s)
{
    NET_ENABLES_DATA e;
    e.serverRole = !s.dhcp;
    e.addressing = !s.dhcp;
    // Without a link the link fields keep their false defaults from NET_ENABLES_DATA, so only the
    // two linked roles assign them.
    const bool linked = s.role == kRoleClient || s.role == kRoleServer;
    if (linked) {
        const bool client = s.role == kRoleClient;
        e.serverIp = client && s.serverNameEmpty;
        e.serverPort = client;
        e.serverName = client;
        e.localPort = !client;
        e.slotWide = true;
        e.slotIds = s.protocol != kFixedSlotProtocol;
        e.beacon = true;
        e.encryptCheck = true;
        e.key = s.encrypt;
        e.msgDelay = true;
        e.protocol = true;
    }
    e.controllerIp = s.controllerNameEmpty;
    e.aisRegistration = s.aisRegister;
    return e;
}

std::optional<QString> FitKey(const QString& key, int digits, const RandomSource& random)
{
    if (key.isEmpty()) {
        // Rounded up for an odd count: 10 digits take 5 bytes, but 5 digits take 3, whose 6 digits
        // left() cuts to 5.
        std::vector<unsigned char> bytes(static_cast<std::size_t>((digits + 1) / 2));
        if (!random || !random(bytes.data(), bytes.size()))
            return std::nullopt;
        QString out;
        for (unsigned char b : bytes)
            out += QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
        return out.left(digits);
    }
    if (key.size() < digits)
        return key + QString(digits - key.size(), QLatin1Char('F'));
    return key.left(digits);
}

std::optional<QString> ShownKey(const QString& stored, std::uint32_t encryptType, const RandomSource& random)
{
    QString key = stored;
    if (encryptType == 2) {
        const std::optional<QString> wide = FitKey(key, 32, random);
        if (!wide)
            return std::nullopt;
        key = *wide;
    }
    return FitKey(key, 10, random);
}

std::int64_t StepMsgDelay(std::int64_t value, bool up)
{
    std::int64_t v = RepeaterFields::StepWrapped(value, up, 60, 60, 960, 0, 960);
    // 160 becomes 120 here; a remainder such as 30 would round down to 0 and becomes 60 instead.
    if (v != 0 && v % 60 != 0) {
        v = v / 60 * 60;
        if (v == 0)
            v = 60;
    }
    return v;
}

std::int64_t StepJitter(std::int64_t value, bool up)
{
    return RepeaterFields::StepWrapped(value, up, 1, 1, 32, 1, 32);
}

std::uint16_t SecondsToStored(std::uint64_t seconds)
{
    // Capped, since 16 bits would wrap: 65 s gives 65000, while 66 s is stored as 65535 and reads
    // back as 65 s.
    const std::uint64_t ms = seconds * 1000;
    return static_cast<std::uint16_t>(ms > 65535 ? 65535 : ms);
}

std::uint64_t StoredToSeconds(std::uint16_t milliseconds)
{
    return milliseconds / 1000;
}

// The ids repeat CNetSet's control ids as plain numbers, so renumbering a control there means
// changing it here too.
const NET_RANGE_DATA kRanges[27] = {
    {3534, 1024, 65535}, {3534, 1024, 65535}, {3005, 1024, 65535}, {3004, 1024, 65535}, {1386, 0, 16777215},
    {1387, 0, 16777215}, {1006, 1024, 65535}, {1007, 1, 20},       {1008, 1, 7},         {1009, 60, 360},
    {1010, 1, 5},        {1011, 10, 120},     {1012, 1, 5},        {1013, 1, 20},        {1388, 200, 7000},
    {1389, 10, 600},     {3007, 1024, 65535}, {3008, 1024, 65535}, {3580, 60, 960},      {1015, 0, 3600},
    {1016, 1, 3600},     {1017, 1, 16},       {3595, 0, 16777215}, {3592, 1024, 65535},  {3600, 1, 255},
    {3602, 1, 16777215}, {3583, 1, 32},
};

int ShownSmsFormat(std::uint32_t stored)
{
    return stored > 3 ? 0 : static_cast<int>(stored);
}

NET_SHIFTS_DATA Shifts(const bool shown[4])
{
    NET_SHIFTS_DATA s;
    int hidden = 0;
    for (int i = 0; i < 4; ++i) {
        // Taken before the group's own height is added, so a hidden group does not shift itself:
        // with only AIS hidden the offsets are 0, 0, 448, 448 and the buttons move by 448.
        s.group[i] = hidden;
        if (!shown[i])
            hidden += kGroupHeights[i];
    }
    s.buttons = hidden;
    return s;
}

} // namespace NetSetRules
