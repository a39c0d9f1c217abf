#include "pages/signalling/SignalDigitalFrm.h"

#include "common/PageCommandIds.h"
#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsSignalling.h"
#include "common/controls/ComboHelpers.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"
#include "model/ModelChanges.h"
#include "model/ModelCapabilities.h"
#include "model/SignallingRefs.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/FormRepair.h"
#include "shell/OpenPages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

using K = FormKind;
using D = DIGITAL_SIGNAL_DATA;
using G = GENERAL_SETTINGS_DATA;
namespace Rules = SignalDigitalRules;

constexpr int kRadioIdSpin = 1580;
constexpr int kKillSourceSpin = 1581;
constexpr std::uint8_t kMarkerOn = 0xA5;
constexpr std::uint8_t kMarkerOff = 0x5A;
// The longest PDT number.
constexpr FORM_NUMBER kPdtRange{0, 99999999, 1};

// A marker byte shown as a check box: checked for anything but "off".
FORM_BINDING MarkerBinding(std::uint8_t G::*marker)
{
    return FormGetSet<G>([marker](const G& g) -> std::int64_t { return g.*marker != kMarkerOff ? 1 : 0; },
                         [marker](G& g, std::int64_t v) { g.*marker = v != 0 ? kMarkerOn : kMarkerOff; });
}

// The protocol list, "DMR" (0) and "PDT" (1). Where the model shows it, a
// stored value without an entry selects none, which a store writes as 0xFF.
// Where it stays hidden the page leaves the protocol as it is: a value
// without an entry is its kept entry, shown and written back unchanged.
FORM_FIELD_DATA ProtocolRow(const Rules::LAYOUT& layout)
{
    FORM_FIELD_DATA row =
        FormRow(K::List, CSignalDigitalFrm::kIdProtocol, TextId::DigitalProtocolLabel, FormMember(&D::digitalProtocol))
            .Label(3669)
            .Entries({{0, "DMR", 0}, {0, "PDT", 1}});
    if (layout.protocolList)
        row.NoneWhenMissing().NoSelection(CSignalDigitalFrm::kNoProtocol).RepairUnlisted();
    else
        row.KeepUnlisted();
    return row;
}

} // namespace

CSignalDigitalFrm::CSignalDigitalFrm(QWidget* parent) : CSignallingPageBase(TextId::NavDigital, parent)
{
    setObjectName(QStringLiteral("CSignalDigitalFrm"));
}

CSignalDigitalFrm::~CSignalDigitalFrm()
{
    // A box losing the focus while the page goes must not reach the forms.
    for (int id : {kIdRadioId, kIdKillSourceId})
        if (auto* edit = Form::Ctl<QLineEdit>(this, id))
            disconnect(edit, nullptr, this, nullptr);
}

void CSignalDigitalFrm::ShowRadioId()
{
    if (m_pForm && g_pMachineData != nullptr)
        m_pForm->LoadRow(kIdRadioId, &g_pMachineData->m_DigitalSignalling);
}

FORM_FIELD_DATA CSignalDigitalFrm::RetryRow(FORM_BINDING bind)
{
    return NumberRow(kIdRetryTimer, 1099, 1400, TextId::DigitalRetryTimer, std::move(bind),
                     {.minimum = 840, .maximum = 4200, .step = 60, .scale = 60}, 4)
        .At(4, 0);
}

