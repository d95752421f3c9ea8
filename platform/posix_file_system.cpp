#include "platform/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "platform/cp866.h"

namespace dietix::platform {
namespace {

// Only plain names of the current directory.
bool ValidName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string("/\0", 2)) == std::string::npos;
}

FileStatus InvalidName() {
  return FileStatus::Failed("Недопустимое имя"_cp);
}

FileStatus FailedWith(int error) {
  return FileStatus::Failed(FileErrorReason(error));
}

// The permission bits a new file gets: rw-r--r-- less what the user's umask takes away.
mode_t NewFileMode() {
  const mode_t mask = umask(022);
  umask(mask);
  return 0644 & ~mask;
}

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = open(path, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

std::string LowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  return s;
}

}  // namespace

std::string FileErrorReason(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return "Диск переполнен"_cp;
    case EACCES:
    case EPERM:
    case EROFS:
      return "Нет доступа"_cp;
    case EISDIR:
      return "Это каталог"_cp;
    case ENAMETOOLONG:
    case EINVAL:
      return "Недопустимое имя"_cp;
    case EIO:
      return "Ошибка ввода-вывода"_cp;
    case ENOENT:
      return "Файл не найден"_cp;
    default:
      return "Ошибка записи"_cp;
  }
}

DosStamp MakeDosStamp(int year, int month, int day, int hour, int minute, int second) {
  DosStamp stamp;
  stamp.date =
      static_cast<std::uint16_t>(((year - 1980) & 0x7F) << 9 | (month & 0x0F) << 5 | (day & 0x1F));
  stamp.time = static_cast<std::uint16_t>((hour & 0x1F) << 11 | (minute & 0x3F) << 5 |
                                          ((second / 2) & 0x1F));
  return stamp;
}

DosStamp DosStampOfTime(long long seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr || local.tm_year < 80)
    return MakeDosStamp(1980, 1, 1, 0, 0, 0);
  if (local.tm_year > 207)  // the last year DOS stamps hold
    return MakeDosStamp(2107, 12, 31, 23, 59, 58);
  return MakeDosStamp(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                      local.tm_min, local.tm_sec);
}

int PosixFileSystem::Fault(FileOp op, const std::string& name) const {
  return faults_ ? faults_(op, name) : 0;
}

int PosixFileSystem::WriteAll(int fd, const std::string& name,
                              const std::vector<std::uint8_t>& bytes) const {
  std::size_t done = 0;
  while (done < bytes.size()) {
    if (const int error = Fault(FileOp::Write, name))
      return error;
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return errno;
    }
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

std::optional<std::vector<std::uint8_t>> PosixFileSystem::ReadFile(const std::string& name) {
  if (!ValidName(name) || Fault(FileOp::Open, name) != 0)
    return std::nullopt;
  const int fd = OpenRetrying(name.c_str(), O_RDONLY);
  if (fd < 0)
    return std::nullopt;
  struct stat st {};
  std::vector<std::uint8_t> bytes;
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (ok)
    bytes.reserve(static_cast<std::size_t>(st.st_size));
  std::uint8_t buffer[65536];
  while (ok) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  close(fd);
  if (!ok)
    return std::nullopt;
  return bytes;
}

bool PosixFileSystem::CanOpenForUpdate(const std::string& name) {
  if (!ValidName(name))
    return false;
  const int fd = OpenRetrying(name.c_str(), O_RDWR);
  if (fd < 0)
    return false;
  close(fd);
  return true;
}

bool PosixFileSystem::Exists(const std::string& name) {
  struct stat st {};
  return ValidName(name) && stat(name.c_str(), &st) == 0;
}

FileStatus PosixFileSystem::ReplaceFile(const std::string& name,
                                        const std::vector<std::uint8_t>& bytes) {
  if (!ValidName(name))
    return InvalidName();
  struct stat old {};
  const bool exists = stat(name.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode))
    return FailedWith(EISDIR);
  const mode_t mode = exists ? (old.st_mode & 07777) : NewFileMode();

  std::string temporary = "." + name + ".XXXXXX";
  if (const int error = Fault(FileOp::Open, temporary))
    return FailedWith(error);
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0)
    return FailedWith(errno);

  int error = WriteAll(fd, temporary, bytes);
  if (error == 0)
    error = Fault(FileOp::Flush, temporary);
  if (error == 0 && fsync(fd) != 0)
    error = errno;
  if (error == 0 && fchmod(fd, mode) != 0)
    error = errno;
  // close reports late write errors on some file systems.
  if (close(fd) != 0 && error == 0 && errno != EINTR)
    error = errno;
  if (error == 0)
    error = Fault(FileOp::Rename, name);
  if (error == 0 && rename(temporary.c_str(), name.c_str()) != 0)
    error = errno;
  if (error != 0) {
    unlink(temporary.c_str());
    return FailedWith(error);
  }
  // Make the rename itself durable; the new file is in place whatever this gives.
  if (const int dir = OpenRetrying(".", O_RDONLY | O_DIRECTORY); dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return FileStatus::Ok();
}

