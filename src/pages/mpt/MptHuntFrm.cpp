/*
 * Edits the MPT hunt parameters and options through two table-driven forms, one for each block of
 * the working set. ParamRows and OptionRows bind controls to fields; OnInitialUpdate builds the
 * forms and connects their change handlers, then LoadControls fills them. The handlers correct or
 * refuse an entry and enable dependent rows. LoadControls also keeps a copy of both blocks as an
 * unedited page would store them, and StoreControls compares against that copy, so that merely
 * opening the page does not rewrite values the controls cannot show exactly. The forms have to
 * exist before LoadControls runs.
 */
#include "pages/mpt/MptHuntFrm.h"

#include "common/BaseUtil.h"
#include "common/Globals.h"
#include "common/TextIdsMpt.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsPdt.h"
#include "common/TextIdsShared.h"
#include "common/controls/NumberEntry.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/PageHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

using Form::Lang;

namespace MptHuntRules {

// Values up to 10 MHz outside the band are kept as typed; only those farther out move to the edge.
// With a band of 136 to 174, 180 stays 180, while 185 becomes 174 and 125 becomes 136.
double ClampFrequency(double mhz, double minMhz, double maxMhz)
{
    if (mhz > maxMhz + 10)
        mhz = maxMhz;
    if (mhz < minMhz - 10)
        mhz = minMhz;
    return mhz;
}

// Channels above 1023, a 0xFFFF among them, are passed over. The result is 0 when no entry counts,
// and then OnHighestChannelKillFocus refuses no value from 0 up.
int HighestControlChannel(const MPT_CTRL_CHANNEL_DATA (&list)[128])
{
    int highest = 0;
    for (const MPT_CTRL_CHANNEL_DATA& e : list)
        if (e.channel <= 1023)
            highest = std::max(highest, static_cast<int>(e.channel));
    return highest;
}

int SystemCodeLimit(bool tierThree) { return tierThree ? 0x0FFF : 0x7FFF; }

// The value is cut to 16 bits before the limit applies. "1FFF" becomes 0FFF with Tier III and
// stays 1FFF without it, where "FFFF" becomes 7FFF.
int ClampSystemCode(const QString& hex, bool tierThree)
{
    const auto value = static_cast<int>(CBaseUtil::HexToInt(hex.toStdU16String()) & 0xFFFF);
    return std::min(value, SystemCodeLimit(tierThree));
}

// Decides both whether the row is hidden and whether ShownBlocks puts the loaded byte back; the
// two have to agree.
bool HidesFlexibleOption(int subType) { return subType == 18 || subType == 20; }

// Halves round up: 150000005 gives 150000010 and 150000004 gives 150000000.
std::uint32_t RoundHz10(std::uint32_t hz)
{
    constexpr std::uint32_t kTop = 4294967290u;  // the highest multiple of 10 a dword holds
    // From 4294967291 on, adding 5 would wrap past 32 bits and give 0, so the top values are
    // caught first.
    return hz >= kTop ? kTop : (hz + 5) / 10 * 10;
}

} // namespace MptHuntRules