std::vector<FORM_FIELD_DATA> CSignalDigitalFrm::DigitalRows(const Rules::LAYOUT& layout)
{
    const bool item3 = layout.choice1Item3;
    std::vector<FORM_FIELD_DATA> rows = {
        NumberRow(kIdRadioId, kRadioIdSpin, 1392, TextId::DigitalRadioId, FormMember(&D::radioId),
                  {1, static_cast<double>(Rules::kMaxDmrId), 1}, 8).At(0, 0),
        NumberRow(kIdKillSourceId, kKillSourceSpin, 1397, TextId::DigitalKillSourceId,
                  FormMember(&D::killDecodeSourceId), {0, static_cast<double>(Rules::kMaxDmrId), 1}, 10).At(1, 0),
        ProtocolRow(layout).At(5, 0),
        FormRow(K::List, kIdChoice1, TextId::DigitalChoice1Label, FormMember(&D::optionChoice1))
            .Label(2002)
            .Fill([item3](QComboBox* combo) {
                ComboFillFromLangList(combo, TextId::DigitalChoice1Items);
                if (!item3)
                    ComboDeleteByData(combo, 3);
            })
            // A 3 on a model whose list lacks it is none of this radio's
            // choices: it shows the first entry and is stored as 0.
            .RepairUnlisted()
            .At(7, 0),
        NumberRow(kIdTime1, 1095, 1393, TextId::DigitalTime1, FormMember(&D::timeSetting1),
                  {.minimum = 0, .maximum = 8640, .step = 60, .scale = 60}, 4).At(0, 1),
        NumberRow(kIdTime2, 1077, 1394, TextId::DigitalTime2, FormMember(&D::timeSetting2),
                  {.minimum = 0, .maximum = 7000, .step = 500, .scale = 500}, 4).At(1, 1),
        NumberRow(kIdTime3, 1097, 1395, TextId::DigitalTime3, FormMember(&D::timeSetting3),
                  {.minimum = 0, .maximum = 7000, .step = 500, .scale = 500}, 4).At(2, 1),
        NumberRow(kIdTime4, 1098, 1396, TextId::DigitalTime4, FormMember(&D::timeSetting4),
                  {.minimum = 10, .maximum = 120, .step = 10, .scale = 10}, 3).At(3, 1),
        NumberRow(kIdTime5, 1527, 1526, TextId::DigitalTime5, FormMember(&D::timeSetting5),
                  {.minimum = 0, .maximum = 7000, .step = 500, .scale = 500}, 4).At(4, 1),
        FormRow(K::Check, kIdOption1, TextId::DigitalOption1, FormMember(&D::optionFlag1)).At(5, 1),
        FormRow(K::Check, kIdOption2, TextId::DigitalOption2, FormMember(&D::optionFlag2)).At(6, 1),
        FormRow(K::Check, kIdOption4, TextId::DigitalOption4, FormMember(&D::optionFlag4)).At(8, 1),
        FormRow(K::Check, kIdOption5, TextId::DigitalOption5, FormMember(&D::optionFlag5)).At(9, 1),
    };
    if (!layout.retryFromGeneral)
        rows.push_back(RetryRow(FormMember(&D::privateMessageRetryTimer)));
    return rows;
}

std::vector<FORM_FIELD_DATA> CSignalDigitalFrm::GpsRows(const Rules::LAYOUT& layout)
{
    std::vector<FORM_OPTION> gps = {{TextId::DigitalGpsOff, "", kGpsOffData},
                                    {TextId::DigitalGpsMode3, "", 3},
                                    {TextId::DigitalGpsMode1, "", 1},
                                    {TextId::DigitalGpsMode2, "", 2}};
    if (layout.glonass) {
        gps.push_back({0, "GLONASS", 4});
        gps.push_back({0, "GPS & GLONASS", 5});
    }
    // "Off" stands for the GPS switch off, with mode 3 kept on file. The
    // switch off with another mode on file is no entry of the list: it shows
    // "Off", which the store writes (mode 3).
    FORM_BINDING binding = FormGetSet<GPS_CHOICE>(
        [](const GPS_CHOICE& c) -> std::int64_t {
            if (c.on == 0)
                return c.mode == 3 ? kGpsOffData : kGpsOffOtherMode;
            return c.mode;
        },
        [](GPS_CHOICE& c, std::int64_t v) {
            c.on = v == kGpsOffData ? 0 : 1;
            c.mode = v == kGpsOffData ? 3 : static_cast<std::uint8_t>(v);
        });
    // GLONASS on a sub-type whose list leaves it out (a choice of the radio's
    // other families only), a mode outside the list, or the switch off with
    // a mode other than 3, shows "Off" and is stored as the GPS switched off
    // with mode 3.
    return {FormRow(K::List, kIdGps, TextId::NavPositioning, std::move(binding))
                .Label(3491)
                .Entries(gps)
                .RepairUnlisted()
                .At(6, 0)};
}

