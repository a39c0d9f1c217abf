#include "pages/general/ZoneCombos.h"

#include "common/TextIds.h"
#include "pages/base/FormHelpers.h"
#include "pages/general/ZoneChoiceRules.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace ZoneCombos {

void FillZones(QComboBox* combo, const CMachineData& md)
{
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItem(Form::Lang(TextId::ToneOff), ZoneChoiceRules::kNoZone);
    for (const ZoneChoiceRules::ENTRY& zone : ZoneChoiceRules::ZonesInUse(md))
        combo->addItem(QString::fromStdU16String(zone.text), zone.data);
}

void FillChannels(QComboBox* combo, const CMachineData& md, int zone)
{
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItem(Form::Lang(TextId::ToneOff), ZoneChoiceRules::kNoChannel);
    for (const ZoneChoiceRules::ENTRY& channel : ZoneChoiceRules::ZoneChannels(md, zone))
        combo->addItem(QString::fromStdU16String(channel.text), channel.data);
}

} // namespace ZoneCombos
