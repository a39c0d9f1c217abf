/*
 * Shows the repeater-wide settings as rows of a form and writes edits back to the repeater data.
 * One COMMON_SET_DATA record carries the values: Load fills it from g_RepeaterData and hands it to
 * the form, ReadControls takes it back from the controls, and WriteChanged compares it with
 * m_Shown, the record last shown or stored, so that only differences reach the data. A changed row
 * leads through OnTextChanged or OnSyncClicked to Store, which corrects the boxes before reading
 * them. While m_bLoading or m_bStoring is set, changes made by the page itself do not start
 * another store. The module values decide which rows appear and which key the work mode belongs
 * to.
 */
#include "pages/repeater/CommonSet.h"

#include "common/BaseUtil.h"
#include "common/LangText.h"
#include "common/ModuleDocument.h"
#include "common/TextIdsRepeaterPages.h"
#include "common/TextIdsShared.h"
#include "common/controls/ReadingOrder.h"
#include "common/controls/SubEdit.h"
#include "common/controls/SubSpin.h"
#include "common/controls/UiHelpers.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/PageForm.h"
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
// Call hang time starts at 0 here although its real minimum is kCallHangMin. Every text change
// runs these limits, so the higher minimum would overwrite the first digits while a longer number
// is being typed. It is applied when the box is left, on a frame request and by the arrows
// instead.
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
// The position in this table is also the index into COMMON_SET_DATA::hang. BuildControls makes the
// first four rows in a loop and binds SIT separately as hang(4), and CorrectRanges finds the old
// value of a box by its position here, so the order must not change.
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

// Any value other than 0 counts as switched on.
bool Module(const char16_t* key)
{
    return GetModuleValue(key) != 0;
}

} // namespace

CCommonSet::CCommonSet()
{
}