namespace {

using P = MPT_PARAM_DATA;
using O = MPT_EXTRA_PARAM_DATA;
using F = CMptHuntFrm;
namespace H = MptHuntRules;

// The values are positions in the lists handed to Build in OnInitialUpdate, so each enum must keep
// the order of its list.
enum Place { kPlanPlace, kIdentityPlace };
enum OptionPlace { kOptionPlace, kVotingPlace };

// A frequency as the page keeps it: in MHz, to the nearest 10 Hz.
QString FrequencyText(std::uint32_t hz)
{
    return PageHelpers::FormatMHz(static_cast<double>(MptHuntRules::RoundHz10(hz)) / 1e6);
}

// A frequency in Hz shown in MHz to 10 Hz; every store writes it so (a value
// from a file that is no multiple of 10 Hz too, see StoreControls).
FORM_BINDING Frequency(std::uint32_t P::*member)
{
    return FormTextGetSet<P>([member](const P& p) { return FrequencyText(p.*member); },
                             [member](P& p, const QString& text) {
                                 // Text is written back only when it differs from what the stored
                                 // value shows. A stored 150000003 shows as 150 MHz and is not
                                 // changed here; the rounding is done in ShownBlocks and
                                 // StoreControls.
                                 if (text != FrequencyText(p.*member))
                                     p.*member = PageHelpers::MhzTextToHz10(text);
                             });
}

// A check box over a byte: 1 on, 0 off; a box left as loaded keeps the byte.
FORM_BINDING OptionByte(std::uint8_t O::*member)
{
    return FormGetSet<O>([member](const O& o) { return static_cast<std::int64_t>(o.*member != 0 ? 1 : 0); },
                         [member](O& o, std::int64_t v) {
                             // A byte of 5 shows as checked and stays 5 while the box stays
                             // checked. Only a real change of state writes 0 or 1.
                             if ((o.*member != 0) != (v != 0))
                                 o.*member = static_cast<std::uint8_t>(v != 0 ? 1 : 0);
                         });
}

// Four lists and boxes share option_bits: bit 0 is the spacing, bits 1 and 2 the level mode, bit 3
// the check box and bit 4 the narrow or wide choice. A value of 0x0D thus means 25, manual,
// checked and narrow. A new field must not overlap these bits.
std::vector<FORM_FIELD_DATA> ParamRows()
{
    const FORM_NUMBER channels{.minimum = 0, .maximum = 65535, .step = 1};
    // The code shows as four upper-case hex digits, 0x1A as "001A". OnSystemCodeKillFocus compares
    // against the same format, so the two must change together. Writing back only cuts to 16 bits;
    // the limit of the system type is applied when the entry is made.
    auto code = FormTextGetSet<P>(
        [](const P& p) { return QStringLiteral("%1").arg(p.system_code, 4, 16, QLatin1Char('0')).toUpper(); },
        [](P& p, const QString& text) {
            p.system_code = static_cast<std::uint16_t>(CBaseUtil::HexToInt(text.toStdU16String()) & 0xFFFF);
        });
    return {
        FormRow(FormKind::Edit, F::kIdFrequency1, TextId::MptHuntFrequency1, Frequency(&P::frequency1))
            .Label(1925).MaxLength(12).In(kPlanPlace),
        FormRow(FormKind::Edit, F::kIdFrequency2, TextId::MptHuntFrequency2, Frequency(&P::frequency2))
            .Label(1924).MaxLength(12).In(kPlanPlace),
        FormRow(FormKind::List, F::kIdSpacing, TextId::MptHuntSpacing, FormBits(&P::option_bits, 0, 1))
            .Label(3553).Entries({{0, "12.5", 0}, {0, "25", 1}}).Positions(false).In(kPlanPlace),
        // Two bits for three entries: 3 shows none and is what none stores.
        FormRow(FormKind::List, F::kIdLevelMode, TextId::MptHuntLevelMode, FormBits(&P::option_bits, 1, 2))
            .Label(1995).Entries({{TextId::MptHuntModeAuto}, {TextId::MptHuntModeFixed, "", 1},
                                  {TextId::MptHuntModeManual, "", 2}})
            .Positions(false).NoSelection(3).In(kPlanPlace),
        FormRow(FormKind::Check, F::kIdOption7023, TextId::MptHuntOption7023, FormBits(&P::option_bits, 3, 1))
            .In(kPlanPlace),
        FormRow(FormKind::List, F::kIdChoice, TextId::GenTimeAlarm2, FormBits(&P::option_bits, 4, 1))
            .Label(3489).Entries({{TextId::TestModeNarrow}, {TextId::TestModeWide, "", 1}}).Positions(false)
            .In(kPlanPlace),
        FormRow(FormKind::Number, F::kIdLowestChannel, TextId::MptHuntLowestChannel, FormMember(&P::lowest_channel))
            .Label(1928).MaxLength(5).Range(channels).In(kPlanPlace),
        FormRow(FormKind::Number, F::kIdHighestChannel, TextId::MptHuntHighestChannel,
                FormMember(&P::highest_channel))
            .Label(1930).MaxLength(5).Range(channels).In(kPlanPlace),
        FormRow(FormKind::Edit, F::kIdSystemCode, TextId::MptHuntSystemCode, std::move(code))
            .Label(1943).MaxLength(4).Allowed(u"0123456789ABCDEFabcdef").In(kIdentityPlace),
        FormRow(FormKind::Number, F::kIdLevel, TextId::MptHuntLevel, FormMember(&P::signal_level))
            .Label(1949).MaxLength(4).Range({.minimum = -130, .maximum = 0, .step = 1, .offset = -130})
            .In(kIdentityPlace),
        FormRow(FormKind::Spin, F::kIdValue, TextId::MptHuntValue, FormMember(&P::hunt_value))
            .SpinId(F::kIdValueSpin).Label(1945).MaxLength(3).Range({.minimum = 0, .maximum = 360, .step = 1})
            .Snap().In(kIdentityPlace),
    };
}

// Rows with text id 0 get their label in OnInitialUpdate. The check boxes go through OptionByte,
// so a nonzero byte other than 1 survives as long as its box is not changed.
std::vector<FORM_FIELD_DATA> OptionRows()
{
    // A control channel type other than 4..7 and a choice past its two
    // entries show none, and every store writes none (0xFF), the hidden type
    // of the models without Tier III included.
    return {
        FormRow(FormKind::List, F::kIdCtrlType, TextId::MptHuntCtrlType, FormMember(&O::control_channel_type))
            .Label(F::kIdCtrlTypeLabel).Entries({{0, "A", 4}, {0, "B", 5}, {0, "C", 6}, {0, "D", 7}})
            .NoneWhenMissing().NoSelection(0xFF).RepairUnlisted().In(kOptionPlace),
        FormRow(FormKind::Check, F::kIdFlexible, TextId::NavFlexibleChannels, OptionByte(&O::flexible_channel))
            .In(kOptionPlace),
        FormRow(FormKind::Check, F::kIdOptionA, TextId::MptHuntOptionA, OptionByte(&O::hunt_option_a))
            .In(kOptionPlace),
        FormRow(FormKind::Check, F::kIdOptionB, TextId::MptHuntOptionB, OptionByte(&O::hunt_option_b))
            .In(kOptionPlace),
        FormRow(FormKind::Number, F::kIdLevel2, TextId::MptHuntLevelUnit, FormMember(&O::level))
            .Label(3635).MaxLength(4).Range({.minimum = -120, .maximum = 135, .step = 1, .offset = -120})
            .In(kOptionPlace),
        FormRow(FormKind::List, F::kIdHuntChoice, TextId::MptHuntChoice, FormMember(&O::hunt_choice))
            .Label(3491).Entries({{TextId::MptHuntChoiceNormal}, {TextId::MptCtrlColType, "", 1}}).Positions(false)
            .NoSelection(0xFF).RepairUnlisted().In(kOptionPlace),
        FormRow(FormKind::Check, F::kIdVoting, TextId::MptHuntVoting, OptionByte(&O::voting)).In(kVotingPlace),
        FormRow(FormKind::ReadOnly, F::kIdNVote, 0, FormMember(&O::nvote)).Label(1951).In(kVotingPlace),
        FormRow(FormKind::Spin, F::kIdLMVote, 0, FormMember(&O::lmvote))
            .SpinId(F::kIdLMVoteSpin).Label(1947).MaxLength(3).Range({.minimum = 0, .maximum = 42, .step = 6})
            .Snap().In(kVotingPlace),
        FormRow(FormKind::ReadOnly, F::kIdTVote, TextId::MptHuntTVote, FormMember(&O::tvote))
            .Label(1953).In(kVotingPlace),
    };
}

// The parent owns the box, as usual in Qt, so the caller does not delete it.
QGroupBox* Group(QWidget* parent, int id, int textId)
{
    auto* box = new QGroupBox(Lang(textId), parent);
    box->setObjectName(QString::number(id));
    return box;
}

} // namespace

