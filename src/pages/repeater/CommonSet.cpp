#include "pages/repeater/CommonSet.h"

#include "common/BaseUtil.h"
#include "common/LangText.h"
#include "common/ModuleDocument.h"
#include "common/TextIds.h"
#include "common/controls/SubEdit.h"
#include "common/controls/SubSpin.h"
#include "common/controls/UiHelpers.h"
#include "pages/base/FormHelpers.h"
#include "pages/repeater/RepeaterFieldRules.h"
#include "repeater/RepeaterData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <utility>

using namespace CommonSetRules;
using RepeaterFields::ReadUnsigned;

namespace {

QString KeyText(const char* key)
{
    return QString::fromStdU16String(std::u16string(GetLangTextByKeyStatic(key)));
}

QChar Decimal()
{
    return QChar(CBaseUtil::GetDecimalSeparator());
}

constexpr int kLabelX = 20;
constexpr int kFieldX = 220;
constexpr int kRowHeight = 40;
constexpr int kTop = 20;

// The rows that take part in the range correction of a store.
struct RANGE_ROW_DATA
{
    int id;
    std::uint32_t minimum;
    std::uint32_t maximum;
};
constexpr RANGE_ROW_DATA kRanges[] = {
    {CCommonSet::kIdBsId, 1, 16777215},       {CCommonSet::kIdGroupHang, 0, 7000},
    {CCommonSet::kIdPrivateHang, 0, 7000},    {CCommonSet::kIdEmergencyHang, 0, 7000},
    {CCommonSet::kIdCallHang, 0, 7000},       {CCommonSet::kIdMinMsid, 0, 16777215},
    {CCommonSet::kIdMaxMsid, 0, 16777215},    {CCommonSet::kIdPeriod, 15, 240},
};

// The hang-time boxes in record order, with their arrows.
struct HANG_ROW_DATA
{
    int id;
    int spinId;
};
constexpr HANG_ROW_DATA kHangRows[] = {
    {CCommonSet::kIdGroupHang, CCommonSet::kIdGroupHangSpin},
    {CCommonSet::kIdPrivateHang, CCommonSet::kIdPrivateHangSpin},
    {CCommonSet::kIdEmergencyHang, CCommonSet::kIdEmergencyHangSpin},
    {CCommonSet::kIdCallHang, CCommonSet::kIdCallHangSpin},
    {CCommonSet::kIdSit, CCommonSet::kIdSitSpin},
};

// Text changes that store the page.
constexpr int kStoringEdits[] = {CCommonSet::kIdBsId,        CCommonSet::kIdSoftVersion, CCommonSet::kIdGroupHang,
                                 CCommonSet::kIdPrivateHang, CCommonSet::kIdEmergencyHang, CCommonSet::kIdCallHang,
                                 CCommonSet::kIdSit,         CCommonSet::kIdFsk,         CCommonSet::kIdMinMsid,
                                 CCommonSet::kIdMaxMsid};

bool Module(const char16_t* key)
{
    return GetModuleValue(key) != 0;
}

} // namespace

CCommonSet::CCommonSet()
{
    SetHelpTopic(CLangText::GetLangString(TextId::HelpTopicRepeaterCommon));
}

