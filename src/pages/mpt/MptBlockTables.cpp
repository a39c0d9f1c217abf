/*
 * Holds the constant tables that describe the MPT1327 timer and counter bytes, and puts their
 * ranges and names on a page. Timers and Counters hand out views of the tables; ApplySpinRanges
 * walks one of them and finds each row's controls by id, so the controls must exist before it is
 * called. TimeLimitText is independent of the tables and words one list entry.
 */
#include "pages/mpt/MptBlockTables.h"

#include "common/TextIdsMpt.h"
#include "common/controls/SubSpin.h"
#include "pages/base/FormHelpers.h"

#include <QLabel>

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

} // namespace

namespace MptBlockTables {

std::span<const MPT_BLOCK_VALUE_DATA> Timers() { return kTimers; }
std::span<const MPT_BLOCK_VALUE_DATA> Counters() { return kCounters; }

QString TimeLimitText(int index)
{
    if (index <= 0)
        return Lang(TextId::MptTimeLimitNone);
    // Entries 1 to 9 are offset by 4 and take the short unit, so 1 reads 5 and 9 reads 13; from 10
    // on the number is the index itself.
    if (index < 10)
        return QString::number(index + 4) + Lang(TextId::MptTimeLimitShortUnit);
    return QString::number(index) + Lang(TextId::MptTimeLimitUnit);
}

void ApplySpinRanges(QWidget* page, const CPageFormBase& form, std::span<const MPT_BLOCK_VALUE_DATA> table,
                     bool nameLabels)
{
    for (const MPT_BLOCK_VALUE_DATA& v : table) {
        // ValueRow declares 0 to 255 for the row, so without this call NT would not step between
        // 103 and 206.
        if (auto* spin = Form::Ctl<CSubSpin>(page, v.spinId))
            spin->SetRange(v.minimum, v.maximum, v.step);
        // The label is found through the edit's id, not labelId; a missing spin or label is
        // skipped.
        if (QLabel* label = form.Label(v.editId))
            label->setText(nameLabels ? QString::fromLatin1(v.name) + Lang(TextId::MptTimerUnit)
                                      : QString::fromLatin1(v.name));
    }
}

} // namespace MptBlockTables
