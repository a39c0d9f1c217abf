/*
 * Builds the timers and counters pages from tables of values. Each table entry becomes a form row
 * bound to one byte of the page's block through BlockByte, and the form then makes the controls.
 * Order matters in both OnInitialUpdate methods: the spin ranges and label names are set on
 * controls that exist only after Build, and Load comes last to show the block's bytes. The two
 * time limits are lists, not spins, and lie outside the table.
 */
#include "pages/mpt/MptTimerCounterFrm.h"

#include "common/Globals.h"
#include "common/TextIds.h"
#include "common/controls/SubSpin.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstring>
#include <vector>

using Form::Lang;

namespace {

// Timers: byte, name, spin range and step, edit, spin, label.
constexpr MPT_BLOCK_VALUE_DATA kTimers[] = {
    {0, "TC", 10, 120, 10, 3471, 3470, 3469}, {1, "TJ", 10, 60, 10, 3473, 3474, 3472},
    {2, "TN", 1, 10, 1, 3476, 3477, 3475},    {3, "TS", 1, 250, 1, 3479, 3480, 3478},
    {4, "TT", 10, 60, 10, 3482, 3483, 3481},  {5, "TA", 10, 120, 10, 3485, 3486, 3484},
    {6, "TB", 1, 60, 1, 3488, 3489, 3487},    {7, "TP", 1, 60, 1, 3491, 3492, 3490},
    {8, "TW", 10, 120, 10, 3494, 3495, 3493}, {9, "TI", 1, 60, 1, 3497, 3498, 3496},
};
// The time limits take the two bytes after the ten timers, which use 0 to 9.
constexpr int kClimByte = 10;
constexpr int kClimeByte = 11;

// Counters: the labels are every third id from 3501. NT's spin offers the
// multiples of 103 that one byte holds (103 and 206).
constexpr MPT_BLOCK_VALUE_DATA kCounters[] = {
    {0, "NC1", 1, 255, 1, 3503, 3502, 3501},  {1, "NC2", 1, 255, 1, 3505, 3506, 3504},
    {2, "NV", 1, 255, 1, 3508, 3509, 3507},   {3, "NX1", 1, 250, 1, 3511, 3512, 3510},
    {4, "NX2", 1, 255, 1, 3514, 3515, 3513},  {5, "NZ1", 1, 255, 1, 3517, 3518, 3516},
    {6, "NZ2", 1, 255, 1, 3520, 3521, 3519},  {7, "NT", 103, 206, 103, 3523, 3524, 3522},
    {8, "NW", 1, 15, 1, 3526, 3527, 3525},    {9, "NI", 1, 60, 1, 3529, 3530, 3528},
    {10, "NE", 1, 60, 1, 3532, 3533, 3531},   {11, "NR", 1, 60, 1, 3535, 3536, 3534},
    {12, "ND1", 1, 5, 1, 3538, 3539, 3537},   {13, "ND2", 1, 5, 1, 3541, 3542, 3540},
    {14, "NPON", 1, 5, 1, 3544, 3545, 3543},  {15, "NPOFF", 1, 5, 1, 3547, 3548, 3546},
};
constexpr int kCounterFirstGroupCount = 5;  // NC1, NC2, NV, NX1, NX2

// One byte of a 16-byte block, read and written by its position.
template <typename R>
FORM_BINDING BlockByte(int byte)
{
    // The reads and writes go by raw byte offset, so a record of another size must not compile;
    // byte itself is not checked and has to be 0 to 15.
    static_assert(sizeof(R) == 16);
    return FormGetSet<R>(
        [byte](const R& r) {
            std::uint8_t b = 0;
            std::memcpy(&b, reinterpret_cast<const std::uint8_t*>(&r) + byte, 1);
            return static_cast<std::int64_t>(b);
        },
        [byte](R& r, std::int64_t v) {
            // The cast keeps the low 8 bits, so 300 would be stored as 44; the field's range of 0
            // to 255 keeps such typed values out.
            const auto b = static_cast<std::uint8_t>(v);
            std::memcpy(reinterpret_cast<std::uint8_t*>(&r) + byte, &b, 1);
        });
}

// The edit takes any byte value typed (0..255, refused outside with the range
// message); the spin is given the value's own range afterwards.
template <typename R>
FORM_FIELD_DATA ValueRow(const MPT_BLOCK_VALUE_DATA& v, int place, int row, int col)
{
    return FormRow(FormKind::Spin, v.editId, 0, BlockByte<R>(v.byte))
        .SpinId(v.spinId).Label(v.labelId).MaxLength(4)
        .Range({.minimum = 0, .maximum = 255, .step = 1}).In(place).At(row, col);
}

template <typename R>
void ApplySpinRanges(QWidget* page, CPageForm<R>& form, std::span<const MPT_BLOCK_VALUE_DATA> table, bool nameLabels)
{
    // Spins are found by their own id, but labels by the id of the edit they belong to. The timers
    // page has the unit added to each name, the counters page passes false and shows the bare
    // name.
    for (const MPT_BLOCK_VALUE_DATA& v : table) {
        if (auto* spin = Form::Ctl<CSubSpin>(page, v.spinId))
            spin->SetRange(v.minimum, v.maximum, v.step);
        if (QLabel* label = form.Label(v.editId))
            label->setText(nameLabels ? QString::fromLatin1(v.name) + Lang(TextId::MptTimerUnit)
                                      : QString::fromLatin1(v.name));
    }
}

void FillTimeLimits(QComboBox* combo)
{
    // Each entry carries its position as item data, 0 to 253, the same number the block's byte
    // holds.
    combo->clear();
    for (int i = 0; i < MptBlockTables::kTimeLimitEntries; ++i)
        combo->addItem(MptBlockTables::TimeLimitText(i), i);
}

QPushButton* HelpButton(CPageBase* page)
{
    auto* help = new QPushButton(Lang(TextId::ButtonHelp), page);
    // Both pages use this button, so the timers page's id has to equal CMptSetCounterFrm::kIdHelp;
    // both are 1043.
    help->setObjectName(QString::number(CMptSetTimerFrm::kIdHelp));
    return help;
}

QHBoxLayout* ButtonRow(QPushButton* close, QPushButton* help)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    buttons->addWidget(help);
    return buttons;
}

} // namespace

