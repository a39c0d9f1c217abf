#include "pages/general/GenMiscellaneousFrm.h"

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIdsGeneral.h"
#include "common/TextIdsPageBase.h"
#include "common/controls/ComboEntries.h"
#include "common/controls/ComboHelpers.h"
#include "common/controls/LengthCombo.h"
#include "model/GeneralSettingsFields.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "pages/base/FormHelpers.h"
#include "pages/general/GeneralFrames.h"
#include "pages/general/GeneralRules2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>

namespace {

using R = GENERAL_SETTINGS_DATA;
using K = FormKind;
using M = CGenMiscellaneousFrm;

// Grid rows: each frame's first row holds its title.
enum GridRow
{
    kRowPowerFrame = 0,
    kRowHigh,
    kRowLow,
    kRowOptionFrame,
    kRowOption,
    kRowShortcut,
    kRowKeyboardDial,
    kRowDispatcher,
    kRowToneFrame,
    kRowTone1,
    kRowTone2,
    kRowStatusFrame,
    kRowSend,
    kRowContact,
    kRowStatus,
    kRowStatusText,
    kRowPhoneFrame,
    kRowDestination,
    kRowOnline,
    kRowOffline,
    kRowPeiFrame,
    kRowPei,
    kRowSeconds,
    kRowUser,
    kRowPeriod,
    kRowPreEmergency,
    kRowReportedId,
};

bool IsMobile()
{
    return ModelCaps::Current().kind == ModelKind::Mobile;
}

void FillItems(QComboBox* combo, const std::vector<MiscRules::LIST_ITEM>& items)
{
    // Widths from a fixed length, not from every entry: the lists may hold
    // a thousand entries.
    SizeComboByLength(combo, 16);
    QStringList texts;
    QList<int> data;
    texts.reserve(static_cast<qsizetype>(items.size()));
    data.reserve(static_cast<qsizetype>(items.size()));
    for (const MiscRules::LIST_ITEM& item : items) {
        texts << QString::fromStdU16String(item.text);
        data << item.data;
    }
    ComboAppendEntries(combo, texts, data);
}

void FillContacts(QComboBox* combo)
{
    if (g_pMachineData != nullptr)
        FillItems(combo, MiscRules::ContactItems(*g_pMachineData));
}

void FillStatus(QComboBox* combo)
{
    if (g_pMachineData != nullptr)
        FillItems(combo, MiscRules::StatusItems(*g_pMachineData, CLangText::GetLangString(TextId::KeyMessageStatus)));
}

FORM_FIELD_ROW<R> NumberBox(int id, int spinId, int labelId, int textId, FORM_FIELD_BINDING<R> bind, int row)
{
    return FormRow(K::Spin, id, textId, std::move(bind)).Label(labelId).SpinId(spinId).Snap().At(row, 0);
}

// The entry of a power list holding `power`; without one, the entry of the
// nearest power above it (`up`) or below it, else the list's last (`up`) or
// first entry.
int NearestPowerEntry(const QComboBox* combo, int power, bool up)
{
    int best = -1;
    int bestPower = 0;
    for (int i = 0; i < combo->count(); ++i) {
        const int p = ComboItemData(combo, i);
        if (p == power)
            return i;
        const bool side = up ? p > power : p < power;
        if (side && (best < 0 || (up ? p < bestPower : p > bestPower))) {
            best = i;
            bestPower = p;
        }
    }
    if (best >= 0)
        return best;
    return up ? combo->count() - 1 : (combo->count() > 0 ? 0 : -1);
}

} // namespace

CGenMiscellaneousFrm::CGenMiscellaneousFrm(QWidget* parent) : CGeneralPage(parent)
{
    setObjectName(QStringLiteral("CGenMiscellaneousFrm"));
}

