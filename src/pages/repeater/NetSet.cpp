/*
 * Builds the repeater's network page and moves its values between the widgets, the two page
 * records m_DocNet and m_DocTiming, and g_RepeaterData. OnInitialUpdate creates the controls,
 * places the module groups and then loads, in that order, because the later steps look up widgets
 * made by the earlier ones. Load shows both records and marks the rows whose shown value differs
 * from the stored one; Store reads the widgets over copies of the records and passes on a record
 * only when its bytes changed. User edits enter through OnFormChange, the encryption box and the
 * arrow buttons. m_bUpdating is set during Load and Store, so the widget changes they make do not
 * start another store.
 */
#include "pages/repeater/NetSet.h"

#include "common/FixedText.h"
#include "common/LangText.h"
#include "common/ModuleDocument.h"
#include "common/TextIdsRepeaterPages.h"
#include "common/TextIdsShared.h"
#include "common/controls/IpAddressCtrl.h"
#include "common/controls/NumberEntry.h"
#include "common/controls/SubEdit.h"
#include "common/controls/SubSpin.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/FormRepair.h"
#include "pages/base/PageForm.h"
#include "pages/repeater/RepeaterFieldRules.h"
#include "platform/Random.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <tuple>
#include <utility>

using namespace NetSetRules;
using Form::KeyText;
using RepeaterFields::ReadUnsigned;

namespace {

// One source serves all pages of the process. It is built on first use, and DrawRandom tests
// whether SetRandomSource has filled it.
RandomSource& Random()
{
    static RandomSource source;
    return source;
}

// Passed as a callback to FitKey and ShownKey. A source that has been set takes precedence;
// otherwise the bytes come from the platform, and the result of whichever was used is returned
// unchanged.
bool DrawRandom(void* buf, std::size_t n)
{
    if (Random())
        return Random()(buf, n);
    return PlatformSecureRandom(buf, n);
}

template <std::size_t L>
void PutText(char16_t (&field)[L], const QString& text)
{
    // The rest of the field is padded because Store compares whole records: remains of a longer
    // text behind a shorter one would count as a change.
    fixed_text::Write(field, text.toStdU16String(), fixed_text::Pad::Zeros);
}

template <std::size_t L>
QString GetText(const char16_t (&field)[L])
{
    // The field's length is deduced from the array and passed along, so the read stays inside it
    // even with no zero at the end. toString makes a copy, so the result does not depend on the
    // record's lifetime.
    return QStringView(fixed_text::View(field, L, fixed_text::End::ZeroOrFree)).toString();
}

constexpr int kRowStep = 32;
constexpr int kLabelWidth = 200;
// Tops before ApplyModuleLayout subtracts its shifts. The addressing box ends at 10 + 190 = 200,
// so the first group starts 10 pixels below it. The order matches kGroupIds and the option names
// in ApplyModuleLayout.
constexpr int kGroupTops[4] = {210, 792, 1240, 1340};
constexpr int kButtonsTop = 1480;
constexpr int kPageWidth = 700;

} // namespace

CNetSet::CNetSet()
{
}

