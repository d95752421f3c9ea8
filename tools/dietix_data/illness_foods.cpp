// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/dietix_data/illness_foods.h"

#include <algorithm>
#include <optional>

#include "nutrients/catalogue.h"
#include "platform/text/cp866.h"
#include "platform/text/text_lines.h"
#include "platform/text/text_trim.h"
#include "tools/dietix_data/list_items.h"

namespace dietix::tools {

namespace {

constexpr char kNotRecommended[] = "Не рекомендуется";
constexpr char kForbidden[] = "Запрещается";
constexpr char kCovered = '\x01';  // where a phrase was taken out of the text

bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

class Resolver {
 public:
  Resolver(const std::vector<ProductCsvRow>& products, std::vector<CsvProblem>& problems)
      : products_(products), problems_(problems) {
    for (const ProductCsvRow& row : products)
      names_.insert(FromCp866(row.record.Name()));
  }

  void Define(const std::string& id, const std::vector<std::string>& items, int line) {
    if (sets_.contains(id)) {
      problems_.push_back({line, 1, "the set @" + id + " is defined twice"});
      return;
    }
    sets_[id] = Members(items, line);
  }

  // The products of a list of items, those after "except" taken out again.
  std::set<std::string> Members(const std::vector<std::string>& items, int line) {
    std::set<std::string> members;
    for (const std::string& item : items) {
      if (StartsWith(item, "except ")) {
        for (const std::string& name : Resolve(item.substr(7), line))
          members.erase(name);
        continue;
      }
      const std::set<std::string> more = Resolve(item, line);
      members.insert(more.begin(), more.end());
    }
    return members;
  }

  std::set<std::string> Resolve(const std::string& item, int line) {
    std::set<std::string> found;
    auto problem = [&](const std::string& message) { problems_.push_back({line, 1, message}); };
    if (StartsWith(item, "@")) {
      const auto set = sets_.find(item.substr(1));
      if (set == sets_.end())
        problem("no set " + item + " is defined above");
      else
        found = set->second;
    } else if (StartsWith(item, "group ")) {
      const int group = std::atoi(item.substr(6).c_str());
      if (group < 1 || group > kGroupCount)
        problem("\"" + item + "\": the group is a number 1..14");
      for (const ProductCsvRow& row : products_) {
        if (row.record.Group() == group)
          found.insert(FromCp866(row.record.Name()));
      }
    } else if (StartsWith(item, "kind ")) {
      const std::string kind = item.substr(5);
      for (const ProductCsvRow& row : products_) {
        if (row.kind == kind)
          found.insert(FromCp866(row.record.Name()));
      }
      if (found.empty())
        problem("no product is of kind " + kind);
    } else if (names_.contains(item)) {
      found.insert(item);
    } else {
      problem("\"" + item + "\" is no product of the table");
    }
    return found;
  }

