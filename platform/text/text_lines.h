// SPDX-License-Identifier: GPL-3.0-or-later
// The lines of a readable file, one at a time, numbered from 1, without their line end (LF or
// CR LF), so that every reader of a text source counts lines the same way in its messages.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/text/text_trim.h"

namespace dietix {

class TextLines {
 public:
  explicit TextLines(std::string_view text, std::size_t start = 0) : text_(text), at_(start) {}

  // The next line in `line` and its number in Number(); false after the last.
  bool Next(std::string_view& line) {
    if (at_ >= text_.size())
      return false;
    std::size_t end = text_.find('\n', at_);
    if (end == std::string_view::npos)
      end = text_.size();
    line = text_.substr(at_, end - at_);
    at_ = end + 1;
    ++number_;
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    return true;
  }

  // The next line that holds something, its blanks trimmed, for the data files: blank lines
  // and comments (lines starting with '#') are passed over. Number() is that line's.
  bool NextEntry(std::string_view& line) {
    while (Next(line)) {
      line = TrimBlanks(line);
      if (!line.empty() && line.front() != '#')
        return true;
    }
    return false;
  }

  int Number() const { return number_; }

 private:
  std::string_view text_;
  std::size_t at_;
  int number_ = 0;
};

}  // namespace dietix