std::vector<FORM_FIELD_DATA> CSignalDigitalFrm::GeneralRows(const Rules::LAYOUT& layout)
{
    std::vector<FORM_FIELD_DATA> rows = {
        NumberRow(kIdKillSourceNumber, 1583, 1402, TextId::DigitalKillSourceNumber, FormMember(&G::misc_value_b),
                  {1, 15, 1}, 2).At(2, 0),
        NumberRow(kIdOtarSourceId, 1582, 1401, TextId::DigitalOtarSourceId, FormMember(&G::id_c),
                  {1, static_cast<double>(Rules::kMaxDmrId), 1}, 8).At(3, 0),
        FormRow(K::List, kIdChoice2, TextId::DigitalChoice2Label, FormMember(&G::digital_choice_a))
            .Label(3492)
            .Entries({{TextId::DigitalChoice2None, "", 0}, {TextId::DigitalChoice2A, "", 1},
                      {TextId::DigitalChoice2B, "", 2}})
            .Fill([](QComboBox* combo) {
                combo->addItem(Form::Lang(TextId::DigitalChoice2A) + " & " + Form::Lang(TextId::DigitalChoice2B), 3);
            })
            .At(8, 0),
        FormRow(K::List, kIdVocoder, TextId::DigitalVocoderLabel, FormMember(&G::digital_choice_b))
            .Label(2007).Positions(false).Entries({{TextId::DigitalVocoderA}, {TextId::DigitalVocoderB}}).At(9, 0),
        FormRow(K::Check, kIdOption3, TextId::DigitalOption3, MarkerBinding(&G::digital_switch_a)).At(7, 1),
        FormRow(K::Check, kIdKillDecode, TextId::DigitalKillDecode, MarkerBinding(&G::digital_switch_b)).At(10, 1),
    };
    if (layout.retryFromGeneral)
        rows.push_back(RetryRow(FormMember(&G::digital_minutes)));
    return rows;
}

void CSignalDigitalFrm::OnInitialUpdate()
{
    CSignallingPageBase::OnInitialUpdate();
    if (g_pMachineData != nullptr) {
        CMachineData& md = *g_pMachineData;
        // What the page writes beside the signalling records: the GPS
        // switch, the PDT own number (the radio ID in PDT mode), and what a
        // protocol change resets (the digital contacts, the group lists and
        // the channels' references to them).
        AddSnapshotRecord(g_bGpsOn);
        AddSnapshotRecord(md.m_PdtDialMode);
        AddSnapshotRecord(md.m_DigitalContacts);
        AddSnapshotRecord(md.m_DigitalContactIndex);
        AddSnapshotRecord(md.m_RxGroupLists);
        AddSnapshotRecord(md.m_Channels);
    }
    m_tablesWatch = CModelChanges::Instance().Subscribe(this, {ModelTable::RadioIdentity}, [this](TableSet) { ShowRadioId(); });
}

void CSignalDigitalFrm::InitControls()
{
    m_Layout = Rules::LayoutFor(ModelCaps::Current(), g_byRadioSubType);
    m_pForm = std::make_unique<CPageForm<DIGITAL_SIGNAL_DATA>>(DigitalRows(m_Layout));
    m_pGeneral = std::make_unique<CPageForm<GENERAL_SETTINGS_DATA>>(GeneralRows(m_Layout));
    m_pGpsForm = std::make_unique<CPageForm<GPS_CHOICE>>(GpsRows(m_Layout));
    auto* grid = new QGridLayout;
    m_pForm->Build(this, grid);
    m_pGeneral->Build(this, grid);
    m_pGpsForm->Build(this, grid);
    ApplyLayout();
    LayOut(grid, kIdOk, kIdHelp);

    auto onChange = [this](int id) {
        if (id == kIdOption4 || id == kIdKillDecode)
            ApplyEnabling();
        else if (id == kIdProtocol)
            ApplyDigitalProtocol(false);
    };
    m_pForm->SetChangeHandler(onChange);
    m_pGeneral->SetChangeHandler(onChange);
    // Connected after the form's own check, which pulls the text into range first.
    for (int id : {kIdRadioId, kIdKillSourceId})
        connect(Form::Ctl<QLineEdit>(this, id), &QLineEdit::editingFinished, this, [this, id] { OnIdLeft(id); });
}