CCommonSet::~CCommonSet()
{
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

QLineEdit* CCommonSet::Edit(int id) const
{
    return Form::Ctl<QLineEdit>(this, id);
}

QComboBox* CCommonSet::Combo(int id) const
{
    return Form::Ctl<QComboBox>(this, id);
}

void CCommonSet::BuildControls()
{
    auto label = [this](int id, const QString& text, int y) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::number(id));
        l->setGeometry(kLabelX, y + 3, kFieldX - kLabelX - 8, 22);
        return l;
    };
    auto edit = [this](int id, int y, int maxLength, bool digits, int width = 120) {
        auto* e = new CSubEdit(this);
        e->setObjectName(QString::number(id));
        if (digits)
            e->SetAllowedChars(u"0123456789", true);
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        e->setGeometry(kFieldX, y, width, 24);
        return e;
    };
    auto spin = [this](int id, QLineEdit* buddy, double lo, double hi, double step) {
        auto* s = new CSubSpin(this);
        s->setObjectName(QString::number(id));
        s->SetRange(lo, hi, step);  // the arrows' look; the page steps the value itself
        const QRect r = buddy->geometry();
        s->setGeometry(r.right() + 1, r.top(), 20, r.height());
        return s;
    };
    auto combo = [this](int id, int y, int width = 160) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::number(id));
        c->setGeometry(kFieldX, y, width, 24);
        return c;
    };

    int y = kTop;
    label(3237, KeyText("device_id"), y);
    edit(kIdBsId, y, 8, true);
    y += kRowHeight;
    label(3246, KeyText("alias"), y);
    edit(kIdAlias, y, 16, false, 160);
    y += kRowHeight;
    label(3238, KeyText("workmode"), y);
    QComboBox* work = combo(kIdWorkMode, y);
    if (m_bAddPdt) {
        work->addItem(KeyText("dmr"));
        work->addItem(KeyText("pdt"));
    } else {
        work->addItem(KeyText("asrepeater"));
        work->addItem(KeyText("astxrx"));
    }
    y += kRowHeight;
    const char* hangKeys[] = {"ghangtime", "phangtime", "ehangtime", "changtime"};
    const int hangLabels[] = {3240, 3241, 3242, 3243};
    for (int i = 0; i < 4; ++i) {
        label(hangLabels[i], KeyText(hangKeys[i]), y);
        QLineEdit* e = edit(kHangRows[i].id, y, 4, true, 100);
        spin(kHangRows[i].spinId, e, i == 3 ? 500 : 0, 7000, 500);
        y += kRowHeight;
    }
    label(kIdVocoderLabel, KeyText("type_of_vocoder"), y);
    QComboBox* vocoder = combo(kIdVocoder, y);
    vocoder->addItem(KeyText("ambe3000"));
    vocoder->addItem(KeyText("coder712"));
    y += kRowHeight;
    label(kIdMinMsidLabel, KeyText("radioidmin"), y);
    edit(kIdMinMsid, y, 0, true);
    y += kRowHeight;
    label(kIdMaxMsidLabel, KeyText("radioidmax"), y);
    edit(kIdMaxMsid, y, 0, true);
    y += kRowHeight;
    label(kIdFskLabel, KeyText("fskfmdev"), y);
    QLineEdit* fsk = edit(kIdFsk, y, 4, false, 100);
    spin(kIdFskSpin, fsk, 0.8, 1.2, 0.01);
    y += kRowHeight + 10;
    auto* sync = new QCheckBox(KeyText("en_time_sync"), this);
    sync->setObjectName(QString::number(kIdTimeSync));
    sync->setGeometry(kLabelX, y, 360, 24);
    y += kRowHeight;
    label(3608, KeyText("bs_period"), y);
    QLineEdit* period = edit(kIdPeriod, y, 3, true, 100);
    spin(kIdPeriodSpin, period, 15, 240, 1);
    y += kRowHeight;
    label(3610, KeyText("timezones"), y);
    QComboBox* zones = combo(kIdTimeZone, y, 360);
    for (const TIME_ZONE_ENTRY_DATA& z : m_Zones)
        zones->addItem(QString::fromStdU16String(z.display));
    zones->setCurrentIndex(-1);  // a stored name the list lacks selects none

    // Kept with the document but never shown.
    label(3236, KeyText("softversion"), 0)->hide();
    edit(kIdSoftVersion, 0, 63, false)->hide();
    label(3260, QStringLiteral("SIT (ms)"), 0)->hide();
    QLineEdit* sit = edit(kIdSit, 0, 4, true, 100);
    spin(kIdSitSpin, sit, 0, 7000, 500)->hide();
    sit->hide();
    label(3239, KeyText("language"), 0)->hide();
    combo(kIdLanguage, 0)->hide();

    auto* help = new QPushButton(Form::Lang(TextId::ButtonHelp), this);
    help->setObjectName(QString::number(kIdHelp));
    help->setGeometry(620, kTop, 90, 26);
    BindHelpButton(help);
    auto* close = new QPushButton(Form::Lang(TextId::AboutOk), this);
    close->setObjectName(QString::number(kIdClose));  // no action on this page
    close->setGeometry(620, kTop + 34, 90, 26);
    setMinimumSize(730, y + kRowHeight + 10);
}

