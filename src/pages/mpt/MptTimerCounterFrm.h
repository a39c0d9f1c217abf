#pragma once
// The MPT1327 timers and counters pages: each edits one 16-byte block of the
// working set (m_MptWork.timers, m_MptWork.counters), one byte per value in
// an edit with a spin. Each page is built from one table of byte, name, spin
// range and step and control ids. The spins step within the value's range
// and wrap at both ends; a typed number is stored as typed when it fits the
// byte (0..255) and refused with the range message otherwise. The timers page
// adds the two call time limits CLIM and CLIME, lists of 254 entries whose
// byte is the entry's position.
#include "model/Records.h"
#include "pages/base/PageForm.h"
#include "pages/pdt/PdtPageBase.h"

#include <QString>

#include <memory>
#include <span>

class QComboBox;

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
} // namespace MptBlockTables

class CMptSetTimerFrm : public CRecordFormPage<CPdtPageBase, MPT_TIMER_DATA>
{
    Q_OBJECT
public:
    static constexpr int kIdClim = 3500;
    static constexpr int kIdClimLabel = 3499;
    static constexpr int kIdClime = 1068;
    static constexpr int kIdClimeLabel = 3502;
    static constexpr int kIdHelp = 1043;

    explicit CMptSetTimerFrm(QWidget* parent = nullptr);

protected:
    void OnInitialUpdate() override;
};

class CMptSetCounterFrm : public CRecordFormPage<CPdtPageBase, MPT_COUNTER_DATA>
{
    Q_OBJECT
public:
    static constexpr int kIdGroup1 = 3549;
    static constexpr int kIdGroup2 = 3550;
    static constexpr int kIdHelp = 1043;

    explicit CMptSetCounterFrm(QWidget* parent = nullptr);

protected:
    void OnInitialUpdate() override;
};
