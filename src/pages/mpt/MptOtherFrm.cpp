#include "pages/mpt/MptOtherFrm.h"

#include "common/PageCommandIds.h"
#include "common/Globals.h"
#include "common/TextIdsMpt.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsPdt.h"
#include "common/controls/ComboHelpers.h"
#include "common/controls/SubSpin.h"
#include "model/MachineData.h"
#include "model/TrunkingRefs.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/PageHelpers.h"
#include "shell/OpenPages.h"
#include "pages/mpt/MptZepSchemeRules.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstring>

using Form::Lang;
namespace O = MptOtherRules;

namespace {

constexpr char kPageClass[] = "CMptOtherFrm";
constexpr std::u16string_view kDigits = u"0123456789";
// The length an edit has while the page corrects its value.
constexpr int kAnyLength = 32;

enum Place
{
    kNumbers,
    kIdentity,
    kOptions,
};

using P = MPT_PARAM_DATA;
using N = MPT_NUMBERING_DATA;
using X = MPT_EXTRA_PARAM_DATA;
using F = CMptOtherFrm;

using S = MPT_SYSTEM_DATA;

// A typed "Zep" part written into its field: the start of the value held (a
// value from a file longer than the box takes by typing) leaves the record
// alone; the page's checks keep the typed values in their ranges.
template <typename M>
void StoreZepPart(P& r, M P::*member, int highest, const QString& text)
{
    if (QString::number(r.*member).startsWith(text.trimmed()))
        return;
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (ok && v >= 0 && v <= highest)
        r.*member = static_cast<M>(v);
}

// The own number edits: under the "Zep" scheme they show and store the parts
// of the parameter block; under MPT 1343 (dial scheme 1) the parts of the
// numbering block's own number, the "Zep" parts kept as they were.
template <typename M>
FORM_FIELD_DATA OwnPartRow(int id, int labelId, int textId, M P::*member, int highest,
                           QString O::OWN_NUMBER_PARTS::*part)
{
    return FormRow(FormKind::Edit, id, textId,
                   FormTextGetSet<S>(
                       [member, part](const S& w) {
                           if (w.numbering.scheme_selector == 1)
                               return O::SplitOwnNumber(w.numbering.own_number_1343).*part;
                           return QString::number(w.parameters.*member);
                       },
                       [member, highest, part](S& w, const QString& text) {
                           if (w.numbering.scheme_selector != 1) {
                               StoreZepPart(w.parameters, member, highest, text);
                               return;
                           }
                           O::OWN_NUMBER_PARTS parts = O::SplitOwnNumber(w.numbering.own_number_1343);
                           parts.*part = text.trimmed();
                           w.numbering.own_number_1343 = O::JoinOwnNumber(parts.prefix, parts.fleet, parts.ident);
                       }))
        .Label(labelId).Allowed(std::u16string(kDigits)).In(kNumbers);
}

std::vector<FORM_FIELD_DATA> OwnNumberRows()
{
    using Parts = O::OWN_NUMBER_PARTS;
    std::vector<FORM_FIELD_DATA> rows;
    rows.push_back(OwnPartRow(F::kIdPrefix, 1932, TextId::MptOwnPrefix, &P::own_prefix, 0xFFFF, &Parts::prefix)
                       .MaxLength(3).At(2, 0));
    rows.push_back(OwnPartRow(F::kIdFirstField, 1934, TextId::MptOwnFleet, &P::own_fleet, 0xFF, &Parts::fleet)
                       .MaxLength(2).Width(4).Arrows(F::kIdFirstSpin)
                       .Range({.minimum = O::kZepLowest, .maximum = O::kZepHighest, .step = 1}).At(3, 0));
    rows.push_back(OwnPartRow(F::kIdIdent, 1938, TextId::MptOwnIdent, &P::own_member, 0xFFFF, &Parts::ident)
                       .MaxLength(3).Width(4).At(5, 0));
    return rows;
}

// An option byte shown as a box: rewritten (1 / 0) only when the box
// changes it, so a byte never written keeps its bytes.
FORM_BINDING OptionByte(std::uint8_t X::*member)
{
    return FormGetSet<X>([member](const X& r) { return static_cast<std::int64_t>(r.*member); },
                         [member](X& r, std::int64_t v) {
                             if ((v != 0) != (r.*member != 0))
                                 r.*member = v != 0 ? 1 : 0;
                         });
}

std::vector<FORM_FIELD_DATA> ParamRows(bool tierThree)
{
    std::vector<FORM_FIELD_DATA> rows;
    FORM_FIELD_DATA compandor =
        FormRow(FormKind::Check, F::kIdCompandor, TextId::CsvChanColCompandor, FormBits(&P::option_bits, 5, 1));
    compandor.invert = true;
    rows.push_back(compandor.In(kOptions).At(0, 0));
    FORM_FIELD_DATA scrambler =
        FormRow(FormKind::Check, F::kIdScrambler, TextId::CsvChanColScrambler, FormBits(&P::option_bits, 6, 1));
    scrambler.invert = true;
    rows.push_back(scrambler.In(kOptions).At(1, 0));
    rows.push_back(FormRow(FormKind::Check, F::kIdEmphasis, TextId::CsvChanColEmphasis, FormBits(&P::option_bits, 7, 1))
                       .In(kOptions).At(2, 0));

    FORM_FIELD_DATA second = FormRow(FormKind::Edit, F::kIdSecondField, TextId::MptSecondFleet,
                                     FormMember(&P::second_fleet));
    // Three characters, so that a byte from a file shows whole; the check
    // brings any value into the list.
    rows.push_back(second.Label(F::kIdSecondLabel).Allowed(std::u16string(kDigits)).MaxLength(3).Width(4)
                       .Arrows(F::kIdSecondSpin)
                       .Range({.minimum = O::kZepLowest, .maximum = O::kZepHighest, .step = 1})
                       .In(kNumbers).At(4, 0));
    // A chosen contact that is no group contact in use shows the first group
    // contact (none without one) and is stored so.
    rows.push_back(FormRow(FormKind::List, F::kIdGroupContact, TextId::MptGroupContact, FormMember(&P::group_contact))
                       .Label(1940).NoSelection(0xFFFF).RepairUnlisted().In(kNumbers).At(6, 0));
    FORM_FIELD_DATA value =
        FormRow(FormKind::Number, F::kIdValue, TextId::MptPersonalityValue, FormMember(&P::personality_value));
    value.messageId = TextId::MptValueRange;
    rows.push_back(value.Label(1943).MaxLength(5).Range({.minimum = 0, .maximum = 65535, .step = 1})
                       .In(kNumbers).At(7, 0));
    // The Tier III choice: on a Tier III model a byte the list lacks shows
    // the first entry, which every store writes; the other models hide the
    // list and keep the byte as loaded (a byte it lacks as a kept entry).
    FORM_FIELD_DATA tier3 = FormRow(FormKind::List, F::kIdTierThree, TextId::PdtSysChoice4, FormMember(&P::tier3_choice))
                                .Label(3523)
                                .Entries({{TextId::PdtSysChoice4Item0, "", 0}, {TextId::PdtSysChoice4Item1, "", 1}})
                                .In(kNumbers).At(8, 0);
    if (tierThree)
        tier3.RepairUnlisted();
    else
        tier3.KeepUnlisted();
    rows.push_back(std::move(tier3));
    return rows;
}

std::vector<FORM_FIELD_DATA> NumberingRows()
{
    std::vector<FORM_FIELD_DATA> rows;
    // The dial scheme and the fleet size are the positions of their lists: a
    // byte past them shows none, and every store writes none (0xFF).
    rows.push_back(FormRow(FormKind::List, F::kIdScheme, TextId::MptDialScheme, FormMember(&N::scheme_selector))
                       .Label(1996).Entries({{0, "Zep", 0}, {0, "1343", 1}}).Positions(false)
                       .NoSelection(0xFF).RepairUnlisted().In(kNumbers).At(0, 0));
    rows.push_back(FormRow(FormKind::List, F::kIdFleetSize, TextId::MptFleetSize, FormMember(&N::fleet_size))
                       .Label(2000).Entries({{TextId::SchemeTwoDigit, "", 0}, {TextId::SchemeThreeDigit, "", 1}})
                       .Positions(false).NoSelection(0xFF).RepairUnlisted().In(kNumbers).At(1, 0));
    rows.push_back(FormRow(FormKind::Edit, F::kIdOwnId, TextId::MptOwnId,
                           FormTextGetSet<N>([](const N& r) { return QString::number(r.own_id); },
                                             [](N& r, const QString& text) {
                                                 bool ok = false;
                                                 const qulonglong v = text.trimmed().toULongLong(&ok);
                                                 if (ok && v <= 0xFFFFFFFFULL)
                                                     r.own_id = static_cast<std::uint32_t>(v);
                                             }))
                       .Label(F::kIdOwnIdLabel).Allowed(std::u16string(kDigits)).MaxLength(10).Width(11)
                       .In(kIdentity).At(1, 0));
    return rows;
}

std::vector<FORM_FIELD_DATA> OptionRows()
{
    std::vector<FORM_FIELD_DATA> rows;
    rows.push_back(FormRow(FormKind::Check, F::kIdOwnIdLock, TextId::MptOwnIdLock, OptionByte(&X::own_id_locked))
                       .In(kIdentity).At(0, 0));
    rows.push_back(FormRow(FormKind::RadioGroup, F::kIdCallChoice, TextId::MptCallChoice, FormMember(&X::call_choice))
                       .Entries({{TextId::MptCallChoice1, "", 3637},
                                 {TextId::MptCallChoice2, "", 3638},
                                 {TextId::MptCallChoice3, "", 3639},
                                 {TextId::MptCallChoice4, "", 3033},
                                 {TextId::MptCallChoice5, "", 3640},
                                 {TextId::MptCallChoice6, "", 3659}})
                       // A choice past the six buttons shows the first,
                       // which every store writes.
                       .RepairUnlisted()
                       .In(kOptions).At(3, 0));
    rows.push_back(FormRow(FormKind::Check, F::kIdOption, TextId::MptPersonalityOption,
                           OptionByte(&X::personality_option))
                       .In(kOptions).At(4, 0));
    rows.push_back(FormRow(FormKind::Check, F::kIdFoacsu, TextId::MptFoacsu, OptionByte(&X::foacsu))
                       .In(kOptions).At(5, 0));
    return rows;
}

int Value(const QLineEdit* edit) { return edit->text().trimmed().toInt(); }

} // namespace

