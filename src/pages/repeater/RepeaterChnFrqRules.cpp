/*
 * Turns the channel editor's control values into channel fields and checks what is typed into its
 * frequency and tone edits. StoreValues clamps list values into their field's range before
 * narrowing them. The typing checks hand back a corrected text with two flags, invalid for refused
 * input and changed for a text the caller must put back. No state is kept between calls.
 */
#include "pages/repeater/RepeaterChnFrqRules.h"

#include <algorithm>
#include <cmath>

namespace RepeaterChnFrqRules {

void StoreValues(const CHN_FRQ_VALUES& v, REPEATER_CHANNEL_DATA& c)
{
    c.type = static_cast<std::uint8_t>(v.type);
    c.send_freq = RepeaterMhzToHz(v.send);
    c.recv_freq = RepeaterMhzToHz(v.receive);
    c.pow_level = static_cast<std::uint8_t>(std::clamp(v.power, 0, 9));
    c.band_width = static_cast<std::uint8_t>(std::clamp(v.bandWidth, 0, 2));
    if (v.type == REPEATER_CHANNEL_DIGITAL || v.type == REPEATER_CHANNEL_MIXED)
        c.cc = static_cast<std::uint8_t>(std::clamp(v.colourCode, 0, 15));
    if (v.type == REPEATER_CHANNEL_DIGITAL) {
        c.digital_encrypt_key_id_1 = static_cast<std::uint8_t>(std::clamp(v.key1, 0, 255));
        c.digital_encrypt_key_id_2 = static_cast<std::uint8_t>(std::clamp(v.key2, 0, 255));
    }
    if (v.type == REPEATER_CHANNEL_ANALOG || v.type == REPEATER_CHANNEL_MIXED) {
        c.css_type_tx = static_cast<std::uint8_t>(std::clamp(v.txType, 0, 3));
        // The small addition keeps truncation from losing a step: a product of 670.9999999999
        // still gives 671. Only the transmit type in use writes its tone; the other tone field
        // stays as it was.
        if (v.txType == 1)
            c.ctcss_freq_tx = static_cast<std::uint16_t>(std::min(std::fabs(v.ctcss * 10) + 1e-9, 65535.0));
        if (v.txType == 2 || v.txType == 3) {
            bool ok = false;
            // Read as octal, so "023" is stored as 19; text that is not octal stores 0, and 0777
            // (511) is the ceiling.
            const unsigned code = v.dcs.toUInt(&ok, 8);
            c.cdcss_code_tx = static_cast<std::uint16_t>(ok ? std::min(code, 0777u) : 0u);
        }
        c.ctc_dcs_type_rx = static_cast<std::uint8_t>(std::clamp(v.rxType, 0, 1));
        c.rxcss_group_id = v.rxType == 0 ? 0 : static_cast<std::uint8_t>(std::clamp(v.group, 0, 16));
        c.txcss_mode = static_cast<std::uint8_t>(v.txMode != 0 ? 1 : 0);
        c.sql = static_cast<std::uint16_t>(v.squelch != 0 ? 1 : 0);
    }
}

double CutToHz(double mhz)
{
    return RepeaterMhzToHz(mhz) / 1e6;
}

LEAVE_RESULT LeaveFrequency(double send, double receive, bool sendEdited, double low, double high)
{
    LEAVE_RESULT r{send, receive};
    const bool band = RepeaterBandKnown(low, high);
    // Compared in whole hertz, with half a hertz added against rounding noise, so a spacing of
    // exactly 12.5 kHz passes.
    const double apart = std::floor((std::fabs(send - receive) + 0.0000005) * 1e6);
    if (apart < 12500) {
        r.warned = r.changed = true;
        if (sendEdited) {
            // With receive at 450.000 and send edited to 450.010, send becomes 450.035. If the
            // band ends at 450.030, it goes to 449.985 instead, on the other side.
            r.send += 0.025;
            if (band && r.send > high)
                r.send -= 0.05;
        } else {
            r.receive -= 0.025;
            if (band && r.receive < low)
                r.receive += 0.05;
        }
        r.send = CutToHz(r.send);
        r.receive = CutToHz(r.receive);
        return r;
    }
    if (!band)
        return r;
    double& edited = sendEdited ? r.send : r.receive;
    const double clamped = std::clamp(edited, low, high);
    r.changed = clamped != edited;
    edited = clamped;
    return r;
}

std::optional<double> CopyByOffset(double from, double offset, double low, double high)
{
    const double value = from + offset;
    if (RepeaterBandKnown(low, high) && (value < low || value > high))
        return std::nullopt;
    return value;
}

bool CutAtBadCharacter(QString& text, QChar decimal)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The point is accepted beside the local separator, so "88.5" passes where the separator
        // is a comma.
        if (!text[i].isDigit() && text[i] != decimal && text[i] != u'.') {
            text.truncate(i);
            return true;
        }
    }
    return false;
}

TYPED_CHECK CheckCtcssTyping(const QString& text, QChar decimal)
{
    TYPED_CHECK r{text};
    r.invalid = CutAtBadCharacter(r.text, decimal);
    r.changed = r.invalid;
    bool ok = false;
    const double v = RepeaterChnRules::ParseNumber(r.text, decimal, &ok);
    QString limit;
    if (ok && v > 254.1)
        limit = QStringLiteral("254.1");
    else if (ok && v < 67)
        limit = QStringLiteral("67.0");
    // The limits are written with a point and then take the local separator: "300" becomes
    // "254.1", or "254,1" with a comma.
    if (!limit.isEmpty()) {
        if (decimal != u'.')
            limit.replace(u'.', decimal);
        r.text = limit;
        r.changed = true;
    }
    return r;
}

TYPED_CHECK CheckDcsTyping(const QString& text, QChar decimal)
{
    TYPED_CHECK r{text};
    for (QChar ch : text)
        if (!ch.isDigit() && ch != decimal)
            r.invalid = true;
    // 8 and 9 are digits, so they do not count as invalid; "0289" silently becomes "02".
    if (text.contains(u'8') || text.contains(u'9')) {
        r.text.remove(u'8');
        r.text.remove(u'9');
        r.changed = true;
    } else if (r.invalid) {
        r.text = QStringLiteral("023");
        r.changed = true;
    }
    return r;
}

} // namespace RepeaterChnFrqRules
