#pragma once
// Why a file could not be read (platform/FileRead.h), in the interface
// language: the sentence a reader's refusal adds to its own message.
#include <string>

#include "platform/FileRead.h"

// The text id of the fault; 0 for FileReadFault::None.
int FileReadFaultTextId(FileReadFault fault);
// The sentence of the fault; empty for FileReadFault::None.
std::u16string FileReadFaultText(FileReadFault fault);

// True for a fault of the file or the disk (it cannot be opened, or the
// disk failed to read it): a failure, told with the error icon. A folder, a
// device or a file too large for its reader is a refusal of the path chosen.
bool FileReadFaultIsFailure(FileReadFault fault);
// The same of a fault's text id (FileReadFaultTextId).
bool IsFileReadFailureTextId(int textId);
