// The program's own executable file, read once at start-up: for its integrity check and, when
// it is also the settings file of the current directory, for the settings block.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace dietix::platform {

struct OwnExecutable {
  std::vector<std::uint8_t> bytes;
  // The running file is the one that `name` names in the current directory (the same inode),
  // so its bytes are that file's content too.
  bool inCurrentDirectory = false;
};

// The whole running executable in one read into a buffer of its size; nothing when it cannot
// be read.
[[nodiscard]] std::optional<OwnExecutable> ReadOwnExecutable(const char* name);

}  // namespace dietix::platform
