#pragma once
// CT3TimerView: the DMR Tier III timers and constants of T3_TIMER_DATA
// (m_T3Timers). Every value is a CSpanEdit with an up-down pair beside it,
// made from one table (T3_TIMER_FIELD_DATA): the field's byte in the block,
// label, scale, shown range and step, the stored code shown as "Infinity" and whether the
// field is offered. Every field, the hidden ones included, is shown brought
// into its range (T3Timers::InRange) and written so at every store, a visit's
// included; "Comp_Flag" is written 0 or 1, as its box shows it
// (T3Timers::RepairCompFlag).
#include "model/RecordsTrunking.h"
#include "pages/pdt/PdtPageBase.h"

#include <QString>

#include <span>
#include <vector>

class CSpanEdit;
class QCheckBox;

struct T3_TIMER_FIELD_DATA
{
    int offset;          // the field's first byte in the block's file record
    const char* label;   // the literal label (the protocol's own name)
    int scale;           // shown units per stored unit (tenths fields: 1)
    int minimum;         // shown range and step (tenths fields: in tenths)
    int maximum;
    int step;
    int infinity;        // stored code shown as "Infinity"; 0 for none
    bool tenths;         // shown with one decimal
    bool shown;          // offered on the page
    int editId;          // the label is editId - 1, the up-down editId + 1
    int textLimit;
    int group;           // 0 timers, 1 constants
};

namespace T3Timers {
std::span<const T3_TIMER_FIELD_DATA> Fields();
// The stored value of a field: the member of the block the record layout
// keeps at the field's offset.
int Stored(const T3_TIMER_DATA& block, const T3_TIMER_FIELD_DATA& f);
void Store(T3_TIMER_DATA& block, const T3_TIMER_FIELD_DATA& f, int value);
// The bytes the field takes in the file record (0 for an offset the layout
// has no single number at).
int Width(const T3_TIMER_FIELD_DATA& f);
// The edit's value (shown units) of a stored value, and back.
int ShownOf(const T3_TIMER_FIELD_DATA& f, int stored);
int StoredOf(const T3_TIMER_FIELD_DATA& f, int shown);
// A stored value brought into the field's range as its edit re-validates it:
// the "Infinity" code stays; a shown value below the minimum gives the
// minimum, above the maximum the maximum, any other is rounded down to a
// multiple of the step.
int InRange(const T3_TIMER_FIELD_DATA& f, int stored);
// "Comp_Flag" (byte 74): its box shows 1 and 2 checked, any other value
// clear.
bool CompFlagShownOn(std::uint8_t stored);
// The write-back repair of the block, at every store: "Comp_Flag" is written
// as its box shows it, 0 or 1. Answers whether the byte changed.
bool RepairCompFlag(T3_TIMER_DATA& block);
} // namespace T3Timers

class CT3TimerView : public CPdtPageBase
{
    Q_OBJECT
public:
    static constexpr int kIdTimers = 5000;
    static constexpr int kIdConstants = 5001;
    static constexpr int kIdCompFlag = 5089;
    static constexpr int kIdOk = 1894;
    static constexpr int kIdHelp = 1043;

    explicit CT3TimerView(QWidget* parent = nullptr);
    ~CT3TimerView() override;

    void StoreControls() override;
    // One step of a field's up-down pair (direction > 0 up).
    void Step(int editId, int direction);

protected:
    void OnInitialUpdate() override;

private:
    void LoadControls();
    int Validate(std::size_t index, int direction);
    void RememberShown();
    bool Edited(std::size_t index) const;

    std::vector<CSpanEdit*> m_Edits; // in the order of Fields()
    QCheckBox* m_pCompFlag = nullptr;
    std::vector<QString> m_LoadedTexts; // what each box showed when loaded or last stored
    bool m_bLoadedFlag = false;
};