void CSignalDigitalFrm::ApplyLayout()
{
    m_pForm->SetRowVisible(kIdProtocol, m_Layout.protocolList);
    m_pForm->SetRowVisible(kIdOption1, m_Layout.option1Box);
    m_pGeneral->SetRowVisible(kIdVocoder, m_Layout.vocoder);
    m_pGeneral->SetRowVisible(kIdKillSourceNumber, m_Layout.killDecodeNumber);
}

void CSignalDigitalFrm::ApplyModeRanges(int protocol)
{
    const bool pdt = protocol == 1;
    m_pForm->SetRowRange(kIdRadioId, pdt ? kPdtRange : FORM_NUMBER{1, static_cast<double>(Rules::kMaxDmrId), 1});
    m_pForm->SetRowRange(kIdKillSourceId,
                         pdt ? kPdtRange : FORM_NUMBER{0, static_cast<double>(Rules::kMaxDmrId), 1});
    for (int spin : {kRadioIdSpin, kKillSourceSpin})
        if (QWidget* w = Form::Ctl<QWidget>(this, spin))
            w->setVisible(!pdt);
    Form::Ctl<QLineEdit>(this, kIdRadioId)->setMaxLength(8);
    Form::Ctl<QLineEdit>(this, kIdKillSourceId)->setMaxLength(pdt ? 8 : 10);
}

void CSignalDigitalFrm::ApplyEnabling()
{
    const auto e = Rules::EnablingFor(Form::Ctl<QCheckBox>(this, kIdOption4)->isChecked(),
                                      Form::Ctl<QCheckBox>(this, kIdOption5)->isChecked(),
                                      Form::Ctl<QCheckBox>(this, kIdKillDecode)->isChecked());
    Form::Ctl<QCheckBox>(this, kIdOption5)->setChecked(e.option5Checked);
    m_pForm->SetRowEnabled(kIdOption5, e.option5Enabled);
    m_pForm->SetRowEnabled(kIdKillSourceId, e.killDecodeRows);
    m_pGeneral->SetRowEnabled(kIdKillSourceNumber, e.killDecodeRows);
    for (QLabel* label : {m_pForm->Label(kIdKillSourceId), m_pGeneral->Label(kIdKillSourceNumber)})
        if (label != nullptr)
            label->setEnabled(e.killDecodeRows);
}

void CSignalDigitalFrm::ShowSettings()
{
    if (!m_pForm || g_pMachineData == nullptr)
        return;
    const DIGITAL_SIGNAL_DATA& d = g_pMachineData->m_DigitalSignalling;
    const GENERAL_SETTINGS_DATA& g = g_pMachineData->m_GeneralSettings;
    ApplyModeRanges(d.digitalProtocol);
    m_pForm->Load(d);
    m_pGeneral->Load(g);
    m_Gps = {d.gpsMode, static_cast<std::uint8_t>(g_bGpsOn != 0 ? 1 : 0)};
    m_pGpsForm->Load(m_Gps);
    ApplyEnabling();
    // What the page shows now is what it loaded: a visit stores nothing but
    // option 5, which option 4 holds ticked: it is stored as shown.
    for (CPageFormBase* form : {static_cast<CPageFormBase*>(m_pForm.get()), static_cast<CPageFormBase*>(m_pGeneral.get()),
                                static_cast<CPageFormBase*>(m_pGpsForm.get())})
        form->MarkAllLoaded();
    FormRepair::MarkRowsShowingOtherwise(*m_pForm, d, {kIdOption5});
}

