#include "pages/general/GenChanFrm.h"

#include "common/LangText.h"
#include "common/TextIdsGeneral.h"
#include "common/TextIdsShared.h"
#include "common/controls/ComboHelpers.h"
#include "common/controls/UiHelpers.h"
#include "model/GeneralSettingsFields.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/general/ZoneChoiceRules.h"
#include "pages/general/ZoneCombos.h"

#include <QCheckBox>
#include <QComboBox>

CGenChanFrm::CGenChanFrm(QWidget* parent) : CGeneralPage(parent)
{
    setObjectName(QStringLiteral("CGenChanFrm"));
}

FormPageRows<GENERAL_SETTINGS_DATA> CGenChanFrm::FormRows()
{
    using R = GENERAL_SETTINGS_DATA;
    using K = FormKind;
    const auto zones = [](QComboBox* combo) {
        if (g_pMachineData != nullptr)
            ZoneCombos::FillZones(combo, *g_pMachineData);
    };
    // The channel lists are filled by the page from the zone chosen.
    const auto none = [](QComboBox* combo) { combo->addItem(Form::Lang(TextId::ToneOff), ZoneChoiceRules::kNoChannel); };
    return {
        FormRow(K::List, kIdMode, TextId::GenChanMode, FormField<&R::chan_choice>())
            .Label(kIdModeLabel).NoneWhenMissing(),
        FormRow(K::List, kIdZoneA, TextId::GenChanZoneA, FormField<&R::zone_a>()).Label(kIdZoneALabel).Fill(zones),
        FormRow(K::List, kIdChannelA, TextId::GenChanChannelA, FormField<&R::channel_a>())
            .Label(kIdChannelALabel).Fill(none),
        FormRow(K::List, kIdZoneB, TextId::GenChanZoneB, FormField<&R::zone_b>()).Label(kIdZoneBLabel).Fill(zones),
        FormRow(K::List, kIdChannelB, TextId::GenChanChannelB, FormField<&R::channel_b>())
            .Label(kIdChannelBLabel).Fill(none),
        FormRow(K::List, kIdZone3, TextId::GenChanZone3, FormField<&R::zone_c>()).Label(kIdZone3Label).Fill(zones),
        FormRow(K::List, kIdChannel3, TextId::GenChanChannel3, FormField<&R::channel_c>())
            .Label(kIdChannel3Label).Fill(none),
        FormRow(K::Check, kIdHiddenFlag, TextId::GenChanHiddenFlag, FormMember(&R::chan_flag)),
        FormRow(K::Spin, kIdHiddenNumber, TextId::GenChanHiddenNumber, FormField<&R::chan_value>())
            .Label(kIdHiddenNumberLabel).SpinId(kIdHiddenNumberSpin).Snap(),
    };
}

void CGenChanFrm::OnInitialUpdate()
{
    if (g_pMachineData == nullptr)
        return;
    BuildPage(g_pMachineData->m_GeneralSettings, FormRows(),
              {.caption = CLangText::GetLangString(TextId::NavChannel),
               .frameId = kIdFrame,
               .frameText = CLangText::GetLangString(TextId::NavChannel)});
    Form()->SetRowVisible(kIdHiddenFlag, false);
    Form()->SetRowVisible(kIdHiddenNumber, false);
    m_tablesWatch = CModelChanges::Instance().Subscribe(this, {ModelTable::Zones, ModelTable::ZoneChoices, ModelTable::AnalogChannels, ModelTable::DigitalChannels}, [this](TableSet) { RefillZoneCombos(); });
}

QComboBox* CGenChanFrm::Combo(int id) const
{
    return Form::Ctl<QComboBox>(this, id);
}

void CGenChanFrm::FillChannels(int zoneId, int channelId)
{
    ZoneCombos::FillChannels(Combo(channelId), *g_pMachineData, ComboGetSelData(Combo(zoneId)));
}

