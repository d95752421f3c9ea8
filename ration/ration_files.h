// The ration files on disk: saving under a typed name (F4), reading one back in place of the
// current ration (F3) or on top of it (Alt+F3), the autosave at exit and its restore at
// start-up. Every save replaces the file atomically; a file that cannot be read, or is
// damaged, leaves the ration exactly as it was.
#pragma once

#include <string>
#include <vector>

#include "app/program_state.h"
#include "platform/file_system.h"

namespace dietix {

inline constexpr char kAutosaveName[] = "autosave";
inline constexpr int kFileListCapacity = 50;

// The current time stamp of "product.dat" (zero when it cannot be had).
platform::DosStamp DatabaseStamp(platform::FileSystem& files);

// Writes the ration under `fileName` (already with its extension), stamped with the current
// time stamp of "product.dat".
platform::FileStatus WriteRationFile(ProgramState& state, const std::string& fileName);

enum class RationReadResult { Read, NotFound, Damaged };

// Replaces (add = false) or adds to (add = true) the ration from the file. The item list is
// taken only when the file's stamp is that of "product.dat" now; otherwise the list is emptied
// and the totals alone are taken. Anything but Read leaves the ration untouched.
RationReadResult ReadRationFile(ProgramState& state, const std::string& fileName, bool add);

// The files offered by F3: the first 50 that the directory search returns, newest first
// (a later stamp is moved up; equal stamps keep their order of the search among themselves
// only as the exchange sort leaves them).
std::vector<platform::DirectoryEntry> RationFileList(platform::FileSystem& files);
void SortNewestFirst(std::vector<platform::DirectoryEntry>& entries);
// " NAME    .EXT  dd-mm-yyyy": the "." of the name in position 9 of its field.
std::string FileListText(const platform::DirectoryEntry& entry);

// The commands.
void SaveRation(ProgramState& state);                     // F4
bool ReadRation(ProgramState& state, bool adding);        // F3, Alt+F3; true when a file was read
void LoadAutosave(ProgramState& state);                   // start-up
platform::FileStatus WriteAutosave(ProgramState& state);  // exit; Ok when nothing was due

}  // namespace dietix
