/*
 * Maps each file read fault to a text id and its sentence, and tells failures from refusals,
 * either by the fault or by its id.
 */
#include "common/FileReadText.h"

#include "common/LangText.h"
#include "common/TextIdsCommon.h"

int FileReadFaultTextId(FileReadFault fault)
{
    switch (fault) {
    case FileReadFault::None:
        return 0;
    case FileReadFault::CannotOpen:
        return TextId::FileReadCannotOpen;
    case FileReadFault::Folder:
        return TextId::FileReadFolder;
    case FileReadFault::NotAFile:
        return TextId::FileReadNotAFile;
    case FileReadFault::ReadError:
        return TextId::FileReadDiskError;
    case FileReadFault::TooLarge:
        return TextId::FileReadTooLarge;
    }
    // Reached only by a value outside the listed faults; it must not give 0, which means no fault.
    return TextId::FileReadCannotOpen;
}

std::u16string FileReadFaultText(FileReadFault fault)
{
    const int id = FileReadFaultTextId(fault);
    return id != 0 ? CLangText::GetLangString(id) : std::u16string();
}

bool FileReadFaultIsFailure(FileReadFault fault)
{
    return fault == FileReadFault::CannotOpen || fault == FileReadFault::ReadError;
}

bool IsFileReadFailureTextId(int textId)
{
    // Going through FileReadFaultTextId keeps this in step with its mapping; the two faults must
    // match those in FileReadFaultIsFailure.
    return textId != 0 && (textId == FileReadFaultTextId(FileReadFault::CannotOpen) ||
                           textId == FileReadFaultTextId(FileReadFault::ReadError));
}