FormPageRows<R> CGenMiscellaneousFrm::FormRows()
{
    FormPageRows<R> rows;
    if (IsMobile()) {
        // Whole watts; the ranges follow each other (ApplyRules).
        rows.push_back(NumberBox(kIdHighBox, kIdHighSpin, kIdHighLabel, TextId::MiscPowerHigh,
                                 FormField<&R::tx_power_high>(), kRowHigh));
        rows.push_back(NumberBox(kIdLowBox, kIdLowSpin, kIdLowLabel, TextId::MiscPowerLow,
                                 FormField<&R::tx_power_low>(), kRowLow));
    } else {
        // A power within the range but between two entries is kept, shown as
        // an entry of its own.
        rows.push_back(FormRow(K::List, kIdHighList, TextId::MiscPowerHigh, FormField<&R::tx_power_high>())
                           .Label(kIdHighLabel).KeepUnlisted().At(kRowHigh, 0));
        rows.push_back(FormRow(K::List, kIdLowList, TextId::MiscPowerLow, FormField<&R::tx_power_low>())
                           .Label(kIdLowLabel).KeepUnlisted().At(kRowLow, 0));
    }
    rows.push_back(FormRow(K::Check, kIdOption, TextId::MiscOptionFlag, FormMember(&R::misc_flag_a)).At(kRowOption, 0));
    rows.push_back(FormRow(K::Check, kIdShortcut, TextId::MiscShortcutChannel, FormMember(&R::shortcut_channel_change))
                       .At(kRowShortcut, 0));
    rows.push_back(FormRow(K::Check, kIdKeyboardDial, TextId::MiscKeyboardDial, FormMember(&R::keyboard_dial))
                       .At(kRowKeyboardDial, 0));
    rows.push_back(FormRow(K::Check, kIdDispatcher, TextId::MiscDispatcher, FormMember(&R::dispatcher))
                       .At(kRowDispatcher, 0));
    // The tone labels have texts of their own: texts 1035 and 1036 name the
    // volume keys in this program. A tone the list lacks shows none.
    rows.push_back(FormRow(K::List, kIdTone1, TextId::MiscTone1, FormField<&R::misc_choice_d>())
                       .Label(kIdTone1Label).NoneWhenMissing().At(kRowTone1, 0));
    rows.push_back(FormRow(K::List, kIdTone2, TextId::MiscTone2, FormField<&R::misc_choice_e>())
                       .Label(kIdTone2Label).NoneWhenMissing().At(kRowTone2, 0));

    // The status group: power-on in the first column pair, power-off in the second.
    const auto side = [&rows](int c, int send, int sendLabel, int sendText, FORM_FIELD_BINDING<R> sendField,
                              int contact, int contactLabel, FORM_FIELD_BINDING<R> contactField, int status,
                              int statusLabel, int statusText, FORM_FIELD_BINDING<R> statusField, int text) {
        rows.push_back(FormRow(K::List, send, sendText, std::move(sendField))
                           .Label(sendLabel).NoneWhenMissing().At(kRowSend, c));
        // A contact or status message naming none in use shows the first of
        // its list and is stored as it, a visit's store included.
        rows.push_back(FormRow(K::List, contact, TextId::MiscStatusContact, std::move(contactField))
                           .Label(contactLabel).RepairUnlisted().Fill(FillContacts).At(kRowContact, c));
        rows.push_back(FormRow(K::List, status, statusText, std::move(statusField))
                           .Label(statusLabel).RepairUnlisted().Fill(FillStatus).At(kRowStatus, c));
        // Shown by ShowStatusMessageTexts; never stored.
        rows.push_back(FormRow(K::ReadOnly, text, 0, FormTextGetSet<R>([](const R&) { return QString(); }))
                           .Width(16).At(kRowStatusText, c));
    };
    side(0, kIdOnSend, kIdOnSendLabel, TextId::MiscPowerOnSend, FormField<&R::misc_choice_b>(), kIdOnContact,
         kIdOnContactLabel, FormField<&R::status_contact_a>(), kIdOnStatus, kIdOnStatusLabel, TextId::MiscPowerOnStatus,
         FormField<&R::status_msg_a>(), kIdOnStatusText);
    side(1, kIdOffSend, kIdOffSendLabel, TextId::MiscPowerOffSend, FormField<&R::misc_choice_c>(), kIdOffContact,
         kIdOffContactLabel, FormField<&R::status_contact_b>(), kIdOffStatus, kIdOffStatusLabel,
         TextId::MiscPowerOffStatus, FormField<&R::status_msg_b>(), kIdOffStatusText);

    rows.push_back(NumberBox(kIdDestination, kIdDestinationSpin, kIdDestinationLabel, TextId::MiscPhoneDestination,
                             FormField<&R::destination_id>(), kRowDestination));
    rows.push_back(NumberBox(kIdOnline, kIdOnlineSpin, kIdOnlineLabel, TextId::MiscPhoneOnline,
                             FormField<&R::online_code>(), kRowOnline));
    rows.push_back(NumberBox(kIdOffline, kIdOfflineSpin, kIdOfflineLabel, TextId::MiscPhoneOffline,
                             FormField<&R::offline_code>(), kRowOffline));

    // Never shown; loaded and stored like the others. A choice other than 0
    // and 1 shows no entry, which stores 0xFF: it is written as 0xFF at the
    // next store (and 0xFF stays).
    rows.push_back(FormRow(K::List, kIdPei, TextId::MiscPeiLabel, FormField<&R::misc_choice_a>())
                       .Label(kIdPeiLabel).NoneWhenMissing().NoSelection(0xFF).RepairUnlisted().At(kRowPei, 0));
    rows.push_back(NumberBox(kIdSeconds, kIdSecondsSpin, kIdSecondsLabel, TextId::MiscSeconds,
                             FormField<&R::misc_value_a>(), kRowSeconds));
    rows.push_back(FormRow(K::List, kIdUser, TextId::MiscUserLabel, FormField<&R::user_kind>())
                       .Label(kIdUserLabel).NoneWhenMissing().At(kRowUser, 0));
    rows.push_back(NumberBox(kIdPeriod, kIdPeriodSpin, kIdPeriodLabel, TextId::MiscEmergencyPeriod,
                             FormField<&R::emergency_period>(), kRowPeriod));
    rows.push_back(NumberBox(kIdPreEmergency, kIdPreEmergencySpin, kIdPreEmergencyLabel, TextId::MiscPreEmergency,
                             FormField<&R::pre_emergency_time>(), kRowPreEmergency));
    rows.push_back(NumberBox(kIdReportedId, kIdReportedIdSpin, kIdReportedIdLabel, TextId::MiscIdReportedUp,
                             FormField<&R::id_reported_up>(), kRowReportedId));
    return rows;
}