CMptOtherFrm::CMptOtherFrm(QWidget* parent) : CPdtPageBase(parent)
{
    setObjectName(QString::fromLatin1(kPageClass));
}

CMptOtherFrm::~CMptOtherFrm() = default;

void CMptOtherFrm::OnInitialUpdate()
{
    SetCaptionText(TextId::NavPersonalisation);
    if (g_pMachineData != nullptr) {
        AddSnapshotRecord(g_pMachineData->m_MptWork.parameters);
        AddSnapshotRecord(g_pMachineData->m_MptWork.numbering);
        AddSnapshotRecord(g_pMachineData->m_MptWork.options);
        // A new dial scheme or fleet size gives the contacts and the
        // schemes their defaults.
        AddSnapshotRecord(g_pMachineData->m_MptWork.contacts);
        AddSnapshotRecord(g_pMachineData->m_MptWork.dial_scheme);
        AddSnapshotRecord(g_pMachineData->m_MptWork.scheme_1343);
    }

    std::vector<CPageFormBase::Place> places;
    auto* layout = new QVBoxLayout(this);
    const struct
    {
        int id;
        int textId;
    } boxes[] = {{3552, TextId::MptNumbersGroup}, {3636, TextId::MptOwnIdGroup}, {3482, TextId::MptOptionsGroup}};
    for (const auto& b : boxes) {
        auto* box = new QGroupBox(Lang(b.textId), this);
        box->setObjectName(QString::number(b.id));
        auto* grid = new QGridLayout(box);
        places.push_back({box, grid});
        layout->addWidget(box);
    }
    m_pParamForm = std::make_unique<CPageForm<P>>(ParamRows(IsTierThree()));
    m_pNumberingForm = std::make_unique<CPageForm<N>>(NumberingRows());
    m_pOptionsForm = std::make_unique<CPageForm<X>>(OptionRows());
    m_pOwnForm = std::make_unique<CPageForm<S>>(OwnNumberRows());
    m_pNumberingForm->Build(places);
    m_pParamForm->Build(places);
    m_pOwnForm->Build(places);
    m_pOptionsForm->Build(places);

    // The arrows step their edit's number and wrap at the ends of the range.
    Form::Ctl<CSubSpin>(this, kIdFirstSpin)->SetBuddy(EditOf(kIdFirstField));
    Form::Ctl<CSubSpin>(this, kIdSecondSpin)->SetBuddy(EditOf(kIdSecondField));

    m_pOwnForm->SetChangeHandler([this](int id) {
        switch (id) {
        case kIdPrefix: OnPrefixKillFocus(); break;
        case kIdFirstField: OnFirstFieldKillFocus(); break;
        case kIdIdent: OnIdentKillFocus(); break;
        default: break;
        }
    });
    m_pParamForm->SetChangeHandler([this](int id) {
        if (id == kIdSecondField)
            OnSecondFieldKillFocus();
    });
    m_pNumberingForm->SetChangeHandler([this](int id) {
        if (m_bLoading)
            return;
        if (id == kIdScheme)
            OnDialSchemeChange();
        else if (id == kIdFleetSize)
            OnFleetSizeChange();
        else if (id == kIdOwnId)
            OnOwnIdKillFocus();
    });
    m_pOptionsForm->SetChangeHandler([this](int id) {
        if (id == kIdOwnIdLock)
            OnOwnIdOptionClick();
    });

    QHBoxLayout* buttons = MakeCloseRow(kIdHelp, CloseRow::OkFirst);
    layout->addLayout(buttons);
    layout->addStretch(1);

    LoadControls();
    // The group contact list and the dial scheme parts come from other pages' tables.
    m_tablesWatch = CModelChanges::Instance().Subscribe(this, {ModelTable::MptContacts, ModelTable::MptPersonality},
                                                        [this](TableSet) { LoadControls(); });
}

