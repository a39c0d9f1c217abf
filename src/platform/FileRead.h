#pragma once
// Whole-file reads that always end in an answer. Every reader of a file the
// user chooses or the program keeps goes through PlatformReadFile: a folder,
// a device or pipe, a read error the disk reports and a file larger than the
// reader takes are told apart from a file that was read whole, and nothing
// throws. What the bytes mean (empty, cut, of another format) is the
// caller's to judge.
//
// POSIX; the path is the file system's bytes (UTF-8, common/Globals.h
// ToFsPath).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class FileReadFault : std::uint8_t
{
    None,        // read whole
    CannotOpen,  // missing, or no right to read it
    Folder,      // the path names a folder
    NotAFile,    // a device, pipe or socket: nothing a reader takes
    ReadError,   // the disk reported an error while the file was read
    TooLarge,    // larger than the reader takes
};

// How much of the file a reader takes.
enum class FileReadPart : std::uint8_t
{
    Whole,  // the whole file; one larger than maxBytes is TooLarge
    Start,  // its first maxBytes (all of a shorter one)
};

// Reads the plain file at fsPath into bytes. On any fault bytes is empty. A
// pipe is never waited on: it is refused before anything is read.
FileReadFault PlatformReadFile(const std::string& fsPath, std::string& bytes, std::size_t maxBytes,
                               FileReadPart part = FileReadPart::Whole);
FileReadFault PlatformReadFile(const std::string& fsPath, std::vector<std::uint8_t>& bytes, std::size_t maxBytes,
                               FileReadPart part = FileReadPart::Whole);
