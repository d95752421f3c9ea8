// The files that the program keeps in its directory. A name that the user types for a ration
// file or a report must never lead to one of them: a save would turn the database, the program
// or the advice into a ration or a report.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace dietix::platform {

// The lock that keeps a second copy of the program out of the directory.
inline constexpr char kLockFileName[] = "dietix.lck";

inline constexpr std::array<std::string_view, 6> kProgramFileNames = {
    "product.dat", "illness.dat", "dietix.hlp", "dietix.exe", "autosave.dtx", kLockFileName};

// Whether a write to `name` (CP866, as typed) would land in one of the program's files: the
// same name once "." steps are left out, in any case of its ASCII letters (a file system may
// not tell them apart), or a name that leads there through a link.
bool IsProgramFile(FileSystem& files, const std::string& name);

}  // namespace dietix::platform