void CGenChanFrm::SelectStoredChoices()
{
    const GENERAL_SETTINGS_DATA& gs = g_pMachineData->m_GeneralSettings;
    const struct
    {
        int zoneId;
        int channelId;
        int zone;
        int channel;
    } pairs[] = {{kIdZoneA, kIdChannelA, gs.zone_a, gs.channel_a},
                 {kIdZoneB, kIdChannelB, gs.zone_b, gs.channel_b},
                 {kIdZone3, kIdChannel3, gs.zone_c, gs.channel_c}};
    for (const auto& pair : pairs) {
        ComboSelectByData(Combo(pair.zoneId), pair.zone);
        FillChannels(pair.zoneId, pair.channelId);
        QComboBox* channel = Combo(pair.channelId);
        channel->setCurrentIndex(0);
        const int found = channel->findData(pair.channel);
        if (found >= 0)
            channel->setCurrentIndex(found);
        // A pair without a channel its zone holds is stored as no zone, and
        // shows so.
        if (channel->currentIndex() <= 0 && Combo(pair.zoneId)->currentIndex() != 0) {
            Combo(pair.zoneId)->setCurrentIndex(0);
            FillChannels(pair.zoneId, pair.channelId);
            channel->setCurrentIndex(0);
        }
    }
    m_LastChannelA = ComboGetSelData(Combo(kIdChannelA));
    m_LastChannelB = ComboGetSelData(Combo(kIdChannelB));
}

void CGenChanFrm::RefillZoneCombos()
{
    if (Form() == nullptr || g_pMachineData == nullptr)
        return;
    Form()->SuspendChanges(true);
    for (int id : {kIdZoneA, kIdZoneB, kIdZone3})
        ZoneCombos::FillZones(Combo(id), *g_pMachineData);
    SelectStoredChoices();
    Form()->SuspendChanges(false);
}

void CGenChanFrm::CheckPairConflict(int zoneId, int channelId, int otherChannelId, int& lastAccepted)
{
    QComboBox* channel = Combo(channelId);
    if (ZoneChoiceRules::SameChannelInBothPairs(Combo(zoneId)->currentIndex(), channel->currentIndex(),
                                                channel->currentText().toStdU16String(),
                                                Combo(otherChannelId)->currentText().toStdU16String(),
                                                Form::Lang(TextId::ToneOff).toStdU16String())) {
        ShowMessage(Form::Lang(TextId::GenChanSameChannel));
        const int found = channel->findData(lastAccepted);
        channel->setCurrentIndex(found >= 0 ? found : 0);
        if (channel->currentIndex() <= 0 && Combo(zoneId)->currentIndex() > 0) {
            // Back to no channel: the pair shows no zone either, as a store
            // writes a pair without a channel.
            Combo(zoneId)->setCurrentIndex(0);
            Form()->MarkRowChanged(zoneId);
            FillChannels(zoneId, channelId);
            channel->setCurrentIndex(0);
        }
    }
    if (channel->currentIndex() <= 0 && Combo(zoneId)->currentIndex() > 0) {
        // No channel: the pair shows no zone either, as a store writes it.
        Combo(zoneId)->setCurrentIndex(0);
        Form()->MarkRowChanged(zoneId);
        FillChannels(zoneId, channelId);
        channel->setCurrentIndex(0);
    }
    lastAccepted = ComboGetSelData(channel);
}

