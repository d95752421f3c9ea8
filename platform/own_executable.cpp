#include "platform/own_executable.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace dietix::platform {
namespace {

// Reads the whole file; one read() in practice, more only when the kernel hands it out in parts.
bool ReadWhole(int fd, std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::optional<OwnExecutable> ReadOwnExecutable(const char* name) {
  const int fd = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return std::nullopt;
  struct stat running {};
  OwnExecutable exe;
  bool ok = fstat(fd, &running) == 0 && S_ISREG(running.st_mode) && running.st_size >= 0;
  if (ok) {
    exe.bytes.resize(static_cast<std::size_t>(running.st_size));
    ok = ReadWhole(fd, exe.bytes);
  }
  close(fd);
  if (!ok)
    return std::nullopt;
  struct stat named {};
  exe.inCurrentDirectory =
      stat(name, &named) == 0 && named.st_dev == running.st_dev && named.st_ino == running.st_ino;
  return exe;
}

}  // namespace dietix::platform
