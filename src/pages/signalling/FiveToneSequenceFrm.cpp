/*
 * Edits the sequence and telegram tables on two tabbed pages built on the shared record page. Each
 * page describes its fields in FormRows, hands its table to BuildPage in OnInitialUpdate, and adds
 * in AfterLoad or AfterStore what the form rows do not cover. The pages are linked by change
 * notices: a change of the systems refills the system list of the sequence page, and a change of
 * the sequences refills the lists of the telegram page. Notices go out after a switch and on
 * deactivation, once the record has been stored.
 */
#include "pages/signalling/FiveToneSequenceFrm.h"

#include "common/LangText.h"
#include "common/TextIds.h"
#include "common/controls/DtmfEdit.h"
#include "common/controls/NumberEntry.h"
#include "model/MachineData.h"
#include "model/ModelChanges.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <iterator>

using Form::Lang;

namespace {

using K = FormKind;

// The text counts from 1 but the item data is the index from 0. With systems 1 and 3 in use, the
// second entry reads 3 and carries 2, so a value must be looked up by item data and not by list
// position.
void FillSystems(QComboBox* combo)
{
    const CMachineData& md = *g_pMachineData;
    for (int i = 0; i < FiveToneRules::kSystems; ++i)
        if (md.m_FiveToneSystems[i].unusedFlag == 0)
            combo->addItem(Lang(TextId::FiveToneSystemItem) + QString::number(i + 1), i);
}

// Item data is the sequence number from 1, which leaves 0 free for the none entry.
void FillSequences(QComboBox* combo, bool withNone)
{
    if (withNone)
        combo->addItem(Lang(TextId::FiveToneNone), 0);
    const CMachineData& md = *g_pMachineData;
    const QString prefix = Lang(TextId::FiveToneSeqSequence);
    for (int i = 0; i < FiveToneRules::kSequences; ++i)
        if (md.m_FiveToneEncodeSeqs[i].unusedFlag == 0)
            combo->addItem(QStringLiteral("%1 %2").arg(prefix).arg(i + 1), i + 1);
}

// The DTMF systems in use: "System n", item data n.
void FillDtmfSystems(QComboBox* combo)
{
    const CMachineData& md = *g_pMachineData;
    for (int i = 0; i < static_cast<int>(std::size(md.m_DtmfSystem)); ++i)
        if (md.m_DtmfSystem[i].unusedFlag == 0)
            combo->addItem(Lang(TextId::FiveToneSystemItem) + QString::number(i + 1), i + 1);
}

// The "off" entry, then 10 .. 2550 ms (item data: units of 10 ms).
void FillTime2(QComboBox* combo)
{
    // MakeTypedList takes its text length limit from the first entry, so the off text has to stay
    // in front.
    combo->addItem(Lang(TextId::FiveToneTimeOff), 0);
    for (int v = 1; v <= 255; ++v)
        combo->addItem(QString::number(v * 10), v);
}

} // namespace

// ---- C5TEncodeSeqFrm ----

C5TEncodeSeqFrm::C5TEncodeSeqFrm(QWidget* parent)
    : CFiveTonePageBase(parent)
{
    setObjectName(QStringLiteral("C5TEncodeSeqFrm"));
}

C5TEncodeSeqFrm::~C5TEncodeSeqFrm() = default;

// Brings typed text onto a text that FillTime2 puts in the list, so the lookup in MakeTypedList
// finds it. Anything that is not a positive number counts as off.
QString C5TEncodeSeqFrm::NormalTime2(const QString& typed)
{
    const QString off = Lang(TextId::FiveToneTimeOff);
    const QString t = typed.trimmed();
    bool ok = false;
    const int v = t.toInt(&ok);
    if (t == off || !ok || v <= 0)
        return off;
    // Rounds down to a multiple of 10: 57 gives 50 and 9999 gives 2550. The lower limit is applied
    // before the division, so 3 becomes 10 and not 0, which is no entry.
    return QString::number(std::clamp(v, 10, 2550) / 10 * 10);
}

