/*
 * Fills a combo box with the choices ZoneChoiceRules answers, as Qt strings with numbers as item
 * data. Both fillers share FillList, which relies on texts and data growing in step, since equal
 * positions form one entry.
 */
#include "pages/general/ZoneCombos.h"

#include "common/TextIdsShared.h"
#include "common/controls/ComboEntries.h"
#include "pages/base/FormHelpers.h"
#include "pages/general/ZoneChoiceRules.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace ZoneCombos {

namespace {

// The list in one step: "Off" (data off), then the entries.
void FillList(QComboBox* combo, int offData, const std::vector<ZoneChoiceRules::ENTRY>& entries)
{
    // Signals stay blocked until the function returns, so no slot sees a half-filled list; the
    // caller has to handle the new selection itself.
    const QSignalBlocker block(combo);
    combo->clear();
    QStringList texts;
    QList<int> data;
    texts.reserve(static_cast<qsizetype>(entries.size()) + 1);
    data.reserve(static_cast<qsizetype>(entries.size()) + 1);
    texts << Form::Lang(TextId::ToneOff);
    data << offData;
    for (const ZoneChoiceRules::ENTRY& entry : entries) {
        texts << QString::fromStdU16String(entry.text);
        data << entry.data;
    }
    ComboAppendEntries(combo, texts, data);
}

} // namespace

void FillZones(QComboBox* combo, const CMachineData& md)
{
    FillList(combo, ZoneChoiceRules::kNoZone, ZoneChoiceRules::ZonesInUse(md));
}

void FillChannels(QComboBox* combo, const CMachineData& md, int zone)
{
    FillList(combo, ZoneChoiceRules::kNoChannel, ZoneChoiceRules::ZoneChannels(md, zone));
}

} // namespace ZoneCombos
