/*
 * Turns a repeater channel record into grid texts and typed grid texts back into the record,
 * holding no state between calls. CellTexts is the reference for both directions: ApplyRow first
 * repairs out-of-list values, renders the record again through it and reads back just the cells
 * whose text differs. The CheckTyped functions correct text while it is being typed, and the End
 * functions settle limits that can't be judged until typing is over. The fallbacks in CellTexts
 * and RepairShownEntries must agree, or a commit would store something other than what the row
 * shows.
 */
#include "pages/repeater/RepeaterChnRules.h"

#include "common/FixedText.h"
#include "common/controls/NumberEntry.h"

#include <algorithm>
#include <cmath>

namespace RepeaterChnRules {

namespace {

QString WithSeparator(QString text, QChar decimal)
{
    if (decimal != u'.')
        text.replace(u'.', decimal);
    return text;
}

// An index outside the list gives an empty text, so a list that is short or not yet filled shows
// blank cells instead of reading past its end.
QString Entry(const QStringList& list, int index)
{
    return index >= 0 && index < list.size() ? list[index] : QString();
}

// A whole number of 10^-decimals units with exactly that many decimals:
// what "%.<decimals>f" prints for units / 10^decimals, made without the
// floating-point formatter (a channel table formats four of these a row).
QString FixedPoint(std::uint32_t units, int decimals, QChar decimal)
{
    std::uint32_t scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    QString text = QString::number(units / scale);
    text += decimal;
    const QString fraction = QString::number(units % scale);
    // The remainder loses its leading zeros as a number, so they are put back: 400012500 with 6
    // decimals splits into 400 and 12500, and one zero is added to give 400.012500.
    text += QString(decimals - fraction.size(), u'0');
    text += fraction;
    return text;
}

} // namespace

// Text that doesn't parse gives 0, the same as a typed 0; a caller that must tell them apart has
// to pass ok.
double ParseNumber(const QString& text, QChar decimal, bool* ok)
{
    const std::optional<double> v = NumberText::TypedDecimal(text, decimal, true);
    if (ok != nullptr)
        *ok = v.has_value();
    return v.value_or(0);
}

RowTexts CellTexts(const REPEATER_CHANNEL_DATA& c, const CHOICE_LISTS& lists, QChar decimal)
{
    RowTexts t;
    t[kColName] = QStringView(fixed_text::View(c.chn_name, fixed_text::End::ZeroOrFree)).toString();
    t[kColSend] = FixedPoint(c.send_freq, 6, decimal);
    t[kColReceive] = FixedPoint(c.recv_freq, 6, decimal);
    t[kColPower] = Entry(lists.power, c.pow_level < 10 ? c.pow_level : 0);
    t[kColBandWidth] = c.band_width == 0 ? QStringLiteral("12.5") : c.band_width == 1 ? QStringLiteral("20")
                                                                                     : QStringLiteral("25");
    t[kColColourCode] = QString::number(c.cc);
    t[kColSquelch] = Entry(lists.squelch, c.sql == 1 ? 1 : 0);
    t[kColCtcss] = FixedPoint(c.ctcss_freq_tx, 1, decimal);
    // The code is stored as a plain number and shown in octal, padded to three digits: 19 shows as
    // 023. ApplyRow reads it back in base 8.
    t[kColDcs] = QString::asprintf("%03o", static_cast<unsigned>(c.cdcss_code_tx));
    // With a TX CSS type above 3 these four cells stay empty. ApplyRow then finds them equal to
    // the shown row and keeps the stored values.
    if (c.css_type_tx <= 3) {
        t[kColTxType] = Entry(lists.txType, c.css_type_tx);
        t[kColGroup] = Entry(lists.groups, c.rxcss_group_id < 17 ? c.rxcss_group_id : 0);
        t[kColTxMode] = Entry(lists.txMode, c.txcss_mode != 0 ? 1 : 0);
        t[kColRxType] = Entry(lists.rxType, c.ctc_dcs_type_rx);
    }
    return t;
}

std::array<bool, 2> ToneGreys(int txType)
{
    switch (txType) {
    case 0:
        return {true, true};
    case 1:
        return {false, true};
    case 2:
    case 3:
        return {true, false};
    default:
        return {false, false};
    }
}

bool GroupColumnsGrey(int channelType, int rxType)
{
    return channelType == REPEATER_CHANNEL_DIGITAL || rxType == 0;
}

GreyColumns GreyedColumns(const REPEATER_CHANNEL_DATA& c, bool northAmerica)
{
    GreyColumns g{};
    // Band width, both CSS types, group, TX CSS mode and squelch. The tone columns 8 and 9 aren't
    // listed, as the TX CSS type decides them below.
    if (c.type == REPEATER_CHANNEL_DIGITAL)
        for (int col : {5, 7, 10, 11, 12, 13})
            g[static_cast<std::size_t>(col)] = true;
    if (c.type == REPEATER_CHANNEL_ANALOG)
        g[kColColourCode] = true;
    if (northAmerica)
        g[kColBandWidth] = true;
    const auto tones = ToneGreys(c.css_type_tx);
    g[kColCtcss] = g[kColCtcss] || tones[0];
    g[kColDcs] = g[kColDcs] || tones[1];
    if ((c.type == REPEATER_CHANNEL_ANALOG || c.type == REPEATER_CHANNEL_MIXED) && c.ctc_dcs_type_rx == 0)
        g[kColGroup] = g[kColTxMode] = true;
    return g;
}

// Compares with a dot whatever the user's separator is, because CellTexts writes 12.5 that way
// too.
std::uint8_t BandWidthOfText(const QString& text)
{
    if (text == u"12.5")
        return 0;
    if (text == u"20")
        return 1;
    return 2;
}

void RepairShownEntries(REPEATER_CHANNEL_DATA& c)
{
    if (c.pow_level >= 10)
        c.pow_level = 0;
    if (c.band_width > 2)
        c.band_width = 2;
    if (c.sql > 1)
        c.sql = 0;
    // Above 3 the mode and group aren't shown, so their stored values are left alone.
    if (c.css_type_tx <= 3) {
        if (c.txcss_mode > 1)
            c.txcss_mode = 1;
        if (c.rxcss_group_id >= 17)
            c.rxcss_group_id = 0;
    }
}

void ApplyRow(const RowTexts& texts, const CHOICE_LISTS& lists, QChar decimal, REPEATER_CHANNEL_DATA& c)
{
    // A list value outside its list is shown as the entry that stands for
    // it, and every commit stores that entry.
    RepairShownEntries(c);
    // Only the cells that differ from what the channel shows are read back:
    // an empty cell (a group that is switched off, the tone columns of a TX
    // CSS type outside the list) is no choice and leaves its field as it is.
    const RowTexts shown = CellTexts(c, lists, decimal);
    RowTexts t = texts;
    bool any = false;
    for (std::size_t i = 1; i < t.size(); ++i) {
        if (t[i] == shown[i])
            t[i] = QString();
        else
            any = true;
    }
    if (!any)
        return;
    // Compares the texts as passed in, since the unchanged ones were blanked in t and would look
    // like edits.
    auto changed = [&](int col) { return texts[static_cast<std::size_t>(col)] != shown[static_cast<std::size_t>(col)]; };
    if (changed(kColSend))
        c.send_freq = RepeaterMhzToHz(ParseNumber(t[kColSend], decimal, nullptr));
    if (changed(kColReceive))
        c.recv_freq = RepeaterMhzToHz(ParseNumber(t[kColReceive], decimal, nullptr));
    if (changed(kColPower)) {
        // If two power levels share a text, the highest index wins. An unknown text gives -1 and
        // keeps the old level.
        const qsizetype power = lists.power.lastIndexOf(t[kColPower]);
        if (power >= 0)
            c.pow_level = static_cast<std::uint8_t>(power);
    }
    if (changed(kColBandWidth))
        c.band_width = BandWidthOfText(t[kColBandWidth]);
    if (changed(kColColourCode))
        c.cc = static_cast<std::uint8_t>(std::clamp(t[kColColourCode].toInt(), 0, 15));
    if (changed(kColSquelch))
        c.sql = lists.squelch.size() > 1 && t[kColSquelch] == lists.squelch[1] ? 1 : 0;
    if (changed(kColCtcss)) {
        // 6553.5 is the largest tone whose tenths fit in 16 bits (65535). The small addition
        // guards the truncating cast: a product that lands just under 1148 would otherwise be
        // stored as 1147.
        const double ctcss = std::clamp(ParseNumber(t[kColCtcss], decimal, nullptr), 0.0, 6553.5);
        c.ctcss_freq_tx = static_cast<std::uint16_t>(ctcss * 10 + 1e-9);
    }
    if (changed(kColDcs)) {
        bool ok = false;
        // 023 reads as 19. Text that isn't octal stores 0, and larger codes are held at 0777
        // (511).
        const unsigned dcs = t[kColDcs].toUInt(&ok, 8);
        c.cdcss_code_tx = static_cast<std::uint16_t>(ok ? std::min(dcs, 0777u) : 0u);
    }
    if (changed(kColTxType)) {
        const qsizetype txType = lists.txType.indexOf(t[kColTxType]);
        if (!t[kColTxType].isEmpty() && txType >= 0)
            c.css_type_tx = static_cast<std::uint8_t>(txType);
    }
    if (changed(kColGroup)) {
        // Every disabled group has an empty text, so a search for it would hit the first of them.
        // A cell that was emptied, or names no group, stores 0 instead.
        const qsizetype group = t[kColGroup].isEmpty() ? -1 : lists.groups.indexOf(t[kColGroup]);
        c.rxcss_group_id = static_cast<std::uint8_t>(group >= 0 && group <= 16 ? group : 0);
    }
    if (changed(kColTxMode))
        c.txcss_mode = !lists.txMode.isEmpty() && t[kColTxMode] == lists.txMode[0] ? 0 : 1;
    if (changed(kColRxType)) {
        const qsizetype rxType = lists.rxType.indexOf(t[kColRxType]);
        if (!t[kColRxType].isEmpty() && rxType >= 0)
            c.ctc_dcs_type_rx = static_cast<std::uint8_t>(rxType);
    }
}

TYPED_CHECK CheckTypedNumber(const QString& text, QChar decimal, double upperLimit, bool ctcss)
{
    TYPED_CHECK r{text};
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The text is cut at the first bad character and returned without the limit check: 45a9
        // becomes 45.
        if (!text[i].isDigit() && text[i] != decimal && text[i] != u'.') {
            r.text = text.left(i);
            r.changed = r.invalid = true;
            return r;
        }
    }
    bool ok = false;
    const double v = ParseNumber(text, decimal, &ok);
    const double limit = ctcss ? 254.1 : upperLimit;
    // Just the upper limit is applied during typing, because a low value may be the start of a
    // valid one, such as the 4 of 400. EndFrequencyEdit applies the lower limit.
    if (ok && v > limit) {
        r.text = WithSeparator(ctcss ? QStringLiteral("254.1") : QString::asprintf("%.6f", upperLimit), decimal);
        r.changed = true;
    }
    return r;
}