// The child widgets are deleted later, by the base class, when the forms and records of this class
// are already gone. A focus change or signal sent during that time must therefore no longer reach
// the page.
CNetSet::~CNetSet()
{
    if (m_pVolume != nullptr)
        m_pVolume->removeEventFilter(this);
    m_pVolume = nullptr;
    // The search covers all levels of children, and disconnect also removes the lambdas connected
    // with this page as their context.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

// Takes effect for every page, since Random holds a single source. Setting an empty one returns
// DrawRandom to the platform's generator.
void CNetSet::SetRandomSource(RandomSource source)
{
    Random() = std::move(source);
}

QLineEdit* CNetSet::Edit(int id) const
{
    return Form::Ctl<QLineEdit>(this, id);
}

CIpAddressCtrl* CNetSet::Ip(int id) const
{
    return Form::Ctl<CIpAddressCtrl>(this, id);
}

namespace {

using N = REPEATER_NET_DATA;
using T = REPEATER_NET_TIMING_DATA;

// A box of digits read as an unsigned number (the range corrections are the
// store's).
template <typename R, typename M>
FORM_BINDING Digits(M R::*member)
{
    // The member pointer is captured by value, so the binding outlives this call. The cast keeps
    // only the low bits of a number too wide for the member: 70000 would become 4464 in a 16-bit
    // one. Store runs CheckRanges on the boxes before the rows are read.
    return FormTextGetSet<R>([member](const R& r) { return QString::number(r.*member); },
                             [member](R& r, const QString& t) { r.*member = static_cast<M>(ReadUnsigned(t).value); });
}

// A time shown in seconds and kept in milliseconds.
FORM_BINDING Seconds(std::uint16_t T::*member)
{
    // The box has no place for a fraction, so 1500 ms cannot survive the way through it and back.
    // MarkRewrittenRows finds such times after a load.
    return FormTextGetSet<T>([member](const T& r) { return QString::number(StoredToSeconds(r.*member)); },
                             [member](T& r, const QString& t) { r.*member = SecondsToStored(ReadUnsigned(t).value); });
}

// A text field, written whole with its end mark.
template <typename R, std::size_t L>
FORM_BINDING Text(char16_t (R::*member)[L])
{
    return FormTextGetSet<R>([member](const R& r) { return GetText(r.*member); },
                             [member](R& r, const QString& t) { PutText(r.*member, t); });
}

// Both limits apply to characters, not to the value: five digits still admit 99999. Bounding the
// number is left to CheckRanges.
FORM_FIELD_DATA DigitRow(int id, int labelId, FORM_BINDING bind, int maxLength, int width = 90)
{
    return FormRow(FormKind::Edit, id, 0, std::move(bind))
        .Label(labelId)
        .MaxLength(maxLength)
        .Allowed(u"0123456789")
        .PixelWidth(width);
}

FORM_FIELD_DATA TextRow(int id, int labelId, FORM_BINDING bind, int maxLength, int width)
{
    return FormRow(FormKind::Edit, id, 0, std::move(bind)).Label(labelId).MaxLength(maxLength).PixelWidth(width);
}

// Takes members of the network record only; the AIS server address lies in the timing record and
// has its row written out in BuildForms.
FORM_FIELD_DATA AddressRow(int id, int labelId, std::uint32_t N::*member, int width = 180)
{
    return FormRow(FormKind::Address, id, 0, FormMember(member)).Label(labelId).PixelWidth(width);
}

// The keyed label texts of the rows.
struct ROW_LABEL_DATA
{
    int id;
    const char* key;
};
// Applied at the end of BuildForms, once all rows exist. The DNS and jitter rows are absent
// because their labels come from text ids instead.
constexpr ROW_LABEL_DATA kRowLabels[] = {
    {CNetSet::kIdLocalIp, "local_ip"},
    {CNetSet::kIdMask, "mask"},
    {CNetSet::kIdGateway, "gateway"},
    {CNetSet::kIdServerIp, "server_ip"},
    {CNetSet::kIdServerPort, "server_port"},
    {CNetSet::kIdLocalPort, "listen_port"},
    {CNetSet::kIdServerName, "srv_dn"},
    {CNetSet::kIdSlotId0, "slot_id0"},
    {CNetSet::kIdSlotId1, "slot_id1"},
    {CNetSet::kIdProtocol, "Communication_Protocol"},
    {CNetSet::kIdBeaconDuration, "beacon_duration"},
    {CNetSet::kIdBeaconInterval, "beacon_interval"},
    {CNetSet::kIdMsgDelay, "msg_delay"},
    {CNetSet::kIdMonitorPort, "monitor_port"},
    {CNetSet::kIdReceivePort, "rcv_port_bg"},
    {CNetSet::kIdRequestTime, "treq"},
    {CNetSet::kIdRequestRetries, "nreq"},
    {CNetSet::kIdHeartbeat, "theartbeat"},
    {CNetSet::kIdPttRequestTime, "tptt_req"},
    {CNetSet::kIdPttRequestRetries, "nptt_req"},
    {CNetSet::kIdPttEndTime, "tptt_end"},
    {CNetSet::kIdPttEndRetries, "nptt_end"},
    {CNetSet::kIdRegExpires, "ais_msreg_expires"},
    {CNetSet::kIdTotTime, "ais_tot_time"},
    {CNetSet::kIdPreCsbk, "ais_pre_csbk_num"},
    {CNetSet::kIdSmsFormat, "ais_sms_format"},
    {CNetSet::kIdAisAccount, "ais_account"},
    {CNetSet::kIdAisPassword, "aispassword"},
    {CNetSet::kIdAisServerIp, "ais_server_ip"},
    {CNetSet::kIdAisServerPort, "ais_server_port"},
    {CNetSet::kIdAisPeriod, "ais_reg_period"},
    {CNetSet::kIdAnalogDstId, "ais_analog_dstid"},
    {CNetSet::kIdPcmVolume, "ais_pcm_vol"},
    {CNetSet::kIdPayload, "ais_pt_spt"},
    {CNetSet::kIdSnmpManager, "snmp_manager_ip"},
    {CNetSet::kIdSnmpTrap, "snmp_trap_ip"},
    {CNetSet::kIdSnmpCommunity, "snmp_community"},
    {CNetSet::kIdControllerIp, "ctrlip"},
    {CNetSet::kIdControllerName, "ctrl_dn"},
    {CNetSet::kIdControllerPort, "ctrlport"},
    {CNetSet::kIdLocalRtpPort, "localrtpport"},
};

// The address rows: a change stores the page.
constexpr int kAddressRows[] = {CNetSet::kIdLocalIp,       CNetSet::kIdMask,        CNetSet::kIdGateway,
                                CNetSet::kIdDns,           CNetSet::kIdServerIp,    CNetSet::kIdAisServerIp,
                                CNetSet::kIdSnmpManager,   CNetSet::kIdSnmpTrap,    CNetSet::kIdControllerIp};

} // namespace

void CNetSet::BuildControls()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    // The canvas keeps the size given to it and the area scrolls over it. Everything on it is
    // placed by fixed coordinates, so it must not be fitted to the window.
    scroll->setWidgetResizable(false);
    outer->addWidget(scroll);
    auto* canvas = new QWidget;
    // ApplyModuleLayout finds the canvas by this name when it changes the height.
    canvas->setObjectName(QStringLiteral("canvas"));
    canvas->resize(kPageWidth, kButtonsTop + 50);
    scroll->setWidget(canvas);

    // Gives hand-made widgets their id as object name, in decimal text.
    auto named = [](QWidget* w, int id) {
        w->setObjectName(QString::number(id));
        return w;
    };

    // The boxes and the containers of the module groups; the forms place
    // their rows in them.
    auto* addressing = new QGroupBox(KeyText("netcfg"), canvas);
    named(addressing, kIdAddressGroup);
    addressing->setGeometry(10, 10, 660, 190);
    // Plain containers, one for each optional module: hiding or moving one takes all its rows
    // along.
    QWidget* groups[4];
    for (int i = 0; i < 4; ++i) {
        groups[i] = new QWidget(canvas);
        named(groups[i], kGroupIds[i]);
        groups[i]->setGeometry(10, kGroupTops[i], 660, kGroupHeights[i]);
    }
    auto* encryptBox = new QGroupBox(groups[0]);
    named(encryptBox, kIdEncryptGroup);
    // Twelve rows of 32 pixels end at 384, where this box starts; it reaches down to 484. The
    // message delay row, thirteenth in the link form, has a gap of 110 above it to clear the box.
    // Adding or removing a link row means changing the 12 as well.
    encryptBox->setGeometry(0, 12 * kRowStep, 620, 100);
    auto* encrypt = new QCheckBox(KeyText("encrypt"), encryptBox);
    named(encrypt, kIdEncrypt);
    encrypt->setGeometry(10, 22, 260, 24);
    // The key length choice is never offered: a key is shown as 40 bits.
    auto* key40 = new QRadioButton(QStringLiteral("40 bit"), encryptBox);
    named(key40, kIdKey40);
    key40->setGeometry(10, 50, 150, 24);
    key40->hide();
    auto* key128 = new QRadioButton(QStringLiteral("128 bit"), encryptBox);
    named(key128, kIdKey128);
    key128->setGeometry(170, 50, 150, 24);
    key128->hide();
    auto* registration = new QGroupBox(groups[1]);
    named(registration, 3517);
    registration->setGeometry(330, 0, 330, 240);
    auto* snmp = new QGroupBox(QStringLiteral("SNMP"), groups[2]);
    named(snmp, kIdSnmpGroup);
    snmp->setGeometry(0, 0, 660, 95);
    auto* t3 = new QGroupBox(KeyText("t3cfg"), groups[3]);
    named(t3, kIdT3Group);
    t3->setGeometry(0, 0, 660, 125);

    // The containers must exist by now, since the rows are created inside them.
    BuildForms(addressing, groups, encryptBox, registration, snmp, t3);

    auto* help = new QPushButton(Form::Lang(TextId::ButtonHelp), canvas);
    named(help, kIdHelp);
    help->setGeometry(470, kButtonsTop, 90, 26);
    BindHelpButton(help);
    auto* close = new QPushButton(Form::Lang(TextId::AboutOk), canvas);
    named(close, kIdClose);
    close->setGeometry(570, kButtonsTop, 90, 26);
    connect(close, &QPushButton::clicked, this, [this] { CloseParentFrame(); });
}

