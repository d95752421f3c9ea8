// The program's own executable file, read for its integrity check.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace dietix::platform {

std::optional<std::vector<std::uint8_t>> ReadOwnExecutable();

}  // namespace dietix::platform
