#include "pages/repeater/NetSet.h"

#include "common/LangText.h"
#include "common/ModuleDocument.h"
#include "common/TextIds.h"
#include "common/controls/IpAddressCtrl.h"
#include "common/controls/NumberEntry.h"
#include "common/controls/SubEdit.h"
#include "common/controls/SubSpin.h"
#include "pages/base/FormHelpers.h"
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
#include <utility>

using namespace NetSetRules;
using RepeaterFields::ReadUnsigned;

namespace {

QString KeyText(const char* key)
{
    return QString::fromStdU16String(std::u16string(GetLangTextByKeyStatic(key)));
}

RandomSource& Random()
{
    static RandomSource source;
    return source;
}

bool DrawRandom(void* buf, std::size_t n)
{
    if (Random())
        return Random()(buf, n);
    return PlatformSecureRandom(buf, n);
}

template <std::size_t N>
void PutText(char16_t (&field)[N], const QString& text)
{
    std::memset(field, 0, sizeof field);
    const std::u16string t = text.left(static_cast<qsizetype>(N - 1)).toStdU16String();
    std::copy(t.begin(), t.end(), field);
}

template <std::size_t N>
QString GetText(const char16_t (&field)[N])
{
    std::size_t n = 0;
    while (n < N && field[n] != 0)
        ++n;
    return QString::fromUtf16(field, static_cast<qsizetype>(n));
}

constexpr int kRowStep = 32;
constexpr int kLabelWidth = 200;
constexpr int kGroupTops[4] = {210, 792, 1240, 1340};
constexpr int kButtonsTop = 1480;
constexpr int kPageWidth = 700;

} // namespace

CNetSet::CNetSet()
{
    SetHelpTopic(CLangText::GetLangString(TextId::HelpTopicRepeaterNetwork));
}

