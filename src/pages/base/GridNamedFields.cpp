/*
 * Turns declared fields and fixed character arrays into the texts that grid cells show.
 */
#include "pages/base/GridNamedFields.h"

#include "common/FixedText.h"
#include "common/controls/NumberEntry.h"
#include "pages/base/FormHelpers.h"

QStringList DeclaredEntryTexts(const FIELD_FACTS& facts)
{
    QStringList texts;
    for (const FIELD_ENTRY& e : facts.entries)
        texts << (e.textId != 0 ? Form::Lang(e.textId) : QString::fromUtf8(e.text));
    return texts;
}

QString DeclaredNumberText(const FIELD_FACTS& facts, std::int64_t value)
{
    // The offset is added after scaling: with scale 5 and offset 10, a stored 3 is formatted as
    // 25.
    return NumberText::FormatUnits(value * facts.scale + facts.offset, facts.decimals);
}

QString DeclaredFieldText(const char16_t* field, std::size_t units)
{
    return QStringView(fixed_text::View(field, units, fixed_text::End::ZeroOrFree)).toString();
}

QString DeclaredFieldText(const char* field, std::size_t units)
{
    std::size_t n = 0;
    // Without the unsigned cast a 0xFF byte reads as -1 where char is signed, and the unwritten
    // tail would end up in the text.
    while (n < units && field[n] != '\0' && static_cast<unsigned char>(field[n]) != 0xFF)
        ++n;
    return QString::fromLatin1(field, static_cast<qsizetype>(n));
}