// Each block fills rows and hands them to the helper for its record type: netForm for the network
// record, timingForm for the timing record. The vector is moved from each time, so it is cleared
// before it is filled again.
void CNetSet::BuildForms(QWidget* addressing, QWidget* const groups[4], QWidget* encryptBox, QWidget* registration,
                         QWidget* snmp, QWidget* t3)
{
    auto netForm = [this](std::vector<FORM_FIELD_DATA> rows, QWidget* parent, const FORM_PIXELS& pixels) {
        // The list owns the form and the caller gets a plain pointer. That pointer stays valid
        // when the list grows, because only the owning pointers move.
        m_NetForms.push_back(std::make_unique<CPageForm<N>>(std::move(rows)));
        m_NetForms.back()->BuildFixed(parent, pixels);
        return m_NetForms.back().get();
    };
    auto timingForm = [this](std::vector<FORM_FIELD_DATA> rows, QWidget* parent, const FORM_PIXELS& pixels) {
        m_TimingForms.push_back(std::make_unique<CPageForm<T>>(std::move(rows)));
        m_TimingForms.back()->BuildFixed(parent, pixels);
        return m_TimingForms.back().get();
    };

    // Addressing: DHCP or static, and the four addresses.
    std::vector<FORM_FIELD_DATA> rows;
    // The button positions run opposite to the stored flag: DHCP is position 0 and stored as 1,
    // static is position 1 and stored as 0.
    rows.push_back(FormRow(FormKind::RadioGroup, kIdAddressingChoice, 0,
                           FormGetSet<N>([](const N& n) -> std::int64_t { return n.use_dhcp != 0 ? 0 : 1; },
                                         [](N& n, std::int64_t v) { n.use_dhcp = v == 0 ? 1 : 0; }))
                       .Entries({{0, "", kIdDhcp}, {0, "", kIdStatic}})
                       .PixelWidth(400));
    rows.push_back(AddressRow(kIdLocalIp, 3245, &N::local_ip));
    rows.push_back(AddressRow(kIdMask, 3312, &N::mask_ip));
    rows.push_back(AddressRow(kIdGateway, 3249, &N::gateway_ip));
    rows.push_back(AddressRow(kIdDns, 3313, &N::dns));
    CPageFormBase* form =
        netForm(std::move(rows), addressing, {.labelX = 10, .fieldX = 10 + kLabelWidth, .top = 22, .rowHeight = kRowStep});
    // The choice has no label, so it is widened over the label column to hold both buttons side by
    // side.
    form->Control(kIdAddressingChoice)->setGeometry(10, 20, 400, 26);
    form->Label(kIdDns)->setText(Form::Lang(TextId::RepeaterDnsLabel));

    // IP site link; the encryption box sits after the beacon rows.
    rows.clear();
    // Roles 0 and 1 are their own positions, and a larger value, say 7, selects the third button.
    // The getter only chooses the button; an unedited row keeps its 7 until ReadNet turns it into
    // 2.
    rows.push_back(FormRow(FormKind::RadioGroup, kIdRoleChoice, 0,
                           FormGetSet<N>([](const N& n) -> std::int64_t { return n.use_as_server <= 1 ? n.use_as_server : 2; },
                                         [](N& n, std::int64_t v) { n.use_as_server = static_cast<std::uint32_t>(v); }))
                       .Entries({{0, "", kIdClient}, {0, "", kIdServer}, {0, "", kIdNoLink}})
                       .PixelWidth(600));
    rows.push_back(AddressRow(kIdServerIp, 3247, &N::server_ip));
    rows.push_back(DigitRow(kIdServerPort, 3248, Digits(&N::server_port), 5));
    rows.push_back(DigitRow(kIdLocalPort, 3246, Digits(&N::local_port), 5));
    rows.push_back(TextRow(kIdServerName, 3528, Text(&N::srv_dn), 255, 300).Live());
    rows.push_back(FormRow(FormKind::Check, kIdSlotWide0, 0, FormMember(&N::slot_in_wide0)));
    rows.push_back(DigitRow(kIdSlotId0, 3529, Digits(&N::slot_id0), 8));
    rows.push_back(FormRow(FormKind::Check, kIdSlotWide1, 0, FormMember(&N::slot_in_wide1)));
    rows.push_back(DigitRow(kIdSlotId1, 3530, Digits(&N::slot_id1), 8));
    rows.push_back(FormRow(FormKind::List, kIdProtocol, 0, FormMember(&N::ipsl_type))
                       .Label(3765)
                       .Positions(false)
                       // An index the list lacks selects none, which a store
                       // writes as the index of no selection.
                       .NoneAsPosition()
                       .Entries({{TextId::IpslProtocol1}, {TextId::IpslProtocol2}})
                       .PixelWidth(200));
    rows.push_back(DigitRow(kIdBeaconDuration, 3543, Digits(&N::beacon_duration), 4));
    rows.push_back(DigitRow(kIdBeaconInterval, 3545, Digits(&N::beacon_interval), 5));
    // The range gives 16 settings, 60 to 960 in steps of 60. Clicks on the arrows go through
    // OnArrow, which leaves the stepping to StepMsgDelay.
    rows.push_back(DigitRow(kIdMsgDelay, 3548, Digits(&N::msg_delay), 3)
                       .Arrows(kIdMsgDelaySpin)
                       .Range({.minimum = 60, .maximum = 960, .step = 60})
                       .GapAbove(110));
    form = netForm(std::move(rows), groups[0], {.labelX = 0, .fieldX = kLabelWidth, .top = 0, .rowHeight = kRowStep});
    form->Control(kIdRoleChoice)->setGeometry(0, 0, 600, 26);
    // The entries were given no text, so the captions are set here by key. This has to follow both
    // forms, as the five buttons are spread over them.
    const std::pair<int, const char*> buttons[] = {{kIdDhcp, "dhcp"},       {kIdStatic, "staticip"},
                                                   {kIdClient, "asclient"}, {kIdServer, "asserver"},
                                                   {kIdNoLink, "none_link"}};
    for (const auto& [id, key] : buttons)
        Form::Ctl<QRadioButton>(this, id)->setText(KeyText(key));
    // The slot boxes sit in the field column, their slot named beside them.
    const std::tuple<int, int, const char*, const char*> slotRows[] = {{kIdSlotWide0, 3531, "slot0", "slot_wide0"},
                                                                     {kIdSlotWide1, 3532, "slot1", "slot_wide1"}};
    for (const auto& [id, labelId, labelKey, key] : slotRows) {
        auto* box = Form::Ctl<QCheckBox>(this, id);
        box->setText(KeyText(key));
        // Only the column and size change; the height on the page stays the one the form chose.
        // The label then takes its position from the box, 3 pixels lower to line up with its
        // caption.
        box->setGeometry(kLabelWidth, box->y(), 260, 24);
        auto* label = new QLabel(KeyText(labelKey), groups[0]);
        label->setObjectName(QString::number(labelId));
        label->setGeometry(0, box->y() + 3, kLabelWidth - 8, 22);
    }

    // The link key, in the encryption box below the hidden length buttons,
    // whose row it takes.
    rows.clear();
    // The 32 characters hold until a key is shown or fitted as 40 bits, when ShowNet or
    // ApplyKeyRule lowers the limit to 10.
    rows.push_back(FormRow(FormKind::Edit, kIdKey, 0, Text(&N::encrypt_key)).MaxLength(32).PixelWidth(300));
    form = netForm(std::move(rows), encryptBox, {.labelX = 10, .fieldX = 10, .top = 72, .rowHeight = kRowStep});
    // 72 - 20 = 52 puts the box level with the hidden buttons at 50.
    form->ShiftRow(kIdKey, -20);

    // AIS: the timers and counters, the registration box, and the rows
    // beside them.
    struct AIS_ROW_DATA
    {
        int id;
        int labelId;
        FORM_BINDING bind;
        int maxLength;
    };
    // Only the request time and the heartbeat are converted to seconds. The PTT times are shown
    // and stored as the same number.
    const AIS_ROW_DATA left[] = {
        {kIdMonitorPort, 3533, Digits(&T::monitor_port), 5},
        {kIdReceivePort, 3535, Digits(&T::rcv_port_bg), 5},
        {kIdRequestTime, 3536, Seconds(&T::treq), 2},
        {kIdRequestRetries, 3537, Digits(&T::nreq), 1},
        {kIdHeartbeat, 3542, Seconds(&T::theartbeat), 2},
        {kIdPttRequestTime, 3538, Digits(&T::tptt_req), 3},
        {kIdPttRequestRetries, 3539, Digits(&T::nptt_req), 1},
        {kIdPttEndTime, 3540, Digits(&T::tptt_end), 3},
        {kIdPttEndRetries, 3541, Digits(&T::nptt_end), 1},
        {kIdRegExpires, 3669, Digits(&T::ais_msreg_expires), 4},
        {kIdTotTime, 3670, Digits(&T::ais_tot_time), 4},
        {kIdPreCsbk, 3672, Digits(&T::ais_pre_csbk_num), 2},
    };
    rows.clear();
    for (const AIS_ROW_DATA& r : left)
        rows.push_back(DigitRow(r.id, r.labelId, r.bind, r.maxLength));
    // A stored format the list does not hold shows the first item, which
    // the next store writes.
    rows.push_back(FormRow(FormKind::List, kIdSmsFormat, 0,
                           FormGetSet<T>([](const T& t) -> std::int64_t { return t.ais_sms_format; },
                                         [](T& t, std::int64_t v) { t.ais_sms_format = static_cast<std::uint16_t>(v); }))
                       .Label(3671)
                       .Positions()
                       .RepairUnlisted()
                       .PixelWidth(130)
                       .Fill([](QComboBox* c) {
                           // The getter hands the stored number over as the item's position, so
                           // the order is part of the data: a stored 2 shows ip_data. A new item
                           // can only go at the end.
                           for (const char* k : {"def_data1", "def_data2", "ip_data", "comp_ip_data"})
                               c->addItem(KeyText(k));
                       }));
    timingForm(std::move(rows), groups[1], {.labelX = 0, .fieldX = kLabelWidth, .top = 0, .rowHeight = 34});

    rows.clear();
    rows.push_back(FormRow(FormKind::Check, kIdAisRegister, 0, FormMember(&T::en_ais_register)));
    rows.push_back(DigitRow(kIdAisAccount, 3594, Digits(&T::ais_account), 8));
    rows.push_back(TextRow(kIdAisPassword, 3596, Text(&T::ais_password), 32, 160));
    // Written out because AddressRow accepts members of the network record only.
    rows.push_back(FormRow(FormKind::Address, kIdAisServerIp, 0, FormMember(&T::ais_server_address))
                       .Label(3597)
                       .PixelWidth(165));
    rows.push_back(DigitRow(kIdAisServerPort, 3598, Digits(&T::ais_server_port), 5));
    rows.push_back(DigitRow(kIdAisPeriod, 3599, Digits(&T::ais_reregister_period), 3));
    timingForm(std::move(rows), registration,
               {.labelX = 10, .fieldX = 160, .top = 16, .rowHeight = 34, .checkWidth = 260});
    Form::Ctl<QCheckBox>(this, kIdAisRegister)->setText(KeyText("ais_register"));
    // A secret is never shown in clear.
    Form::Ctl<QLineEdit>(this, kIdAisPassword)->setEchoMode(QLineEdit::Password);

    rows.clear();
    rows.push_back(DigitRow(kIdAnalogDstId, 3601, Digits(&T::ais_analog_dstid), 8));
    rows.push_back(DigitRow(kIdPcmVolume, 3552, Digits(&T::ais_pcm_vol), 4)
                       .Arrows(kIdPcmVolumeSpin)
                       .Range({.minimum = 50, .maximum = 1000, .step = 1}));
    // Here the stored value is the third number of each entry, 1 to 3, and not the position in the
    // list.
    rows.push_back(FormRow(FormKind::List, kIdPayload, 0, FormMember(&T::ais_pt_spt))
                       .Label(3767)
                       .Entries({{0, "PCMU", 1}, {0, "PCMA", 2}, {0, "PCMU & PCMA", 3}})
                       // A payload the list does not hold shows the first
                       // item, which the next store writes.
                       .RepairUnlisted()
                       .PixelWidth(120));
    // A second form in the same container: it starts at 250, just below the registration box,
    // which ends at 240.
    timingForm(std::move(rows), groups[1], {.labelX = 340, .fieldX = 340 + kLabelWidth, .top = 250, .rowHeight = 34});
    // The volume's arrows step the box themselves; leaving it brings it
    // into their range (eventFilter).
    auto* volume = Form::Ctl<QLineEdit>(this, kIdPcmVolume);
    Form::Ctl<CSubSpin>(this, kIdPcmVolumeSpin)->SetBuddy(volume);
    volume->installEventFilter(this);
    // Kept so that eventFilter can recognise the box and the destructor can take the filter off
    // again.
    m_pVolume = volume;

    // SNMP: the two addresses, the community beside them.
    rows.clear();
    rows.push_back(AddressRow(kIdSnmpManager, 3253, &N::snmp_manager_address));
    rows.push_back(AddressRow(kIdSnmpTrap, 3254, &N::snmp_trap_address));
    rows.push_back(TextRow(kIdSnmpCommunity, 3546, Text(&N::snmp_community), 64, 240));
    form = netForm(std::move(rows), snmp, {.labelX = 10, .fieldX = 10 + kLabelWidth, .top = 24, .rowHeight = 34});
    // Label and box are moved out of the third row to the right of the two addresses, one above
    // the other.
    form->Label(kIdSnmpCommunity)->setGeometry(410, 27, 240, 22);
    form->Control(kIdSnmpCommunity)->setGeometry(410, 58, 240, 24);

    // T3: the controller in the first column, the RTP port and the jitter
    // buffer in the second.
    rows.clear();
    rows.push_back(AddressRow(kIdControllerIp, 3250, &N::t3_controller_ip));
    rows.push_back(TextRow(kIdControllerName, 3550, Text(&N::t3_controller_dn), 255, 200).Live());
    rows.push_back(DigitRow(kIdControllerPort, 3252, Digits(&N::bsci_rtp_rx_port), 5));
    netForm(std::move(rows), t3, {.labelX = 10, .fieldX = 10 + kLabelWidth, .top = 22, .rowHeight = 34});
    rows.clear();
    // This form shares its top and row height with the controller's form, so the slots line up
    // across the columns. Slot 0 is level with the controller address, and slot 2, at 22 + 2 * 34
    // = 90, with the controller port.
    rows.push_back(DigitRow(kIdLocalRtpPort, 3251, Digits(&N::t3_ctrl_rtp_rx_port), 5).At(0));
    rows.push_back(DigitRow(kIdJitter, 3549, Digits(&N::t3_jitter_buf_num), 2, 50)
                       .Arrows(kIdJitterSpin)
                       .Range({.minimum = 1, .maximum = 32, .step = 1})
                       .At(2));
    form = netForm(std::move(rows), t3, {.labelX = 420, .fieldX = 545, .top = 22, .rowHeight = 34});
    form->Label(kIdJitter)->setText(Form::Lang(TextId::RepeaterJitterLabel));

    // An id without a row or label is passed over, so the table may name more than the forms hold.
    for (const ROW_LABEL_DATA& l : kRowLabels)
        if (QWidget* label = FormLabel(l.id))
            static_cast<QLabel*>(label)->setText(KeyText(l.key));

    // The handlers are attached after every form is built, because OnFormChange reads widgets from
    // several of them through State.
    for (auto& f : m_NetForms)
        f->SetChangeHandler([this](int id) { OnFormChange(id); });
    for (auto& f : m_TimingForms)
        f->SetChangeHandler([this](int id) { OnFormChange(id); });
}