CCommonSet::~CCommonSet()
{
    // The child widgets are destroyed by the base class, after this class's own members are gone.
    // Cutting their connections here keeps a late signal, such as editingFinished from a box
    // losing focus, from running a handler on destroyed members.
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

// Describes each row together with the record member it shows, then lets the form build them all.
// m_bAddPdt and m_Zones must be set beforehand, because the fill functions of the lists read them.
// The order of the rows in the vector is their order on the page, apart from those placed with
// At(0), which stay hidden.
void CCommonSet::BuildControls()
{
    using R = COMMON_SET_DATA;
    // A box of digits read as an unsigned number (the range check of a store
    // and the refusal of a number too large for its key are the page's own).
    auto number = [](std::uint32_t R::*member) {
        return FormTextGetSet<R>([member](const R& r) { return QString::number(r.*member); },
                                 [member](R& r, const QString& t) {
                                     // The cast narrows the number to 32 bits. Store runs
                                     // CorrectRanges first, which replaces a text too large for
                                     // the key, so such a number is not cut down silently on its
                                     // way to the data.
                                     r.*member = static_cast<std::uint32_t>(ReadUnsigned(t).value);
                                 });
    };
    auto hang = [](int i) {
        return FormTextGetSet<R>([i](const R& r) { return QString::number(r.hang[i]); },
                                 [i](R& r, const QString& t) { r.hang[i] = static_cast<std::int32_t>(ReadUnsigned(t).value); });
    };
    auto text = [](std::u16string R::*member) {
        return FormTextGetSet<R>([member](const R& r) { return QString::fromStdU16String(r.*member); },
                                 [member](R& r, const QString& t) { r.*member = t.toStdU16String(); });
    };
    // Limits typing to digits. The deviation row does without it because its text also needs the
    // decimal separator.
    auto digits = [](FORM_FIELD_DATA row) {
        row.allowed = u"0123456789";
        return row;
    };
    const bool pdt = m_bAddPdt;
    std::vector<FORM_FIELD_DATA> rows;
    rows.push_back(digits(FormRow(FormKind::Edit, kIdBsId, 0, number(&R::bsId)).Label(3237).MaxLength(8).PixelWidth(120).Live()));
    rows.push_back(FormRow(FormKind::Edit, kIdAlias, 0, text(&R::alias)).Label(3246).MaxLength(16).PixelWidth(160));
    // The two entries have different meanings with and without the addpdt module. Load and
    // WriteChanged choose between repeater type and work mode by the same m_bAddPdt, so all three
    // places must stay in step.
    rows.push_back(FormRow(FormKind::List, kIdWorkMode, 0, FormMember(&R::workMode))
                       .Label(3238)
                       .Positions(false)
                       .PixelWidth(160)
                       .Fill([pdt](QComboBox* c) {
                           c->addItem(KeyText(pdt ? "dmr" : "asrepeater"));
                           c->addItem(KeyText(pdt ? "pdt" : "astxrx"));
                       }));
    const int hangLabels[] = {3240, 3241, 3242, 3243};
    // The index i selects the box, its label and the hang member alike. Only i == 3, the call hang
    // time, has a lower limit above that of the others.
    for (int i = 0; i < 4; ++i)
        rows.push_back(digits(FormRow(FormKind::Edit, kHangRows[i].id, 0, hang(i))
                                  .Label(hangLabels[i])
                                  .MaxLength(4)
                                  .PixelWidth(100)
                                  .Live()
                                  .Arrows(kHangRows[i].spinId)
                                  .Range({.minimum = i == 3 ? double(kCallHangMin) : 0.0, .maximum = 7000, .step = 500})));
    rows.push_back(FormRow(FormKind::List, kIdVocoder, 0, FormMember(&R::vocoder))
                       .Label(kIdVocoderLabel)
                       .Positions(false)
                       .PixelWidth(160)
                       .Fill([](QComboBox* c) {
                           c->addItem(KeyText("ambe3000"));
                           c->addItem(KeyText("coder712"));
                       }));
    // No length limit is set for the two access ids, so a number beyond 32 bits such as 4294967296
    // can be entered; CorrectRanges refuses it and restores the earlier value.
    rows.push_back(digits(FormRow(FormKind::Edit, kIdMinMsid, 0, number(&R::minMsid)).Label(kIdMinMsidLabel).PixelWidth(120).Live()));
    rows.push_back(digits(FormRow(FormKind::Edit, kIdMaxMsid, 0, number(&R::maxMsid)).Label(kIdMaxMsidLabel).PixelWidth(120).Live()));
    // The text is converted with the current decimal separator in both directions. Reading and
    // writing must use the same one, or a shown value would not read back as itself.
    rows.push_back(FormRow(FormKind::Edit, kIdFsk, 0,
                           FormTextGetSet<R>([](const R& r) { return CoefText(r.coef, Decimal()); },
                                             [](R& r, const QString& t) { r.coef = CoefFromText(t, Decimal()); }))
                       .Label(kIdFskLabel)
                       .MaxLength(4)
                       .PixelWidth(100)
                       .Live()
                       .Arrows(kIdFskSpin)
                       .Range({.minimum = 0.8, .maximum = 1.2, .step = 0.01}));
    rows.push_back(FormRow(FormKind::Check, kIdTimeSync, 0, FormMember(&R::syncEnable)).GapAbove(10));
    rows.push_back(digits(FormRow(FormKind::Edit, kIdPeriod, 0, number(&R::period))
                              .Label(3608)
                              .MaxLength(3)
                              .PixelWidth(100)
                              .Live()
                              .Arrows(kIdPeriodSpin)
                              .Range({.minimum = double(kPeriodMin), .maximum = 240, .step = 1})));
    // Entries are added in the order of m_Zones, so a list index is also an index into that
    // vector. Load and WriteChanged both depend on this.
    rows.push_back(FormRow(FormKind::List, kIdTimeZone, 0, FormMember(&R::zoneIndex))
                       .Label(3610)
                       .Positions(false)
                       .PixelWidth(360)
                       .Fill([this](QComboBox* c) {
                           for (const TIME_ZONE_ENTRY_DATA& z : m_Zones)
                               c->addItem(QString::fromStdU16String(z.display));
                       }));
    // Kept with the document but never shown.
    rows.push_back(FormRow(FormKind::Edit, kIdSoftVersion, 0, text(&R::softVersion)).Label(3236).MaxLength(63).Live().At(0));
    rows.push_back(digits(FormRow(FormKind::Edit, kIdSit, 0, hang(4))
                              .Label(3260)
                              .MaxLength(4)
                              .PixelWidth(100)
                              .Live()
                              .Arrows(kIdSitSpin)
                              .Range({.minimum = 0, .maximum = 7000, .step = 500})
                              .At(0)));
    // Has no fill function because Load rebuilds this list on each run.
    rows.push_back(FormRow(FormKind::List, kIdLanguage, 0, FormMember(&R::language)).Label(3239).Positions(false).At(0));
    m_pForm = std::make_unique<CPageForm<COMMON_SET_DATA>>(std::move(rows));
    m_pForm->BuildFixed(this, FORM_PIXELS{.labelX = kLabelX, .fieldX = kFieldX, .top = kTop, .rowHeight = kRowHeight});

    m_pForm->SetLabelKeys({
        {kIdBsId, "device_id"},        {kIdAlias, "alias"},          {kIdWorkMode, "workmode"},
        {kIdGroupHang, "ghangtime"},   {kIdPrivateHang, "phangtime"}, {kIdEmergencyHang, "ehangtime"},
        {kIdCallHang, "changtime"},    {kIdVocoder, "type_of_vocoder"}, {kIdMinMsid, "radioidmin"},
        {kIdMaxMsid, "radioidmax"},    {kIdFsk, "fskfmdev"},         {kIdPeriod, "bs_period"},
        {kIdTimeZone, "timezones"},    {kIdSoftVersion, "softversion"}, {kIdLanguage, "language"},
    });
    m_pForm->Label(kIdSit)->setText(QStringLiteral("SIT (ms)"));
    Form::Ctl<QCheckBox>(this, kIdTimeSync)->setText(KeyText("en_time_sync"));
    // Hiding does not take these rows out of the form: their values are still loaded, read back
    // and compared like the others.
    for (int id : {kIdSoftVersion, kIdSit, kIdLanguage})
        m_pForm->SetRowVisible(id, false);

    auto* help = new QPushButton(Form::Lang(TextId::ButtonHelp), this);
    help->setObjectName(QString::number(kIdHelp));
    help->setGeometry(620, kTop, 90, 26);
    BindHelpButton(help);
    auto* close = new QPushButton(Form::Lang(TextId::AboutOk), this);
    close->setObjectName(QString::number(kIdClose));  // no action on this page
    close->setGeometry(620, kTop + 34, 90, 26);
    // OK and Help stand at the top right: Tab reaches them after the rows.
    ReadingOrder::PutLast(close, ReadingOrder::LastStop::Closing);
    // Room for the 14 rows that can be shown, with the 10 pixel gap above the time synchronisation
    // switch and a margin of 10: 20 + 14 * 40 + 10 + 10 = 600 pixels high.
    setMinimumSize(730, kTop + 14 * kRowHeight + 10 + 10);
}

// The order matters. The module flag and the zones must be known before the rows are built, the
// rows must exist before Load fills them, and the change handler is set only after Load, so that
// showing the stored values is not taken for an edit.
void CCommonSet::OnInitialUpdate()
{
    SetPageCaption(KeyText("genset").toStdU16String());
    m_bAddPdt = Module(u"addpdt");
    m_Zones = TimeZones();
    BuildControls();
    Load(true);
    ApplyModuleLayout();

    // Every row's change stores the page; the time synchronisation switch
    // first enables its rows.
    m_pForm->SetChangeHandler([this](int id) {
        if (id == kIdTimeSync)
            OnSyncClicked();
        else
            OnTextChanged(id);
    });
    // Raises a short call hang time once typing is finished. The new text counts as a row change
    // and is stored like any other edit.
    connect(Edit(kIdCallHang), &QLineEdit::editingFinished, this, [this] {
        if (ReadUnsigned(Edit(kIdCallHang)->text()).value < static_cast<std::uint64_t>(kCallHangMin))
            Edit(kIdCallHang)->setText(QString::number(kCallHangMin));
    });
    const std::pair<int, int> arrows[] = {
        {kIdGroupHangSpin, kIdGroupHang}, {kIdPrivateHangSpin, kIdPrivateHang},
        {kIdEmergencyHangSpin, kIdEmergencyHang}, {kIdCallHangSpin, kIdCallHang},
        {kIdSitSpin, kIdSit}, {kIdFskSpin, kIdFsk}, {kIdPeriodSpin, kIdPeriod}};
    for (const auto& [spinId, editId] : arrows) {
        auto* s = Form::Ctl<CSubSpin>(this, spinId);
        // Each pair of handlers captures its own copy of the box id, which outlives the loop.
        const int id = editId;
        s->SetKeyEdit(Edit(id));
        connect(s->UpButton(), &QToolButton::clicked, this, [this, id] { OnArrow(id, true); });
        connect(s->DownButton(), &QToolButton::clicked, this, [this, id] { OnArrow(id, false); });
    }
}

// Hides the rows whose module is off and closes the gaps they leave. A negative shift moves a row
// up. The work mode list stays visible but can be changed only with the addpdt or t3 module.
void CCommonSet::ApplyModuleLayout()
{
    const bool vocoderShown = m_bAddPdt;
    const bool accessShown = Module(u"idlimit");
    const bool fskShown = Module(u"fsk_fm_dev");
    const bool syncShown = Module(u"timesync");
    m_pForm->SetRowVisible(kIdVocoder, vocoderShown);
    for (int id : {kIdMinMsid, kIdMaxMsid})
        m_pForm->SetRowVisible(id, accessShown);
    m_pForm->SetRowVisible(kIdFsk, fskShown);
    for (int id : {kIdTimeSync, kIdPeriod, kIdTimeZone})
        m_pForm->SetRowVisible(id, syncShown);
    Combo(kIdWorkMode)->setEnabled(m_bAddPdt || Module(u"t3"));
    // The rows below a hidden row move up by the amounts the rules give.
    const COMMON_LAYOUT_DATA shift = LayoutShifts(vocoderShown, accessShown);
    for (int id : {kIdMinMsid, kIdMaxMsid})
        m_pForm->ShiftRow(id, -shift.accessShift);
    m_pForm->ShiftRow(kIdFsk, -shift.fskShift);
}

// Period and zone can be edited only while synchronisation is on. OnArrow checks the enabled state
// of the box, so the period's arrows have no effect either while it is off.
void CCommonSet::EnableSync()
{
    const bool on = Form::Ctl<QCheckBox>(this, kIdTimeSync)->isChecked();
    m_pForm->SetRowEnabled(kIdPeriod, on);
    m_pForm->SetRowEnabled(kIdTimeZone, on);
}

// Reads the repeater data into the controls and makes the result the new baseline for later
// stores. With opening set, the zone starts unselected and work mode and vocoder follow the
// opening rule; a reload keeps the zone selection if the stored name is not in the list.
void CCommonSet::Load(bool opening)
{
    m_bLoading = true;
    // What the document lacks keeps what the page shows.
    COMMON_SET_DATA d = ReadControls();
    // 1. Language.
    QComboBox* language = Combo(kIdLanguage);
    language->clear();
    const int count = GetLanguageCount();
    for (int i = 0; i < count; ++i) {
        // Zeroed so that a name the call does not fill in reads as an empty string.
        char16_t name[64] = {};
        GetLanguageName(static_cast<std::uint16_t>(i), name, 64);
        language->addItem(QString::fromUtf16(name));
    }
    const int stored = g_RepeaterData.GetLanguage();
    // A stored language outside the list shows the first entry, and an empty list gives -1. With 3
    // languages, a stored 5 shows entry 0. This becomes part of the baseline, so it is not written
    // unless the selection changes, and WriteChanged skips -1.
    d.language = stored >= 0 && stored < count ? stored : (count > 0 ? 0 : -1);
    // 2. Base-station id, software version, hang times, FSK deviation.
    d.bsId = g_RepeaterData.GetBaseStationId();
    std::u16string text;
    // Cut to 63 characters, the limit of the box, so the record and the box hold the same text.
    if (g_RepeaterData.GetSoftwareVersion(text))
        d.softVersion = QString::fromStdU16String(text).left(63).toStdU16String();
    g_RepeaterData.GetHangTimes(&d.hang[0], &d.hang[1], &d.hang[2], &d.hang[3], &d.hang[4]);
    d.coef = g_RepeaterData.GetDigitalModCoef();
    // 3. Access-id range and alias.
    g_RepeaterData.GetAccessIdRange(d.minMsid, d.maxMsid);
    text.clear();
    if (g_RepeaterData.GetAlias(text))
        d.alias = QString::fromStdU16String(text).left(63).toStdU16String();
    // 4. Time synchronisation; a zone name the list lacks keeps the selection.
    std::uint32_t zone = 0;
    std::u16string zoneName;
    g_RepeaterData.GetTimeSync(d.syncEnable, d.period, zone, zoneName);
    const std::int32_t storedSync = d.syncEnable;
    // Reduces the value to what a check box can show. A stored 2 becomes 1; storedSync keeps the 2
    // so that the difference can be noticed below.
    d.syncEnable = d.syncEnable != 0 ? 1 : 0;
    // The zone is found by its name; the number read along with it is not used for the selection.
    const int zoneIndex = FindZone(m_Zones, zoneName);
    if (opening)
        d.zoneIndex = -1;
    if (zoneIndex >= 0)
        d.zoneIndex = zoneIndex;
    // 5. Work mode and vocoder.
    const std::int32_t work = m_bAddPdt ? g_RepeaterData.GetRepeaterType() : g_RepeaterData.GetWorkMode();
    const std::int32_t vocoder = g_RepeaterData.GetVocoderType();
    d.workMode = opening ? OpeningSelection(work) : ReloadSelection(work);
    d.vocoder = opening ? OpeningSelection(vocoder) : ReloadSelection(vocoder);
    m_pForm->Load(d);
    // Called directly because on opening no change handler is set yet that would adjust the
    // dependent rows.
    EnableSync();
    m_bLoading = false;
    m_Shown = d;
    // ReadControls starts from m_Shown, so the loaded record has to be assigned first. Reading it
    // back then makes the baseline what the controls really hold, and a value altered by its box
    // is not mistaken for an edit at the next store.
    m_Shown = ReadControls();
    // A stored work mode or vocoder other than 0 and 1 shows entry 1 when
    // the page opens, which the next store writes.
    m_bWriteWorkMode = d.workMode >= 0 && work != d.workMode;
    // The synchronisation box over a value other than 0 and 1 shows checked,
    // which the next store writes as 1.
    m_bWriteSync = storedSync != d.syncEnable;
    // Needed because m_Shown already holds the substituted entry, so a comparison alone would find
    // no change. With a stored 5 shown as entry 1, was and now are both 1 and only this flag gets
    // the 1 written.
    m_bWriteVocoder = d.vocoder >= 0 && vocoder != d.vocoder;
}

// Before the page is initialised there are no controls to fill; OnInitialUpdate loads the data
// itself when the page opens.
void CCommonSet::ReloadRepeaterPage()
{
    if (IsInitialized())
        Load(false);
}

// Builds a fresh record and leaves m_Shown untouched, so the caller can still compare the two.
COMMON_SET_DATA CCommonSet::ReadControls() const
{
    // The rows store over what was shown: a row not edited keeps it.
    COMMON_SET_DATA d = m_Shown;
    if (Combo(kIdLanguage)->currentIndex() < 0)
        d.language = -1;  // a list with nothing selected reads -1
    m_pForm->Store(d);
    return d;
}

// Brings the number boxes of kRanges within their limits before Store reads them. A device id of 0
// becomes 1, 20000000 becomes 16777215, and a group hang time of 7500 becomes 7000. Returns false
// if a number was refused as too large. Store has set m_bStoring by then, so the texts set here do
// not start another store.
bool CCommonSet::CorrectRanges()
{
    bool refused = false;
    for (const RANGE_ROW_DATA& r : kRanges) {
        QLineEdit* e = Edit(r.id);
        const RepeaterFields::UNSIGNED_READ read = ReadUnsigned(e->text());
        if (read.tooLarge) {
            // The key's type cannot hold it: refused, the box shows the
            // value it had.
            ShowRefusal(Form::Lang(TextId::RepeaterNumberTooLarge).arg(e->text()));
            // m_Shown still holds the values of the last load or store, since Store replaces it
            // only after writing.
            COMMON_SET_DATA shown = m_Shown;
            std::uint64_t old = 0;
            switch (r.id) {
            case kIdBsId: old = shown.bsId; break;
            case kIdMinMsid: old = shown.minMsid; break;
            case kIdMaxMsid: old = shown.maxMsid; break;
            case kIdPeriod: old = shown.period; break;
            default:
                // The remaining ids in kRanges are hang times, whose position in kHangRows is
                // their index in the record.
                for (int i = 0; i < 5; ++i)
                    if (kHangRows[i].id == r.id)
                        old = static_cast<std::uint64_t>(shown.hang[i]);
            }
            e->setText(QString::number(old));
            refused = true;
            continue;
        }
        const std::uint64_t v = RepeaterFields::ClampValue(read.value, r.minimum, r.maximum);
        // The text is replaced only if the value changes or the box is empty, so an accepted entry
        // is not rewritten, and the cursor not moved, at each keystroke.
        if (v != read.value || e->text().isEmpty())
            e->setText(QString::number(v));
    }
    return !refused;
}

// Corrects the boxes, reads them and writes what changed. Returns false only when the page is not
// initialised or not on screen; a refused number or deviation still gives true, because the other
// values are written. frameRequest marks a store asked for from outside rather than by an edit.
bool CCommonSet::Store(bool frameRequest)
{
    QLineEdit* key = IsInitialized() ? Edit(kIdBsId) : nullptr;
    if (key == nullptr || !key->isVisible())
        return false;
    // The earlier state is put back at the end, so a store running inside another does not clear
    // the flag for the outer one.
    const bool nested = m_bStoring;
    m_bStoring = true;
    CorrectRanges();
    const bool fskValid = RepeaterFields::DigitsOrSeparator(Edit(kIdFsk)->text(), Decimal());
    if (!fskValid)
        ShowRefusal(KeyText("invalid"));
    // Skipped for a store caused by typing, where a short value may just be the beginning of a
    // longer one.
    if (frameRequest && ReadUnsigned(Edit(kIdCallHang)->text()).value < static_cast<std::uint64_t>(kCallHangMin))
        Edit(kIdCallHang)->setText(QString::number(kCallHangMin));
    COMMON_SET_DATA now = ReadControls();
    // A deviation that is no number keeps the stored one; the rest is written.
    if (!fskValid)
        now.coef = m_Shown.coef;
    // Must come before m_Shown is replaced, since it compares against the old record.
    WriteChanged(now);
    m_Shown = now;
    m_bStoring = nested;
    return true;
}

// Writes a key only if its value differs from m_Shown or one of the m_bWrite flags asks for it.
// Values sharing one setter go together: a change to a single hang time writes all five, and a
// change to either access id writes both.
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
    // Without its module the deviation row is hidden, and its value is left alone in the data.
    if (now.coef != was.coef && Module(u"fsk_fm_dev"))
        g_RepeaterData.SetDigitalModCoef(now.coef);
    if (now.minMsid != was.minMsid || now.maxMsid != was.maxMsid)
        g_RepeaterData.SetAccessIdRange(now.minMsid, now.maxMsid);
    if (now.alias != was.alias)
        g_RepeaterData.SetAlias(now.alias);
    if (now.syncEnable != was.syncEnable || now.period != was.period || now.zoneIndex != was.zoneIndex
        || m_bWriteSync) {
        std::int32_t enable = 0;
        std::uint32_t period = 0;
        std::uint32_t zone = 0;
        std::u16string name;
        // Fetches the stored zone number and name first. If no list entry is selected, these are
        // written back unchanged, so editing the period does not lose a zone the list does not
        // know.
        g_RepeaterData.GetTimeSync(enable, period, zone, name);
        if (now.zoneIndex >= 0 && now.zoneIndex < static_cast<int>(m_Zones.size())) {
            zone = static_cast<std::uint32_t>(m_Zones[static_cast<std::size_t>(now.zoneIndex)].value);
            name = m_Zones[static_cast<std::size_t>(now.zoneIndex)].keyName;
        }
        g_RepeaterData.SetTimeSync(now.syncEnable, now.period, zone, name);
    }
    // An index of -1 means nothing is selected and is not written.
    if ((now.workMode != was.workMode || m_bWriteWorkMode) && now.workMode >= 0) {
        if (m_bAddPdt)
            g_RepeaterData.SetRepeaterType(now.workMode);
        else
            g_RepeaterData.SetWorkMode(now.workMode);
    }
    if ((now.vocoder != was.vocoder || m_bWriteVocoder) && now.vocoder >= 0)
        g_RepeaterData.SetVocoderType(now.vocoder);
    // The flags serve one store: from here on the data holds the shown entries and the comparison
    // is enough.
    m_bWriteWorkMode = m_bWriteVocoder = m_bWriteSync = false;
}

// Ignores changes the page makes itself while loading or storing. For the period, typing 120
// passes through 1 and 12, which are not stored; 120 is. Were the 1 stored, the range correction
// would turn it into 15 and the next digit would make 152.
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

// The dependent rows follow the switch even during a load; only the store is left out then.
void CCommonSet::OnSyncClicked()
{
    EnableSync();
    if (!m_bLoading)
        Store(false);
}

// Puts the stepped value into the box and leaves storing to the change handler. The deviation is
// parsed again as a decimal, as v holds only an unsigned whole number.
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

// Passes true so that a call hang time still too short is raised before it is written, even if its
// box has not been left.
bool CCommonSet::StoreRepeaterPage()
{
    return Store(true);
}

// The same store for a caller that does not need to know whether the page could be stored.
void CCommonSet::StoreControls()
{
    Store(true);
}
