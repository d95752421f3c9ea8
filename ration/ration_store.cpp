#include "ration/ration_store.h"

#include <algorithm>

#include "ration/ration_file_format.h"

namespace dietix {

namespace {

std::uint32_t StampValue(platform::DosStamp stamp) {
  return static_cast<std::uint32_t>(stamp.date) << 16 | stamp.time;
}

void TakeTotals(Ration& ration, const NutrientVector& totals, bool add) {
  for (std::size_t i = 0; i < totals.size(); ++i) {
    ration.totals[i] = add ? Real6(ration.totals[i].Value() + totals[i].Value()) : totals[i];
  }
}

}  // namespace

platform::DosStamp DatabaseStamp(platform::FileSystem& files) {
  return files.ModificationStamp(kProductFileName).value_or(platform::DosStamp{});
}

platform::FileStatus WriteRationFile(platform::FileSystem& files, const Ration& ration,
                                     const std::string& fileName) {
  return files.ReplaceFile(fileName, EncodeRationFile(ration, DatabaseStamp(files)));
}

RationWriteOutcome WriteRationFileForDiskTable(platform::FileSystem& files,
                                               const ProductTable& table, const Ration& ration,
                                               const std::string& fileName) {
  const platform::DosStamp stamp = DatabaseStamp(files);
  const auto disk = files.ReadFile(kProductFileName, kDatabaseReadLimit);
  Ration written = ration;
  bool kept = ration.itemCount == 0 || disk.has_value();
  const std::size_t records =
      disk ? std::min<std::size_t>(disk->size() / kRecordSize, kTableCapacity) : 0;
  for (int k = 1; kept && k <= ration.itemCount; ++k) {
    const auto& wanted = table.ProductAt(ration.Item(k).product).StoredBytes();
    kept = false;
    for (std::size_t r = 0; r < records && !kept; ++r) {
      const auto record = disk->begin() + static_cast<long>(r * kRecordSize);
      if (std::equal(wanted.begin(), wanted.end(), record)) {
        written.Item(k).product = static_cast<ProductNumber>(r + 1);
        kept = true;
      }
    }
  }
  if (!kept) {
    written.itemCount = 0;
  }
  return {files.ReplaceFile(fileName, EncodeRationFile(written, kept ? stamp : kNoDatabaseStamp)),
          kept};
}

namespace {

// A file of more than 100 items is refused whatever follows: one item more is all that is read.
constexpr std::size_t kRationReadLimit =
    kRationHeaderSize + (kRationCapacity + 1) * kRationItemSize;

RationReadResult ReadFailure(platform::ReadFault fault) {
  switch (fault) {
    case platform::ReadFault::NoAccess:
      return RationReadResult::NoAccess;
    case platform::ReadFault::Failed:
      return RationReadResult::Damaged;
    default:
      return RationReadResult::NotFound;
  }
}

RationReadResult TakeRationFile(const platform::FileContent& content, platform::DosStamp stamp,
                                const ProductTable& table, Ration& ration, bool add) {
  if (!content) {
    return ReadFailure(content.fault);
  }
  const std::vector<std::uint8_t>* bytes = &content.bytes;
  // The stamp is at a fixed place; the items are wanted only when it is the database's.
  DecodedRationFile file = DecodeRationFile(*bytes, false, table.Count());
  if (!file.Ok()) {
    return RationReadResult::Damaged;
  }
  const bool itemsFit = file.stamp == stamp;
  if (itemsFit) {
    file = DecodeRationFile(*bytes, true, table.Count());
    if (!file.Ok()) {
      return RationReadResult::Damaged;
    }
  }
  TakeTotals(ration, file.totals, add);
  if (!itemsFit) {
    ration.itemCount = 0;
  } else {
    const int n = static_cast<int>(file.items.size());
    const int first = add ? MakeRoom(ration, n) : 1;
    if (!add) {
      ration.itemCount = n;
    }
    std::copy(file.items.begin(), file.items.end(), ration.items.begin() + (first - 1));
  }
  ration.ResultsPresent = true;
  ration.RationSaved = true;
  return RationReadResult::Read;
}

}  // namespace

RationReadResult ReadRationFile(platform::FileSystem& files, const ProductTable& table,
                                Ration& ration, const std::string& fileName, bool add) {
  const platform::DosStamp stamp = DatabaseStamp(files);
  return TakeRationFile(files.ReadPart(fileName, kRationReadLimit), stamp, table, ration, add);
}

RationReadResult ReadRationFile(platform::FileSystem& files, const ProductTable& table,
                                Ration& ration, const platform::DirectoryEntry& entry, bool add) {
  const platform::DosStamp stamp = DatabaseStamp(files);
  return TakeRationFile(files.ReadListedFile(entry, kRationReadLimit), stamp, table, ration, add);
}

void SortNewestFirst(std::vector<platform::DirectoryEntry>& entries) {
  for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
    for (std::size_t j = i + 1; j < entries.size(); ++j) {
      if (StampValue(entries[j].stamp) > StampValue(entries[i].stamp)) {
        std::swap(entries[i], entries[j]);
      }
    }
  }
}

std::vector<platform::DirectoryEntry> RationFileList(platform::FileSystem& files) {
  std::vector<platform::DirectoryEntry> entries = files.ListFiles(".dtx");
  if (entries.size() > static_cast<std::size_t>(kFileListCapacity)) {
    entries.resize(kFileListCapacity);
  }
  SortNewestFirst(entries);
  return entries;
}

}  // namespace dietix