CNetSet::~CNetSet()
{
    if (m_pVolume != nullptr)
        m_pVolume->removeEventFilter(this);
    m_pVolume = nullptr;
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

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

void CNetSet::BuildControls()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(false);
    outer->addWidget(scroll);
    auto* canvas = new QWidget;
    canvas->setObjectName(QStringLiteral("canvas"));
    canvas->resize(kPageWidth, kButtonsTop + 50);
    scroll->setWidget(canvas);

    auto named = [](QWidget* w, int id) {
        w->setObjectName(QString::number(id));
        return w;
    };
    auto label = [&](QWidget* parent, int id, const QString& text, int x, int y) {
        auto* l = new QLabel(text, parent);
        if (id != 0)
            named(l, id);
        l->setGeometry(x, y + 3, kLabelWidth - 8, 22);
        return l;
    };
    auto edit = [&](QWidget* parent, int id, int x, int y, int maxLength, bool digits, int width = 90) {
        auto* e = new CSubEdit(parent);
        named(e, id);
        if (digits)
            e->SetAllowedChars(u"0123456789", true);
        e->setMaxLength(maxLength);
        e->setGeometry(x + kLabelWidth, y, width, 24);
        return e;
    };
    auto numberRow = [&](QWidget* parent, int id, int labelId, const char* key, int x, int y, int maxLength) {
        label(parent, labelId, KeyText(key), x, y);
        return edit(parent, id, x, y, maxLength, true);
    };
    auto ip = [&](QWidget* parent, int id, int labelId, const QString& text, int x, int y) {
        label(parent, labelId, text, x, y);
        auto* c = new CIpAddressCtrl(parent);
        named(c, id);
        c->setGeometry(x + kLabelWidth, y, 180, 24);
        connect(c, &CIpAddressCtrl::addressChanged, this, [this] { StoreFromChange(); });
        return c;
    };
    auto radio = [&](QWidget* parent, int id, const QString& text, int x, int y) {
        auto* r = new QRadioButton(text, parent);
        named(r, id);
        r->setGeometry(x, y, 150, 24);
        return r;
    };
    auto check = [&](QWidget* parent, int id, const QString& text, int x, int y) {
        auto* c = new QCheckBox(text, parent);
        named(c, id);
        c->setGeometry(x, y, 260, 24);
        return c;
    };
    auto spin = [&](QWidget* parent, int id, QLineEdit* buddy, double lo, double hi, double step) {
        auto* s = new CSubSpin(parent);
        named(s, id);
        s->SetRange(lo, hi, step);
        const QRect r = buddy->geometry();
        s->setGeometry(r.right() + 1, r.top(), 20, r.height());
        return s;
    };

    // Addressing (always shown).
    auto* addressing = new QGroupBox(KeyText("netcfg"), canvas);
    named(addressing, kIdAddressGroup);
    addressing->setGeometry(10, 10, 660, 190);
    auto* dhcpButtons = new QWidget(addressing);
    dhcpButtons->setGeometry(10, 20, 400, 26);
    radio(dhcpButtons, kIdDhcp, KeyText("dhcp"), 0, 0);
    radio(dhcpButtons, kIdStatic, KeyText("staticip"), 160, 0);
    ip(addressing, kIdLocalIp, 3245, KeyText("local_ip"), 10, 54);
    ip(addressing, kIdMask, 3312, KeyText("mask"), 10, 86);
    ip(addressing, kIdGateway, 3249, KeyText("gateway"), 10, 118);
    ip(addressing, kIdDns, 3313, Form::Lang(TextId::RepeaterDnsLabel), 10, 150);

    // The groups of the module options.
    QWidget* groups[4];
    const int heights[4] = {kGroupHeights[0], kGroupHeights[1], kGroupHeights[2], kGroupHeights[3]};
    for (int i = 0; i < 4; ++i) {
        groups[i] = new QWidget(canvas);
        named(groups[i], kGroupIds[i]);
        groups[i]->setGeometry(10, kGroupTops[i], 660, heights[i]);
    }

    // IP site link.
    QWidget* g = groups[0];
    auto* roles = new QWidget(g);
    roles->setGeometry(0, 0, 600, 26);
    radio(roles, kIdClient, KeyText("asclient"), 0, 0);
    radio(roles, kIdServer, KeyText("asserver"), 160, 0);
    radio(roles, kIdNoLink, KeyText("none_link"), 320, 0);
    int y = kRowStep;
    ip(g, kIdServerIp, 3247, KeyText("server_ip"), 0, y);
    y += kRowStep;
    numberRow(g, kIdServerPort, 3248, "server_port", 0, y, 5);
    y += kRowStep;
    numberRow(g, kIdLocalPort, 3246, "listen_port", 0, y, 5);
    y += kRowStep;
    label(g, 3528, KeyText("srv_dn"), 0, y);
    edit(g, kIdServerName, 0, y, 255, false, 300);
    y += kRowStep;
    label(g, 3531, KeyText("slot0"), 0, y);
    check(g, kIdSlotWide0, KeyText("slot_wide0"), kLabelWidth, y);
    y += kRowStep;
    numberRow(g, kIdSlotId0, 3529, "slot_id0", 0, y, 8);
    y += kRowStep;
    label(g, 3532, KeyText("slot1"), 0, y);
    check(g, kIdSlotWide1, KeyText("slot_wide1"), kLabelWidth, y);
    y += kRowStep;
    numberRow(g, kIdSlotId1, 3530, "slot_id1", 0, y, 8);
    y += kRowStep;
    label(g, 3765, KeyText("Communication_Protocol"), 0, y);
    auto* protocol = new QComboBox(g);
    named(protocol, kIdProtocol);
    protocol->setGeometry(kLabelWidth, y, 200, 24);
    protocol->addItem(Form::Lang(TextId::IpslProtocol1));
    protocol->addItem(Form::Lang(TextId::IpslProtocol2));
    y += kRowStep;
    numberRow(g, kIdBeaconDuration, 3543, "beacon_duration", 0, y, 4);
    y += kRowStep;
    numberRow(g, kIdBeaconInterval, 3545, "beacon_interval", 0, y, 5);
    y += kRowStep;
    auto* encryptBox = new QGroupBox(g);
    named(encryptBox, kIdEncryptGroup);
    encryptBox->setGeometry(0, y, 620, 100);
    check(encryptBox, kIdEncrypt, KeyText("encrypt"), 10, 22);
    radio(encryptBox, kIdKey40, QStringLiteral("40 bit"), 10, 50)->hide();
    radio(encryptBox, kIdKey128, QStringLiteral("128 bit"), 170, 50)->hide();
    QLineEdit* key = edit(encryptBox, kIdKey, 10 - kLabelWidth, 72, 32, false, 300);
    key->move(key->x(), key->y() - 20);  // the hidden radios' row is given up
    y += 110;
    QLineEdit* delay = numberRow(g, kIdMsgDelay, 3548, "msg_delay", 0, y, 3);
    spin(g, kIdMsgDelaySpin, delay, 60, 960, 60);

    // AIS.
    g = groups[1];
    struct AIS_ROW_DATA
    {
        int id;
        int labelId;
        const char* key;
        int maxLength;
    };
    const AIS_ROW_DATA left[] = {
        {kIdMonitorPort, 3533, "monitor_port", 5},   {kIdReceivePort, 3535, "rcv_port_bg", 5},
        {kIdRequestTime, 3536, "treq", 2},           {kIdRequestRetries, 3537, "nreq", 1},
        {kIdHeartbeat, 3542, "theartbeat", 2},       {kIdPttRequestTime, 3538, "tptt_req", 3},
        {kIdPttRequestRetries, 3539, "nptt_req", 1}, {kIdPttEndTime, 3540, "tptt_end", 3},
        {kIdPttEndRetries, 3541, "nptt_end", 1},     {kIdRegExpires, 3669, "ais_msreg_expires", 4},
        {kIdTotTime, 3670, "ais_tot_time", 4},       {kIdPreCsbk, 3672, "ais_pre_csbk_num", 2},
    };
    y = 0;
    for (const AIS_ROW_DATA& r : left) {
        numberRow(g, r.id, r.labelId, r.key, 0, y, r.maxLength);
        y += 34;
    }
    label(g, 3671, KeyText("ais_sms_format"), 0, y);
    auto* sms = new QComboBox(g);
    named(sms, kIdSmsFormat);
    sms->setGeometry(kLabelWidth, y, 130, 24);
    for (const char* k : {"def_data1", "def_data2", "ip_data", "comp_ip_data"})
        sms->addItem(KeyText(k));
    const int x2 = 340;
    auto* registration = new QGroupBox(g);
    named(registration, 3517);
    registration->setGeometry(x2 - 10, 0, 330, 240);
    check(registration, kIdAisRegister, KeyText("ais_register"), 10, 16);
    // Label at 10, field at 130 inside the registration box.
    auto regRow = [&](int id, int labelId, const char* key, int rowY) {
        label(registration, labelId, KeyText(key), 10, rowY)->setFixedWidth(150);
        return rowY;
    };
    QLineEdit* account = edit(registration, kIdAisAccount, 0, regRow(kIdAisAccount, 3594, "ais_account", 50), 8, true);
    account->move(160, account->y());
    QLineEdit* password = edit(registration, kIdAisPassword, 0, regRow(kIdAisPassword, 3596, "aispassword", 84), 32,
                               false, 160);
    password->move(160, password->y());
    password->setEchoMode(QLineEdit::Password);  // a secret is never shown in clear
    regRow(kIdAisServerIp, 3597, "ais_server_ip", 118);
    auto* aisServer = new CIpAddressCtrl(registration);
    named(aisServer, kIdAisServerIp);
    aisServer->setGeometry(160, 118, 165, 24);
    connect(aisServer, &CIpAddressCtrl::addressChanged, this, [this] { StoreFromChange(); });
    QLineEdit* aisPort = edit(registration, kIdAisServerPort, 0, regRow(kIdAisServerPort, 3598, "ais_server_port", 152),
                              5, true);
    aisPort->move(160, aisPort->y());
    QLineEdit* period = edit(registration, kIdAisPeriod, 0, regRow(kIdAisPeriod, 3599, "ais_reg_period", 186), 3, true);
    period->move(160, period->y());
    numberRow(g, kIdAnalogDstId, 3601, "ais_analog_dstid", x2, 250, 8);
    QLineEdit* volume = numberRow(g, kIdPcmVolume, 3552, "ais_pcm_vol", x2, 284, 4);
    auto* volumeSpin = spin(g, kIdPcmVolumeSpin, volume, 50, 1000, 1);
    volumeSpin->SetBuddy(volume);
    volume->installEventFilter(this);
    m_pVolume = volume;
    label(g, 3767, KeyText("ais_pt_spt"), x2, 318);
    auto* payload = new QComboBox(g);
    named(payload, kIdPayload);
    payload->setGeometry(x2 + kLabelWidth, 318, 120, 24);
    payload->addItem(QStringLiteral("PCMU"), 1);
    payload->addItem(QStringLiteral("PCMA"), 2);
    payload->addItem(QStringLiteral("PCMU & PCMA"), 3);

    // SNMP.
    auto* snmp = new QGroupBox(QStringLiteral("SNMP"), groups[2]);
    named(snmp, kIdSnmpGroup);
    snmp->setGeometry(0, 0, 660, 95);
    ip(snmp, kIdSnmpManager, 3253, KeyText("snmp_manager_ip"), 10, 24);
    ip(snmp, kIdSnmpTrap, 3254, KeyText("snmp_trap_ip"), 10, 58);
    label(snmp, 3546, KeyText("snmp_community"), 0, 0)->setGeometry(410, 27, 240, 22);
    edit(snmp, kIdSnmpCommunity, 410 - kLabelWidth, 58, 64, false, 240);

    // T3.
    auto* t3 = new QGroupBox(KeyText("t3cfg"), groups[3]);
    named(t3, kIdT3Group);
    t3->setGeometry(0, 0, 660, 125);
    ip(t3, kIdControllerIp, 3250, KeyText("ctrlip"), 10, 22);
    label(t3, 3550, KeyText("ctrl_dn"), 10, 56);
    edit(t3, kIdControllerName, 10, 56, 255, false, 200);
    numberRow(t3, kIdControllerPort, 3252, "ctrlport", 10, 90, 5);
    // The second column: label at 420, field at 545.
    label(t3, 3251, KeyText("localrtpport"), 0, 0)->setGeometry(420, 25, 120, 22);
    edit(t3, kIdLocalRtpPort, 545 - kLabelWidth, 22, 5, true);
    label(t3, 3549, Form::Lang(TextId::RepeaterJitterLabel), 0, 0)->setGeometry(420, 93, 120, 22);
    QLineEdit* jitter = edit(t3, kIdJitter, 545 - kLabelWidth, 90, 2, true, 50);
    spin(t3, kIdJitterSpin, jitter, 1, 32, 1);

    auto* help = new QPushButton(Form::Lang(TextId::ButtonHelp), canvas);
    named(help, kIdHelp);
    help->setGeometry(470, kButtonsTop, 90, 26);
    BindHelpButton(help);
    auto* close = new QPushButton(Form::Lang(TextId::AboutOk), canvas);
    named(close, kIdClose);
    close->setGeometry(570, kButtonsTop, 90, 26);
    connect(close, &QPushButton::clicked, this, [this] { CloseParentFrame(); });
}

