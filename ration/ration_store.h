// The ration files on disk, below their commands: writing a ration stamped with the database's
// time stamp, reading one back under the time-stamp rule, and the list of the saved files.
#pragma once

#include <string>
#include <vector>

#include "platform/file_system.h"
#include "products/product_table.h"
#include "ration/ration.h"

namespace dietix {

inline constexpr char kAutosaveName[] = "autosave";
inline constexpr int kFileListCapacity = 50;

// The current time stamp of "product.dat" (zero when it cannot be had).
platform::DosStamp DatabaseStamp(platform::FileSystem& files);

// Writes the ration under `fileName` (already with its extension), stamped with the current
// time stamp of "product.dat".
platform::FileStatus WriteRationFile(platform::FileSystem& files, const Ration& ration,
                                     const std::string& fileName);

enum class RationReadResult { Read, NotFound, Damaged };

// Replaces (add = false) or adds to (add = true) the ration from the file. The item list is
// taken only when the file's stamp is that of "product.dat" now; otherwise the list is emptied
// and the totals alone are taken. Anything but Read leaves the ration untouched.
[[nodiscard]] RationReadResult ReadRationFile(platform::FileSystem& files,
                                              const ProductTable& table, Ration& ration,
                                              const std::string& fileName, bool add);

// The files offered by F3: the first 50 that the directory search returns, newest first
// (a later stamp is moved up; equal stamps keep their order of the search among themselves
// only as the exchange sort leaves them).
std::vector<platform::DirectoryEntry> RationFileList(platform::FileSystem& files);
void SortNewestFirst(std::vector<platform::DirectoryEntry>& entries);
}  // namespace dietix
