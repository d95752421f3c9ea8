// MemoryFileSystem: a FileSystem held in memory, for tests that need files without a disk.
// Files can be marked read-only, and any operation can be made to fail with a reason, so
// tests can see that a failed write leaves the old content whole.
#pragma once

#include <functional>
#include <map>
#include <set>

#include "platform/file_system.h"

namespace dietix::platform {

class MemoryFileSystem : public FileSystem {
 public:
  struct File {
    std::vector<std::uint8_t> bytes;
    DosStamp stamp{0, 0x21};  // 1 January 1980
    bool readOnly = false;
  };

  // Return a reason to make the named operation ("replace", "append", "remove", "stamp")
  // on the file fail; an empty string lets it pass.
  std::function<std::string(const std::string& op, const std::string& name)> failWith;

  std::map<std::string, File> files;
  std::set<std::string> readOnlyDirectory;  // names that cannot be created or replaced
  DosStamp nextStamp{0x6000, 0x5A21};       // the stamp a write gives a file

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
  std::string Failure(const std::string& op, const std::string& name) const;
};

}  // namespace dietix::platform