void CGenMiscellaneousFrm::OnInitialUpdate()
{
    if (g_pMachineData == nullptr)
        return;
    R& general = g_pMachineData->m_GeneralSettings;
    m_bMobile = IsMobile();
    m_nMaxPower = m_bMobile ? general_fields::MobileMaxPower() : 0;

    // Powers the radio cannot use (a low power above the high one, a value
    // outside the model's range) are shown repaired and stored so at every
    // store, a visit's included: the page never shows one power and keeps
    // another.
    const MiscRules::POWER shown =
        MiscRules::RepairPower(m_bMobile, ModelCaps::Current().highPower, FieldNow<&R::tx_power_high>(),
                               FieldNow<&R::tx_power_low>(), {general.tx_power_high, general.tx_power_low});
    BuildPage(general, FormRows(),
              {.caption = CLangText::GetLangString(TextId::NavMiscellaneous),
               .frameId = 0,
               .frameText = {},
               .okId = kIdOkAlt});

    // The frames behind their groups.
    QGridLayout* grid = PageFormGrid(this);
    struct FrameRun
    {
        int id, textId, first, last;
    };
    const FrameRun frames[] = {
        {kIdPowerFrame, TextId::MiscPowerFrame, kRowPowerFrame, kRowLow},
        {kIdOptionFrame, TextId::MiscOptionFlag, kRowOptionFrame, kRowOption},
        {kIdToneFrame, TextId::MiscToneFrame, kRowToneFrame, kRowTone2},
        {kIdStatusFrame, TextId::MiscStatusFrame, kRowStatusFrame, kRowStatusText},
        {kIdPhoneFrame, TextId::EdPhoneSystem, kRowPhoneFrame, kRowOffline},
        {kIdPeiFrame, TextId::MiscPeiFrame, kRowPeiFrame, kRowReportedId},
    };
    std::map<int, QGroupBox*> made;
    if (grid != nullptr)
        for (const FrameRun& f : frames)
            made[f.id] = AddFrameBehind(this, grid, f.id, Form::Lang(f.textId), f.first, f.last, 2);

    // What the model shows.
    const MODEL_CAPS_DATA& caps = ModelCaps::Current();
    const int subType = g_byRadioSubType;
    auto show = [&](std::initializer_list<int> ids, bool visible) {
        for (int id : ids)
            Form()->SetRowVisible(id, visible);
    };
    auto showFrame = [&](int id, bool visible) {
        if (made.count(id) != 0)
            made[id]->setVisible(visible);
    };
    show({kIdShortcut}, MiscRules::ShowsShortcutSwitch(caps, subType));
    show({kIdKeyboardDial}, caps.miscKeyboardDial);
    show({kIdDispatcher}, caps.miscDispatcher);
    const bool status = MiscRules::ShowsStatusGroup(caps, subType);
    show({kIdOnSend, kIdOffSend, kIdOnContact, kIdOffContact, kIdOnStatus, kIdOffStatus, kIdOnStatusText,
          kIdOffStatusText},
         status);
    showFrame(kIdStatusFrame, status);
    show({kIdDestination, kIdOnline, kIdOffline}, caps.miscPhoneGroup);
    showFrame(kIdPhoneFrame, caps.miscPhoneGroup);
    show({kIdPei, kIdSeconds, kIdUser, kIdPeriod, kIdPreEmergency, kIdReportedId}, false);
    showFrame(kIdPeiFrame, false);
    if (shown.high != general.tx_power_high || shown.low != general.tx_power_low) {
        R repaired = general;
        repaired.tx_power_high = static_cast<std::uint8_t>(shown.high);
        repaired.tx_power_low = static_cast<std::uint8_t>(shown.low);
        for (int id : {kIdHighBox, kIdLowBox, kIdHighList, kIdLowList})
            if (Form()->Row(id) != nullptr)
                Form()->LoadRow(id, &repaired);
    }
    ApplyRules(0);
    // What the page shows at opening is no edit: a visit stores nothing but
    // the repaired powers, each power the repair changed.
    Form()->MarkAllLoaded();
    const auto markRepaired = [this](bool changed, int box, int list) {
        for (int id : {box, list})
            if (changed && Form()->Row(id) != nullptr)
                Form()->MarkRowChanged(id);
    };
    markRepaired(shown.high != general.tx_power_high, kIdHighBox, kIdHighList);
    markRepaired(shown.low != general.tx_power_low, kIdLowBox, kIdLowList);
    m_tablesWatch = CModelChanges::Instance().Subscribe(
        this, {ModelTable::DigitalContacts, ModelTable::StatusMessages, ModelTable::StatusContacts},
        [this](TableSet) { RefillContactCombos(); });
}