CMptHuntFrm::CMptHuntFrm(QWidget* parent) : CPdtPageBase(parent)
{
    setObjectName(QStringLiteral("CMptHuntFrm"));
}

CMptHuntFrm::~CMptHuntFrm() = default;

void CMptHuntFrm::OnInitialUpdate()
{
    SetCaptionText(TextId::NavMptScan);
    // Without machine data the page is still built, but LoadControls leaves its controls unfilled.
    if (g_pMachineData != nullptr) {
        AddSnapshotRecord(g_pMachineData->m_MptWork.parameters);
        AddSnapshotRecord(g_pMachineData->m_MptWork.options);
    }
    m_pParams = std::make_unique<CPageForm<P>>(ParamRows());
    m_pOptions = std::make_unique<CPageForm<O>>(OptionRows());
    QGroupBox* plan = Group(this, kIdPlanGroup, TextId::MptHuntPlanGroup);
    QGroupBox* identity = Group(this, kIdIdentityGroup, TextId::MptHuntIdentityGroup);
    QGroupBox* voting = Group(this, kIdVotingGroup, TextId::MptHuntVotingGroup);
    auto* options = new QWidget(this);
    // The first entry of each list is place 0 and the second place 1, matching Place and
    // OptionPlace.
    m_pParams->Build({{plan, new QGridLayout(plan)}, {identity, new QGridLayout(identity)}});
    m_pOptions->Build({{options, new QGridLayout(options)}, {voting, new QGridLayout(voting)}});
    // These two names are the same in every language and so have no text id.
    m_pOptions->Label(kIdNVote)->setText(QStringLiteral("NVote"));
    m_pOptions->Label(kIdLMVote)->setText(QStringLiteral("LMVote (dB)"));

    // Tier III alone offers the control channel type; the PDT models have no
    // flexible channel plan option.
    m_pOptions->SetRowVisible(kIdCtrlType, IsTierThree());
    m_pOptions->SetRowVisible(kIdFlexible, !H::HidesFlexibleOption(g_byRadioSubType));

    // The handlers are connected before the first load. Ids not listed here need no check beyond
    // what their row defines.
    m_pParams->SetChangeHandler([this](int id) {
        if (id == kIdFrequency1 || id == kIdFrequency2)
            OnFrequencyKillFocus(id);
        else if (id == kIdHighestChannel)
            OnHighestChannelKillFocus();
        else if (id == kIdSystemCode)
            OnSystemCodeKillFocus();
        else if (id == kIdLevelMode)
            OnLevelModeChange();
    });
    m_pOptions->SetChangeHandler([this](int id) {
        if (id == kIdVoting)
            OnVotingClick();
    });

    QPushButton* close = MakeCloseButton(kIdClose, TextId::AboutOk);
    QPushButton* help = MakeButton(kIdHelp, TextId::ButtonHelp);
    BindHelpButton(help);
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(plan);
    left->addWidget(options);
    auto* right = new QVBoxLayout;
    right->addWidget(identity);
    right->addWidget(voting);
    right->addStretch(1);
    columns->addLayout(left);
    columns->addLayout(right);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    buttons->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);
    layout->addStretch(1);
    // Runs last, as it needs both forms built and the rows in place.
    LoadControls();
}

