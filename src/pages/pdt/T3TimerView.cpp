/*
 * Builds an edit page from one constant table and moves values between its boxes and the timer
 * block of the global machine data. OnInitialUpdate makes a label, an edit and an up-down pair for
 * each table row, then LoadControls shows the stored numbers brought into range. Arrow clicks and
 * focus loss go through Validate, which leaves its result in the edit; the page changes the block
 * only in StoreControls. Box i, table row i and remembered text i belong together, so the three
 * sequences must keep one order.
 */
#include "pages/pdt/T3TimerView.h"

#include "common/Globals.h"
#include "common/TextIdsPdt.h"
#include "common/TextIdsShared.h"
#include "common/controls/SpanEdit.h"
#include "model/MachineData.h"
#include "model/TrunkingLayouts.h"
#include "pages/base/FormHelpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using Form::Lang;

namespace {

// offset, label, scale, min, max, step, infinity, tenths, shown, edit, limit, group
constexpr T3_TIMER_FIELD_DATA kFields[] = {
    {0, "Trand_TC(s)", 1, 2, 60, 1, 0, false, true, 5003, 2, 0},
    {1, "T_Nosig(s)", 1, 1, 15, 1, 0, false, true, 5006, 2, 0},
    {2, "T_EMERG_TIMER(s)", 30, 30, 15300, 30, 511, false, false, 5009, 5, 0},
    {4, "T_PACKET_TIMER(s)", 5, 5, 150, 5, 31, false, true, 5012, 3, 0},
    {6, "T_MS-MS_TIMER(s)", 10, 10, 40940, 10, 4095, false, false, 5015, 5, 0},
    {8, "T_MS-LINE_TIMER(s)", 10, 10, 40940, 10, 4095, false, false, 5018, 5, 0},
    {10, "TP_Timer(s)", 1, 4, 60, 1, 0, false, true, 5024, 2, 0},
    {11, "TNP_Timer(s)", 1, 2, 60, 1, 0, false, true, 5027, 2, 0},
    {12, "T_Awake(s)", 1, 1, 600, 1, 0, true, true, 5030, 3, 0},
    {14, "TV_Hangtime(s)", 1, 1, 60, 1, 0, false, true, 5033, 2, 0},
    {15, "TV_Item(s)", 1, 10, 60, 1, 0, false, false, 5036, 2, 0},
    {16, "TV_Inactive(s)", 1, 0, 20, 1, 0, false, true, 5039, 2, 0},
    {17, "TD_Inactive(s)", 1, 0, 20, 1, 0, false, true, 5042, 2, 0},
    {18, "TD_Item(s)", 1, 1, 60, 1, 0, false, true, 5045, 2, 0},
    {19, "T_Pending(s)", 1, 2, 60, 1, 0, false, true, 5048, 2, 0},
    {20, "T_dereg(s)", 1, 2, 20, 1, 0, true, true, 5051, 2, 0},
    {22, "T_BS_Inactive(s)", 1, 1, 300, 1, 0, false, true, 5054, 3, 0},
    {24, "T_DENREG", 1, 0, 1000, 1, 0, false, true, 5057, 5, 0},
    {26, "TD_Hangtime(s)", 1, 1, 60, 1, 0, false, true, 5093, 2, 0},
    {27, "T_AnswerCall(s)", 1, 2, 60, 1, 0, false, true, 5096, 2, 0},
    {64, "NDefault_NW", 1, 1, 10, 1, 0, false, true, 5060, 2, 1},
    {65, "NRand_NR", 1, 1, 10, 1, 0, false, true, 5063, 2, 1},
    {66, "NRand_NE", 1, 1, 10, 1, 0, false, true, 5066, 2, 1},
    {67, "N_Maint", 1, 1, 10, 1, 0, false, true, 5069, 2, 1},
    {68, "Nmax_Ch", 1, 1, 500, 1, 0, false, true, 5072, 3, 1},
    {70, "Low_Comp_Ch", 1, 1, 4095, 1, 0, false, false, 5075, 4, 1},
    {72, "High_Comp_Ch", 1, 1, 4095, 1, 0, false, false, 5078, 4, 1},
    {75, "NSYSerr", 1, 1, 3, 1, 0, false, true, 5081, 1, 1},
    {76, "DMRLA", 1, 0, 10, 1, 0, false, false, 5084, 2, 1},
    {77, "VOTE_BLK", 1, 2, 10, 1, 0, false, true, 5087, 2, 1},
};
static_assert(std::size(kFields) == 30);

// Its eight characters also widen the text limit of every edit that can show it, so a longer word
// needs no other change.
const QString kInfinity = QStringLiteral("Infinity");

} // namespace

