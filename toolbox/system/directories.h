// Directories and file deletion on a POSIX file system. The system has one file system, which
// the program's drive numbers call drive 3 (C); a path of the root form "\", "/", "C:\" or "C:/"
// always names an existing directory. Names are used as given, up to a character 0.
#pragma once

#include <string>
#include <string_view>

#include "toolbox/system/status.h"

namespace parvex {

constexpr int kCurrentDrive = 0;
constexpr int kPosixDrive = 3;  // drive C
constexpr char kPosixDriveLetter = 'C';

constexpr int kGetDirectory = 1;
constexpr int kChangeDirectory = 2;
constexpr int kMakeDirectory = 3;
constexpr int kRemoveDirectory = 4;

constexpr Status kBadDirectoryOperation{Module::kDirectories, 1};
constexpr Status kInvalidDrive{Module::kDirectories, kSystemErrorBase + 15};

// True when path names a directory, or is one of the root forms.
bool DirectoryExists(std::string_view path);

Status DeleteFile(std::string_view name);

// 1: writes the current directory of drive (0 the current drive) into path's existing
//    characters, without its leading "/" and followed by a 0 when there is room; an empty path
//    does nothing; a directory longer than the path gives a failure status;
// 2: changes to directory path (selecting drive first when it is not 0);
// 3: makes directory path; 4: removes it.
// Any other operation gives status 1; a drive other than 0 and 3 gives 271. drive always comes
// back as the current drive.
Status DirectoryOp(int operation, int& drive, std::string& path);

}  // namespace parvex
