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

// The stamp that no "product.dat" carries (no DOS time has 62 seconds): a ration file with it
// gives its totals and never its items.
inline constexpr platform::DosStamp kNoDatabaseStamp{0xFFFF, 0xFFFF};

// Writes the ration under `fileName` (already with its extension), stamped with the current
// time stamp of "product.dat".
platform::FileStatus WriteRationFile(platform::FileSystem& files, const Ration& ration,
                                     const std::string& fileName);

// Writes the ration when the table in memory is not what "product.dat" holds (its write-back
// failed): the ration's product numbers then belong to no file on disk, and the stamp of the
// old file must not vouch for them. Each item is given the number of the same product (the
// same 83 bytes) in the file on disk, under that file's stamp; when one is not there, or the
// file cannot be read, the totals alone are written, stamped with kNoDatabaseStamp.
struct RationWriteOutcome {
  platform::FileStatus status;
  bool itemsKept = true;
};
RationWriteOutcome WriteRationFileForDiskTable(platform::FileSystem& files,
                                               const ProductTable& table, const Ration& ration,
                                               const std::string& fileName);

enum class RationReadResult { Read, NotFound, NoAccess, Damaged };

// Replaces (add = false) or adds to (add = true) the ration from the file. The item list is
// taken only when the file's stamp is that of "product.dat" now; otherwise the list is emptied
// and the totals alone are taken. Anything but Read leaves the ration untouched. Anything but
// a regular file under the name counts as not found.
[[nodiscard]] RationReadResult ReadRationFile(platform::FileSystem& files,
                                              const ProductTable& table, Ration& ration,
                                              const std::string& fileName, bool add);
// The same for a file of the list, opened by the name the directory holds.
[[nodiscard]] RationReadResult ReadRationFile(platform::FileSystem& files,
                                              const ProductTable& table, Ration& ration,
                                              const platform::DirectoryEntry& entry, bool add);

// The files offered by F3: the first 50 that the directory search returns, newest first
// (a later stamp is moved up; equal stamps keep their order of the search among themselves
// only as the exchange sort leaves them).
std::vector<platform::DirectoryEntry> RationFileList(platform::FileSystem& files);
void SortNewestFirst(std::vector<platform::DirectoryEntry>& entries);
}  // namespace dietix
