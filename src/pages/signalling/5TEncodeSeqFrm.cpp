/*
 * Edits the encode sequences of g_pMachineData one record at a time. The form rows move the system
 * and both times between record and controls, but the digits sit in a CDtmfEdit outside the form,
 * so AfterLoad and AfterStore carry them. Switching a sequence or leaving the page announces the
 * tables concerned, and the page refills its own system list when the systems change.
 */
#include "pages/signalling/5TEncodeSeqFrm.h"
#include "common/TextIdsShared.h"

#include "common/LangText.h"
#include "common/TextIdsSignalling.h"
#include "common/controls/DtmfEdit.h"
#include "common/controls/NumberEntry.h"
#include "model/MachineData.h"
#include "model/ModelChanges.h"
#include "model/SignallingRefs.h"
#include "pages/signalling/FiveToneRules.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include <algorithm>

using Form::Lang;

namespace {

using K = FormKind;

// Item data is the zero-based index while the text counts from one: the third system shows 3 and
// stores 2. The sequence lists of the telegram page carry i + 1 instead.
void FillSystems(QComboBox* combo)
{
    const CMachineData& md = *g_pMachineData;
    for (int i = 0; i < FiveToneRules::kSystems; ++i)
        if (md.m_FiveToneSystems[i].unusedFlag == 0)
            combo->addItem(Lang(TextId::FiveToneSystemItem) + QString::number(i + 1), i);
}

// The "off" entry, then 10 .. 2550 ms (item data: units of 10 ms).
void FillTime2(QComboBox* combo)
{
    combo->addItem(Lang(TextId::FiveToneTimeOff), 0);
    for (int v = 1; v <= 255; ++v)
        combo->addItem(QString::number(v * 10), v);
}

} // namespace

C5TEncodeSeqFrm::C5TEncodeSeqFrm(QWidget* parent)
    : CFiveTonePageBase(parent)
{
    setObjectName(QStringLiteral("C5TEncodeSeqFrm"));
}

C5TEncodeSeqFrm::~C5TEncodeSeqFrm() = default;

QString C5TEncodeSeqFrm::NormalTime2(const QString& typed)
{
    const QString off = Lang(TextId::FiveToneTimeOff);
    const QString t = typed.trimmed();
    bool ok = false;
    const int v = t.toInt(&ok);
    // Text that is no number, zero and negative values all become the off entry.
    if (t == off || !ok || v <= 0)
        return off;
    // The integer division drops the last digit, so 1234 gives 1230; 5 is raised to 10 and 9999
    // lowered to 2550.
    return QString::number(std::clamp(v, 10, 2550) / 10 * 10);
}

std::vector<FORM_FIELD_DATA> C5TEncodeSeqFrm::FormRows()
{
    using S = FIVE_TONE_ENCODE_SEQ_DATA;
    return {
        // A system not in use is written as the first system of the list.
        FormRow(K::List, kIdSystem, TextId::FiveToneSeqSystem, FormMember(&S::system))
            .Label(1594).Fill(FillSystems).RepairUnlisted().At(0),
        FormRow(K::Spin, kIdTime1, TextId::FiveToneSeqTime1, FormMember(&S::time1))
            .SpinId(1584).Label(1582).Range({0, 2550, 10, 10}).MaxLength(4).Snap().At(2),
        FormRow(K::List, kIdTime2, TextId::FiveToneSeqTime2, FormMember(&S::time2))
            .Label(1600).Fill(FillTime2).At(3),
    };
}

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
    // The form rows take grid rows 0, 2 and 3; the sequence edit fills row 1, which they leave
    // free.
    grid->addWidget(label, 1, 0);
    grid->addWidget(m_pDigits, 1, 1, 1, 2);
}

void C5TEncodeSeqFrm::OnInitialUpdate()
{
    // BuildTablePage comes first because Ctl can find the time list only once it is built.
    BuildTablePage(g_pMachineData->m_FiveToneEncodeSeqs, FormRows(), Lang(TextId::TabSeq),
                   TextId::NavEncodeSequence, kIdGroup, TextId::NavEncodeSequence);
    // The time2 list also takes a typed time, brought onto its entries.
    MakeTypedList(Ctl<QComboBox>(kIdTime2), &C5TEncodeSeqFrm::NormalTime2);
    m_tablesWatch = CModelChanges::Instance().Subscribe(this, {ModelTable::FiveToneSystems}, [this](TableSet) { RefreshSystemList(); });
}

void C5TEncodeSeqFrm::StartRecord(void* record, int index)
{
    (void)index;
    FiveToneRules::StartSequence(*static_cast<FIVE_TONE_ENCODE_SEQ_DATA*>(record), *g_pMachineData);
}

void C5TEncodeSeqFrm::AfterStore(void* record, int index)
{
    (void)index;
    auto* s = static_cast<FIVE_TONE_ENCODE_SEQ_DATA*>(record);
    // These fields have no control here, so each store resets them, whatever the record held.
    s->kind = 0;
    std::fill(std::begin(s->reservedText), std::end(s->reservedText), '\0');
    s->reservedLength = 0;
    if (m_pDigits) {
        // Only whole symbols reach the record.
        m_pDigits->CleanUpText();
        FiveToneRules::PutCodeText(s->digits, m_pDigits->text());
    }
}

void C5TEncodeSeqFrm::AfterLoad(int index, bool inUse)
{
    // No edit exists until BuildValues has run.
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
    // Switching on and off take the same path. The number is one-based, as telegrams name
    // sequences: index 4 passes 5, and 0 means none there.
    NotifyModelChanges(SignallingRefs::FiveToneSequenceSwitched(*g_pMachineData, index + 1), this);
}

void C5TEncodeSeqFrm::AfterDeactivate()
{
    // The telegram page subscribes to this table and rebuilds its sequence lists.
    NotifyModelChanges({ModelTable::FiveToneSequences}, this);
}

void C5TEncodeSeqFrm::RefreshSystemList()
{
    RefillList(kIdSystem);
}