// The page has several forms of two types, so the row's owner is searched for first. An id that no
// form knows gives null.
QWidget* CNetSet::FormLabel(int id) const
{
    for (const auto& f : m_NetForms)
        if (f->Row(id) != nullptr)
            return f->Label(id);
    for (const auto& f : m_TimingForms)
        if (f->Row(id) != nullptr)
            return f->Label(id);
    return nullptr;
}

// Pairs each form with the page's copy of its record, not with g_RepeaterData. The pointers refer
// to members of the page and are valid only while it lives; before BuildControls the list is
// empty.
std::vector<IFormPage::Bound> CNetSet::PageForms()
{
    std::vector<Bound> forms;
    for (auto& f : m_NetForms)
        forms.push_back({f.get(), &m_DocNet});
    for (auto& f : m_TimingForms)
        forms.push_back({f.get(), &m_DocTiming});
    return forms;
}

// Decides what a change does at once. The choices that affect other controls refresh the enabled
// states, and some of them store as well. A row that is neither in the switch nor in kAddressRows,
// such as a port, stays in its widget until the next store reads it.
void CNetSet::OnFormChange(int id)
{
    switch (id) {
    case kIdAddressingChoice:
        OnAddressing(Form::Ctl<QRadioButton>(this, kIdDhcp)->isChecked());
        return;
    case kIdRoleChoice:
        OnRole(State().role);
        return;
    case kIdAisRegister:
        ApplyEnables();
        StoreFromChange();
        return;
    case kIdProtocol:
        OnProtocol();
        return;
    case kIdServerName:
        // A load fills this box too; Load refreshes the enabled states itself once everything is
        // shown.
        if (m_bUpdating)
            return;
        ApplyEnables();
        StoreFromChange();
        return;
    case kIdControllerName:
        // Filling or emptying the name changes which controls are enabled, but the text waits for
        // the next store.
        if (!m_bUpdating)
            ApplyEnables();
        return;
    default:
        break;
    }
    if (std::find(std::begin(kAddressRows), std::end(kAddressRows), id) != std::end(kAddressRows))
        StoreFromChange();
}