TYPED_CHECK CheckTypedColourCode(const QString& text)
{
    TYPED_CHECK r{text};
    qsizetype i = 0;
    while (i < text.size() && text[i].isDigit())
        ++i;
    QString t = text.left(i);
    // 07 becomes 7 and 42 becomes 15. Longer digit runs pass here and are limited by
    // EndColourCodeEdit.
    if (t.size() == 2)
        t = QString::number(std::min(t.toInt(), 15));
    r.changed = t != text;
    r.text = t;
    return r;
}

TYPED_CHECK CheckTypedOctal(const QString& text)
{
    TYPED_CHECK r{text};
    qsizetype i = 0;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'7')
        ++i;
    r.changed = i != text.size();
    r.text = text.left(i);
    return r;
}

QString EndFrequencyEdit(const QString& text, QChar decimal, double low, double high)
{
    if (!RepeaterBandKnown(low, high))
        return text;
    // Unparsable text counts as 0 and so turns into the low limit when that is above 0.
    const double v = ParseNumber(text, decimal, nullptr);
    if (v > high)
        return WithSeparator(QString::asprintf("%.06f", high), decimal);
    if (v < low)
        return WithSeparator(QString::asprintf("%.06f", low), decimal);
    return text;
}

QString EndColourCodeEdit(const QString& text)
{
    const int v = text.toInt();
    if (v > 15)
        return QStringLiteral("15");
    if (v < 0)
        return QStringLiteral("0");
    return text;
}

QString StepColourCode(const QString& text, int step)
{
    // Clamped before stepping, so 99 stepped up by 1 goes from 15 to 0. Overshooting lands on the
    // opposite end, not on a remainder: 14 plus 3 also gives 0.
    int v = std::clamp(text.toInt(), 0, 15) + step;
    if (v > 15)
        v = 0;
    if (v < 0)
        v = 15;
    return QString::number(v);
}

} // namespace RepeaterChnRules
