#pragma once
// Why a file could not be read (platform/FileRead.h), in the interface
// language: the sentence a reader's refusal adds to its own message.
#include <string>

#include "platform/FileRead.h"

// The text id of the fault; 0 for FileReadFault::None.
int FileReadFaultTextId(FileReadFault fault);
// The sentence of the fault; empty for FileReadFault::None.
std::u16string FileReadFaultText(FileReadFault fault);
