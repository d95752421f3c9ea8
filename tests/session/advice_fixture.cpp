#include "tests/session/advice_fixture.h"

#include "norms/illness_file.h"

namespace dietix::testing {

std::vector<std::uint8_t> AdviceFileWith(const std::map<int, std::array<std::string, 3>>& texts) {
  std::vector<std::uint8_t> file(kAdviceFileSize, 0);
  for (const auto& [illness, blocks] : texts) {
    std::size_t at = static_cast<std::size_t>(IllnessOffset(illness)) * kAdviceRecordSize;
    for (const std::string& text : blocks) {
      for (char c : text)
        file.at(at++) = ScrambleAdviceByte(static_cast<std::uint8_t>(c));
      file.at(at++) = kAdviceEndByte;
      at += at % kAdviceRecordSize;  // the next block starts at the next record
    }
  }
  return file;
}

std::vector<std::uint8_t> AdviceFileWithoutEnd(int illness, char fill) {
  std::vector<std::uint8_t> file(kAdviceFileSize, ScrambleAdviceByte(' '));
  for (std::size_t at = static_cast<std::size_t>(IllnessOffset(illness)) * kAdviceRecordSize;
       at < file.size(); ++at)
    file[at] = ScrambleAdviceByte(static_cast<std::uint8_t>(fill));
  return file;
}

}  // namespace dietix::testing
