// PosixFileSystem: the files of the current directory (the program directory). Names are plain
// file names: a name with '/' or NUL is refused, so a typed name never reaches another
// directory. Replacing a file writes a hidden temporary file beside it, flushes it to the disk,
// gives it the old file's permission bits and renames it over the old one, so that the old
// content stays whole until the new one is complete.
#pragma once

#include <functional>
#include <string>

#include "platform/file_system.h"

namespace dietix::platform {

// The system calls that a fault plan can make fail.
enum class FileOp { Open, Write, Flush, Rename, SetStamp, Remove };

// Returns an errno value to make that call on that file fail, or 0 to let it run. The name is
// the file the call works on (for a replacement: the temporary file for Open, Write and Flush,
// the target name for Rename).
using FaultPlan = std::function<int(FileOp op, const std::string& name)>;

class PosixFileSystem : public FileSystem {
 public:
  PosixFileSystem() = default;
  explicit PosixFileSystem(FaultPlan faults) : faults_(std::move(faults)) {}

  std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& name) override;
  bool CanOpenForUpdate(const std::string& name) override;
  bool Exists(const std::string& name) override;
  FileStatus ReplaceFile(const std::string& name, const std::vector<std::uint8_t>& bytes) override;
  FileStatus AppendFile(const std::string& name, const std::vector<std::uint8_t>& bytes) override;
  FileStatus RemoveFile(const std::string& name) override;
  std::optional<DosStamp> ModificationStamp(const std::string& name) override;
  FileStatus SetModificationStamp(const std::string& name, DosStamp stamp) override;
  bool CanReplace(const std::string& name) override;
  std::vector<DirectoryEntry> ListFiles(const std::string& suffix) override;

 private:
  // The errno the fault plan asks for, or 0.
  int Fault(FileOp op, const std::string& name) const;
  // Writes all bytes, retrying short writes; 0 or the errno of the failure.
  int WriteAll(int fd, const std::string& name, const std::vector<std::uint8_t>& bytes) const;

  FaultPlan faults_;
};

// The short CP866 reason that a message box shows for an errno value.
std::string FileErrorReason(int error);

// The DOS stamp of a POSIX time in local time; times before 1980 give 1 January 1980.
DosStamp DosStampOfTime(long long seconds);

}  // namespace dietix::platform