void CMptHuntFrm::LoadControls()
{
    if (g_pMachineData == nullptr)
        return;
    m_pParams->Load(g_pMachineData->m_MptWork.parameters);
    m_pOptions->Load(g_pMachineData->m_MptWork.options);
    // Both dependent rows are set here so that their enabled state fits the loaded values, whether
    // or not loading reports a change.
    OnLevelModeChange();
    OnVotingClick();
    // The reference is not the raw record but the record after ShownBlocks. If a control shows a
    // stored value differently, that difference is in the reference too and does not count as an
    // edit later.
    m_ShownParams = g_pMachineData->m_MptWork.parameters;
    m_ShownOptions = g_pMachineData->m_MptWork.options;
    ShownBlocks(m_ShownParams, m_ShownOptions);
    m_bShownValid = true;
}

// The arguments must come in holding the stored blocks: some bindings compare with the old value
// before writing, and fields without a row are passed through unchanged.
void CMptHuntFrm::ShownBlocks(MPT_PARAM_DATA& params, MPT_EXTRA_PARAM_DATA& options) const
{
    // Taken before Store, because the hidden check box would otherwise have its say over the byte.
    const std::uint8_t flexible = options.flexible_channel;
    m_pParams->Store(params);
    m_pOptions->Store(options);
    params.frequency1 = H::RoundHz10(params.frequency1);
    params.frequency2 = H::RoundHz10(params.frequency2);
    // A model without the option keeps the byte as loaded.
    if (H::HidesFlexibleOption(g_byRadioSubType))
        options.flexible_channel = flexible;
}