void CGenMiscellaneousFrm::ApplyRules(int changedId)
{
    if (Form() == nullptr)
        return;
    if (m_bMobile) {
        // Each box bounds the other: low 1 .. high, high low .. the model's
        // maximum. A high power of 0 (kept from a file) holds the low at 0.
        const auto number = [this](int id) {
            return Form::Ctl<QLineEdit>(this, id)->text().toInt();
        };
        if (changedId == 0 || changedId == kIdHighBox || changedId == kIdLowBox) {
            const int high = number(kIdHighBox);
            const int low = number(kIdLowBox);
            Form()->SetRowRange(kIdLowBox, {.minimum = high < 1 ? 0.0 : 1.0,
                                            .maximum = static_cast<double>(std::max(0, high))});
            Form()->SetRowRange(kIdHighBox, {.minimum = static_cast<double>(std::max(1, low)),
                                             .maximum = static_cast<double>(m_nMaxPower)});
        }
    } else if (changedId == kIdHighList || changedId == kIdLowList) {
        auto* high = Form::Ctl<QComboBox>(this, kIdHighList);
        auto* low = Form::Ctl<QComboBox>(this, kIdLowList);
        const QSignalBlocker blockHigh(high);
        const QSignalBlocker blockLow(low);
        // By power, not by place: a list may hold a kept power of its own,
        // so one place is not one power in both lists. A high power chosen
        // below the low one goes back up to it (the nearest power above when
        // the high list lacks it), a low one above the high comes down to it.
        const int highPower = ComboGetSelData(high);
        const int lowPower = ComboGetSelData(low);
        if (highPower >= 0 && lowPower >= 0 && highPower < lowPower) {
            if (changedId == kIdHighList)
                high->setCurrentIndex(NearestPowerEntry(high, lowPower, true));
            else
                low->setCurrentIndex(NearestPowerEntry(low, highPower, false));
        }
    }

    const int sends[2][3] = {{kIdOnSend, kIdOnContact, kIdOnStatus}, {kIdOffSend, kIdOffContact, kIdOffStatus}};
    for (const auto& side : sends) {
        const MiscRules::SEND_ENABLE e = MiscRules::SendListRule(Form::Ctl<QComboBox>(this, side[0])->currentIndex());
        EnableRow(side[1], e.contactList);
        EnableRow(side[2], e.statusList);
    }
    const MiscRules::USER_ENABLE user = MiscRules::UserListRule(Form::Ctl<QComboBox>(this, kIdUser)->currentIndex());
    EnableRow(kIdPeriod, user.period);
    EnableRow(kIdPreEmergency, user.preEmergency);
    EnableRow(kIdReportedId, user.reportedId);

    if (changedId == 0 || changedId == kIdOnStatus || changedId == kIdOffStatus)
        ShowStatusMessageTexts();
}