void CGenChanFrm::ApplyRules(int changedId)
{
    if (g_pMachineData == nullptr)
        return;
    CPageFormBase* form = Form();
    form->SuspendChanges(true);
    const ZoneChoiceRules::MODE_VIEW view = ZoneChoiceRules::ModeView(Combo(kIdMode)->currentIndex());
    for (int id : {kIdZoneA, kIdChannelA})
        EnableRow(id, view.pairA);
    for (int id : {kIdZoneB, kIdChannelB})
        EnableRow(id, view.pairB);
    EnableRow(kIdHiddenNumber, Form::Ctl<QCheckBox>(this, kIdHiddenFlag)->isChecked());
    switch (changedId) {
    case 0:
        SelectStoredChoices();
        break;
    case kIdMode:
        // A new mode clears both pairs.
        for (int id : {kIdZoneA, kIdZoneB})
            Combo(id)->setCurrentIndex(0);
        FillChannels(kIdZoneA, kIdChannelA);
        FillChannels(kIdZoneB, kIdChannelB);
        Combo(kIdChannelA)->setCurrentIndex(0);
        Combo(kIdChannelB)->setCurrentIndex(0);
        for (int id : {kIdZoneA, kIdChannelA, kIdZoneB, kIdChannelB})
            form->MarkRowChanged(id);
        break;
    case kIdZoneA:
    case kIdZoneB: {
        // The zone's first channel that the other pair does not hold, so
        // that the pair shown is one a store keeps (a zone without a channel
        // is stored as no zone); a zone without such a channel shows no
        // zone, as it is stored.
        const bool a = changedId == kIdZoneA;
        const int channelId = a ? kIdChannelA : kIdChannelB;
        QComboBox* channel = Combo(channelId);
        FillChannels(changedId, channelId);
        const std::u16string other = Combo(a ? kIdChannelB : kIdChannelA)->currentText().toStdU16String();
        const std::u16string none = Form::Lang(TextId::ToneOff).toStdU16String();
        int first = 0;
        for (int i = 1; i < channel->count() && first == 0; ++i)
            if (!ZoneChoiceRules::SameChannelInBothPairs(Combo(changedId)->currentIndex(), i,
                                                         channel->itemText(i).toStdU16String(), other, none))
                first = i;
        channel->setCurrentIndex(first);
        if (first == 0 && Combo(changedId)->currentIndex() > 0) {
            Combo(changedId)->setCurrentIndex(0);
            FillChannels(changedId, channelId);
            channel->setCurrentIndex(0);
        }
        (a ? m_LastChannelA : m_LastChannelB) = ComboGetSelData(channel);
        form->MarkRowChanged(channelId);
        break;
    }
    case kIdZone3: {
        FillChannels(kIdZone3, kIdChannel3);
        QComboBox* channel = Combo(kIdChannel3);
        channel->setCurrentIndex(Combo(kIdZone3)->currentIndex() > 0 && channel->count() > 1 ? 1 : 0);
        form->MarkRowChanged(kIdChannel3);
        break;
    }
    case kIdChannelA:
        CheckPairConflict(kIdZoneA, kIdChannelA, kIdChannelB, m_LastChannelA);
        break;
    case kIdChannelB:
        CheckPairConflict(kIdZoneB, kIdChannelB, kIdChannelA, m_LastChannelB);
        break;
    case kIdChannel3:
        if (Combo(kIdChannel3)->currentIndex() <= 0) {
            // No channel: no zone, and the channel list offers what a pair
            // without a zone can hold (none), so no channel shows chosen that
            // the store would not keep.
            Combo(kIdZone3)->setCurrentIndex(0);
            form->MarkRowChanged(kIdZone3);
            FillChannels(kIdZone3, kIdChannel3);
            Combo(kIdChannel3)->setCurrentIndex(0);
        }
        break;
    default:
        break;
    }
    form->SuspendChanges(false);
}

void CGenChanFrm::AfterStore()
{
    // Every store: a pair without a channel has no zone, and a pair the
    // page shows as none (its zone gone, or its channel no longer in its
    // zone) is written back as none.
    // The page then shows the pairs as stored (a zone chosen without a
    // channel shows none), never a choice the record does not hold; on
    // opening, SelectStoredChoices shows them so already.
    ZoneChoiceRules::RepairPairs(*g_pMachineData, g_pMachineData->m_GeneralSettings);
    const GENERAL_SETTINGS_DATA& gs = g_pMachineData->m_GeneralSettings;
    const bool shownAsStored =
        ComboGetSelData(Combo(kIdZoneA)) == gs.zone_a && ComboGetSelData(Combo(kIdChannelA)) == gs.channel_a
        && ComboGetSelData(Combo(kIdZoneB)) == gs.zone_b && ComboGetSelData(Combo(kIdChannelB)) == gs.channel_b
        && ComboGetSelData(Combo(kIdZone3)) == gs.zone_c && ComboGetSelData(Combo(kIdChannel3)) == gs.channel_c;
    if (!shownAsStored && Form() != nullptr) {
        Form()->SuspendChanges(true);
        SelectStoredChoices();
        Form()->SuspendChanges(false);
    }
}
