#include "pages/base/GridNamedFields.h"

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
    return NumberText::FormatUnits(value * facts.scale + facts.offset, facts.decimals);
}
