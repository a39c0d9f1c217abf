/*
 * Edits one signalling personality at a time through two forms bound to the same record: m_pDecode
 * holds the decode boxes, m_pSet the rows of the current signalling set. OnInitialUpdate has to
 * run first, since it builds both forms and the pager and fills m_Telegrams. The pager then calls
 * back to show, store and switch records. Showing loads both forms and keeps an image of what they
 * would store; storing compares a new image with it, writes the record only on a difference and
 * then repairs it.
 */
#include "pages/signalling/PersonalFrm.h"

#include "model/ModelChanges.h"
#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsShared.h"
#include "common/TextIdsSignalling.h"
#include "common/controls/ComboHelpers.h"
#include "common/controls/SubTabCtrl.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "model/SignallingRefs.h"
#include "pages/base/ClosingPager.h"
#include "pages/base/FormHelpers.h"
#include "pages/signalling/PersonalRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstring>

using Form::Lang;

namespace {

using P = PERSONALITY_DATA;
using K = FormKind;
namespace Rules = PersonalRules;

// The id ranges leave room for six rows only: the function lists take 1076 to 1086 in steps of
// two, and a seventh would land on 1088, the id of the Cancel button.
constexpr int kKeyRows = 6;
// The byte that stands for a list without a selection, as after ClearControls.
constexpr std::int64_t kNoSelection = 0xFF;
// Rows built and bound like the others and then made invisible, so they remain part of the
// record's form.
constexpr int kHiddenRows[] = {CPersonalFrm::kIdPttModeOption, CPersonalFrm::kIdExtraTelegram1,
                               CPersonalFrm::kIdExtraTelegram2, CPersonalFrm::kIdExtraFlag,
                               CPersonalFrm::kIdExtraChoice};

// A telegram list: the telegrams in use as " %d", after the none entry
// where the field has one.
std::function<void(QComboBox*)> TelegramFill(const std::vector<int>& telegrams, bool withNone)
{
    // The telegrams are captured by value because the fill runs after this function has returned.
    // The item data is the telegram number, not the position: with 3 and 7 in use, the first entry
    // carries 3. The none entry can carry 0 because telegram numbers start at 1.
    return [telegrams, withNone](QComboBox* combo) {
        combo->clear();
        if (withNone)
            combo->addItem(Lang(TextId::PersNoTelegram), 0);
        for (int n : telegrams)
            combo->addItem(QStringLiteral(" %1").arg(n), n);
    };
}

std::function<void(QComboBox*)> LangFill(int textId)
{
    return [textId](QComboBox* combo) { ComboFillFromLangList(combo, textId); };
}

// Gives a labelled list the shared no-selection value. A list row built without this helper has to
// set NoSelection itself, as the key telegram rows do.
FORM_FIELD_DATA ListRow(int id, int labelId, int textId, FORM_BINDING bind, std::function<void(QComboBox*)> fill)
{
    return FormRow(K::List, id, textId, std::move(bind)).Label(labelId).Fill(std::move(fill)).NoSelection(kNoSelection);
}

// W has to be named at the call, because it cannot be deduced from a lambda. Rows whose control is
// of another type fail the cast and are skipped.
template <typename W>
void ForEachControl(CPageFormBase* form, const std::function<void(W*)>& f)
{
    if (!form)
        return;
    for (const FORM_FIELD_DATA& row : form->Rows())
        if (auto* w = qobject_cast<W*>(form->Control(row.id)))
            f(w);
}

} // namespace

CPersonalFrm::CPersonalFrm(QWidget* parent) : CPageBase(parent)
{
    setObjectName(QStringLiteral("CPersonalFrm"));
}

CPersonalFrm::~CPersonalFrm() = default;

std::vector<FORM_FIELD_DATA> CPersonalFrm::DecodeRows()
{
    std::vector<FORM_FIELD_DATA> rows;
    // Two lines of eight: box k = 8, id 1711, starts the second line. The text id is 0 because
    // OnInitialUpdate writes the numbers on the boxes.
    for (int k = 0; k < Rules::kDecodeBoxes; ++k)
        rows.push_back(FormRow(K::Check, kIdDecodeFirst + k, 0, FormElement(&P::decodeSelect, k)).At(k / 8, k % 8));
    return rows;
}