void CCommonSet::OnInitialUpdate()
{
    SetPageCaption(KeyText("genset").toStdU16String());
    m_bAddPdt = Module(u"addpdt");
    m_Zones = TimeZones();
    BuildControls();
    Load(true);
    ApplyModuleLayout();

    for (int id : kStoringEdits)
        connect(Edit(id), &QLineEdit::textChanged, this, [this, id] { OnTextChanged(id); });
    connect(Edit(kIdPeriod), &QLineEdit::textChanged, this, [this] { OnTextChanged(kIdPeriod); });
    connect(Edit(kIdAlias), &QLineEdit::editingFinished, this, [this] { OnTextChanged(kIdAlias); });
    connect(Edit(kIdCallHang), &QLineEdit::editingFinished, this, [this] {
        if (ReadUnsigned(Edit(kIdCallHang)->text()).value < static_cast<std::uint64_t>(kCallHangMin))
            Edit(kIdCallHang)->setText(QString::number(kCallHangMin));
    });
    for (int id : {kIdWorkMode, kIdVocoder, kIdTimeZone})
        connect(Combo(id), &QComboBox::currentIndexChanged, this, [this, id] { OnTextChanged(id); });
    connect(Form::Ctl<QCheckBox>(this, kIdTimeSync), &QCheckBox::clicked, this, [this] { OnSyncClicked(); });
    const std::pair<int, int> arrows[] = {
        {kIdGroupHangSpin, kIdGroupHang}, {kIdPrivateHangSpin, kIdPrivateHang},
        {kIdEmergencyHangSpin, kIdEmergencyHang}, {kIdCallHangSpin, kIdCallHang},
        {kIdSitSpin, kIdSit}, {kIdFskSpin, kIdFsk}, {kIdPeriodSpin, kIdPeriod}};
    for (const auto& [spinId, editId] : arrows) {
        auto* s = Form::Ctl<CSubSpin>(this, spinId);
        const int id = editId;
        connect(s->UpButton(), &QToolButton::clicked, this, [this, id] { OnArrow(id, true); });
        connect(s->DownButton(), &QToolButton::clicked, this, [this, id] { OnArrow(id, false); });
    }
}

void CCommonSet::ApplyModuleLayout()
{
    const bool vocoderShown = m_bAddPdt;
    const bool accessShown = Module(u"idlimit");
    const bool fskShown = Module(u"fsk_fm_dev");
    const bool syncShown = Module(u"timesync");
    auto show = [this](std::initializer_list<int> ids, bool on) {
        for (int id : ids)
            if (auto* w = Form::Ctl<QWidget>(this, id))
                w->setVisible(on);
    };
    show({kIdVocoderLabel, kIdVocoder}, vocoderShown);
    show({kIdMinMsidLabel, kIdMinMsid, kIdMaxMsidLabel, kIdMaxMsid}, accessShown);
    show({kIdFskLabel, kIdFsk, kIdFskSpin}, fskShown);
    show({kIdTimeSync, kIdPeriodSpin, 3608, kIdPeriod, 3610, kIdTimeZone}, syncShown);
    Combo(kIdWorkMode)->setEnabled(m_bAddPdt || Module(u"t3"));
    const COMMON_LAYOUT_DATA shift = LayoutShifts(vocoderShown, accessShown);
    auto moveUp = [this](std::initializer_list<int> ids, int dy) {
        for (int id : ids)
            if (auto* w = Form::Ctl<QWidget>(this, id))
                w->move(w->x(), w->y() - dy);
    };
    moveUp({kIdMinMsidLabel, kIdMinMsid, kIdMaxMsidLabel, kIdMaxMsid}, shift.accessShift);
    moveUp({kIdFskLabel, kIdFsk, kIdFskSpin}, shift.fskShift);
}

void CCommonSet::EnableSync()
{
    const bool on = Form::Ctl<QCheckBox>(this, kIdTimeSync)->isChecked();
    Edit(kIdPeriod)->setEnabled(on);
    Form::Ctl<QWidget>(this, kIdPeriodSpin)->setEnabled(on);
    Combo(kIdTimeZone)->setEnabled(on);
}