std::vector<FORM_FIELD_DATA> C5TEncodeSeqFrm::FormRows()
{
    using S = FIVE_TONE_ENCODE_SEQ_DATA;
    // Position 1 is left free between the rows; BuildValues puts the digits there.
    return {
        FormRow(K::List, kIdSystem, TextId::FiveToneSeqSystem, FormMember(&S::system))
            .Label(1594).Fill(FillSystems).At(0),
        FormRow(K::Spin, kIdTime1, TextId::FiveToneSeqTime1, FormMember(&S::time1))
            .SpinId(1584).Label(1582).Range({0, 2550, 10, 10}).MaxLength(4).Snap().At(2),
        FormRow(K::List, kIdTime2, TextId::FiveToneSeqTime2, FormMember(&S::time2))
            .Label(1600).Fill(FillTime2).At(3),
    };
}

// The digits field is not a form row, so the form neither loads nor stores it; AfterLoad and
// AfterStore do. It is created here, inside BuildPage, so that it exists when the first record is
// shown.
void C5TEncodeSeqFrm::BuildValues(QGroupBox* group, QGridLayout* grid)
{
    m_pForm->Build(group, grid);
    auto* label = new QLabel(Lang(TextId::FiveToneSeqSequence), group);
    label->setObjectName(QString::number(kIdDigitsLabel));
    m_pDigits = new CDtmfEdit(group);
    m_pDigits->setObjectName(QString::number(kIdDigits));
    m_pDigits->setMaxLength(64);
    m_pDigits->SetSyntaxMode(1);
    label->setBuddy(m_pDigits);
    grid->addWidget(label, 1, 0);
    grid->addWidget(m_pDigits, 1, 1, 1, 2);
}

void C5TEncodeSeqFrm::OnInitialUpdate()
{
    PAGE_SETUP setup;
    setup.count = FiveToneRules::kSequences;
    setup.recordSize = sizeof(FIVE_TONE_ENCODE_SEQ_DATA);
    setup.records = g_pMachineData->m_FiveToneEncodeSeqs;
    setup.tabFormat = QStringLiteral("Seq %1");
    setup.captionTextId = TextId::NavEncodeSequence;
    setup.groupId = kIdGroup;
    setup.groupTextId = TextId::NavEncodeSequence;
    // The list handed to MakeTypedList is looked up by its id, so the page has to be built first.
    BuildPage(setup, std::make_unique<CPageForm<FIVE_TONE_ENCODE_SEQ_DATA>>(FormRows()));
    // The time2 list also takes a typed time, brought onto its entries.
    MakeTypedList(Ctl<QComboBox>(kIdTime2), &C5TEncodeSeqFrm::NormalTime2);
    // A system switched on or off changes which entries the list may offer.
    m_tablesWatch = CModelChanges::Instance().Subscribe(this, {ModelTable::FiveToneSystems}, [this](TableSet) { RefreshSystemList(); });
}

bool C5TEncodeSeqFrm::RecordInUse(const void* record) const
{
    return static_cast<const FIVE_TONE_ENCODE_SEQ_DATA*>(record)->unusedFlag == 0;
}

void C5TEncodeSeqFrm::StartRecord(void* record, int index)
{
    (void)index;
    FiveToneRules::StartSequence(*static_cast<FIVE_TONE_ENCODE_SEQ_DATA*>(record), *g_pMachineData);
}

// Runs after the form has written its rows and sets the fields that have no row: fixed values for
// the reserved ones, and the digits from their own control.
void C5TEncodeSeqFrm::AfterStore(void* record, int index)
{
    (void)index;
    auto* s = static_cast<FIVE_TONE_ENCODE_SEQ_DATA*>(record);
    s->unusedFlag = 0;
    s->kind = 0;
    std::fill(std::begin(s->reservedText), std::end(s->reservedText), '\0');
    s->reservedLength = 0;
    if (m_pDigits) {
        // Only whole symbols reach the record.
        m_pDigits->CleanUpText();
        // PutCodeText fills the rest of the field with zeros, so a shorter text leaves no digits
        // of a longer one behind. It also cuts the text to leave room for a closing zero.
        FiveToneRules::PutCodeText(s->digits, m_pDigits->text());
    }
}