void CNetSet::ApplyModuleLayout()
{
    const char16_t* options[4] = {u"addipsl", u"addais", u"snmp", u"t3"};
    for (int i = 0; i < 4; ++i)
        m_bModules[i] = GetModuleValue(options[i]) != 0;
    const NET_SHIFTS_DATA shifts = Shifts(m_bModules);
    for (int i = 0; i < 4; ++i) {
        auto* group = Form::Ctl<QWidget>(this, kGroupIds[i]);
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

    connect(Form::Ctl<QRadioButton>(this, kIdDhcp), &QRadioButton::clicked, this, [this] { OnAddressing(true); });
    connect(Form::Ctl<QRadioButton>(this, kIdStatic), &QRadioButton::clicked, this, [this] { OnAddressing(false); });
    connect(Form::Ctl<QRadioButton>(this, kIdClient), &QRadioButton::clicked, this, [this] { OnRole(kRoleClient); });
    connect(Form::Ctl<QRadioButton>(this, kIdServer), &QRadioButton::clicked, this, [this] { OnRole(kRoleServer); });
    connect(Form::Ctl<QRadioButton>(this, kIdNoLink), &QRadioButton::clicked, this, [this] { OnRole(kRoleNone); });
    connect(Form::Ctl<QCheckBox>(this, kIdEncrypt), &QCheckBox::clicked, this, [this] { OnEncryptClicked(); });
    connect(Form::Ctl<QCheckBox>(this, kIdAisRegister), &QCheckBox::clicked, this, [this] {
        ApplyEnables();
        StoreFromChange();
    });
    connect(Form::Ctl<QComboBox>(this, kIdProtocol), &QComboBox::currentIndexChanged, this, [this] { OnProtocol(); });
    connect(Edit(kIdServerName), &QLineEdit::textChanged, this, [this] {
        if (m_bUpdating)
            return;
        ApplyEnables();
        StoreFromChange();
    });
    connect(Edit(kIdControllerName), &QLineEdit::textChanged, this, [this] {
        if (!m_bUpdating)
            ApplyEnables();
    });
    for (auto [spinId, editId] : {std::pair{kIdMsgDelaySpin, kIdMsgDelay}, std::pair{kIdJitterSpin, kIdJitter}}) {
        auto* s = Form::Ctl<CSubSpin>(this, spinId);
        const int id = editId;
        connect(s->UpButton(), &QToolButton::clicked, this, [this, id] { OnArrow(id, true); });
        connect(s->DownButton(), &QToolButton::clicked, this, [this, id] { OnArrow(id, false); });
    }
    Load();
}

bool CNetSet::eventFilter(QObject* watched, QEvent* event)
{
    if (m_pVolume != nullptr && watched == m_pVolume && event->type() == QEvent::FocusOut)
        ValidateSpinBuddy(m_pVolume, Form::Ctl<CSubSpin>(this, kIdPcmVolumeSpin), 0);
    return CPageBase::eventFilter(watched, event);
}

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
    if (s.role == kRoleNone) {
        Form::Ctl<QCheckBox>(this, kIdSlotWide0)->setChecked(false);
        Form::Ctl<QCheckBox>(this, kIdSlotWide1)->setChecked(false);
    }
    if (s.role != kRoleNone && s.protocol == kFixedSlotProtocol) {
        Edit(kIdSlotId0)->setText(QStringLiteral("0"));
        Edit(kIdSlotId1)->setText(QStringLiteral("1"));
    }
}