// Corrects only the text in the box; the record gets the value with the next store.
void CMptHuntFrm::OnFrequencyKillFocus(int id)
{
    auto* edit = Form::Ctl<QLineEdit>(this, id);
    // A box left as it was loaded keeps what it shows (a stored value outside
    // the band among them).
    if (edit == nullptr || g_pMachineData == nullptr)
        return;
    const P& params = g_pMachineData->m_MptWork.parameters;
    const QString loaded = FrequencyText(id == kIdFrequency1 ? params.frequency1 : params.frequency2);
    // Both tests are needed. QLineEdit clears its modified flag on setText, so a value corrected
    // earlier looks unmodified although it differs from the record.
    if (!edit->isModified() && edit->text() == loaded)
        return;
    if (NumberText::RefuseTypedDecimal(edit, TextId::TypedFrequencyUnreadable))
        return;  // a number cut short: refused, the typing undone
    const double mhz = H::ClampFrequency(PageHelpers::ReadNumber(edit), g_dRadioMinRxFreq, g_dRadioMaxRxFreq);
    // Shown as the record keeps it, to 10 Hz.
    edit->setText(PageHelpers::FormatMHz(static_cast<double>(PageHelpers::MhzToHz10(mhz)) / 1000000.0));
}

// Refuses a value below the highest control channel in use: with control channels 12 and 800, 799
// is refused and 800 accepted. A text that is no number reads as 0.
void CMptHuntFrm::OnHighestChannelKillFocus()
{
    auto* edit = Form::Ctl<QLineEdit>(this, kIdHighestChannel);
    if (edit == nullptr || g_pMachineData == nullptr)
        return;
    if (!edit->isModified() && edit->text() == QString::number(g_pMachineData->m_MptWork.parameters.highest_channel))
        return;
    MPT_SYSTEM_DATA& sys = g_pMachineData->m_MptWork;
    const int value = edit->text().trimmed().toInt();
    if (value < H::HighestControlChannel(sys.control_channels)) {
        // The stored value is put back before the message, so the box no longer holds the refused
        // one while it shows.
        m_pParams->LoadRow(kIdHighestChannel, &sys.parameters);
        ShowMessage(Lang(TextId::MptHuntBelowCtrlChannel));
        return;
    }
    // Unlike the other handlers, this one writes the record at once. StoreControls still sees the
    // edit, since its copy then differs from m_ShownParams.
    if (HasTrunkingTables())
        sys.parameters.highest_channel = static_cast<std::uint16_t>(value);
}

