#include "productdb/product_table.h"

#include <algorithm>
#include <cstring>

#include "platform/cp866.h"

namespace dietix {

ProductTable::ProductTable()
    : slots_(std::make_unique<std::array<ProductRecord, kTableCapacity>>()) {}

platform::FileStatus LoadProductTable(platform::FileSystem& files, ProductTable& table) {
  table.set_count(0);
  table.DatabaseChanged = false;
  table.TruncatedOnLoad = false;
  const auto content = files.ReadFile(kProductFileName);
  if (!content)
    return platform::FileStatus::Failed("Ошибка чтения"_cp);
  std::size_t records = content->size() / kRecordSize;
  if (records > kTableCapacity) {
    records = kTableCapacity;
    table.TruncatedOnLoad = true;
  }
  // One transfer into the contiguous slots.
  std::memcpy(table.storage(), content->data(), records * kRecordSize);
  table.set_count(static_cast<int>(records));
  return platform::FileStatus::Ok();
}

std::vector<std::uint8_t> SerializeProducts(const ProductTable& table) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(table.count()) * kRecordSize);
  for (int n = 1; n <= table.count(); ++n) {
    const auto& record = table.ProductAt(n).bytes();
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  return bytes;
}

platform::FileStatus WriteBackProductTable(platform::FileSystem& files, ProductTable& table) {
  if (!table.DatabaseChanged || table.TruncatedOnLoad)
    return platform::FileStatus::Ok();
  auto status = files.ReplaceFile(kProductFileName, SerializeProducts(table));
  if (status)
    table.DatabaseChanged = false;
  return status;
}

}  // namespace dietix