std::vector<FORM_FIELD_DATA> CPersonalFrm::FiveToneRows(const std::vector<int>& telegrams)
{
    // In(0) and In(1) name the group by its position in the list given to Build, where PTT comes
    // first and the keys second.
    std::vector<FORM_FIELD_DATA> rows = {
        ListRow(kIdPttMode, 1067, TextId::PersPttMode, FormMember(&P::pttMode), LangFill(TextId::PersPttModeItems))
            .In(0).At(0),
        ListRow(kIdPttModeOption, 1069, TextId::PersPttModeOption, FormMember(&P::pttModeOption),
                LangFill(TextId::PersPttModeOptionItems)).In(0).At(1),
        ListRow(kIdPttTelegram, 1071, TextId::PersPttTelegram, FormMember(&P::pttTelegram),
                TelegramFill(telegrams, false)).In(0).At(2),
        ListRow(kIdPttSecondTelegram, 1073, TextId::PersPttSecondTelegram, FormMember(&P::pttSecondTelegram),
                TelegramFill(telegrams, true)).In(0).At(3),
    };
    // For k = 5 this gives function list 1086 with label 1085 and telegram list 1095. The key
    // texts have to be consecutive from PersKey1. Grid row 0 stays free for the column headings,
    // so the rows below the keys start at 7.
    for (int k = 0; k < kKeyRows; ++k) {
        rows.push_back(ListRow(kIdKeyFunctionFirst + 2 * k, kIdKeyFunctionFirst + 2 * k - 1, TextId::PersKey1 + k,
                               FormElement(&P::keyFunction, k), LangFill(TextId::PersKeyFunctionItems))
                           .In(1).At(k + 1, 0));
        rows.push_back(FormRow(K::List, kIdKeyTelegramFirst + k, 0, FormElement(&P::keyTelegram, k))
                           .Fill(TelegramFill(telegrams, false)).NoSelection(kNoSelection).In(1).At(k + 1, 1));
    }
    rows.push_back(FormRow(K::Check, kIdKeyOption, TextId::PersKeyOption, FormMember(&P::keyOption)).In(1).At(7));
    rows.push_back(ListRow(kIdExtraTelegram1, 1096, TextId::PersExtraTelegram1, FormMember(&P::extraTelegram1),
                           TelegramFill(telegrams, true)).In(1).At(8));
    rows.push_back(ListRow(kIdExtraTelegram2, 1098, TextId::PersExtraTelegram2, FormMember(&P::extraTelegram2),
                           TelegramFill(telegrams, true)).In(1).At(9));
    rows.push_back(FormRow(K::Check, kIdExtraFlag, TextId::PersExtraFlag, FormMember(&P::extraFlag)).In(1).At(10));
    rows.push_back(ListRow(kIdExtraChoice, 1121, TextId::PersExtraChoice, FormMember(&P::extraChoice),
                           LangFill(TextId::PersExtraChoiceItems)).In(1).At(11));
    return rows;
}

std::vector<FORM_FIELD_DATA> CPersonalFrm::DecodeKindRows()
{
    std::vector<FORM_OPTION> kinds;
    // The entry's data is the decode kind, so code must read the data and not the index: when DTMF
    // is the only entry, index 0 carries 1.
    for (int kind : Rules::DecodeKinds(ModelCaps::Current()))
        kinds.push_back(kind == Rules::kTwoToneTable ? FORM_OPTION{TextId::Nav2Tone, "", kind}
                                                     : FORM_OPTION{0, "DTMF", kind});
    return {FormRow(K::List, kIdDecodeKind, TextId::PersDecodeKind, FormMember(&P::decodeKind))
                .Label(1758).Entries(kinds).NoSelection(kNoSelection).At(0)};
}

int CPersonalFrm::PagerRecordCount() const
{
    return Rules::kPersonalities;
}

bool CPersonalFrm::PagerRecordInUse(int index) const
{
    // The null and range checks come first because they guard the array access; PageForms relies
    // on them too.
    return g_pMachineData != nullptr && index >= 0 && index < Rules::kPersonalities &&
           Rules::InUse(g_pMachineData->m_Personalities[index]);
}