void CSignalDigitalFrm::StoreSettings()
{
    if (!m_pForm || g_pMachineData == nullptr)
        return;
    DIGITAL_SIGNAL_DATA& d = g_pMachineData->m_DigitalSignalling;
    GENERAL_SETTINGS_DATA& g = g_pMachineData->m_GeneralSettings;
    // The copies beside what the rows show (the flags beside their markers,
    // the retry timer's other copy) follow a value the store changes; a value
    // stored again as it was, a look's or an edit's, writes neither copy.
    std::uint8_t& retryShown = m_Layout.retryFromGeneral ? g.digital_minutes : d.privateMessageRetryTimer;
    std::uint8_t& retryCopy = m_Layout.retryFromGeneral ? d.privateMessageRetryTimer : g.digital_minutes;
    const std::uint8_t retryWas = retryShown;
    const bool option3Was = g.digital_switch_a != kMarkerOff;
    const bool killDecodeWas = g.digital_switch_b != kMarkerOff;
    m_pForm->Store(d);
    m_pGeneral->Store(g);
    m_pGpsForm->Store(m_Gps);
    d.gpsMode = m_Gps.mode;
    g_bGpsOn = m_Gps.on;
    if (const bool on = g.digital_switch_a != kMarkerOff; on != option3Was)
        d.optionFlag3 = on ? 1 : 0;
    if (const bool on = g.digital_switch_b != kMarkerOff; on != killDecodeWas)
        d.killDecodeEnabled = on ? 1 : 0;
    if (retryShown != retryWas)
        retryCopy = retryShown;
}

std::vector<IFormPage::Bound> CSignalDigitalFrm::PageForms()
{
    if (!m_pForm || g_pMachineData == nullptr)
        return {};
    return {{m_pForm.get(), &g_pMachineData->m_DigitalSignalling},
            {m_pGeneral.get(), &g_pMachineData->m_GeneralSettings},
            {m_pGpsForm.get(), &m_Gps}};
}

void CSignalDigitalFrm::OnIdLeft(int id)
{
    auto* protocol = Form::Ctl<QComboBox>(this, kIdProtocol);
    if (g_pMachineData == nullptr || protocol->currentIndex() != 1)
        return;
    // Leaving the box without an edit writes nothing, not even the copy; nor
    // does leaving it showing the stored number again, typed or not.
    if (!m_pForm->IsRowChanged(id))
        return;
    DIGITAL_SIGNAL_DATA& d = g_pMachineData->m_DigitalSignalling;
    auto* edit = Form::Ctl<QLineEdit>(this, id);
    if (edit->text() == QString::number(id == kIdRadioId ? d.radioId : d.killDecodeSourceId))
        return;
    const int dialMode = g_pMachineData->m_PdtDialMode.dial_mode;
    if (!Rules::IsPdtNumberAccepted(edit->text().toStdU16String(), dialMode)) {
        // Refused: the stored number returns.
        m_pForm->LoadRow(id, &d);
        ShowMessage(Form::Lang(dialMode == Rules::kRegionalDialMode ? TextId::DigitalPdtNumberRefused11
                                                                    : TextId::DigitalPdtNumberRefused));
    }
    const auto value = static_cast<std::uint32_t>(edit->text().toULongLong());
    if (id == kIdRadioId) {
        d.radioId = value;
        g_pMachineData->m_PdtDialMode.own_number = value;
        NotifyModelChanges({ModelTable::RadioIdentity}, this);
    } else {
        d.killDecodeSourceId = value;
    }
}

void CSignalDigitalFrm::ApplyDigitalProtocol(bool forceDmr)
{
    if (g_pMachineData == nullptr)
        return;
    CMachineData& md = *g_pMachineData;
    auto* list = Form::Ctl<QComboBox>(this, kIdProtocol);
    int protocol = 0;
    if (forceDmr) {
        const QSignalBlocker block(list);
        list->setCurrentIndex(0);
    } else {
        protocol = list->currentIndex();
        if (protocol < 0 || protocol == md.m_DigitalSignalling.digitalProtocol)
            return;
        md.m_DigitalSignalling.digitalProtocol = static_cast<std::uint8_t>(protocol);
    }
    // The pages that show contacts and group lists close first, so that
    // nothing they store on closing outlives the reset.
    OpenPages::CloseIfOpen(ID_PAGE_DIGITAL_CONTACTS);
    OpenPages::CloseIfOpen(ID_PAGE_RX_GROUP_LISTS);
    const TableSet changed = SignallingRefs::DigitalProtocolChanged(md, protocol);
    ApplyModeRanges(protocol);
    const DIGITAL_SIGNAL_DATA& d = md.m_DigitalSignalling;
    m_pForm->LoadRow(kIdRadioId, &d);
    m_pForm->LoadRow(kIdKillSourceId, &d);
    NotifyModelChanges(changed, this);
}
