#pragma once
// The MPT1327 timers and counters blocks: each is one 16-byte block of the
// working set (m_MptWork.timers, m_MptWork.counters), one byte per value in
// an edit with a spin. Each page is built from one table of byte, name, spin
// range and step and control ids. The spins step within the value's range
// and wrap at both ends; a typed number is stored as typed when it fits the
// byte (0..255) and refused with the range message otherwise.
#include "pages/base/PageForm.h"

#include <QString>

#include <cstdint>
#include <cstring>
#include <span>

class QWidget;

// One value of a block: its byte, its name, the spin's range and step and
// its control ids.
struct MPT_BLOCK_VALUE_DATA
{
    int byte;
    const char* name;
    int minimum;
    int maximum;
    int step;
    int editId;
    int spinId;
    int labelId;
};

namespace MptBlockTables {
std::span<const MPT_BLOCK_VALUE_DATA> Timers();
std::span<const MPT_BLOCK_VALUE_DATA> Counters();
// The text of entry `index` (0..253) of the CLIM and CLIME lists.
QString TimeLimitText(int index);
constexpr int kTimeLimitEntries = 254;

// One byte of a 16-byte block, read and written by its position.
template <typename R>
FORM_BINDING_OF<R> BlockByte(int byte)
{
    static_assert(sizeof(R) == 16);
    return FormGetSet<R>(
        [byte](const R& r) {
            std::uint8_t b = 0;
            std::memcpy(&b, reinterpret_cast<const std::uint8_t*>(&r) + byte, 1);
            return static_cast<std::int64_t>(b);
        },
        [byte](R& r, std::int64_t v) {
            const auto b = static_cast<std::uint8_t>(v);
            std::memcpy(reinterpret_cast<std::uint8_t*>(&r) + byte, &b, 1);
        });
}

// The edit takes any byte value typed (0..255, refused outside with the range
// message); the spin is given the value's own range afterwards.
template <typename R>
FORM_ROW<R> ValueRow(const MPT_BLOCK_VALUE_DATA& v, int place, int row, int col)
{
    return FormRow(FormKind::Spin, v.editId, 0, BlockByte<R>(v.byte))
        .SpinId(v.spinId).Label(v.labelId).MaxLength(4)
        .Range({.minimum = 0, .maximum = 255, .step = 1}).In(place).At(row, col);
}

// Gives each value's spin its own range and its label the value's name,
// followed by the timer unit when nameLabels.
void ApplySpinRanges(QWidget* page, const CPageFormBase& form, std::span<const MPT_BLOCK_VALUE_DATA> table,
                     bool nameLabels);
} // namespace MptBlockTables