namespace MptBlockTables {

std::span<const MPT_BLOCK_VALUE_DATA> Timers() { return kTimers; }
std::span<const MPT_BLOCK_VALUE_DATA> Counters() { return kCounters; }

QString TimeLimitText(int index)
{
    // Position 0 reads as none, and a negative index is given the same text.
    if (index <= 0)
        return Lang(TextId::MptTimeLimitNone);
    // Positions 1 to 9 show 5 to 13 in the short unit; from 10 on the number shown is the position
    // itself, in the other unit.
    if (index < 10)
        return QString::number(index + 4) + Lang(TextId::MptTimeLimitShortUnit);
    return QString::number(index) + Lang(TextId::MptTimeLimitUnit);
}

} // namespace MptBlockTables

// ---------------------------------------------------------------------------
// Timers

CMptSetTimerFrm::CMptSetTimerFrm(QWidget* parent)
    : CRecordFormPage(
          parent, [] { return g_pMachineData != nullptr ? &g_pMachineData->m_MptWork.timers : nullptr; },
          &CPdtPageBase::HasTrunkingTables)
{
    // The base class gets a function and not a pointer, so the block is looked up from
    // g_pMachineData at each call, and null stands for no working set.
    setObjectName(QStringLiteral("CMptSetTimerFrm"));
}