// Positions are computed from the constants and not from where the widgets stand, so a repeated
// call gives the same layout and shifts do not add up.
void CNetSet::ApplyModuleLayout()
{
    const char16_t* options[4] = {u"addipsl", u"addais", u"snmp", u"t3"};
    for (int i = 0; i < 4; ++i)
        m_bModules[i] = GetModuleValue(options[i]) != 0;
    const NET_SHIFTS_DATA shifts = Shifts(m_bModules);
    for (int i = 0; i < 4; ++i) {
        auto* group = Form::Ctl<QWidget>(this, kGroupIds[i]);
        // A hidden group keeps its widgets and values, and Store still reads them.
        group->setVisible(m_bModules[i]);
        group->move(group->x(), kGroupTops[i] - shifts.group[i]);
    }
    for (int id : {kIdHelp, kIdClose}) {
        auto* b = Form::Ctl<QWidget>(this, id);
        b->move(b->x(), kButtonsTop - shifts.buttons);
    }
    if (auto* canvas = findChild<QWidget*>(QStringLiteral("canvas")))
        canvas->resize(kPageWidth, kButtonsTop - shifts.buttons + 40);
}

void CNetSet::OnInitialUpdate()
{
    SetPageCaption(KeyText("netset").toStdU16String());
    BuildControls();
    ApplyModuleLayout();

    // The encryption box is no form row, so it needs its own connection. The signal is clicked,
    // which setChecked does not send, so showing a record does not run the handler.
    connect(Form::Ctl<QCheckBox>(this, kIdEncrypt), &QCheckBox::clicked, this, [this] { OnEncryptClicked(); });
    // These two arrow pairs step through OnArrow, which applies their own rules and stores. The
    // volume's pair was bound to its box in BuildForms and steps it directly.
    for (auto [spinId, editId] : {std::pair{kIdMsgDelaySpin, kIdMsgDelay}, std::pair{kIdJitterSpin, kIdJitter}}) {
        auto* s = Form::Ctl<CSubSpin>(this, spinId);
        const int id = editId;
        s->SetKeyEdit(Form::Ctl<QLineEdit>(this, id));
        connect(s->UpButton(), &QToolButton::clicked, this, [this, id] { OnArrow(id, true); });
        connect(s->DownButton(), &QToolButton::clicked, this, [this, id] { OnArrow(id, false); });
    }
    Load();
}

