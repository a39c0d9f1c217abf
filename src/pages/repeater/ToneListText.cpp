/*
 * Turns one "|"-separated text into a CTCSS list and a DCS list. The decimal separator is put in
 * first, the caption is cut off, and the rest is divided at its first "D"; both parts then go
 * through the same splitter. Without a "|" both lists stay empty, and without a "D" only the CTCSS
 * list is filled.
 */
#include "pages/repeater/ToneListText.h"

#include "common/BaseUtil.h"
#include "common/LangText.h"
#include "common/TextIdsRepeaterPages.h"

namespace {

// The pieces of text that a "|" follows, at most maxEntries.
QStringList Pieces(const QString& text, int maxEntries)
{
    QStringList pieces;
    qsizetype start = 0;
    for (;;) {
        const qsizetype bar = text.indexOf(u'|', start);
        // Text after the last "|" is dropped, while two bars in a row give an empty entry.
        if (bar < 0 || pieces.size() >= maxEntries)
            break;
        pieces.push_back(text.mid(start, bar - start));
        start = bar + 1;
    }
    return pieces;
}

} // namespace

TONE_LISTS ParseToneListText(std::u16string_view text, QChar decimalSeparator, const TONE_LIST_OPTIONS& options)
{
    TONE_LISTS lists;
    QString all = QString::fromStdU16String(std::u16string(text));
    if (decimalSeparator != u'.')
        all.replace(u'.', decimalSeparator);
    const qsizetype firstBar = all.indexOf(u'|');
    if (firstBar < 0)
        return lists;
    all = all.mid(firstBar);  // the part before the first "|" goes
    // Searched after the caption is gone, so a "D" in the caption cannot start the DCS part.
    const qsizetype d = all.indexOf(u'D');
    QString ctcss = d < 0 ? all : all.left(d);
    if (ctcss.startsWith(u'|'))
        ctcss.remove(0, 1);
    lists.ctcss = Pieces(ctcss, options.maxEntries);
    if (d < 0)
        return lists;
    QString dcs = all.mid(d);
    // With "D023N|D023I|" the cut leaves "D023N|", so the list is just "023"; uncut it holds "023"
    // twice.
    if (!options.keepInverted) {
        const qsizetype inverted = dcs.indexOf(u'I');
        if (inverted >= 0) {
            // Cut after the "|" that ends the last normal code.
            const qsizetype bar = dcs.lastIndexOf(u'|', inverted);
            dcs = bar < 0 ? QString() : dcs.left(bar + 1);
        }
    }
    dcs.remove(u'D');
    dcs.remove(u'N');
    dcs.remove(u'I');
    lists.dcs = Pieces(dcs, options.maxEntries);
    return lists;
}

TONE_LISTS RepeaterToneLists(const TONE_LIST_OPTIONS& options)
{
    return ParseToneListText(CLangText::GetLangString(TextId::RepeaterToneList),
                             QChar(CBaseUtil::GetDecimalSeparator()), options);
}