QLineEdit* CMptOtherFrm::EditOf(int id) const { return Form::Ctl<QLineEdit>(this, id); }

bool CMptOtherFrm::IsMpt1343() const { return Form::Ctl<QComboBox>(this, kIdScheme)->currentIndex() == 1; }

bool CMptOtherFrm::ThreeDigit() const { return Form::Ctl<QComboBox>(this, kIdFleetSize)->currentIndex() != 0; }

void CMptOtherFrm::MakeMptContactsAnew()
{
    // The contacts of the new plan; the group lists and the chosen group
    // contact follow them at once, and the pages showing them are told.
    NotifyModelChanges(TrunkingRefs::MakeMptContactsAnew(*g_pMachineData), this);
}

void CMptOtherFrm::FillGroupContactCombo()
{
    auto* combo = Form::Ctl<QComboBox>(this, kIdGroupContact);
    combo->clear();
    if (g_pMachineData == nullptr)
        return;
    const MPT_CONTACT_DATA* contacts = g_pMachineData->m_MptWork.contacts;
    for (int k = 0; k < 512; ++k) {
        const MPT_CONTACT_DATA& c = contacts[k];
        if (c.entry_number >= 1 && c.entry_number <= 512 && c.call_type == 0)
            combo->addItem(QString::number(k + 1), k);
    }
    if (combo->count() > 0)
        combo->setCurrentIndex(0);
}

