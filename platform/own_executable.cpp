#include "platform/own_executable.h"

#include <fstream>
#include <iterator>

namespace dietix::platform {

std::optional<std::vector<std::uint8_t>> ReadOwnExecutable() {
  std::ifstream in("/proc/self/exe", std::ios::binary);
  if (!in)
    return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  if (in.bad())
    return std::nullopt;
  return bytes;
}

}  // namespace dietix::platform
