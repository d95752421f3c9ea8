// Every file the program reads or writes goes through this interface: the POSIX one works in
// the current directory, and tests put a seam in it to make any write, flush, rename or
// time-stamp call fail. Files that hold user data are only ever replaced whole.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace dietix::platform {

// The result of a file operation: ok, or a short reason in CP866 that a message box can show
// ("Диск переполнен", "Нет доступа", ...).
struct [[nodiscard]] FileStatus {
  bool ok = true;
  std::string reason;
  static FileStatus Ok() { return {}; }
  static FileStatus Failed(std::string why) { return {false, std::move(why)}; }
  explicit operator bool() const { return ok; }
};

// A DOS packed time stamp: date = (year - 1980) << 9 | month << 5 | day,
// time = hour << 11 | minute << 5 | second / 2.
struct DosStamp {
  std::uint16_t time = 0;
  std::uint16_t date = 0;
  friend bool operator==(const DosStamp&, const DosStamp&) = default;
};

struct DirectoryEntry {
  std::string name;  // as the directory holds it
  DosStamp stamp;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The whole content of a file, or nothing when it cannot be opened or read.
  virtual std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& name) = 0;

  // Whether the file exists and can be opened for reading and writing.
  virtual bool CanOpenForUpdate(const std::string& name) = 0;

  virtual bool Exists(const std::string& name) = 0;

  // Replaces the file atomically: a temporary file beside it is written and flushed, then
  // renamed over the old one. On failure the old file (if any) is left whole. An existing
  // file's permission bits are kept.
  virtual FileStatus ReplaceFile(const std::string& name,
                                 const std::vector<std::uint8_t>& bytes) = 0;

  // Appends to a file, creating it when missing; flushed before it returns.
  virtual FileStatus AppendFile(const std::string& name,
                                const std::vector<std::uint8_t>& bytes) = 0;

  virtual FileStatus RemoveFile(const std::string& name) = 0;

  // The modification time of a file in DOS packed form (local time).
  virtual std::optional<DosStamp> ModificationStamp(const std::string& name) = 0;
  virtual FileStatus SetModificationStamp(const std::string& name, DosStamp stamp) = 0;

  // Whether the file and its directory may be written (so that it can be replaced).
  virtual bool CanReplace(const std::string& name) = 0;

  // Regular files of the current directory whose name ends with the suffix, compared without
  // regard to ASCII case (".dtx" finds "DIET.DTX").
  virtual std::vector<DirectoryEntry> ListFiles(const std::string& suffix) = 0;
};

// The DOS stamp for a calendar date and time, and back.
DosStamp MakeDosStamp(int year, int month, int day, int hour, int minute, int second);

}  // namespace dietix::platform