void CMptOtherFrm::InitControls()
{
    FillGroupContactCombo();
    m_pParamForm->SetRowVisible(kIdTierThree, IsTierThree());
}

void CMptOtherFrm::LoadControls()
{
    if (g_pMachineData == nullptr || !m_pParamForm)
        return;
    const MPT_SYSTEM_DATA& w = g_pMachineData->m_MptWork;
    InitControls();
    m_pOptionsForm->Load(w.options);
    m_pParamForm->Load(w.parameters);
    m_bLoading = true;
    m_pNumberingForm->Load(w.numbering);
    // The scheme handlers set the lengths once the values are shown (the
    // forms' own lengths would cut the own number's parts).
    for (int id : {kIdFirstField, kIdIdent, kIdOwnId})
        EditOf(id)->setMaxLength(kAnyLength);
    m_pOwnForm->Load(w);
    m_LastPrefix = EditOf(kIdPrefix)->text();
    m_LastFirst = EditOf(kIdFirstField)->text();
    m_LastIdent = EditOf(kIdIdent)->text();
    m_LastSecond = EditOf(kIdSecondField)->text();
    m_LastOwnId = EditOf(kIdOwnId)->text();
    OnDialSchemeChange();
    m_bLoading = false;
    OnOwnIdOptionClick();
    m_Shown = ShownBlocks(w);
    m_bShownValid = true;
}

