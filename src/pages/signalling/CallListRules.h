#pragma once
// What the analog call list shows, as pure functions: the grid's row count
// and the calls of the tables the signalling set lists, in table order and
// record order.
#include "model/MachineData.h"

#include <string_view>
#include <vector>

namespace CallListRules {

enum class CallKind
{
    Mdc,
    TwoTone,
    Dtmf,
};

struct CALL_ROW
{
    CallKind kind = CallKind::Mdc;
    std::u16string_view name;  // points into the record
};

// The records per table.
inline constexpr int kTableRecords = 512;
// The grid rows (header included) of a set that lists no table.
inline constexpr int kEmptyGridRows = 2;

// The tables a signalling set lists: 1 MDC1200; 3 MDC1200 and 2-tone; 4 all
// three; any other set none.
std::vector<CallKind> ListedTables(int signalRegion);
// The grid rows, header included: one per record of every listed table.
int GridRows(int signalRegion);
// The kind text of column 1.
std::u16string_view KindText(CallKind kind);
// The calls: MDC1200 contacts numbered 1..512, 2-tone contacts numbered
// 1..512, DTMF call entries in use, each table in record order.
std::vector<CALL_ROW> Calls(const CMachineData& md, int signalRegion);

} // namespace CallListRules