void CMptHuntFrm::OnSystemCodeKillFocus()
{
    auto* edit = Form::Ctl<QLineEdit>(this, kIdSystemCode);
    if (edit == nullptr || g_pMachineData == nullptr)
        return;
    const std::uint16_t stored = g_pMachineData->m_MptWork.parameters.system_code;
    // A stored code above the limit is kept as long as nobody touches the box; the limit applies
    // only to an entry.
    if (!edit->isModified() && edit->text() == QStringLiteral("%1").arg(stored, 4, 16, QLatin1Char('0')).toUpper())
        return;
    const int code = H::ClampSystemCode(edit->text(), IsTierThree());
    edit->setText(QStringLiteral("%1").arg(code, 4, 16, QLatin1Char('0')).toUpper());
}

void CMptHuntFrm::OnLevelModeChange()
{
    auto* mode = Form::Ctl<QComboBox>(this, kIdLevelMode);
    // Index 2 is the manual entry, by its position in the list built by ParamRows; reordering the
    // entries means changing this number. With no entry selected the index is -1 and the level is
    // disabled.
    m_pParams->SetRowEnabled(kIdLevel, mode != nullptr && mode->currentIndex() == 2);
}

// Only the enabled state changes; the LMVote value stays when voting is switched off.
void CMptHuntFrm::OnVotingClick()
{
    auto* voting = Form::Ctl<QCheckBox>(this, kIdVoting);
    m_pOptions->SetRowEnabled(kIdLMVote, voting != nullptr && voting->isChecked());
}

// Works on copies, so the record is not touched until the comparison has shown an edit. Nothing is
// stored before the forms exist or without the trunking tables.
void CMptHuntFrm::StoreControls()
{
    if (g_pMachineData == nullptr || !m_pParams || !HasTrunkingTables())
        return;
    MPT_SYSTEM_DATA& sys = g_pMachineData->m_MptWork;
    P params = sys.parameters;
    O options = sys.options;
    ShownBlocks(params, options);
    // Nothing edited since the page was loaded or stored: both blocks keep
    // their bytes, but for what the lists show for a value they lack, which
    // every store writes.
    if (!m_bShownValid || std::memcmp(&params, &m_ShownParams, sizeof params) != 0
        || std::memcmp(&options, &m_ShownOptions, sizeof options) != 0) {
        // Both blocks are written together even if only one changed, and the copies become the new
        // reference, so a second store without further edits finds no difference.
        sys.parameters = params;
        sys.options = options;
        m_ShownParams = params;
        m_ShownOptions = options;
        m_bShownValid = true;
    }
    // These two rows are written even without an edit, because the comparison above cannot see
    // them: the reference already contains what the lists show in place of an unlisted value.
    m_pOptions->StoreRowTo(kIdCtrlType, &sys.options);
    m_pOptions->StoreRowTo(kIdHuntChoice, &sys.options);
    // Both frequencies are kept in whole 10 Hz, as the boxes show them.
    sys.parameters.frequency1 = H::RoundHz10(sys.parameters.frequency1);
    // Needed outside the comparison for the same reason: a loaded 150000003 equals its rounded
    // copy there, so it would otherwise stay unrounded in the record.
    sys.parameters.frequency2 = H::RoundHz10(sys.parameters.frequency2);
}

// Pairs each form with the block LoadControls fills it from. The pointers lead into the current
// machine data, so the result must not be kept beyond it; before the forms are built the list is
// empty.
std::vector<IFormPage::Bound> CMptHuntFrm::PageForms()
{
    if (!m_pParams || g_pMachineData == nullptr)
        return {};
    return {{m_pParams.get(), &g_pMachineData->m_MptWork.parameters},
            {m_pOptions.get(), &g_pMachineData->m_MptWork.options}};
}