namespace T3Timers {

std::span<const T3_TIMER_FIELD_DATA> Fields() { return kFields; }

int Stored(const T3_TIMER_DATA& block, const T3_TIMER_FIELD_DATA& f)
{
    return static_cast<int>(record_layout::NumberAt(trunking_layouts::kT3TimersLayout, &block, f.offset));
}

void Store(T3_TIMER_DATA& block, const T3_TIMER_FIELD_DATA& f, int value)
{
    // The number goes in unsigned, so a negative value would be stored as a huge one; no minimum
    // in the table is below 0.
    record_layout::SetNumberAt(trunking_layouts::kT3TimersLayout, &block, f.offset, static_cast<std::uint32_t>(value));
}

int Width(const T3_TIMER_FIELD_DATA& f)
{
    const record_layout::Row* row = record_layout::NumberRowAt(trunking_layouts::kT3TimersLayout, f.offset);
    return row != nullptr ? row->width : 0;
}

// A tenths field is kept in tenths on both sides, so no factor applies; T_EMERG_TIMER stored as 2
// shows 2 * 30 = 60.
int ShownOf(const T3_TIMER_FIELD_DATA& f, int stored) { return f.tenths ? stored : stored * f.scale; }

// The division drops any remainder: 75 at scale 30 gives 2. Scaled fields have a step equal to
// their scale, so a value already on its step loses nothing.
int StoredOf(const T3_TIMER_FIELD_DATA& f, int shown) { return f.tenths ? shown : shown / f.scale; }

int InRange(const T3_TIMER_FIELD_DATA& f, int stored)
{
    // Tested first, because the code lies past the shown range: 4095 * 10 = 40950 would be cut to
    // 40940 and come back as 4094. A field with no such code has 0 here, and the first test keeps
    // a stored 0 from passing as one.
    if (f.infinity != 0 && stored == f.infinity)
        return stored;
    // Widened before the product, which for a large stored number would overflow an int.
    const long long shown = f.tenths ? stored : static_cast<long long>(stored) * f.scale;
    long long valid = shown;
    // T_EMERG_TIMER stored as 0 shows 0 and becomes 30, stored again as 1; 600 shows 18000 and
    // becomes 15300, stored as 510. Rounding down cannot fall below the minimum, since each
    // minimum in the table is a multiple of its step.
    if (shown < f.minimum)
        valid = f.minimum;
    else if (shown > f.maximum)
        valid = f.maximum;
    else
        valid = shown / f.step * f.step;
    return StoredOf(f, static_cast<int>(valid));
}

bool CompFlagShownOn(std::uint8_t stored) { return stored == 1 || stored == 2; }

bool RepairCompFlag(T3_TIMER_DATA& block)
{
    // A stored 2 becomes 1 and a 7 becomes 0, while 0 and 1 match already and answer false.
    const std::uint8_t shown = CompFlagShownOn(block.comp_flag) ? 1 : 0;
    if (block.comp_flag == shown)
        return false;
    block.comp_flag = shown;
    return true;
}

} // namespace T3Timers

CT3TimerView::CT3TimerView(QWidget* parent) : CPdtPageBase(parent)
{
    setObjectName(QStringLiteral("CT3TimerView"));
}