// The digits are read from the table by index, since this hook gets no record pointer. Out of use
// the field is emptied, so that the digits of the tab shown before do not remain.
void C5TEncodeSeqFrm::AfterLoad(int index, bool inUse)
{
    if (!m_pDigits)
        return;
    m_pDigits->setEnabled(inUse);
    if (inUse) {
        m_pDigits->SetSyntaxMode(1);
        m_pDigits->setText(FiveToneRules::CodeText(g_pMachineData->m_FiveToneEncodeSeqs[index].digits));
        m_pDigits->CountSymbols();
    } else {
        m_pDigits->clear();
    }
}

void C5TEncodeSeqFrm::AfterSwitch(int index, bool on)
{
    (void)on;
    // Tabs count from 0 and sequences from 1, so tab 0 passes 1. The references are handled before
    // the notice, because listeners read the configuration again when it arrives.
    FiveToneRules::ReassignSequenceReferences(*g_pMachineData, index + 1);
    NotifyModelChanges({ModelTable::FiveToneSequences}, this);
}

void C5TEncodeSeqFrm::AfterDeactivate()
{
    // Sent on each deactivation of an editable page, whether or not a value changed; StoreControls
    // has stored the record by then.
    NotifyModelChanges({ModelTable::FiveToneSequences}, this);
}

void C5TEncodeSeqFrm::RefreshSystemList()
{
    RefillList(kIdSystem);
}

// ---- C5TEncodeTelFrm ----

C5TEncodeTelFrm::C5TEncodeTelFrm(QWidget* parent)
    : CFiveTonePageBase(parent)
{
    setObjectName(QStringLiteral("C5TEncodeTelFrm"));
}

C5TEncodeTelFrm::~C5TEncodeTelFrm() = default;

std::vector<FORM_FIELD_DATA> C5TEncodeTelFrm::FormRows()
{
    using T = FIVE_TONE_TELEGRAM_DATA;
    // The first sequence has no none entry, so a telegram names at least one sequence; the second
    // and third may be none, stored as 0.
    return {
        FormRow(K::List, kIdSequence1, TextId::FiveToneTelSequence1, FormMember(&T::sequence1))
            .Label(1605).Fill([](QComboBox* c) { FillSequences(c, false); }).At(0),
        FormRow(K::List, kIdSequence2, TextId::FiveToneTelSequence2, FormMember(&T::sequence2))
            .Label(1606).Fill([](QComboBox* c) { FillSequences(c, true); }).At(1),
        FormRow(K::List, kIdSequence3, TextId::FiveToneTelSequence3, FormMember(&T::sequence3))
            .Label(1607).Fill([](QComboBox* c) { FillSequences(c, true); }).At(2),
        [] {
            // The mode list comes from a language text, which is set as a plain member of the row;
            // the lambda allows that inside the initializer list.
            FORM_FIELD_DATA f = FormRow(K::List, kIdMode, TextId::FiveToneTelMode, FormMember(&T::listChoice)).Label(1613).At(3);
            f.listTextId = TextId::FiveToneTelModeList;
            return f;
        }(),
        FormRow(K::Spin, kIdTime, TextId::FiveToneTelTime, FormMember(&T::timeValue))
            .SpinId(1612).Label(1610).Range({0, 2500, 10, 10}).MaxLength(4).Snap().At(4),
        FormRow(K::Check, kIdOption, TextId::FiveToneTelSidetone, FormMember(&T::optionFlag)).At(5),
        FormRow(K::List, kIdExtraChoice, TextId::FiveToneTelExtra, FormMember(&T::extraChoice))
            .Label(1617)
            .Fill([](QComboBox* c) { FillEveryLangItem(c, TextId::FiveToneTelExtraList); })
            .NoneWhenMissing()
            .At(6),
        FormRow(K::List, kIdDtmfSystem, TextId::NavDtmfSystem, FormMember(&T::dtmfSystem))
            .Label(1615)
            .Fill(FillDtmfSystems)
            .At(7),
    };
}