void CMptOtherFrm::OnOwnIdOptionClick()
{
    const bool locked = Form::Ctl<QAbstractButton>(this, kIdOwnIdLock)->isChecked();
    EditOf(kIdOwnId)->setEnabled(!locked);
    if (QLabel* label = m_pNumberingForm->Label(kIdOwnId))
        label->setEnabled(!locked);
}

void CMptOtherFrm::OnDialSchemeChange()
{
    if (g_pMachineData == nullptr)
        return;
    MPT_SYSTEM_DATA& w = g_pMachineData->m_MptWork;
    const int index = Form::Ctl<QComboBox>(this, kIdScheme)->currentIndex();
    QLineEdit* first = EditOf(kIdFirstField);
    const bool mpt1343 = index == 1;
    m_pNumberingForm->SetRowEnabled(kIdFleetSize, mpt1343);
    if (!m_bLoading) {
        EditOf(kIdOwnId)->setText(QString::number(O::kDefaultOwnId));
        m_LastOwnId = EditOf(kIdOwnId)->text();
    }
    // Each value is corrected before its edit takes the new length, and the
    // length never cuts a value the rules keep (an ident above 899 from a
    // file shows whole, as a store keeps it).
    first->setMaxLength(kAnyLength);
    if (mpt1343) {
        if (Value(first) < 2001) {
            first->setText(QStringLiteral("2001"));
            m_LastFirst = first->text();
        }
        PageHelpers::LimitLength(first, 4);
    } else {
        if (Value(first) > O::kZepHighest) {
            first->setText(QStringLiteral("20"));
            m_LastFirst = first->text();
        }
        PageHelpers::LimitLength(first, 2);
    }
    OnFleetSizeChange();
    Form::Ctl<CSubSpin>(this, kIdFirstSpin)->setVisible(!mpt1343);
    m_pParamForm->SetRowVisible(kIdSecondField, !mpt1343);
    if (!mpt1343) {
        const std::uint8_t* d = w.numbering.dial_digits;
        m_Zep = O::ZepLists(MptZepSchemeRules::SchemeCode(d[0], d[1], d[2]));
        SetZepSpinRanges();
        if (!m_bLoading) {
            first->setText(QStringLiteral("20"));
            EditOf(kIdSecondField)->setText(QStringLiteral("20"));
            m_LastFirst = m_LastSecond = QStringLiteral("20");
        }
    }
    if (m_bLoading || index < 0 || index == w.numbering.scheme_selector || !HasTrunkingTables())
        return;
    w.numbering.scheme_selector = static_cast<std::uint8_t>(index);
    OpenPages::CloseIfOpen(ID_PAGE_MPT_CONTACTS);
    MakeMptContactsAnew();
    if (index == 0) {
        OpenPages::CloseIfOpen(ID_PAGE_MPT_DIAL_SCHEME);
        g_pMachineData->SetDefaultMptDialScheme(0);
    }
    // The group contacts are the new table's.
    const int shown = Form::Ctl<QComboBox>(this, kIdGroupContact)->currentData().toInt();
    FillGroupContactCombo();
    ComboSelectByData(Form::Ctl<QComboBox>(this, kIdGroupContact), shown);
}