void CPersonalFrm::OnInitialUpdate()
{
    CMachineData& md = *g_pMachineData;
    // Settled once as the page opens. It decides which rows m_pSet holds, so the later methods
    // test this member and not the global.
    m_bFiveTone = g_nSignalRegion == Rules::kFiveToneSet;
    SetPageCaption(CLangText::GetLangString(Rules::CaptionTextId(ModelCaps::Current(), m_bFiveTone)));
    // The 5-tone set has its own section of the page's help topic.
    if (m_bFiveTone)
        SetHelpTopic(u"personalities.htm#five_tone");
    AddSnapshotRecord(md.m_Personalities);

    auto* top = new QVBoxLayout(this);
    m_pPager = MakeClosingPager(this, this, top);

    m_pDecodeGroup = new QGroupBox(this);
    m_pDecodeGroup->setObjectName(QString::number(kIdDecodeGroup));
    top->addWidget(m_pDecodeGroup);
    m_pDecode = std::make_unique<CPageForm<P>>(DecodeRows());
    m_pDecode->Build(m_pDecodeGroup, new QGridLayout(m_pDecodeGroup));
    for (int k = 0; k < Rules::kDecodeBoxes; ++k)
        Form::Ctl<QCheckBox>(this, kIdDecodeFirst + k)->setText(QString::number(k + 1));

    m_pPttGroup = new QGroupBox(QStringLiteral("PTT"), this);
    m_pPttGroup->setObjectName(QString::number(kIdPttGroup));
    m_pKeyGroup = new QGroupBox(Lang(TextId::PersKeyGroup), this);
    m_pKeyGroup->setObjectName(QString::number(kIdKeyGroup));
    auto* pttGrid = new QGridLayout(m_pPttGroup);
    auto* keyGrid = new QGridLayout(m_pKeyGroup);
    if (m_bFiveTone) {
        // Has to be filled before the rows are made, as the lists take their entries from it.
        // SwitchOn and RepairPersonality get the same list later, so they judge a record by what
        // the page offers, even if telegrams have changed since.
        m_Telegrams = Rules::TelegramsInUse(md);
        m_pSet = std::make_unique<CPageForm<P>>(FiveToneRows(m_Telegrams));
        m_pSet->Build({{m_pPttGroup, pttGrid}, {m_pKeyGroup, keyGrid}});
        for (int id : kHiddenRows)
            m_pSet->SetRowVisible(id, false);
        for (auto [id, col] : {std::pair{1087, 1}, std::pair{1089, 3}}) {
            auto* label = new QLabel(Lang(TextId::PersKeyTelegramColumn), m_pKeyGroup);
            label->setObjectName(QString::number(id));
            keyGrid->addWidget(label, 0, col);
        }
        top->addWidget(m_pPttGroup);
        top->addWidget(m_pKeyGroup);
    } else {
        auto* kindGrid = new QGridLayout;
        top->addLayout(kindGrid);
        m_pSet = std::make_unique<CPageForm<P>>(DecodeKindRows());
        m_pSet->Build(this, kindGrid);
        // Outside the 5-tone set the two groups are in no layout; left visible, they would lie
        // over the other controls.
        m_pPttGroup->hide();
        m_pKeyGroup->hide();
    }
    // One handler serves both forms, which works because their ids do not overlap. It is attached
    // once both exist, since a change in m_pSet can update the boxes of m_pDecode.
    m_pDecode->SetChangeHandler([this](int id) { OnChanged(id); });
    m_pSet->SetChangeHandler([this](int id) { OnChanged(id); });

    auto* buttons = new QHBoxLayout;
    top->addStretch();
    top->addLayout(buttons);
    buttons->addStretch();
    auto* ok = new QPushButton(Lang(TextId::AboutOk), this);
    ok->setObjectName(QString::number(kIdOk));
    auto* cancel = new QPushButton(Lang(TextId::ButtonCancel), this);
    cancel->setObjectName(QString::number(kIdCancel));
    cancel->hide();
    auto* help = new QPushButton(Lang(TextId::ButtonHelp), this);
    help->setObjectName(QString::number(kIdHelp));
    for (QPushButton* b : {ok, cancel, help}) {
        // Keeps the Enter key from pressing one of these buttons if the page sits in a dialog.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    connect(ok, &QPushButton::clicked, this, [this] { CloseParentFrame(); });
    connect(cancel, &QPushButton::clicked, this, [this] { CloseParentFrame(); });
    BindHelpButton(help);

    // Comes after the forms and handlers are in place: ShowPersonality ignores a call made while
    // m_pSet does not exist.
    m_pPager->Reset();
    m_tablesWatch = CModelChanges::Instance().Subscribe(this, {ModelTable::SignallingDecodes, ModelTable::FiveToneTelegrams}, [this](TableSet) { ReloadCurrentPersonality(); });
}

// Reads the list and not the record, so a choice not yet stored counts. The 5-tone set has no such
// list; the DTMF value returned there has no effect, because the rules test the 5-tone flag first.
int CPersonalFrm::DecodeKindShown() const
{
    if (m_bFiveTone)
        return Rules::kDtmfTable;
    auto* list = Form::Ctl<QComboBox>(this, kIdDecodeKind);
    return list && list->currentIndex() >= 0 ? list->currentData().toInt() : Rules::kDtmfTable;
}

// Call it after m_pSet is loaded, since the kind comes from the control. Only the title and the
// enabled state change, never a tick.
void CPersonalFrm::UpdateDecodeBoxes()
{
    const int kind = DecodeKindShown();
    m_pDecodeGroup->setTitle(Lang(Rules::DecodeGroupTextId(m_bFiveTone, kind)));
    const auto enables = Rules::DecodeBoxEnables(*g_pMachineData, m_bFiveTone, kind);
    for (int k = 0; k < Rules::kDecodeBoxes; ++k)
        m_pDecode->SetRowEnabled(kIdDecodeFirst + k, enables[k]);
}

// A PTT mode at index 0 needs no option or telegram. A key's telegram counts only with function
// index 1: choosing that in list 1080, the third key, enables list 1092.
void CPersonalFrm::UpdateDependants()
{
    if (!m_bFiveTone)
        return;
    const bool ptt = Form::Ctl<QComboBox>(this, kIdPttMode)->currentIndex() != 0;
    m_pSet->SetRowEnabled(kIdPttModeOption, ptt);
    m_pSet->SetRowEnabled(kIdPttTelegram, ptt);
    for (int k = 0; k < kKeyRows; ++k)
        m_pSet->SetRowEnabled(kIdKeyTelegramFirst + k,
                              Form::Ctl<QComboBox>(this, kIdKeyFunctionFirst + 2 * k)->currentIndex() == 1);
}

void CPersonalFrm::ClearControls()
{
    for (CPageFormBase* form : {static_cast<CPageFormBase*>(m_pDecode.get()), static_cast<CPageFormBase*>(m_pSet.get())}) {
        // Without this, emptying the lists would run OnChanged, which sets enabled states of its
        // own while the form is being cleared.
        form->SuspendChanges(true);
        ForEachControl<QComboBox>(form, [](QComboBox* c) { c->setCurrentIndex(-1); });
        ForEachControl<QCheckBox>(form, [](QCheckBox* c) { c->setChecked(false); });
        form->SetAllEnabled(false);
        form->SuspendChanges(false);
    }
}

void CPersonalFrm::ShowPersonality(int index)
{
    if (!m_pSet || !PagerRecordCount() || index < 0 || index >= Rules::kPersonalities)
        return;
    const P& p = g_pMachineData->m_Personalities[index];
    const bool inUse = Rules::InUse(p);
    // Must precede ShownRecord below, which reads this check box to decide between an empty and a
    // filled record.
    m_pPager->SetInUseChecked(inUse);
    // No image is valid while the controls change. It stays -1 for a personality not in use, so
    // the next store writes that record as empty.
    m_nShownIndex = -1;
    if (!inUse) {
        ClearControls();
    } else {
        // Everything is enabled first, then the two updates after loading switch off what does not
        // apply; they read the loaded controls, so they cannot run earlier.
        m_pDecode->SetAllEnabled(true);
        m_pSet->SetAllEnabled(true);
        m_pDecode->Load(p);
        m_pSet->Load(p);
        UpdateDecodeBoxes();
        UpdateDependants();
        // Taken from the controls and not from the record. A value the lists cannot show is thus
        // already replaced in the image and does not look like an edit later.
        m_Shown = ShownRecord(index);
        m_nShownIndex = index;
    }
    m_pPager->UpdateTabStates();
}

PERSONALITY_DATA CPersonalFrm::ShownRecord(int index) const
{
    // Starts from the stored record, so bytes that neither form holds are carried over.
    P p = g_pMachineData->m_Personalities[index];
    if (!m_pPager->InUseCheck()->isChecked()) {
        // Filling with 0xFF makes unusedFlag non-zero, which is what marks the record as not in
        // use.
        std::memset(&p, 0xFF, sizeof p);
        return p;
    }
    p.unusedFlag = 0;
    p.number = static_cast<std::uint8_t>(index + 1);
    m_pDecode->Store(p);
    // Outside the 5-tone set this form holds only the decode kind: the
    // 5-tone bytes stay as they are.
    m_pSet->Store(p);
    return p;
}

void CPersonalFrm::StorePersonality(int index)
{
    if (!m_pSet || index < 0 || index >= Rules::kPersonalities)
        return;
    P& p = g_pMachineData->m_Personalities[index];
    const P shown = ShownRecord(index);
    // Nothing edited since the personality was shown or stored: it keeps its
    // bytes, but for what its lists show in place of a value they lack.
    if (index != m_nShownIndex || std::memcmp(&shown, &m_Shown, sizeof shown) != 0) {
        p = shown;
        // The new image makes a second store without further edits leave the record alone.
        m_Shown = shown;
        m_nShownIndex = index;
    }
    // Runs even when nothing was written above. With telegrams 3 and 7 offered, an unedited record
    // holding PTT telegram 9 keeps its other valid bytes, and the 9 becomes 3. An emptied record
    // is passed over.
    Rules::RepairPersonality(p, m_bFiveTone, Rules::DecodeKinds(ModelCaps::Current()), m_Telegrams);
}

bool CPersonalFrm::PagerInUseClicked(int index, bool checked)
{
    CMachineData& md = *g_pMachineData;
    if (!checked) {
        // Personality numbers count from 1, hence index + 1; 0 means no other one is in use, and
        // returning false refuses the click.
        const int to = Rules::HighestInUseBut(md, index + 1);
        if (to == 0) {
            ShowMessage(Lang(TextId::PhoneLastInUse));
            return false;
        }
        ClearControls();
        // Relies on the check box being off already: ShownRecord then yields the empty record. The
        // channels are moved after that, to the number found beforehand.
        StorePersonality(index);
        NotifyModelChanges(SignallingRefs::MovePersonalityChannels(md, index + 1, to), this);
        return true;
    }
    // Switched on, the record is the switch-on values whole, and the page
    // shows it.
    Rules::SwitchOn(md.m_Personalities[index], index, m_bFiveTone, m_Telegrams);
    // Loads the new values and takes their image, so the next store sees no edit.
    ShowPersonality(index);
    return true;
}

void CPersonalFrm::OnChanged(int id)
{
    if (id == kIdDecodeKind) {
        UpdateDecodeBoxes();
    } else if (id == kIdPttMode || (id >= kIdKeyFunctionFirst && id < kIdKeyFunctionFirst + 2 * kKeyRows)) {
        // The range covers ids 1076 to 1087; the function lists are the even ones.
        UpdateDependants();
    } else if (id >= kIdDecodeFirst && id < kIdDecodeFirst + Rules::kDecodeBoxes && m_bFiveTone) {
        auto* box = Form::Ctl<QCheckBox>(this, id);
        // Unticking cannot bring two systems together, so only a new tick is checked.
        if (!box->isChecked())
            return;
        std::array<bool, Rules::kDecodeBoxes> ticked{};
        for (int k = 0; k < Rules::kDecodeBoxes; ++k)
            ticked[k] = Form::Ctl<QCheckBox>(this, kIdDecodeFirst + k)->isChecked();
        if (!Rules::DecodeBoxAccepted(*g_pMachineData, ticked, id - kIdDecodeFirst)) {
            // Takes the tick back without reporting it as another change. The box is already right
            // when the message appears.
            m_pDecode->SuspendChanges(true);
            box->setChecked(false);
            m_pDecode->SuspendChanges(false);
            ShowMessage(Lang(TextId::PersDecodeSystems));
        }
    }
}

std::vector<IFormPage::Bound> CPersonalFrm::PageForms()
{
    // A personality not in use has emptied controls that do not stand for its bytes, so no form is
    // offered for it.
    if (!m_pSet || !PagerRecordInUse(CurrentIndex()))
        return {};
    // Both forms point to the record that is current at the time of the call.
    P* p = &g_pMachineData->m_Personalities[CurrentIndex()];
    return {{m_pDecode.get(), p}, {m_pSet.get(), p}};
}

QString CPersonalFrm::PagerTabCaption(int index) const
{
    return Form::Lang(TextId::TabPer).arg(index + 1);
}