void C5TEncodeTelFrm::OnInitialUpdate()
{
    PAGE_SETUP setup;
    setup.count = FiveToneRules::kTelegrams;
    setup.recordSize = sizeof(FIVE_TONE_TELEGRAM_DATA);
    setup.records = g_pMachineData->m_FiveToneTelegrams;
    setup.tabFormat = QStringLiteral("Tel %1");
    setup.captionTextId = TextId::NavEncodeTelegram;
    setup.groupId = kIdGroup;
    setup.groupTextId = TextId::FiveToneTelGroup;
    BuildPage(setup, std::make_unique<CPageForm<FIVE_TONE_TELEGRAM_DATA>>(FormRows()));
    // The two rows are hidden, not removed: they remain part of the form, and their lists must
    // still offer the values that records hold.
    for (int id : {kIdExtraChoice, kIdDtmfSystem})
        m_pForm->SetRowVisible(id, false);
    // Both the entries and the texts of the sequence lists depend on which sequences are in use.
    m_tablesWatch = CModelChanges::Instance().Subscribe(this, {ModelTable::FiveToneSequences}, [this](TableSet) { RefreshSequenceLists(); });
}

bool C5TEncodeTelFrm::RecordInUse(const void* record) const
{
    return static_cast<const FIVE_TONE_TELEGRAM_DATA*>(record)->unusedFlag == 0;
}

void C5TEncodeTelFrm::StartRecord(void* record, int index)
{
    (void)index;
    FiveToneRules::StartTelegram(*static_cast<FIVE_TONE_TELEGRAM_DATA*>(record), *g_pMachineData);
}

void C5TEncodeTelFrm::AfterStore(void* record, int index)
{
    (void)index;
    auto* t = static_cast<FIVE_TONE_TELEGRAM_DATA*>(record);
    t->unusedFlag = 0;
    // An empty time box, or one with just spaces, means 0, whatever the form stored for it before
    // this hook.
    auto* time = Ctl<QLineEdit>(kIdTime);
    if (time != nullptr && time->text().trimmed().isEmpty())
        t->timeValue = 0;
}

void C5TEncodeTelFrm::AfterSwitch(int index, bool on)
{
    (void)on;
    // Telegrams count from 1 too, so tab 4 passes 5. As on the sequence page, the references come
    // before the notice.
    FiveToneRules::ReassignTelegramReferences(*g_pMachineData, index + 1);
    RefreshTelegramDependents();
}

void C5TEncodeTelFrm::AfterDeactivate()
{
    // Names one table fewer than RefreshTelegramDependents: editing the values of a telegram
    // leaves its number alone, so the signalling calls are not announced.
    NotifyModelChanges({ModelTable::FiveToneTelegrams, ModelTable::FiveToneEmergency}, this);
}

// Each list is filled again and then set from the record shown. The DTMF system list is included
// although its row is hidden.
void C5TEncodeTelFrm::RefreshSequenceLists()
{
    for (int id : {kIdSequence1, kIdSequence2, kIdSequence3, kIdDtmfSystem})
        RefillList(id);
}

// Announces the telegrams together with the tables whose entries can refer to one. Unlike the
// other notices here, it passes no page as the sender.
void C5TEncodeTelFrm::RefreshTelegramDependents()
{
    NotifyModelChanges({ModelTable::FiveToneTelegrams, ModelTable::FiveToneEmergency, ModelTable::SignallingCalls});
}

// Switches telegram n off without going through the pager. False means the switch was turned down,
// and then no notice is sent.
bool C5TEncodeTelFrm::RunTelegramSwitchOff(int n)
{
    if (!FiveToneRules::SwitchTelegramOff(*g_pMachineData, n))
        return false;
    RefreshTelegramDependents();
    return true;
}
