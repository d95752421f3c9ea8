// Test fixture of "illness.dat": a whole file of filler with the advice texts that a test
// gives for some illnesses, stored as the reader expects them.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace dietix::testing {

// texts: CP866, recommended, not recommended, forbidden, by illness number.
std::vector<std::uint8_t> AdviceFileWith(const std::map<int, std::array<std::string, 3>>& texts);

// A block without its end byte: the texts of `illness` fill the file from its offset to the
// end, so that reading its first block runs into the end of the file.
std::vector<std::uint8_t> AdviceFileWithoutEnd(int illness, char fill);

}  // namespace dietix::testing
