// The ration file "*.dtx": the ration's totals, the time stamp of "product.dat" from which its
// item list was made, and the item list. Little-endian, no header, no magic; n items, 0..100:
//   0             174   totals: 29 Real6 values, index 0 (total mass) to 28
//   174             2   DOS packed time of "product.dat" when the file was written
//   176             2   DOS packed date of the same stamp
//   178         2 x n   product numbers of items 1..n, unsigned 16-bit
//   178 + 2n    6 x n   amounts of items 1..n, Real6
// A reader takes n = (length - 178) div 8; bytes after the last whole item are ignored. The
// item list fits the product table only while "product.dat" still carries the stamp.
//
// Damaged input: a file shorter than 178 bytes, one whose length implies more than 100 items,
// and (when its items are wanted) one naming a product outside 1..ProductCount or holding an
// amount outside (0, 9999] is refused as a whole, so that nothing out of range reaches the
// ration.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "ration/ration.h"

namespace dietix {

inline constexpr std::size_t kRationHeaderSize = 178;
inline constexpr std::size_t kRationItemSize = 8;
inline constexpr long double kLargestAmount = 9999;

// The name as the file system gets it: ".dtx" appended when the typed name has no ".".
std::string RationFileName(const std::string& typed);

// The file of the ration's totals and items 1..itemCount, stamped with `databaseStamp`.
std::vector<std::uint8_t> EncodeRationFile(const Ration& ration, platform::DosStamp databaseStamp);

enum class RationFileFault { None, TooShort, TooManyItems, UnknownProduct, AmountOutOfRange };

struct DecodedRationFile {
  RationFileFault fault = RationFileFault::None;
  NutrientVector totals{};
  platform::DosStamp stamp;
  std::vector<RationItem> items;  // filled only when asked for
  bool Ok() const { return fault == RationFileFault::None; }
};

// Reads the totals and the stamp; with `withItems`, also the items, each checked against a
// table of `productCount` products. With a fault nothing else of the result is to be used.
[[nodiscard]] DecodedRationFile DecodeRationFile(std::span<const std::uint8_t> bytes,
                                                 bool withItems, int productCount);

}  // namespace dietix
