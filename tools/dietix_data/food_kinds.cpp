// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/dietix_data/food_kinds.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "norms/norm.h"
#include "platform/text/cp866.h"
#include "platform/text/text_lines.h"
#include "platform/text/text_trim.h"
#include "products/product_check.h"
#include "tools/dietix_data/file_io.h"
#include "tools/dietix_data/list_items.h"

namespace dietix::tools {

namespace {

constexpr char kGrams[] = "г";
constexpr char kUnits[] = "ед.";
constexpr int kLargestPortion = 9999;
constexpr int kLargestHerbPortion = 10;  // grams of a fresh herb of the USDA spices and herbs

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && text[at] == ' ')
      ++at;
    const std::size_t end = std::min(text.find(' ', at), text.size());
    if (end > at)
      words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

bool IsKindId(std::string_view id) {
  return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

std::optional<int> WholeNumber(std::string_view text) {
  if (text.empty() || text.size() > 5 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return std::stoi(std::string(text));
}

// The rule after "=", or a problem.
std::optional<PortionRule> ParseRule(std::string_view text, int line, std::string& problem) {
  const std::vector<std::string_view> w = Words(text);
  PortionRule rule;
  rule.line = line;
  if (w.size() == 1 && w[0] == "never") {
    rule.type = PortionRule::Type::Never;
    return rule;
  }
  if (w.size() == 1 && w[0] == "own") {
    rule.type = PortionRule::Type::Own;
    return rule;
  }
  if (w.size() >= 2 && w[0] == "usda") {
    rule.type = PortionRule::Type::Usda;
    rule.measure = std::string(TrimBlanks(text.substr(text.find("usda") + 4)));
    return rule;
  }
  const std::optional<int> amount = w.empty() ? std::nullopt : WholeNumber(w[0]);
  if (!amount || *amount < 1 || *amount > kLargestPortion || w.size() < 3 ||
      (w[1] != kGrams && w[1] != kUnits)) {
    problem =
        "a rule is \"N г Fineli ID UNIT\", \"N г USDA NDB SEQ\", \"N г rule\", \"N ед. rule\", "
        "\"usda MEASURE\", \"own\" or \"never\"";
    return std::nullopt;
  }
  rule.type = PortionRule::Type::Amount;
  rule.amount = *amount;
  rule.units = w[1] == kUnits;
  if (w.size() == 3 && w[2] == "rule")
    return rule;
  if (w.size() == 5 && w[2] == "Fineli" && WholeNumber(w[3])) {
    rule.fineliFood = std::string(w[3]);
    rule.fineliUnit = std::string(w[4]);
    return rule;
  }
  const bool times =
      w.size() == 6 && w[5].size() >= 2 && w[5][0] == 'x' && WholeNumber(w[5].substr(1));
  if ((w.size() == 5 || times) && w[2] == "USDA" && WholeNumber(w[3]) && WholeNumber(w[4])) {
    rule.usdaFood = std::string(w[3]);
    rule.usdaSeq = std::string(w[4]);
    rule.times = times ? *WholeNumber(w[5].substr(1)) : 1;
    if (rule.times >= 2)
      return rule;
    if (!times)
      return rule;
  }
  problem = "after the amount comes \"rule\", \"Fineli ID UNIT\" or \"USDA NDB SEQ\"";
  return std::nullopt;
}

std::string Trace(const PortionRule& rule, const std::string& owner) {
  if (!rule.fineliFood.empty())
    return "Fineli " + rule.fineliFood + " " + rule.fineliUnit;
  if (!rule.usdaFood.empty())
    return "USDA SR " + rule.usdaFood + " " + rule.usdaSeq +
           (rule.times > 1 ? " x" + std::to_string(rule.times) : "");
  return "rule " + owner;
}

std::string GroupOwner(int group) {
  return "group " + std::to_string(group);
}

bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view start) {
  if (text.size() < start.size())
    return false;
  for (std::size_t k = 0; k < start.size(); ++k) {
    if (std::tolower(static_cast<unsigned char>(text[k])) !=
        std::tolower(static_cast<unsigned char>(start[k])))
      return false;
  }
  return true;
}

bool IsFineli(const ProductCsvRow& row) {
  return StartsWith(row.source, "Fineli");
}

bool IsUsda(const ProductCsvRow& row) {
  return row.source == "USDA SR";
}

std::string PortionText(int amount) {
  return std::to_string(amount);
}

// The table's lines of fields separated by `separator`; the first line is the header.
std::vector<std::vector<std::string>> ReadTable(const std::string& path, char separator,
                                                bool tildes, std::vector<std::string>& problems) {
  std::string error;
  const std::optional<std::string> text = ReadWholeFile(path, error);
  std::vector<std::vector<std::string>> lines;
  if (!text) {
    problems.push_back(path + ": cannot read: " + error);
    return lines;
  }
  TextLines reader(*text);
  std::string_view line;
  while (reader.Next(line)) {
    std::vector<std::string> fields;
    std::size_t f = 0;
    while (f <= line.size()) {
      const std::size_t stop = std::min(line.find(separator, f), line.size());
      std::string field(line.substr(f, stop - f));
      if (tildes && field.size() >= 2 && field.front() == '~' && field.back() == '~')
        field = field.substr(1, field.size() - 2);
      fields.push_back(std::move(field));
      f = stop + 1;
    }
    lines.push_back(std::move(fields));
  }
  return lines;
}

double DecimalComma(std::string text) {
  std::replace(text.begin(), text.end(), ',', '.');
  return std::strtod(text.c_str(), nullptr);
}

int WholeGrams(double grams) {
  return std::max(1, static_cast<int>(std::lround(grams)));
}

// The portion of a product that `rule` gives, from the source tables.
std::optional<CompletionColumns> Apply(const PortionRule& rule, const std::string& kind,
                                       const std::string& owner, const ProductCsvRow& row,
                                       const PortionSources& sources, std::string& problem) {
  CompletionColumns columns;
  columns.kind = kind;
  switch (rule.type) {
    case PortionRule::Type::Never:
      columns.portion = "-";
      columns.portionSource = "never";
      return columns;
    case PortionRule::Type::Amount: {
      if (!rule.fineliFood.empty()) {
        const auto food = sources.fineliUnits.find(rule.fineliFood);
        const auto unit = food == sources.fineliUnits.end()
                              ? std::map<std::string, double>::const_iterator()
                              : food->second.find(rule.fineliUnit);
        if (food == sources.fineliUnits.end() || unit == food->second.end()) {
          problem = "Fineli has no " + rule.fineliUnit + " of food " + rule.fineliFood;
          return std::nullopt;
        }
        if (WholeGrams(unit->second) != rule.amount) {
          problem = "the " + rule.fineliUnit + " of Fineli food " + rule.fineliFood + " is " +
                    std::to_string(WholeGrams(unit->second)) + " g, the rule says " +
                    std::to_string(rule.amount);
          return std::nullopt;
        }
      }
      if (!rule.usdaFood.empty()) {
        const auto measures = sources.usdaMeasures.find(rule.usdaFood);
        const UsdaMeasure* measure = nullptr;
        if (measures != sources.usdaMeasures.end()) {
          for (const UsdaMeasure& m : measures->second) {
            if (m.seq == rule.usdaSeq)
              measure = &m;
          }
        }
        if (measure == nullptr) {
          problem = "USDA SR has no measure " + rule.usdaSeq + " of food " + rule.usdaFood;
          return std::nullopt;
        }
        if (WholeGrams(measure->grams * rule.times) != rule.amount) {
          problem = "measure " + rule.usdaSeq + " of USDA SR food " + rule.usdaFood + " (" +
                    measure->amount + " " + measure->description + ") is " +
                    std::to_string(measure->grams) + " g, times " + std::to_string(rule.times) +
                    " is " + std::to_string(WholeGrams(measure->grams * rule.times)) +
                    " g; the rule says " + std::to_string(rule.amount);
          return std::nullopt;
        }
      }
      columns.portion = PortionText(rule.amount);
      columns.portionSource = Trace(rule, owner);
      return columns;
    }
    case PortionRule::Type::Usda: {
      const auto measures = sources.usdaMeasures.find(row.code);
      if (!IsUsda(row) || measures == sources.usdaMeasures.end()) {
        problem = "the rule takes a USDA SR measure, and USDA SR has none for this product";
        return std::nullopt;
      }
      for (const UsdaMeasure& m : measures->second) {
        if (StartsWithIgnoringCase(m.description, rule.measure)) {
          columns.portion = PortionText(std::min(WholeGrams(m.grams), kLargestPortion));
          columns.portionSource =
              "USDA SR " + row.code + " " + m.seq + ": " + m.amount + " " + m.description;
          return columns;
        }
      }
      problem = "USDA SR has no measure \"" + rule.measure + "\" for food " + row.code;
      return std::nullopt;
    }
    case PortionRule::Type::Own: {
      const auto food = sources.fineliUnits.find(row.code);
      const auto unit = food == sources.fineliUnits.end()
                            ? std::map<std::string, double>::const_iterator()
                            : food->second.find("PORTL");
      if (!IsFineli(row) || food == sources.fineliUnits.end() || unit == food->second.end()) {
        problem = "the rule takes the product's own Fineli portion, and Fineli has none";
        return std::nullopt;
      }
      columns.portion = PortionText(std::min(WholeGrams(unit->second), kLargestPortion));
      columns.portionSource = "Fineli " + row.code + " PORTL";
      return columns;
    }
  }
  return std::nullopt;
}

// The kind a product takes when no kind names it: of its Fineli class or USDA food group,
// of its composition for a medicine, or none.
std::string UnnamedKind(const ProductCsvRow& row, const FoodKinds& kinds,
                        const PortionSources& sources) {
  if (IsFineli(row)) {
    const auto cls = sources.fineliClasses.find(row.code);
    if (cls != sources.fineliClasses.end()) {
      const auto kind = kinds.fineliClassKind.find(cls->second);
      if (kind != kinds.fineliClassKind.end())
        return kind->second;
    }
  }
  if (IsUsda(row)) {
    const auto group = sources.usdaGroups.find(row.code);
    if (group != sources.usdaGroups.end()) {
      const auto kind = kinds.usdaGroupKind.find(group->second);
      if (kind != kinds.usdaGroupKind.end())
        return kind->second;
    }
  }
  return "";
}

}  // namespace

FoodKinds ParseFoodKinds(std::string_view text) {
  FoodKinds kinds;
  std::string current;  // the kind whose products follow
  int lineNumber = 0;
  TextLines lines(text);
  auto problem = [&](std::string message) {
    kinds.problems.push_back({lineNumber, 1, std::move(message)});
  };
  std::string_view line;
  while (lines.NextEntry(line)) {
    lineNumber = lines.Number();
    const std::size_t equals = line.find(" = ");
    const std::vector<std::string_view> head = equals == std::string_view::npos
                                                   ? std::vector<std::string_view>{}
                                                   : Words(line.substr(0, equals));
    const std::string_view rest =
        equals == std::string_view::npos ? std::string_view() : line.substr(equals + 3);
    if (head.size() == 2 && head[0] == "group") {
      current.clear();
      const std::optional<int> g = WholeNumber(head[1]);
      std::string why;
      const std::optional<PortionRule> rule = ParseRule(rest, lineNumber, why);
      if (!g || *g < 1 || *g > kGroupCount)
        problem("the group must be a number 1..14");
      else if (!rule)
        problem(why);
      else if (rule->type != PortionRule::Type::Amount)
        problem("a group's rule gives an amount");
      else if (kinds.groups[static_cast<std::size_t>(*g)])
        problem("group " + std::to_string(*g) + " has a rule already");
      else
        kinds.groups[static_cast<std::size_t>(*g)] = rule;
      continue;
    }
    if (head.size() == 2 && head[0] == "kind") {
      current = std::string(head[1]);
      std::string why;
      const std::optional<PortionRule> rule = ParseRule(rest, lineNumber, why);
      if (!IsKindId(current))
        problem("a kind's ID is made of a..z, 0..9 and \"_\"");
      else if (!rule)
        problem(why);
      else if (!kinds.kinds.emplace(current, *rule).second)
        problem("the kind " + current + " is defined twice");
      continue;
    }
    if (head.size() == 2 && (head[0] == "usda-group" || head[0] == "fineli-class")) {
      current.clear();
      auto& map = head[0] == "usda-group" ? kinds.usdaGroupKind : kinds.fineliClassKind;
      const std::string target(TrimBlanks(rest));
      if (!IsKindId(target))
        problem("\"" + std::string(head[0]) + " CODE = ID\" names a kind's ID");
      else if (!map.emplace(std::string(head[1]), target).second)
        problem(std::string(head[1]) + " is mapped twice");
      continue;
    }
    if (current.empty()) {
      problem("a line of product names belongs after a \"kind ID = RULE\" line");
      continue;
    }
    for (const std::string& name : ListItems(line)) {
      const auto [known, inserted] = kinds.kindOfName.emplace(name, current);
      if (!inserted) {
        problem("\"" + name + "\" is of kind " + known->second + " already (line " +
                std::to_string(kinds.lineOfName[name]) + ")");
        continue;
      }
      kinds.lineOfName[name] = lineNumber;
    }
  }
  for (const auto& map : {kinds.usdaGroupKind, kinds.fineliClassKind}) {
    for (const auto& [code, kind] : map) {
      if (!kinds.kinds.contains(kind))
        kinds.problems.push_back({0, 1, code + " is mapped to " + kind + ", which is no kind"});
    }
  }
  for (int g = 1; g <= kGroupCount; ++g) {
    if (!kinds.groups[static_cast<std::size_t>(g)])
      kinds.problems.push_back({lineNumber, 1, "group " + std::to_string(g) + " has no rule"});
  }
  return kinds;
}

PortionSources LoadPortionSources(const std::string& usdaDir, const std::string& fineliDir,
                                  std::vector<std::string>& problems) {
  PortionSources sources;
  // WEIGHT.txt: NDB_No^Seq^Amount^Msre_Desc^Gm_Wgt^Num_Data_Pts^Std_Dev
  for (const auto& f : ReadTable(usdaDir + "/WEIGHT.txt", '^', true, problems)) {
    if (f.size() >= 5)
      sources.usdaMeasures[f[0]].push_back({f[1], f[2], f[3], std::strtod(f[4].c_str(), nullptr)});
  }
  for (auto& [code, measures] : sources.usdaMeasures)
    std::stable_sort(measures.begin(), measures.end(),
                     [](const UsdaMeasure& a, const UsdaMeasure& b) {
                       return std::stoi(a.seq) < std::stoi(b.seq);
                     });
  for (const auto& f : ReadTable(usdaDir + "/FOOD_DES.txt", '^', true, problems)) {
    if (f.size() >= 2)
      sources.usdaGroups[f[0]] = f[1];
  }
  // foodaddunit.csv: FOODID;FOODUNIT;MASS (decimal comma), a header line first.
  const auto units = ReadTable(fineliDir + "/foodaddunit.csv", ';', false, problems);
  for (std::size_t k = 1; k < units.size(); ++k) {
    if (units[k].size() >= 3)
      sources.fineliUnits[units[k][0]][units[k][1]] = DecimalComma(units[k][2]);
  }
  // food.csv: FOODID;FOODNAME;FOODTYPE;PROCESS;EDPORT;IGCLASS;IGCLASSP;FUCLASS;FUCLASSP
  const auto foods = ReadTable(fineliDir + "/food.csv", ';', false, problems);
  for (std::size_t k = 1; k < foods.size(); ++k) {
    if (foods[k].size() >= 8)
      sources.fineliClasses[foods[k][0]] = foods[k][7];
  }
  return sources;
}

std::string MedicineKind(const ProductRecord& record) {
  const NutrientVector norm = ComputeNorm(PersonProfile{}, false, IllnessAdjustment{});
  int vitamins = 0;
  for (NutrientIndex i = kVitaminA; i <= kNutrientCount; ++i) {
    if (i != kBetaCarotene &&
        (record.Value(i) > 0 || (i == kVitaminA && record.Value(kBetaCarotene) > 0)))
      ++vitamins;
  }
  if (vitamins >= 4)
    return "multivitamin";
  NutrientIndex leading = 0;
  long double largest = 0;
  for (NutrientIndex i = 6; i <= kNutrientCount; ++i) {
    const long double n =
        norm[static_cast<std::size_t>(i == kBetaCarotene ? kVitaminA : i)].Value();
    if (n <= 0 || record.Value(i) == kMissingValue)
      continue;
    long double share = record.Value(i) / static_cast<long double>(NutrientDivisor(i)) / n;
    if (i == kBetaCarotene)
      share /= 6;
    if (share > largest) {
      largest = share;
      leading = i == kBetaCarotene ? kVitaminA : i;
    }
  }
  return leading == 0 ? "" : "preparation_" + std::string(NutrientKey(leading));
}

std::optional<int> RuleAmount(const PortionRule& rule) {
  if (rule.type != PortionRule::Type::Amount)
    return std::nullopt;
  return rule.amount;
}

std::optional<CompletionColumns> ColumnsOf(const ProductCsvRow& row, const FoodKinds& kinds,
                                           const PortionSources& sources, std::string& problem) {
  const int group = row.record.Group();
  const std::string name = FromCp866(row.record.Name());
  std::string kind;
  const auto named = kinds.kindOfName.find(name);
  if (named != kinds.kindOfName.end())
    kind = named->second;
  else
    kind = UnnamedKind(row, kinds, sources);
  if (!kind.empty()) {
    const auto rule = kinds.kinds.find(kind);
    if (rule == kinds.kinds.end()) {
      problem = "the kind " + kind + " has no rule";
      return std::nullopt;
    }
    return Apply(rule->second, kind, "kind " + kind, row, sources, problem);
  }
  if (IsFineli(row)) {
    PortionRule own;
    own.type = PortionRule::Type::Own;
    return Apply(own, "", "", row, sources, problem);
  }
  const PortionRule& rule = *kinds.groups[static_cast<std::size_t>(group)];
  return Apply(rule, IsPerUnitGroup(group) ? MedicineKind(row.record) : "", GroupOwner(group), row,
               sources, problem);
}

ColumnProblems CheckCompletionColumns(const std::vector<ProductCsvRow>& rows,
                                      const FoodKinds& kinds) {
  ColumnProblems found;
  std::vector<CsvProblem>& problems = found.csv;
  std::set<std::string> names;
  for (const ProductCsvRow& row : rows) {
    const std::string name = FromCp866(row.record.Name());
    names.insert(name);
    const int group = row.record.Group();
    auto problem = [&](const std::string& message) {
      problems.push_back({row.line, 1, name + ": " + message});
    };
    if (row.kind.empty() && row.portion.empty() && row.portionSource.empty()) {
      problem("no kind, portion or portion_source: run dietix-data portions");
      continue;
    }
    const std::optional<int> portion = WholeNumber(row.portion);
    const bool never = row.portion == "-";
    if (!never && (!portion || *portion < 1 || *portion > kLargestPortion)) {
      problem("the portion \"" + row.portion + "\" is neither 1..9999 nor \"-\"");
      continue;
    }
    if (IsUsda(row) && StartsWith(row.code, "02") && !never && *portion > kLargestHerbPortion)
      problem("a spice or herb of USDA SR (" + row.code + ") proposed in " + row.portion +
              " g; at most " + std::to_string(kLargestHerbPortion) + " g, or never");

    // The rule the product's columns must follow.
    const PortionRule* rule = nullptr;
    std::string owner;
    std::string expectedKind;
    const auto named = kinds.kindOfName.find(name);
    if (named != kinds.kindOfName.end()) {
      expectedKind = named->second;
      if (row.kind != expectedKind) {
        problem("the kinds file names it as " + expectedKind + ", the kind column says \"" +
                row.kind + "\"");
        continue;
      }
    } else if (IsPerUnitGroup(group)) {
      if (row.kind != MedicineKind(row.record)) {
        problem("the kind of this medicine by its composition is " + MedicineKind(row.record) +
                ", not \"" + row.kind + "\"");
        continue;
      }
    } else if (!row.kind.empty()) {
      // A kind mapped from the source's class or food group, which only the tables tell.
      const bool mapped = std::any_of(kinds.usdaGroupKind.begin(), kinds.usdaGroupKind.end(),
                                      [&](const auto& m) { return m.second == row.kind; }) ||
                          std::any_of(kinds.fineliClassKind.begin(), kinds.fineliClassKind.end(),
                                      [&](const auto& m) { return m.second == row.kind; });
      if (!mapped) {
        problem("the kinds file does not name it as " + row.kind);
        continue;
      }
      expectedKind = row.kind;
    }
    if (!expectedKind.empty() && kinds.kinds.contains(expectedKind)) {
      rule = &kinds.kinds.at(expectedKind);
      owner = "kind " + expectedKind;
    } else if (IsFineli(row) && row.kind.empty()) {
      if (row.portionSource != "Fineli " + row.code + " PORTL")
        problem("a Fineli food of a kind of its own takes its own PORTL, not \"" +
                row.portionSource + "\"");
      continue;
    } else {
      rule = &*kinds.groups[static_cast<std::size_t>(group)];
      owner = GroupOwner(group);
    }
    switch (rule->type) {
      case PortionRule::Type::Never:
        if (!never || row.portionSource != "never")
          problem("its " + owner + " is never proposed: portion \"-\", portion_source \"never\"");
        break;
      case PortionRule::Type::Amount:
        if (row.portion != PortionText(rule->amount) || row.portionSource != Trace(*rule, owner))
          problem("its " + owner + " gives " + PortionText(rule->amount) + " (" +
                  Trace(*rule, owner) + "), the columns say " + row.portion + " (" +
                  row.portionSource + ")");
        break;
      case PortionRule::Type::Usda:
        if (never || !StartsWith(row.portionSource, "USDA SR " + row.code + " "))
          problem("its " + owner + " takes its own USDA SR measure, not \"" + row.portionSource +
                  "\"");
        break;
      case PortionRule::Type::Own:
        if (never || row.portionSource != "Fineli " + row.code + " PORTL")
          problem("its " + owner + " takes its own Fineli PORTL, not \"" + row.portionSource +
                  "\"");
        break;
    }
  }
  for (const auto& [name, kind] : kinds.kindOfName) {
    if (!names.contains(name))
      found.kinds.push_back({kinds.lineOfName.at(name), 1,
                             "\"" + name + "\" (kind " + kind + ") is no product of the table"});
  }
  return found;
}

}  // namespace dietix::tools