void CCommonSet::Load(bool opening)
{
    m_bLoading = true;
    // 1. Language.
    QComboBox* language = Combo(kIdLanguage);
    language->clear();
    const int count = GetLanguageCount();
    for (int i = 0; i < count; ++i) {
        char16_t name[64] = {};
        GetLanguageName(static_cast<std::uint16_t>(i), name, 64);
        language->addItem(QString::fromUtf16(name));
    }
    const int stored = g_RepeaterData.GetLanguage();
    language->setCurrentIndex(stored >= 0 && stored < count ? stored : (count > 0 ? 0 : -1));
    // 2. Base-station id, software version, hang times, FSK deviation.
    Edit(kIdBsId)->setText(QString::number(g_RepeaterData.GetBaseStationId()));
    std::u16string text;
    if (g_RepeaterData.GetSoftwareVersion(text))
        Edit(kIdSoftVersion)->setText(QString::fromStdU16String(text).left(63));
    std::int32_t hang[5] = {};
    g_RepeaterData.GetHangTimes(&hang[0], &hang[1], &hang[2], &hang[3], &hang[4]);
    for (int i = 0; i < 5; ++i)
        Edit(kHangRows[i].id)->setText(QString::number(hang[i]));
    Edit(kIdFsk)->setText(CoefText(g_RepeaterData.GetDigitalModCoef(), Decimal()));
    // 3. Access-id range and alias.
    std::uint32_t minimum = 0;
    std::uint32_t maximum = 0;
    g_RepeaterData.GetAccessIdRange(minimum, maximum);
    Edit(kIdMinMsid)->setText(QString::number(minimum));
    Edit(kIdMaxMsid)->setText(QString::number(maximum));
    text.clear();
    if (g_RepeaterData.GetAlias(text))
        Edit(kIdAlias)->setText(QString::fromStdU16String(text).left(63));
    // 4. Time synchronisation.
    std::int32_t enable = 0;
    std::uint32_t period = 0;
    std::uint32_t zone = 0;
    std::u16string zoneName;
    g_RepeaterData.GetTimeSync(enable, period, zone, zoneName);
    Edit(kIdPeriod)->setText(QString::number(period));
    Form::Ctl<QCheckBox>(this, kIdTimeSync)->setChecked(enable != 0);
    EnableSync();
    const int zoneIndex = FindZone(m_Zones, zoneName);
    if (zoneIndex >= 0)
        Combo(kIdTimeZone)->setCurrentIndex(zoneIndex);
    // 5. Work mode and vocoder.
    const std::int32_t work = m_bAddPdt ? g_RepeaterData.GetRepeaterType() : g_RepeaterData.GetWorkMode();
    const std::int32_t vocoder = g_RepeaterData.GetVocoderType();
    Combo(kIdWorkMode)->setCurrentIndex(opening ? OpeningSelection(work) : ReloadSelection(work));
    Combo(kIdVocoder)->setCurrentIndex(opening ? OpeningSelection(vocoder) : ReloadSelection(vocoder));
    m_bLoading = false;
    m_Shown = ReadControls();
}

void CCommonSet::ReloadRepeaterPage()
{
    if (IsInitialized())
        Load(false);
}

COMMON_SET_DATA CCommonSet::ReadControls() const
{
    COMMON_SET_DATA d;
    d.language = Combo(kIdLanguage)->currentIndex();
    d.bsId = static_cast<std::uint32_t>(ReadUnsigned(Edit(kIdBsId)->text()).value);
    d.softVersion = Edit(kIdSoftVersion)->text().left(63).toStdU16String();
    for (int i = 0; i < 5; ++i)
        d.hang[i] = static_cast<std::int32_t>(ReadUnsigned(Edit(kHangRows[i].id)->text()).value);
    d.coef = CoefFromText(Edit(kIdFsk)->text(), Decimal());
    d.minMsid = static_cast<std::uint32_t>(ReadUnsigned(Edit(kIdMinMsid)->text()).value);
    d.maxMsid = static_cast<std::uint32_t>(ReadUnsigned(Edit(kIdMaxMsid)->text()).value);
    d.alias = Edit(kIdAlias)->text().toStdU16String();
    d.syncEnable = Form::Ctl<QCheckBox>(this, kIdTimeSync)->isChecked() ? 1 : 0;
    d.period = static_cast<std::uint32_t>(ReadUnsigned(Edit(kIdPeriod)->text()).value);
    d.zoneIndex = Combo(kIdTimeZone)->currentIndex();
    d.workMode = Combo(kIdWorkMode)->currentIndex();
    d.vocoder = Combo(kIdVocoder)->currentIndex();
    return d;
}

bool CCommonSet::CorrectRanges()
{
    bool refused = false;
    for (const RANGE_ROW_DATA& r : kRanges) {
        QLineEdit* e = Edit(r.id);
        const RepeaterFields::UNSIGNED_READ read = ReadUnsigned(e->text());
        if (read.tooLarge) {
            // The key's type cannot hold it: refused, the box shows the
            // value it had.
            ShowMessage(Form::Lang(TextId::RepeaterNumberTooLarge).arg(e->text()));
            COMMON_SET_DATA shown = m_Shown;
            std::uint64_t old = 0;
            switch (r.id) {
            case kIdBsId: old = shown.bsId; break;
            case kIdMinMsid: old = shown.minMsid; break;
            case kIdMaxMsid: old = shown.maxMsid; break;
            case kIdPeriod: old = shown.period; break;
            default:
                for (int i = 0; i < 5; ++i)
                    if (kHangRows[i].id == r.id)
                        old = static_cast<std::uint64_t>(shown.hang[i]);
            }
            e->setText(QString::number(old));
            refused = true;
            continue;
        }
        const std::uint64_t v = RepeaterFields::ClampValue(read.value, r.minimum, r.maximum);
        if (v != read.value || e->text().isEmpty())
            e->setText(QString::number(v));
    }
    return !refused;
}