CT3TimerView::~CT3TimerView()
{
    // Closing the page moves the focus out of an edit; its handler reads
    // members that are gone by then.
    for (CSpanEdit* edit : m_Edits)
        edit->disconnect(this);
}

void CT3TimerView::OnInitialUpdate()
{
    SetCaptionText(TextId::NavTimers);
    auto* timers = new QGroupBox(Lang(TextId::T3TimersGroup), this);
    timers->setObjectName(QString::number(kIdTimers));
    auto* constants = new QGroupBox(QStringLiteral("Constants"), this);
    constants->setObjectName(QString::number(kIdConstants));
    // Both arrays and the row counters are indexed by a field's group, 0 or 1, so each box fills
    // its own grid from row 0.
    QGridLayout* grids[2] = {new QGridLayout(timers), new QGridLayout(constants)};
    QGroupBox* boxes[2] = {timers, constants};
    int rows[2] = {0, 0};

    for (const T3_TIMER_FIELD_DATA& f : kFields) {
        QGroupBox* box = boxes[f.group];
        auto* label = new QLabel(QString::fromLatin1(f.label), box);
        label->setObjectName(QString::number(f.editId - 1));
        auto* edit = new CSpanEdit(box);
        edit->setObjectName(QString::number(f.editId));
        // The edit must be able to show every value it is given: "Infinity"
        // and a tenths value with its separator are longer than the digits
        // a user types.
        int limit = f.textLimit;
        if (f.infinity != 0)
            limit = std::max<int>(limit, static_cast<int>(kInfinity.size()));
        // T_Awake has the maximum 600, shown as 60.0: two whole digits plus separator and decimal
        // make 4, over its limit of 3.
        if (f.tenths)
            limit = std::max<int>(limit, static_cast<int>(QString::number(f.maximum / 10).size()) + 2);
        edit->SetRange(f.minimum, f.maximum, limit, f.step, true);
        // The special value is given in shown units, 511 * 30 = 15330 for T_EMERG_TIMER, just past
        // its maximum of 15300.
        if (f.infinity != 0)
            edit->SetSpecialValue(T3Timers::ShownOf(f, f.infinity), kInfinity);
        // The up-down pair.
        auto* upDown = new QWidget(box);
        upDown->setObjectName(QString::number(f.editId + 1));
        auto* arrows = new QVBoxLayout(upDown);
        arrows->setContentsMargins(0, 0, 0, 0);
        arrows->setSpacing(0);
        for (int direction : {1, -1}) {
            auto* button = new QToolButton(upDown);
            button->setArrowType(direction > 0 ? Qt::UpArrow : Qt::DownArrow);
            button->setObjectName(direction > 0 ? QStringLiteral("up") : QStringLiteral("down"));
            // An arrow takes no focus, so a click on it does not make the edit lose its own and
            // validate ahead of the step.
            button->setFocusPolicy(Qt::NoFocus);
            button->setFixedHeight(11);
            arrows->addWidget(button);
            connect(button, &QToolButton::clicked, this, [this, id = f.editId, direction] { Step(id, direction); });
        }
        // Taken before the push_back below, so it is the position this edit will get and the index
        // of its table row.
        const std::size_t index = m_Edits.size();
        // A box left as it was loaded keeps what it shows (a stored value
        // outside the range among them).
        connect(edit, &CSpanEdit::FocusLost, this, [this, index] {
            if (Edited(index))
                Validate(index, 0);
        });
        m_Edits.push_back(edit);
        const int row = rows[f.group]++;
        const int col = 0;
        grids[f.group]->addWidget(label, row, col);
        grids[f.group]->addWidget(edit, row, col + 1);
        grids[f.group]->addWidget(upDown, row, col + 2);
        // Hidden fields get their controls too: the positions stay in line with the table, and
        // StoreControls reads them.
        for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(edit), upDown}) {
            w->setVisible(f.shown);
            w->setEnabled(f.shown);
        }
    }
    m_pCompFlag = new QCheckBox(QStringLiteral("Comp_Flag"), constants);
    m_pCompFlag->setObjectName(QString::number(kIdCompFlag));
    m_pCompFlag->setVisible(false);
    m_pCompFlag->setEnabled(false);
    grids[1]->addWidget(m_pCompFlag, rows[1]++, 0, 1, 3);
    for (QGridLayout* grid : grids)
        grid->setColumnStretch(3, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(MakeCloseButton(kIdOk, TextId::AboutOk));
    QPushButton* help = MakeButton(kIdHelp, TextId::ButtonHelp);
    BindHelpButton(help);
    buttons->addWidget(help);
    auto* groups = new QHBoxLayout;
    groups->addWidget(timers, 0, Qt::AlignTop);
    groups->addWidget(constants, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(buttons);
    layout->addStretch(1);

    if (g_pMachineData == nullptr)
        return;
    AddSnapshotRecord(g_pMachineData->m_T3Timers);
    LoadControls();
}

// Fills the boxes without touching the block, even where a number shown differs from the stored
// one; the caller has checked g_pMachineData.
void CT3TimerView::LoadControls()
{
    const T3_TIMER_DATA& block = g_pMachineData->m_T3Timers;
    for (std::size_t i = 0; i < m_Edits.size(); ++i) {
        const T3_TIMER_FIELD_DATA& f = kFields[i];
        // Shown as the store will write it: brought into its range.
        const int shown = T3Timers::ShownOf(f, T3Timers::InRange(f, T3Timers::Stored(block, f)));
        if (f.tenths)
            m_Edits[i]->SetTenthsValue(shown, f.infinity != 0);
        else
            m_Edits[i]->SetIntValue(shown, f.infinity != 0);
    }
    const std::uint8_t flag = block.comp_flag;
    m_pCompFlag->setChecked(T3Timers::CompFlagShownOn(flag));
    RememberShown();
}

void CT3TimerView::RememberShown()
{
    m_LoadedTexts.clear();
    for (const CSpanEdit* edit : m_Edits)
        m_LoadedTexts.push_back(edit->text());
    m_bLoadedFlag = m_pCompFlag->isChecked();
}

bool CT3TimerView::Edited(std::size_t index) const
{
    // Until texts have been remembered every box counts as edited. Retyping the same text counts
    // as no edit.
    return index >= m_LoadedTexts.size() || m_Edits[index]->text() != m_LoadedTexts[index];
}

// Direction 0 only re-validates; the answer is in shown units, tenths for a tenths field.
int CT3TimerView::Validate(std::size_t index, int direction)
{
    CSpanEdit* edit = m_Edits[index];
    return kFields[index].tenths ? edit->StepTenths(direction) : edit->StepInteger(direction);
}

void CT3TimerView::Step(int editId, int direction)
{
    for (std::size_t i = 0; i < m_Edits.size(); ++i) {
        if (kFields[i].editId == editId) {
            Validate(i, direction);
            return;
        }
    }
}

void CT3TimerView::StoreControls()
{
    if (g_pMachineData == nullptr || m_Edits.empty() || !HasTrunkingTables())
        return;
    // Every field is brought into its range and written, a hidden one too;
    // a field in range keeps its bytes.
    T3_TIMER_DATA& block = g_pMachineData->m_T3Timers;
    // The box's change goes in before the repair, which would otherwise judge the old byte; an
    // untouched box leaves the byte to the repair alone.
    if (m_pCompFlag->isChecked() != m_bLoadedFlag)
        block.comp_flag = m_pCompFlag->isChecked() ? 1 : 0;
    // The flag's box stores 0 or 1, as it shows the byte.
    T3Timers::RepairCompFlag(block);
    for (std::size_t i = 0; i < m_Edits.size(); ++i) {
        const T3_TIMER_FIELD_DATA& f = kFields[i];
        const int value = T3Timers::StoredOf(f, Validate(i, 0));
        if (value != T3Timers::Stored(block, f))
            T3Timers::Store(block, f, value);
    }
    // Validate may have rewritten texts, so what now stands in the boxes becomes the base for
    // Edited.
    RememberShown();
}