void CMptOtherFrm::OnFleetSizeChange()
{
    if (g_pMachineData == nullptr)
        return;
    MPT_SYSTEM_DATA& w = g_pMachineData->m_MptWork;
    const bool mpt1343 = IsMpt1343();
    QLineEdit* ownId = EditOf(kIdOwnId);
    ownId->setMaxLength(kAnyLength);
    if (const auto fixed = O::OwnIdForScheme(ownId->text(), mpt1343)) {
        ownId->setText(QString::number(*fixed));
        m_LastOwnId = ownId->text();
    }
    // Ten characters under both schemes: the forms reject a longer "Zep" ID,
    // and a value from a file shows whole.
    PageHelpers::LimitLength(ownId, 10);
    QLineEdit* ident = EditOf(kIdIdent);
    const int fleetIndex = Form::Ctl<QComboBox>(this, kIdFleetSize)->currentIndex();
    ident->setMaxLength(kAnyLength);
    if (mpt1343 && fleetIndex == 0) {
        if (Value(ident) > 89) {
            ident->setText(QStringLiteral("20"));
            m_LastIdent = ident->text();
        }
        PageHelpers::LimitLength(ident, 2);
    } else {
        if (Value(ident) < 200) {
            ident->setText(QStringLiteral("200"));
            m_LastIdent = ident->text();
        }
        PageHelpers::LimitLength(ident, 3);
    }
    // Under MPT 1343 the three parts make one 32-bit number: parts it cannot
    // hold (a prefix from a file that takes it past 4294967295 or has fewer
    // than three digits, a "Zep" ident of more than three) take the defaults
    // that fit, so that the boxes show what a store keeps.
    if (mpt1343) {
        O::OWN_NUMBER_PARTS parts{EditOf(kIdPrefix)->text(), EditOf(kIdFirstField)->text(), ident->text()};
        if (O::FitOwnNumber(parts, fleetIndex == 0)) {
            EditOf(kIdPrefix)->setText(parts.prefix);
            m_LastPrefix = parts.prefix;
            ident->setText(parts.ident);
            m_LastIdent = parts.ident;
        }
    }
    if (!mpt1343 || m_bLoading || fleetIndex < 0 || fleetIndex == w.numbering.fleet_size || !HasTrunkingTables())
        return;
    w.numbering.fleet_size = static_cast<std::uint8_t>(fleetIndex);
    if (w.numbering.scheme_selector == 1) {
        OpenPages::CloseIfOpen(ID_PAGE_MPT_CONTACTS);
        MakeMptContactsAnew();
        FillGroupContactCombo();
    }
    g_byMptFleetSizeFlag = w.numbering.fleet_size;
    OpenPages::CloseIfOpen(ID_PAGE_MPT_1343_SCHEME);
    g_pMachineData->SetDefaultMpt1343Scheme();
}

void CMptOtherFrm::SetZepSpinRanges()
{
    const O::SPIN_RANGE_DATA single = O::ZepSpinRange(m_Zep.single);
    const O::SPIN_RANGE_DATA group = O::ZepSpinRange(m_Zep.group);
    m_pOwnForm->SetRowRange(kIdFirstField, {.minimum = double(single.minimum), .maximum = double(single.maximum), .step = 1});
    m_pParamForm->SetRowRange(kIdSecondField, {.minimum = double(group.minimum), .maximum = double(group.maximum), .step = 1});
}

void CMptOtherFrm::OnPrefixKillFocus()
{
    QLineEdit* edit = EditOf(kIdPrefix);
    bool ok = false;
    const int v = edit->text().trimmed().toInt(&ok);
    if (ok && O::IsPrefix(v))
        m_LastPrefix = QString::number(v);
    edit->setText(m_LastPrefix);
}

void CMptOtherFrm::OnFirstFieldKillFocus()
{
    if (g_pMachineData == nullptr)
        return;
    QLineEdit* edit = EditOf(kIdFirstField);
    bool ok = false;
    const int v = edit->text().trimmed().toInt(&ok);
    if (IsMpt1343()) {
        if (ok && O::IsFleet1343(v, g_pMachineData->m_MptWork.scheme_1343))
            m_LastFirst = QString::number(v);
    } else {
        m_LastFirst = QString::number(O::ZepFieldValue(ok ? v : 0, m_Zep.single));
    }
    edit->setText(m_LastFirst);
}

void CMptOtherFrm::OnSecondFieldKillFocus()
{
    QLineEdit* edit = EditOf(kIdSecondField);
    bool ok = false;
    const int v = edit->text().trimmed().toInt(&ok);
    m_LastSecond = QString::number(O::ZepFieldValue(ok ? v : 0, m_Zep.group));
    edit->setText(m_LastSecond);
}

void CMptOtherFrm::OnIdentKillFocus()
{
    QLineEdit* edit = EditOf(kIdIdent);
    bool ok = false;
    const int v = edit->text().trimmed().toInt(&ok);
    if (ok && O::IsIdent(v, IsMpt1343(), ThreeDigit()))
        m_LastIdent = QString::number(v);
    edit->setText(m_LastIdent);
}

void CMptOtherFrm::OnOwnIdKillFocus()
{
    QLineEdit* edit = EditOf(kIdOwnId);
    if (O::IsOwnId(edit->text(), IsMpt1343()))
        m_LastOwnId = QString::number(edit->text().trimmed().toULongLong());
    edit->setText(m_LastOwnId);
}