FileStatus PosixFileSystem::AppendFile(const std::string& name,
                                       const std::vector<std::uint8_t>& bytes) {
  if (!ValidName(name))
    return InvalidName();
  if (const int error = Fault(FileOp::Open, name))
    return FailedWith(error);
  const int fd = OpenRetrying(name.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
  if (fd < 0)
    return FailedWith(errno);
  // A failed append is cut back to the old end, so that the file never ends in part of the
  // new text (a disk that fills up half-way) while the caller reports it as not written.
  const off_t oldEnd = lseek(fd, 0, SEEK_END);
  int error = WriteAll(fd, name, bytes);
  if (error == 0)
    error = Fault(FileOp::Flush, name);
  if (error == 0 && fsync(fd) != 0)
    error = errno;
  if (error != 0 && oldEnd >= 0 && ftruncate(fd, oldEnd) == 0)
    fsync(fd);
  if (close(fd) != 0 && error == 0 && errno != EINTR)
    error = errno;
  return error == 0 ? FileStatus::Ok() : FailedWith(error);
}

FileStatus PosixFileSystem::RemoveFile(const std::string& name) {
  if (!ValidName(name))
    return InvalidName();
  if (const int error = Fault(FileOp::Remove, name))
    return FailedWith(error);
  if (unlink(name.c_str()) != 0)
    return FailedWith(errno);
  return FileStatus::Ok();
}

std::optional<DosStamp> PosixFileSystem::ModificationStamp(const std::string& name) {
  struct stat st {};
  if (!ValidName(name) || stat(name.c_str(), &st) != 0)
    return std::nullopt;
  return DosStampOfTime(st.st_mtim.tv_sec);
}

FileStatus PosixFileSystem::SetModificationStamp(const std::string& name, DosStamp stamp) {
  if (!ValidName(name))
    return InvalidName();
  if (const int error = Fault(FileOp::SetStamp, name))
    return FailedWith(error);
  std::tm local{};
  local.tm_year = (stamp.date >> 9) + 80;
  local.tm_mon = ((stamp.date >> 5) & 0x0F) - 1;
  local.tm_mday = stamp.date & 0x1F;
  local.tm_hour = stamp.time >> 11;
  local.tm_min = (stamp.time >> 5) & 0x3F;
  local.tm_sec = (stamp.time & 0x1F) * 2;
  local.tm_isdst = -1;  // whatever daylight saving time the local zone had on that date
  const std::time_t t = mktime(&local);
  if (t == static_cast<std::time_t>(-1))
    return FailedWith(EINVAL);
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;  // access time unchanged
  times[1].tv_sec = t;
  times[1].tv_nsec = 0;
  if (utimensat(AT_FDCWD, name.c_str(), times, 0) != 0)
    return FailedWith(errno);
  return FileStatus::Ok();
}

bool PosixFileSystem::CanReplace(const std::string& name) {
  if (!ValidName(name) || access(".", W_OK) != 0)
    return false;
  struct stat st {};
  if (stat(name.c_str(), &st) != 0)
    return errno == ENOENT;
  return !S_ISDIR(st.st_mode) && access(name.c_str(), W_OK) == 0;
}

std::vector<DirectoryEntry> PosixFileSystem::ListFiles(const std::string& suffix) {
  std::vector<DirectoryEntry> found;
  DIR* dir = opendir(".");
  if (dir == nullptr)
    return found;
  const std::string want = LowerAscii(suffix);
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    const std::string have = LowerAscii(name);
    if (have.size() < want.size() || have.compare(have.size() - want.size(), want.size(), want))
      continue;
    struct stat st {};
    if (stat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
      continue;
    found.push_back({name, DosStampOfTime(st.st_mtim.tv_sec)});
  }
  closedir(dir);
  std::sort(found.begin(), found.end(),
            [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
  return found;
}

}  // namespace dietix::platform