bool CNetSet::eventFilter(QObject* watched, QEvent* event)
{
    // The volume is corrected when the box loses the focus, so a number can be typed digit by
    // digit. The event then goes on to the base class, and nothing is stored here.
    if (m_pVolume != nullptr && watched == m_pVolume && event->type() == QEvent::FocusOut)
        ValidateSpinBuddy(m_pVolume, Form::Ctl<CSubSpin>(this, kIdPcmVolumeSpin), 0);
    return CPageBase::eventFilter(watched, event);
}

// Reads the widgets and not the records, so edits not yet stored count. With neither client nor
// server checked the role is none, and the protocol is -1 when the list has no selection.
NET_STATE_DATA CNetSet::State() const
{
    NET_STATE_DATA s;
    s.dhcp = Form::Ctl<QRadioButton>(this, kIdDhcp)->isChecked();
    s.role = Form::Ctl<QRadioButton>(this, kIdClient)->isChecked()   ? kRoleClient
             : Form::Ctl<QRadioButton>(this, kIdServer)->isChecked() ? kRoleServer
                                                                      : kRoleNone;
    s.serverNameEmpty = Edit(kIdServerName)->text().isEmpty();
    s.controllerNameEmpty = Edit(kIdControllerName)->text().isEmpty();
    s.encrypt = Form::Ctl<QCheckBox>(this, kIdEncrypt)->isChecked();
    s.protocol = Form::Ctl<QComboBox>(this, kIdProtocol)->currentIndex();
    s.aisRegister = Form::Ctl<QCheckBox>(this, kIdAisRegister)->isChecked();
    return s;
}

// Takes one snapshot of the page and sets every dependent control from it. It can also change
// values, so handlers that store call it first. The slot changes at its end do not lead back here,
// as OnFormChange has no case for those rows.
void CNetSet::ApplyEnables()
{
    const NET_STATE_DATA s = State();
    const NET_ENABLES_DATA e = Enables(s);
    auto on = [this](std::initializer_list<int> ids, bool enabled) {
        for (int id : ids)
            Form::Ctl<QWidget>(this, id)->setEnabled(enabled);
    };
    on({kIdServer}, e.serverRole);
    on({kIdLocalIp, kIdMask, kIdGateway, kIdDns}, e.addressing);
    on({kIdServerIp}, e.serverIp);
    on({kIdServerPort}, e.serverPort);
    on({kIdLocalPort}, e.localPort);
    on({kIdSlotWide0, kIdSlotWide1}, e.slotWide);
    on({kIdSlotId0, kIdSlotId1}, e.slotIds);
    on({kIdServerName}, e.serverName);
    on({kIdBeaconDuration, kIdBeaconInterval}, e.beacon);
    on({kIdEncrypt}, e.encryptCheck);
    on({kIdKey, kIdKey40, kIdKey128}, e.key);
    on({kIdMsgDelay, kIdMsgDelaySpin}, e.msgDelay);
    on({kIdProtocol}, e.protocol);
    on({kIdControllerIp}, e.controllerIp);
    on({kIdAisPassword, kIdAisServerIp, kIdAisServerPort, kIdAisPeriod}, e.aisRegistration);
    // Without a link the slot boxes are cleared as well. Choosing a role again does not bring the
    // earlier ticks back.
    if (s.role == kRoleNone) {
        Form::Ctl<QCheckBox>(this, kIdSlotWide0)->setChecked(false);
        Form::Ctl<QCheckBox>(this, kIdSlotWide1)->setChecked(false);
    }
    // With this protocol the slot ids are fixed at 0 and 1, and whatever the boxes held is
    // overwritten on each call.
    if (s.role != kRoleNone && s.protocol == kFixedSlotProtocol) {
        Edit(kIdSlotId0)->setText(QStringLiteral("0"));
        Edit(kIdSlotId1)->setText(QStringLiteral("1"));
    }
}

