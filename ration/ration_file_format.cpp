#include "ration/ration_file_format.h"

namespace dietix {

namespace {

constexpr std::size_t kTotalsSize = (kNutrientCount + 1) * 6;
constexpr std::size_t kStampOffset = kTotalsSize;

void PutWord(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

std::uint16_t GetWord(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

void PutReal(std::vector<std::uint8_t>& out, const Real6& r) {
  out.insert(out.end(), r.StoredBytes().begin(), r.StoredBytes().end());
}

}  // namespace

std::string RationFileName(const std::string& typed) {
  return typed.find('.') == std::string::npos ? typed + ".dtx" : typed;
}

std::vector<std::uint8_t> EncodeRationFile(const Ration& ration, platform::DosStamp databaseStamp) {
  const int n = ration.itemCount;
  std::vector<std::uint8_t> out;
  out.reserve(kRationHeaderSize + kRationItemSize * static_cast<std::size_t>(n));
  for (const Real6& total : ration.totals) {
    PutReal(out, total);
  }
  PutWord(out, databaseStamp.time);
  PutWord(out, databaseStamp.date);
  for (int k = 1; k <= n; ++k) {
    PutWord(out, static_cast<std::uint16_t>(ration.Item(k).product));
  }
  for (int k = 1; k <= n; ++k) {
    PutReal(out, ration.Item(k).amount);
  }
  return out;
}

DecodedRationFile DecodeRationFile(std::span<const std::uint8_t> bytes, bool withItems,
                                   int productCount) {
  DecodedRationFile result;
  if (bytes.size() < kRationHeaderSize) {
    result.fault = RationFileFault::TooShort;
    return result;
  }
  const std::size_t n = (bytes.size() - kRationHeaderSize) / kRationItemSize;
  if (n > static_cast<std::size_t>(kRationCapacity)) {
    result.fault = RationFileFault::TooManyItems;
    return result;
  }
  for (std::size_t i = 0; i < result.totals.size(); ++i) {
    result.totals[i] = Real6::FromBytes(bytes.data() + 6 * i);
  }
  result.stamp.time = GetWord(bytes, kStampOffset);
  result.stamp.date = GetWord(bytes, kStampOffset + 2);
  if (!withItems) {
    return result;
  }
  const std::size_t amounts = kRationHeaderSize + 2 * n;
  result.items.resize(n);
  for (std::size_t k = 0; k < n; ++k) {
    RationItem& item = result.items[k];
    item.product = GetWord(bytes, kRationHeaderSize + 2 * k);
    item.amount = Real6::FromBytes(bytes.data() + amounts + 6 * k);
    if (item.product < 1 || item.product > productCount) {
      result.fault = RationFileFault::UnknownProduct;
    } else if (const long double a = item.amount.Value(); !(a > 0 && a <= kLargestAmount)) {
      result.fault = RationFileFault::AmountOutOfRange;
    }
    if (!result.Ok()) {
      result.items.clear();
      return result;
    }
  }
  return result;
}

}  // namespace dietix