void CMptSetTimerFrm::OnInitialUpdate()
{
    SetCaptionText(TextId::NavTimers);
    if (g_pMachineData != nullptr)
        AddSnapshotRecord(g_pMachineData->m_MptWork.timers);

    std::vector<FORM_FIELD_DATA> rows;
    int index = 0;
    for (const MPT_BLOCK_VALUE_DATA& v : kTimers) {
        // Fills columns of five rows: TT, index 4, lands in row 4 of column 0 and TA, index 5, in
        // row 0 of column 1.
        rows.push_back(ValueRow<MPT_TIMER_DATA>(v, 0, index % 5, index / 5));
        ++index;
    }
    // Row 5 lies just below the timers' rows 0 to 4, with one limit under each column.
    rows.push_back(FormRow(FormKind::List, kIdClim, 0, BlockByte<MPT_TIMER_DATA>(kClimByte))
                       .Label(kIdClimLabel).Positions(false).Fill(FillTimeLimits).At(5, 0));
    rows.push_back(FormRow(FormKind::List, kIdClime, 0, BlockByte<MPT_TIMER_DATA>(kClimeByte))
                       .Label(kIdClimeLabel).Positions(false).Fill(FillTimeLimits).At(5, 1));
    m_pForm = std::make_unique<CPageForm<MPT_TIMER_DATA>>(std::move(rows));
    auto* grid = new QGridLayout;
    auto* box = new QWidget(this);
    box->setLayout(grid);
    m_pForm->Build(box, grid);
    ApplySpinRanges(this, *m_pForm, kTimers, true);
    // These two are not in kTimers, so ApplySpinRanges has not named them.
    m_pForm->Label(kIdClim)->setText(QStringLiteral("CLIM"));
    m_pForm->Label(kIdClime)->setText(QStringLiteral("CLIME"));

    QPushButton* close = MakeCloseButton(kIdClose, TextId::AboutOk);
    QPushButton* help = HelpButton(this);
    BindHelpButton(help);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addLayout(ButtonRow(close, help));
    layout->addStretch(1);

    // Bytes 12 to 15 have no row and keep what they hold.
    if (g_pMachineData != nullptr)
        m_pForm->Load(g_pMachineData->m_MptWork.timers);
}

// ---------------------------------------------------------------------------
// Counters

CMptSetCounterFrm::CMptSetCounterFrm(QWidget* parent)
    : CRecordFormPage(
          parent, [] { return g_pMachineData != nullptr ? &g_pMachineData->m_MptWork.counters : nullptr; },
          &CPdtPageBase::HasTrunkingTables)
{
    setObjectName(QStringLiteral("CMptSetCounterFrm"));
}

void CMptSetCounterFrm::OnInitialUpdate()
{
    SetCaptionText(TextId::NavCounters);
    if (g_pMachineData != nullptr)
        AddSnapshotRecord(g_pMachineData->m_MptWork.counters);

    std::vector<FORM_FIELD_DATA> rows;
    int index = 0;
    for (const MPT_BLOCK_VALUE_DATA& v : kCounters) {
        const bool first = index < kCounterFirstGroupCount;
        // The second group counts from 0 again and fills columns of six: NR, index 11, has at 6
        // and lands in row 0 of column 1.
        const int at = first ? index : index - kCounterFirstGroupCount;
        rows.push_back(ValueRow<MPT_COUNTER_DATA>(v, first ? 0 : 1, first ? at : at % 6, first ? 0 : at / 6));
        ++index;
    }
    m_pForm = std::make_unique<CPageForm<MPT_COUNTER_DATA>>(std::move(rows));
    auto* group1 = new QGroupBox(Lang(TextId::MptCounterGroup1), this);
    group1->setObjectName(QString::number(kIdGroup1));
    auto* grid1 = new QGridLayout(group1);
    auto* group2 = new QGroupBox(Lang(TextId::MptCounterGroup2), this);
    group2->setObjectName(QString::number(kIdGroup2));
    auto* grid2 = new QGridLayout(group2);
    // The order of this list matches the place numbers given to ValueRow, 0 for group1 and 1 for
    // group2, so the two have to change together.
    m_pForm->Build({{group1, grid1}, {group2, grid2}});
    ApplySpinRanges(this, *m_pForm, kCounters, false);

    QPushButton* close = MakeCloseButton(kIdClose, TextId::AboutOk);
    QPushButton* help = HelpButton(this);
    BindHelpButton(help);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group1);
    layout->addWidget(group2);
    layout->addLayout(ButtonRow(close, help));
    layout->addStretch(1);

    // Without a working set the page is still built, but its controls get no values.
    if (g_pMachineData != nullptr)
        m_pForm->Load(g_pMachineData->m_MptWork.counters);
}