void CNetSet::ApplyKeyRule(int digits)
{
    QLineEdit* key = Edit(kIdKey);
    const std::optional<QString> fitted = FitKey(key->text(), digits, DrawRandom);
    if (fitted)
        key->setText(*fitted);
    key->setMaxLength(10);
    Form::Ctl<QRadioButton>(this, kIdKey40)->setChecked(true);
}

void CNetSet::ShowNet(const REPEATER_NET_DATA& net)
{
    Form::Ctl<QRadioButton>(this, net.use_dhcp != 0 ? kIdDhcp : kIdStatic)->setChecked(true);
    Ip(kIdLocalIp)->SetAddress(net.local_ip);
    Ip(kIdMask)->SetAddress(net.mask_ip);
    Ip(kIdGateway)->SetAddress(net.gateway_ip);
    Ip(kIdDns)->SetAddress(net.dns);
    const int role = net.use_as_server == 0 ? kIdClient : net.use_as_server == 1 ? kIdServer : kIdNoLink;
    Form::Ctl<QRadioButton>(this, role)->setChecked(true);
    Ip(kIdServerIp)->SetAddress(net.server_ip);
    Edit(kIdServerPort)->setText(QString::number(net.server_port));
    Edit(kIdLocalPort)->setText(QString::number(net.local_port));
    Edit(kIdServerName)->setText(GetText(net.srv_dn));
    Form::Ctl<QCheckBox>(this, kIdSlotWide0)->setChecked(net.slot_in_wide0 != 0);
    Form::Ctl<QCheckBox>(this, kIdSlotWide1)->setChecked(net.slot_in_wide1 != 0);
    Edit(kIdSlotId0)->setText(QString::number(net.slot_id0));
    Edit(kIdSlotId1)->setText(QString::number(net.slot_id1));
    Form::Ctl<QComboBox>(this, kIdProtocol)->setCurrentIndex(net.ipsl_type <= 1 ? net.ipsl_type : -1);
    Edit(kIdBeaconDuration)->setText(QString::number(net.beacon_duration));
    Edit(kIdBeaconInterval)->setText(QString::number(net.beacon_interval));
    QLineEdit* key = Edit(kIdKey);
    key->setMaxLength(32);
    key->setText(GetText(net.encrypt_key));
    Form::Ctl<QCheckBox>(this, kIdEncrypt)->setChecked(net.encrypt_type != 0);
    for (int id : {kIdKey40, kIdKey128}) {
        auto* r = Form::Ctl<QRadioButton>(this, id);
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
    if (net.encrypt_type == 1 || net.encrypt_type == 2) {
        const std::optional<QString> shown = ShownKey(key->text(), net.encrypt_type, DrawRandom);
        if (shown)
            key->setText(*shown);
        key->setMaxLength(10);
        Form::Ctl<QRadioButton>(this, kIdKey40)->setChecked(true);
    }
    Edit(kIdMsgDelay)->setText(QString::number(net.msg_delay));
    Ip(kIdControllerIp)->SetAddress(net.t3_controller_ip);
    Edit(kIdControllerPort)->setText(QString::number(net.bsci_rtp_rx_port));
    Edit(kIdLocalRtpPort)->setText(QString::number(net.t3_ctrl_rtp_rx_port));
    Ip(kIdSnmpManager)->SetAddress(net.snmp_manager_address);
    Ip(kIdSnmpTrap)->SetAddress(net.snmp_trap_address);
    Edit(kIdJitter)->setText(QString::number(net.t3_jitter_buf_num));
    Edit(kIdControllerName)->setText(GetText(net.t3_controller_dn));
    Edit(kIdSnmpCommunity)->setText(GetText(net.snmp_community).left(64));
}

void CNetSet::ShowTiming(const REPEATER_NET_TIMING_DATA& t)
{
    const std::pair<int, std::uint64_t> numbers[] = {
        {kIdMonitorPort, t.monitor_port},
        {kIdReceivePort, t.rcv_port_bg},
        {kIdRequestTime, StoredToSeconds(t.treq)},
        {kIdRequestRetries, t.nreq},
        {kIdHeartbeat, StoredToSeconds(t.theartbeat)},
        {kIdPttRequestTime, t.tptt_req},
        {kIdPttRequestRetries, t.nptt_req},
        {kIdPttEndTime, t.tptt_end},
        {kIdPttEndRetries, t.nptt_end},
        {kIdRegExpires, t.ais_msreg_expires},
        {kIdTotTime, t.ais_tot_time},
        {kIdPreCsbk, t.ais_pre_csbk_num},
        {kIdAisAccount, t.ais_account},
        {kIdAisServerPort, t.ais_server_port},
        {kIdAisPeriod, t.ais_reregister_period},
        {kIdAnalogDstId, t.ais_analog_dstid},
        {kIdPcmVolume, t.ais_pcm_vol},
    };
    for (const auto& [id, value] : numbers)
        Edit(id)->setText(QString::number(value));
    Form::Ctl<QComboBox>(this, kIdSmsFormat)->setCurrentIndex(ShownSmsFormat(t.ais_sms_format));
    Form::Ctl<QCheckBox>(this, kIdAisRegister)->setChecked(t.en_ais_register != 0);
    Ip(kIdAisServerIp)->SetAddress(t.ais_server_address);
    Edit(kIdAisPassword)->setText(GetText(t.ais_password).left(32));
    auto* payload = Form::Ctl<QComboBox>(this, kIdPayload);
    payload->setCurrentIndex(payload->findData(static_cast<int>(t.ais_pt_spt)));
}

void CNetSet::Load()
{
    if (m_bUpdating)
        return;
    m_bUpdating = true;
    // Records are compared byte for byte, padding included: every copy is
    // zeroed first and copied whole.
    REPEATER_NET_DATA net;
    std::memset(&net, 0, sizeof net);
    if (g_RepeaterData.GetNetSettings(net)) {
        ShowNet(net);
        std::memcpy(&m_DocNet, &net, sizeof net);
    }
    REPEATER_NET_TIMING_DATA timing;
    std::memset(&timing, 0, sizeof timing);
    if (g_RepeaterData.GetNetTiming(timing)) {
        ShowTiming(timing);
        std::memcpy(&m_DocTiming, &timing, sizeof timing);
    }
    ApplyEnables();
    m_bUpdating = false;
}

void CNetSet::ReloadRepeaterPage()
{
    if (IsInitialized())
        Load();
}

void CNetSet::CheckRanges()
{
    for (const NET_RANGE_DATA& r : kRanges) {
        QLineEdit* e = Edit(r.id);
        // A group the repeater does not offer keeps what it holds.
        if (e == nullptr || !e->isVisibleTo(this))
            continue;
        const std::uint64_t v = ReadUnsigned(e->text()).value;
        const std::uint64_t c = RepeaterFields::ClampValue(v, r.minimum, r.maximum);
        if (c != v || e->text().isEmpty())
            e->setText(QString::number(c));
    }
}

void CNetSet::ReadNet(REPEATER_NET_DATA& n) const
{
    auto number = [this](int id) { return static_cast<std::uint32_t>(ReadUnsigned(Edit(id)->text()).value); };
    const NET_STATE_DATA s = State();
    std::memset(&n, 0, sizeof n);
    n.use_dhcp = s.dhcp ? 1 : 0;
    n.local_ip = Ip(kIdLocalIp)->GetAddress();
    n.mask_ip = Ip(kIdMask)->GetAddress();
    n.gateway_ip = Ip(kIdGateway)->GetAddress();
    n.dns = Ip(kIdDns)->GetAddress();
    n.use_as_server = static_cast<std::uint32_t>(s.role);
    n.server_ip = Ip(kIdServerIp)->GetAddress();
    n.server_port = number(kIdServerPort);
    n.local_port = number(kIdLocalPort);
    n.slot_in_wide0 = Form::Ctl<QCheckBox>(this, kIdSlotWide0)->isChecked() ? 1 : 0;
    n.slot_in_wide1 = Form::Ctl<QCheckBox>(this, kIdSlotWide1)->isChecked() ? 1 : 0;
    n.slot_id0 = number(kIdSlotId0);
    n.slot_id1 = number(kIdSlotId1);
    PutText(n.srv_dn, Edit(kIdServerName)->text());
    n.beacon_duration = number(kIdBeaconDuration);
    n.beacon_interval = number(kIdBeaconInterval);
    if (s.encrypt)
        n.encrypt_type = Form::Ctl<QRadioButton>(this, kIdKey40)->isChecked()    ? 1
                         : Form::Ctl<QRadioButton>(this, kIdKey128)->isChecked() ? 2
                                                                                 : 0;
    PutText(n.encrypt_key, Edit(kIdKey)->text());
    n.msg_delay = number(kIdMsgDelay);
    n.t3_controller_ip = Ip(kIdControllerIp)->GetAddress();
    n.bsci_rtp_rx_port = number(kIdControllerPort);
    n.t3_ctrl_rtp_rx_port = number(kIdLocalRtpPort);
    n.snmp_manager_address = Ip(kIdSnmpManager)->GetAddress();
    n.snmp_trap_address = Ip(kIdSnmpTrap)->GetAddress();
    n.t3_jitter_buf_num = static_cast<std::uint16_t>(number(kIdJitter));
    PutText(n.t3_controller_dn, Edit(kIdControllerName)->text());
    PutText(n.snmp_community, Edit(kIdSnmpCommunity)->text());
    n.ipsl_type = static_cast<std::uint16_t>(std::max(0, s.protocol));
}

void CNetSet::ReadTiming(REPEATER_NET_TIMING_DATA& t) const
{
    auto number = [this](int id) { return ReadUnsigned(Edit(id)->text()).value; };
    auto u16 = [&](int id) { return static_cast<std::uint16_t>(number(id)); };
    std::memset(&t, 0, sizeof t);
    t.monitor_port = u16(kIdMonitorPort);
    t.rcv_port_bg = u16(kIdReceivePort);
    t.treq = SecondsToStored(number(kIdRequestTime));
    t.nreq = u16(kIdRequestRetries);
    t.theartbeat = SecondsToStored(number(kIdHeartbeat));
    t.tptt_req = u16(kIdPttRequestTime);
    t.nptt_req = u16(kIdPttRequestRetries);
    t.tptt_end = u16(kIdPttEndTime);
    t.nptt_end = u16(kIdPttEndRetries);
    t.ais_msreg_expires = u16(kIdRegExpires);
    t.ais_sms_format = static_cast<std::uint16_t>(std::max(0, Form::Ctl<QComboBox>(this, kIdSmsFormat)->currentIndex()));
    t.ais_tot_time = u16(kIdTotTime);
    t.ais_pre_csbk_num = u16(kIdPreCsbk);
    t.en_ais_register = Form::Ctl<QCheckBox>(this, kIdAisRegister)->isChecked() ? 1 : 0;
    t.ais_account = static_cast<std::uint32_t>(number(kIdAisAccount));
    t.ais_server_address = Ip(kIdAisServerIp)->GetAddress();
    t.ais_server_port = u16(kIdAisServerPort);
    t.ais_reregister_period = u16(kIdAisPeriod);
    t.ais_analog_dstid = static_cast<std::uint32_t>(number(kIdAnalogDstId));
    PutText(t.ais_password, Edit(kIdAisPassword)->text());
    const int payload = Form::Ctl<QComboBox>(this, kIdPayload)->currentData().toInt();
    t.ais_pt_spt = static_cast<std::uint8_t>(payload);
    t.ais_pcm_vol = u16(kIdPcmVolume);
}

bool CNetSet::Store()
{
    if (!IsInitialized() || m_bUpdating)
        return false;
    m_bUpdating = true;
    CheckRanges();
    REPEATER_NET_DATA net;
    ReadNet(net);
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

void CNetSet::StoreFromChange()
{
    if (!m_bUpdating)
        Store();
}

void CNetSet::OnAddressing(bool dhcp)
{
    if (dhcp && Form::Ctl<QRadioButton>(this, kIdServer)->isChecked())
        Form::Ctl<QRadioButton>(this, kIdClient)->setChecked(true);
    ApplyEnables();
    StoreFromChange();
}

void CNetSet::OnRole(int role)
{
    (void)role;
    ApplyEnables();
    StoreFromChange();
}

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

void CNetSet::OnProtocol()
{
    if (!m_bUpdating)
        ApplyEnables();
}

void CNetSet::OnArrow(int id, bool up)
{
    QLineEdit* e = Edit(id);
    if (!e->isEnabled())
        return;
    const auto v = static_cast<std::int64_t>(ReadUnsigned(e->text()).value);
    e->setText(QString::number(id == kIdMsgDelay ? StepMsgDelay(v, up) : StepJitter(v, up)));
    StoreFromChange();
}

bool CNetSet::StoreRepeaterPage()
{
    return Store();
}

void CNetSet::StoreControls()
{
    Store();
}