// Brings the key text to the form FitKey asks for and selects 40 bits. An empty result from FitKey
// means that the text stays as it is.
void CNetSet::ApplyKeyRule(int digits)
{
    QLineEdit* key = Edit(kIdKey);
    const std::optional<QString> fitted = FitKey(key->text(), digits, DrawRandom);
    if (fitted)
        key->setText(*fitted);
    // Set after the text, since lowering the limit makes QLineEdit cut what it holds at that
    // moment.
    key->setMaxLength(10);
    Form::Ctl<QRadioButton>(this, kIdKey40)->setChecked(true);
}

void CNetSet::ShowNet(const REPEATER_NET_DATA& net)
{
    QLineEdit* key = Edit(kIdKey);
    // An earlier load may have left the limit at 10, which would cut a longer key while the forms
    // load.
    key->setMaxLength(32);
    for (auto& f : m_NetForms) {
        f->Load(net);
        // A protocol index the list lacks shows none, and a slot box over a
        // value other than 0 and 1 shows checked (stored 1): every store
        // writes what they show.
        std::vector<int> repaired;
        // Each form is asked only about the rows it holds; the link form has all three and the
        // others are skipped.
        for (int id : {kIdProtocol, kIdSlotWide0, kIdSlotWide1})
            if (f->Control(id) != nullptr)
                repaired.push_back(id);
        if (!repaired.empty())
            FormRepair::MarkRowsShowingOtherwise(*f, net, repaired);
    }
    Form::Ctl<QCheckBox>(this, kIdEncrypt)->setChecked(net.encrypt_type != 0);
    // An exclusive radio button that is checked cannot be unchecked by code. Exclusivity is lifted
    // for the moment so that a record without a key leaves both buttons clear, then put back so
    // that they act as a pair again.
    for (int id : {kIdKey40, kIdKey128}) {
        auto* r = Form::Ctl<QRadioButton>(this, id);
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
    // Both key types are shown as 40 bits. A stored 2 therefore selects the 40 bit button, and
    // ReadNet gives 1 while the box stays ticked.
    if (net.encrypt_type == 1 || net.encrypt_type == 2) {
        const std::optional<QString> shown = ShownKey(key->text(), net.encrypt_type, DrawRandom);
        if (shown)
            key->setText(*shown);
        key->setMaxLength(10);
        Form::Ctl<QRadioButton>(this, kIdKey40)->setChecked(true);
    }
}

// Load calls this before it refreshes m_DocTiming, so the comparison has to use the record passed
// in.
void CNetSet::ShowTiming(const REPEATER_NET_TIMING_DATA& t)
{
    for (auto& f : m_TimingForms) {
        f->Load(t);
        // The registration box over a value other than 0 and 1 shows
        // checked, which every store writes as 1.
        if (f->Control(kIdAisRegister) != nullptr)
            FormRepair::MarkRowsShowingOtherwise(*f, t, {kIdAisRegister});
    }
}

void CNetSet::Load()
{
    // Showing values sets off change handlers; the flag keeps them from storing a page that is
    // only half filled.
    if (m_bUpdating)
        return;
    m_bUpdating = true;
    // Records are compared byte for byte, padding included: every copy is
    // zeroed first and copied whole.
    REPEATER_NET_DATA net;
    std::memset(&net, 0, sizeof net);
    // If the record cannot be had, the widgets and m_DocNet both keep what they held, so they
    // still belong together. The timing record is handled on its own in the same way.
    if (g_RepeaterData.GetNetSettings(net)) {
        ShowNet(net);
        std::memcpy(&m_DocNet, &net, sizeof net);
        // The addressing follows the role and brings its rule: DHCP with the
        // server role shows the client role, which the next store writes.
        auto* server = Form::Ctl<QRadioButton>(this, kIdServer);
        if (Form::Ctl<QRadioButton>(this, kIdDhcp)->isChecked() && server->isChecked()) {
            Form::Ctl<QRadioButton>(this, kIdClient)->setChecked(true);
            // The button was changed by code and not by the user, so the row is marked as changed;
            // an unmarked row would keep the stored server role.
            for (const auto& f : m_NetForms)
                if (f->Row(kIdRoleChoice) != nullptr)
                    f->MarkRowChanged(kIdRoleChoice);
        }
    }
    REPEATER_NET_TIMING_DATA timing;
    std::memset(&timing, 0, sizeof timing);
    if (g_RepeaterData.GetNetTiming(timing)) {
        ShowTiming(timing);
        std::memcpy(&m_DocTiming, &timing, sizeof timing);
    }
    // Waits until both records are shown, because State reads widgets filled from each of them.
    ApplyEnables();
    // A number outside its range is shown as the bound it crossed, which the
    // next store writes: the page shows what it will store.
    CheckRanges();
    // Needs m_DocTiming and m_DocNet as just loaded, since it compares the stored values with what
    // the boxes can express.
    MarkRewrittenRows();
    m_bUpdating = false;
}

void CNetSet::MarkRewrittenRows()
{
    // A time is shown in whole seconds and stored in milliseconds: a time
    // that is no whole second is written as the seconds shown by the next
    // store. The addressing is stored as 1 (DHCP) or 0 (static): another
    // value, shown as DHCP, is written as 1.
    std::vector<int> rows;
    // The test sends each time through both conversions. 3000 ms comes back as 3000 and is left
    // alone, while 1500 ms cannot come back from whole seconds and its row is marked.
    for (const auto& [id, ms] : {std::pair<int, std::uint16_t>{kIdRequestTime, m_DocTiming.treq},
                                 std::pair<int, std::uint16_t>{kIdHeartbeat, m_DocTiming.theartbeat}})
        if (SecondsToStored(StoredToSeconds(ms)) != ms)
            rows.push_back(id);
    if (m_DocNet.use_dhcp > 1)
        rows.push_back(kIdAddressingChoice);
    for (int id : rows) {
        for (const auto& f : m_NetForms)
            f->MarkRowChanged(id);
        for (const auto& f : m_TimingForms)
            f->MarkRowChanged(id);
    }
}

// Before OnInitialUpdate there are no controls to fill, and the first load is done there anyway.
void CNetSet::ReloadRepeaterPage()
{
    if (IsInitialized())
        Load();
}

// Clamps the text in the boxes themselves, so the user sees the number that is stored. Load and
// Store both call it with m_bUpdating set, which keeps the rewritten texts from starting a store.
void CNetSet::CheckRanges()
{
    for (const NET_RANGE_DATA& r : kRanges) {
        // Every group is checked, one the repeater does not offer included:
        // its values reach the repeater all the same.
        QLineEdit* e = Edit(r.id);
        if (e == nullptr)
            continue;
        const std::uint64_t v = ReadUnsigned(e->text()).value;
        const std::uint64_t c = RepeaterFields::ClampValue(v, r.minimum, r.maximum);
        // With bounds 1 and 32, 45 becomes 32 and 0 becomes 1. A text already in range, even 007,
        // is left as typed. The empty test puts a number into a blank box also when the value read
        // from it needs no correction.
        if (c != v || e->text().isEmpty())
            e->setText(QString::number(c));
    }
}

void CNetSet::ReadNet(REPEATER_NET_DATA& n) const
{
    // The rows store over the document's record: a row not edited keeps it.
    std::memcpy(&n, &m_DocNet, sizeof n);
    // The forms write to the same record in turn, each its own rows, so fields that have no row
    // keep the copied value.
    for (const auto& f : m_NetForms)
        f->Store(n);
    // A role other than client (0) or server (1) shows "none", which is
    // stored as 2.
    if (n.use_as_server > 2)
        n.use_as_server = 2;
    if (Form::Ctl<QCheckBox>(this, kIdEncrypt)->isChecked())
        n.encrypt_type = Form::Ctl<QRadioButton>(this, kIdKey40)->isChecked()    ? 1
                         : Form::Ctl<QRadioButton>(this, kIdKey128)->isChecked() ? 2
                                                                                 : 0;
}

void CNetSet::ReadTiming(REPEATER_NET_TIMING_DATA& t) const
{
    // Copying the whole record first carries over its padding bytes and the fields without a row.
    // Without that, the memcmp in Store would report changes that nobody made.
    std::memcpy(&t, &m_DocTiming, sizeof t);
    for (const auto& f : m_TimingForms)
        f->Store(t);
}

// Returns false when the page is not set up yet or a load or store is already running. True means
// that the pass was made, also when neither record differed.
bool CNetSet::Store()
{
    if (!IsInitialized() || m_bUpdating)
        return false;
    // CheckRanges may rewrite boxes, and their handlers would otherwise call Store again from
    // within.
    m_bUpdating = true;
    CheckRanges();
    REPEATER_NET_DATA net;
    ReadNet(net);
    // An unchanged record is not sent. After sending, the copy becomes the new base for the next
    // comparison.
    if (std::memcmp(&net, &m_DocNet, sizeof net) != 0) {
        g_RepeaterData.SetNetSettings(net);
        std::memcpy(&m_DocNet, &net, sizeof net);
    }
    REPEATER_NET_TIMING_DATA timing;
    ReadTiming(timing);
    if (std::memcmp(&timing, &m_DocTiming, sizeof timing) != 0) {
        if (g_RepeaterData.SetNetTiming(timing))
            ApplyEnables();
        std::memcpy(&m_DocTiming, &timing, sizeof timing);
    }
    m_bUpdating = false;
    return true;
}

// Handlers also run while the page is being filled; then they may adjust controls, but nothing is
// stored.
void CNetSet::StoreFromChange()
{
    if (!m_bUpdating)
        Store();
}

void CNetSet::OnAddressing(bool dhcp)
{
    // DHCP and the server role exclude each other. The role moves to client before ApplyEnables,
    // which reads the buttons and has to see the final choice.
    if (dhcp && Form::Ctl<QRadioButton>(this, kIdServer)->isChecked())
        Form::Ctl<QRadioButton>(this, kIdClient)->setChecked(true);
    ApplyEnables();
    StoreFromChange();
}

void CNetSet::OnRole(int role)
{
    (void)role;
    // Comes before the store because it may clear the slot boxes or set the slot ids, and those
    // values belong in the same store. The role itself is read again from the buttons by State.
    ApplyEnables();
    StoreFromChange();
}

// On a page loaded with type 0 no length button is checked. The first store still gives type 0;
// ApplyKeyRule then fits the key and selects 40 bits, and the second store gives type 1. Clicking
// again later leaves the button checked, so the key is not fitted anew.
void CNetSet::OnEncryptClicked()
{
    ApplyEnables();
    StoreFromChange();
    if (Form::Ctl<QCheckBox>(this, kIdEncrypt)->isChecked()
        && !Form::Ctl<QRadioButton>(this, kIdKey40)->isChecked()
        && !Form::Ctl<QRadioButton>(this, kIdKey128)->isChecked()) {
        ApplyKeyRule(10);
        StoreFromChange();
    }
}

// Updates the dependent controls only; the selection itself is written by the next store. During a
// load this is skipped, as Load refreshes them at the end.
void CNetSet::OnProtocol()
{
    if (!m_bUpdating)
        ApplyEnables();
}

void CNetSet::OnArrow(int id, bool up)
{
    QLineEdit* e = Edit(id);
    // The arrows may still send clicks while their box is disabled, and a disabled value must not
    // change.
    if (!e->isEnabled())
        return;
    // The number is made signed so that a step down from a small value can go below zero instead
    // of wrapping to a huge one.
    const auto v = static_cast<std::int64_t>(ReadUnsigned(e->text()).value);
    // Only two ids are connected to this handler, so anything but the message delay is the jitter
    // buffer. Another arrow pair would need its own branch.
    e->setText(QString::number(id == kIdMsgDelay ? StepMsgDelay(v, up) : StepJitter(v, up)));
    StoreFromChange();
}

// Also takes in the edits that OnFormChange left in their widgets. The result tells whether a pass
// was made, not whether something changed.
bool CNetSet::StoreRepeaterPage()
{
    return Store();
}

// The same store for callers that need no result; before the page is set up it does nothing.
void CNetSet::StoreControls()
{
    Store();
}