void CGenMiscellaneousFrm::ShowStatusMessageTexts()
{
    if (g_pMachineData == nullptr || Form() == nullptr)
        return;
    for (const auto& [list, box] : {std::pair{kIdOnStatus, kIdOnStatusText}, std::pair{kIdOffStatus, kIdOffStatusText}}) {
        const int v = ComboGetSelData(Form::Ctl<QComboBox>(this, list));
        if (v >= 1 && v <= 1024)
            Form::Ctl<QLineEdit>(this, box)->setText(QString::fromStdU16String(MiscRules::StatusText(*g_pMachineData, v)));
    }
}

void CGenMiscellaneousFrm::RefillContactCombos()
{
    if (g_pMachineData == nullptr || Form() == nullptr)
        return;
    Form()->SuspendChanges(true);
    for (int id : {kIdOnContact, kIdOffContact}) {
        auto* combo = Form::Ctl<QComboBox>(this, id);
        combo->clear();
        FillContacts(combo);
    }
    for (int id : {kIdOnStatus, kIdOffStatus}) {
        auto* combo = Form::Ctl<QComboBox>(this, id);
        combo->clear();
        FillStatus(combo);
    }
    for (int id : {kIdOnContact, kIdOffContact, kIdOnStatus, kIdOffStatus})
        Form()->LoadRow(id, &g_pMachineData->m_GeneralSettings);
    Form()->SuspendChanges(false);
    ShowStatusMessageTexts();
}