 private:
  const std::vector<ProductCsvRow>& products_;
  std::vector<CsvProblem>& problems_;
  std::set<std::string> names_;
  std::map<std::string, std::set<std::string>> sets_;
};

struct Block {
  int illness = 0;
  int index = 0;  // 1: not recommended, 2: forbidden
  int line = 0;
  std::vector<std::pair<std::string, int>> phrases;  // with their lines
};

// Takes every phrase out of the text and says what is left that is more than marks.
void CheckCoverage(const Block& block, const std::string& words,
                   std::vector<CsvProblem>& problems) {
  std::string text = words;
  for (const auto& [phrase, line] : block.phrases) {
    const std::size_t at = text.find(phrase);
    if (at == std::string::npos) {
      problems.push_back({line, 1, "\"" + phrase + "\" is not in the advice text"});
      continue;
    }
    text.replace(at, phrase.size(), 1, kCovered);
  }
  std::string left;
  auto flush = [&] {
    const std::string_view rest = TrimBlanks(left);
    if (!rest.empty())
      problems.push_back(
          {block.line, 1,
           "the advice says \"" + std::string(rest) + "\", which no phrase of the block covers"});
    left.clear();
  };
  for (char c : text) {
    if (c == kCovered || c == ',' || c == '.' || c == ';' || c == ':')
      flush();
    else
      left += c;
  }
  flush();
}

}  // namespace

std::string AdviceWords(const std::string& cp866Text) {
  const std::string utf8 = FromCp866(cp866Text);
  std::string words;
  for (char c : utf8) {
    const bool blank = c == '\r' || c == '\n' || c == ' ';
    if (blank && (words.empty() || words.back() == ' '))
      continue;
    words += blank ? ' ' : c;
  }
  while (!words.empty() && words.back() == ' ')
    words.pop_back();
  return words;
}

IllnessFoods ParseIllnessFoods(std::string_view text, const std::vector<ProductCsvRow>& products,
                               const IllnessAdviceSource& advice) {
  IllnessFoods result;
  Resolver resolver(products, result.problems);
  std::vector<Block> blocks;
  std::array<int, kIllnessCount + 1> sectionLine{};
  int illness = 0;
  Block* block = nullptr;
  // The items of a set or of a phrase, which may go on over lines starting with "+": what
  // they belong to (a set's ID, or empty for a phrase of the current illness) and their line.
  std::optional<std::pair<std::string, int>> pending;
  std::string pendingItems;
  int pendingIllness = 0;
  auto endItems = [&] {
    if (pending && !pending->first.empty()) {
      resolver.Define(pending->first, ListItems(pendingItems), pending->second);
    } else if (pending) {
      const std::set<std::string> names =
          resolver.Members(ListItems(pendingItems), pending->second);
      result.ruledOut[static_cast<std::size_t>(pendingIllness)].insert(names.begin(), names.end());
    }
    pending.reset();
    pendingItems.clear();
  };

  int lineNumber = 0;
  TextLines lines(text);
  std::string_view line;
  while (lines.NextEntry(line)) {
    lineNumber = lines.Number();
    auto problem = [&](std::string message) {
      result.problems.push_back({lineNumber, 1, std::move(message)});
    };
    if (line.front() == '+' && pending) {
      pendingItems += ";" + std::string(line.substr(1));
      continue;
    }
    endItems();
    if (line.front() == '@') {
      const std::size_t equals = line.find(" = ");
      if (equals == std::string_view::npos || illness != 0) {
        problem("a set is \"@ID = ITEM; ITEM; ...\", before the first illness");
        continue;
      }
      pending.emplace(std::string(TrimBlanks(line.substr(1, equals - 1))), lineNumber);
      pendingItems = std::string(line.substr(equals + 3));
      if (pending->first.empty())
        problem("a set needs an ID after \"@\"");
      continue;
    }
    if (StartsWith(line, "== ")) {
      const std::string_view rest = line.substr(3);
      const std::size_t blank = rest.find(' ');
      const int n = std::atoi(std::string(rest.substr(0, blank)).c_str());
      const std::string name =
          blank == std::string_view::npos ? "" : std::string(TrimBlanks(rest.substr(blank)));
      block = nullptr;
      if (n < 1 || n > kIllnessCount || sectionLine[static_cast<std::size_t>(n)] != 0) {
        problem("\"== N NAME\" opens each illness 1..38 once");
        illness = 0;
        continue;
      }
      illness = n;
      sectionLine[static_cast<std::size_t>(n)] = lineNumber;
      if (name != advice.names[static_cast<std::size_t>(n - 1)])
        problem("illness " + std::to_string(n) + " is \"" +
                advice.names[static_cast<std::size_t>(n - 1)] + "\" in the advice file");
      continue;
    }
    if (StartsWith(line, "-- ")) {
      const std::string_view title = TrimBlanks(line.substr(3));
      const int index = title == kNotRecommended ? 1 : title == kForbidden ? 2 : 0;
      if (illness == 0 || index == 0) {
        problem("\"-- Не рекомендуется\" or \"-- Запрещается\" follows an illness's \"==\" line");
        block = nullptr;
        continue;
      }
      blocks.push_back({illness, index, lineNumber, {}});
      block = &blocks.back();
      continue;
    }
    const std::size_t arrow = line.find(" => ");
    if (block == nullptr || arrow == std::string_view::npos) {
      problem("a line of a block is \"PHRASE => ITEM; ...\" or \"PHRASE => -\"");
      continue;
    }
    const std::string phrase(TrimBlanks(line.substr(0, arrow)));
    const std::string_view targets = TrimBlanks(line.substr(arrow + 4));
    block->phrases.push_back({phrase, lineNumber});
    if (targets == "-")
      continue;
    pending.emplace("", lineNumber);
    pendingItems = std::string(targets);
    pendingIllness = illness;
  }
  endItems();

  for (int m = 1; m <= kIllnessCount; ++m) {
    if (sectionLine[static_cast<std::size_t>(m)] == 0)
      result.problems.push_back({lineNumber, 1,
                                 "illness " + std::to_string(m) + " (" +
                                     advice.names[static_cast<std::size_t>(m - 1)] +
                                     ") has no section"});
    for (int index : {1, 2}) {
      const auto found = std::find_if(blocks.begin(), blocks.end(), [&](const Block& b) {
        return b.illness == m && b.index == index;
      });
      const std::string words =
          AdviceWords(advice.advice[static_cast<std::size_t>(m - 1)].texts[index]);
      if (found == blocks.end()) {
        if (sectionLine[static_cast<std::size_t>(m)] != 0 && !words.empty())
          result.problems.push_back({sectionLine[static_cast<std::size_t>(m)], 1,
                                     "illness " + std::to_string(m) + " has no block \"" +
                                         (index == 1 ? kNotRecommended : kForbidden) + "\""});
        continue;
      }
      CheckCoverage(*found, words, result.problems);
    }
  }
  return result;
}

}  // namespace dietix::tools
