#pragma once
// Encryption key reference upkeep: a digital channel names a key by its
// number (keyIndex, with its encryption switch), a PDT contact by key_number.
// A key deleted and encryption switched off carry their reference steps in
// one operation each, answering the tables it changed (ModelChanges.h); the
// caller notifies them. No widgets.
#include "model/MachineData.h"
#include "model/ModelChanges.h"

namespace EncryptionKeyRefs {

// The numbers of the key table's slots (1..128).
inline constexpr int kKeyLimit = 128;
inline bool IsKeyNumber(int n) { return n >= 1 && n <= kKeyLimit; }

// The slot number (1..128) of the first key in use; 0 when none is.
int FirstKeyInUse(const ENCRYPTION_KEY_TABLE_DATA& table);

// Key k (already freed in the key table) is gone: the PDT contacts that used
// it take no key; the digital channels that used it take the first key still
// in use, with encryption off. The key table is always among the tables.
TableSet DeleteKeyReferences(CMachineData& md, int k);

// Encryption switched off: every digital channel's encryption goes off and
// every PDT contact takes no key. The key table is always among the tables.
TableSet SwitchOffReferences(CMachineData& md);

} // namespace EncryptionKeyRefs