CMptOtherFrm::SHOWN_BLOCKS_DATA CMptOtherFrm::ShownBlocks(const MPT_SYSTEM_DATA& w) const
{
    SHOWN_BLOCKS_DATA s{w.options, w.parameters, w.numbering};
    m_pOptionsForm->Store(s.options);
    m_pParamForm->Store(s.parameters);
    // A model without the Tier III choice keeps the byte as loaded.
    if (!IsTierThree())
        s.parameters.tier3_choice = w.parameters.tier3_choice;
    // Under MPT 1343 the edits hold the own number; the "Zep" parts stay.
    // Under "Zep" each edit holds its part.
    if (IsMpt1343()) {
        s.numbering.own_number_1343 = O::JoinOwnNumber(EditOf(kIdPrefix)->text(), EditOf(kIdFirstField)->text(),
                                                       EditOf(kIdIdent)->text());
    } else {
        StoreZepPart(s.parameters, &P::own_prefix, 0xFFFF, EditOf(kIdPrefix)->text());
        StoreZepPart(s.parameters, &P::own_fleet, 0xFF, EditOf(kIdFirstField)->text());
        StoreZepPart(s.parameters, &P::own_member, 0xFFFF, EditOf(kIdIdent)->text());
    }
    m_pNumberingForm->Store(s.numbering);
    return s;
}

void CMptOtherFrm::StoreControls()
{
    if (g_pMachineData == nullptr || !m_pParamForm || !HasTrunkingTables())
        return;
    MPT_SYSTEM_DATA& w = g_pMachineData->m_MptWork;
    const SHOWN_BLOCKS_DATA s = ShownBlocks(w);
    // Nothing edited since the page was loaded or stored: the blocks keep
    // their bytes, but for the range corrections below.
    const bool edited = !m_bShownValid || std::memcmp(&s.options, &m_Shown.options, sizeof s.options) != 0
                        || std::memcmp(&s.parameters, &m_Shown.parameters, sizeof s.parameters) != 0
                        || std::memcmp(&s.numbering, &m_Shown.numbering, sizeof s.numbering) != 0;
    const std::uint8_t storedFleetSize = w.numbering.fleet_size;
    if (edited) {
        m_Shown = s;
        m_bShownValid = true;
        w.options = s.options;
        w.parameters = s.parameters;
        w.numbering = s.numbering;
    }
    // The corrections the page shows on loading (own ID length, fleet number
    // floor, first field cap, ident, and what the lists show for a value they
    // lack: the group contact, the Tier III choice, the call choice, none
    // for the dial scheme and the fleet size) are stored on every store.
    m_pParamForm->StoreRowTo(kIdGroupContact, &w.parameters);
    m_pOptionsForm->StoreRowTo(kIdCallChoice, &w.options);
    m_pParamForm->StoreRowTo(kIdTierThree, &w.parameters);
    m_pNumberingForm->StoreRowTo(kIdScheme, &w.numbering);
    m_pNumberingForm->StoreRowTo(kIdFleetSize, &w.numbering);
    // The program-wide fleet size follows the stored one. The MPT 1343
    // scheme is rebuilt only when the idents change between two and three
    // digits: any fleet size but 0 is three-digit, so a value the list lacks
    // stored as none leaves the scheme as it is.
    if ((edited || w.numbering.fleet_size != storedFleetSize) && w.numbering.fleet_size != g_byMptFleetSizeFlag) {
        const bool rebuild = (w.numbering.fleet_size != 0) != (g_byMptFleetSizeFlag != 0);
        g_byMptFleetSizeFlag = w.numbering.fleet_size;
        if (rebuild) {
            OpenPages::CloseIfOpen(ID_PAGE_MPT_1343_SCHEME);
            g_pMachineData->SetDefaultMpt1343Scheme();
        }
    }
    if (O::RepairBlocks(w.parameters, w.numbering))
        m_Shown = ShownBlocks(w);
}

std::vector<IFormPage::Bound> CMptOtherFrm::PageForms()
{
    // The blocks a store writes: none on a configuration without the
    // trunking tables, where the page stores nothing.
    CMachineData* data = TrunkingData();
    if (data == nullptr || !m_pParamForm)
        return {};
    MPT_SYSTEM_DATA& w = data->m_MptWork;
    return {{m_pParamForm.get(), &w.parameters},
            {m_pOwnForm.get(), &w},
            {m_pNumberingForm.get(), &w.numbering},
            {m_pOptionsForm.get(), &w.options}};
}
