#pragma once
// Holding the notifications of CModelChanges while a step runs, and the
// bytes that tell whether the step changed the configuration.
//
// A page's store (CPageBase::StoreShown) holds the notifications sent while
// it runs and delivers them only when the configuration changed, in the
// store or since the page last stored: a store that finds nothing changed
// announces nothing, so it reloads no other page over what that page shows.
// Plain C++, no widgets.
#include "model/ModelChanges.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class CMachineData;

// While a hold lives, NotifyModelChanges keeps every notification (its
// tables and source, in order) instead of delivering it. Deliver sends them,
// Drop forgets them; a hold that ends without either delivers. Holds nest: a
// notification delivered while an outer hold lives goes to the outer one.
// Holds end in the reverse order of their start (one per scope).
class CModelChangeHold
{
public:
    CModelChangeHold();
    ~CModelChangeHold();
    CModelChangeHold(const CModelChangeHold&) = delete;
    CModelChangeHold& operator=(const CModelChangeHold&) = delete;
    void Deliver();
    void Drop();
    // The tables of the notifications kept so far.
    TableSet Kept() const;

private:
    std::size_t m_level;
    bool m_ended = false;
};

// The bytes of every record table of md that is plain data (the channel
// editors' undo copy and the save's node handles left out): the same before
// and after a step that changed no record.
std::vector<std::uint8_t> ConfigurationBytes(const CMachineData& md);
// True when md's tables still hold bytes (as ConfigurationBytes took them).
bool SameConfigurationBytes(const CMachineData& md, const std::vector<std::uint8_t>& bytes);
// A 64-bit hash of the same bytes, without a copy.
std::uint64_t ConfigurationHash(const CMachineData& md);

// One hash per ModelTable of the records md holds for it (a table that is
// part of a record, such as the call keys or the zone choices, hashes its
// whole record): two configurations whose hashes of a table differ show it
// differently on the pages that watch it.
using TableHashes = std::array<std::uint64_t, static_cast<std::size_t>(ModelTable::Count)>;
TableHashes HashTables(const CMachineData& md);
// The tables whose hashes differ.
TableSet TablesChanged(const TableHashes& before, const TableHashes& after);