bool CCommonSet::Store(bool frameRequest)
{
    QLineEdit* key = IsInitialized() ? Edit(kIdBsId) : nullptr;
    if (key == nullptr || !key->isVisible())
        return false;
    const bool nested = m_bStoring;
    m_bStoring = true;
    CorrectRanges();
    const bool fskValid = RepeaterFields::DigitsOrSeparator(Edit(kIdFsk)->text(), Decimal());
    if (!fskValid)
        ShowMessage(KeyText("invalid"));
    if (frameRequest && ReadUnsigned(Edit(kIdCallHang)->text()).value < static_cast<std::uint64_t>(kCallHangMin))
        Edit(kIdCallHang)->setText(QString::number(kCallHangMin));
    COMMON_SET_DATA now = ReadControls();
    // A deviation that is no number keeps the stored one; the rest is written.
    if (!fskValid)
        now.coef = m_Shown.coef;
    WriteChanged(now);
    m_Shown = now;
    m_bStoring = nested;
    return true;
}

void CCommonSet::WriteChanged(const COMMON_SET_DATA& now)
{
    const COMMON_SET_DATA& was = m_Shown;
    if (now.language != was.language && now.language >= 0)
        g_RepeaterData.SetLanguage(now.language);
    if (now.bsId != was.bsId)
        g_RepeaterData.SetBaseStationId(now.bsId);
    if (now.softVersion != was.softVersion)
        g_RepeaterData.SetSoftwareVersion(now.softVersion);
    if (!std::equal(std::begin(now.hang), std::end(now.hang), std::begin(was.hang)))
        g_RepeaterData.SetHangTimes(now.hang[0], now.hang[1], now.hang[2], now.hang[3], now.hang[4]);
    if (now.coef != was.coef && Module(u"fsk_fm_dev"))
        g_RepeaterData.SetDigitalModCoef(now.coef);
    if (now.minMsid != was.minMsid || now.maxMsid != was.maxMsid)
        g_RepeaterData.SetAccessIdRange(now.minMsid, now.maxMsid);
    if (now.alias != was.alias)
        g_RepeaterData.SetAlias(now.alias);
    if (now.syncEnable != was.syncEnable || now.period != was.period || now.zoneIndex != was.zoneIndex) {
        std::int32_t enable = 0;
        std::uint32_t period = 0;
        std::uint32_t zone = 0;
        std::u16string name;
        g_RepeaterData.GetTimeSync(enable, period, zone, name);
        if (now.zoneIndex >= 0 && now.zoneIndex < static_cast<int>(m_Zones.size())) {
            zone = static_cast<std::uint32_t>(m_Zones[static_cast<std::size_t>(now.zoneIndex)].value);
            name = m_Zones[static_cast<std::size_t>(now.zoneIndex)].keyName;
        }
        g_RepeaterData.SetTimeSync(now.syncEnable, now.period, zone, name);
    }
    if (now.workMode != was.workMode && now.workMode >= 0) {
        if (m_bAddPdt)
            g_RepeaterData.SetRepeaterType(now.workMode);
        else
            g_RepeaterData.SetWorkMode(now.workMode);
    }
    if (now.vocoder != was.vocoder && now.vocoder >= 0)
        g_RepeaterData.SetVocoderType(now.vocoder);
}

void CCommonSet::OnTextChanged(int id)
{
    if (m_bLoading || m_bStoring)
        return;
    // The period stores once it reads 15 or more, so a longer value is not
    // corrected while it is typed.
    if (id == kIdPeriod && ReadUnsigned(Edit(kIdPeriod)->text()).value < static_cast<std::uint64_t>(kPeriodMin))
        return;
    Store(false);
}

void CCommonSet::OnSyncClicked()
{
    EnableSync();
    if (!m_bLoading)
        Store(false);
}

void CCommonSet::OnArrow(int id, bool up)
{
    QLineEdit* e = Edit(id);
    if (!e->isEnabled())
        return;
    const std::int64_t v = static_cast<std::int64_t>(ReadUnsigned(e->text()).value);
    if (id == kIdFsk)
        e->setText(CoefText(StepCoef(CoefFromText(e->text(), Decimal()), up), Decimal()));
    else if (id == kIdPeriod)
        e->setText(QString::number(StepPeriod(v, up)));
    else if (id == kIdCallHang)
        e->setText(QString::number(StepCallHang(v, up)));
    else
        e->setText(QString::number(StepHang(v, up)));
}

bool CCommonSet::StoreRepeaterPage()
{
    return Store(true);
}

void CCommonSet::StoreControls()
{
    Store(true);
}
