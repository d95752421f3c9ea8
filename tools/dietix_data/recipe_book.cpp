// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/dietix_data/recipe_book.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

#include "platform/text/cp866.h"
#include "platform/text/text_lines.h"
#include "platform/text/text_trim.h"
#include "products/dish.h"
#include "products/product_check.h"

namespace dietix::tools {
namespace {

// The lines of a text with their 1-based numbers, blanks at either end removed.
std::vector<std::pair<int, std::string_view>> Lines(std::string_view text) {
  std::vector<std::pair<int, std::string_view>> lines;
  TextLines reader(text);
  std::string_view line;
  while (reader.Next(line))
    lines.emplace_back(reader.Number(), TrimBlanks(line));
  return lines;
}

// A decimal number, the whole text of it; nothing otherwise.
std::optional<long double> Number(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
  if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<int> SmallWhole(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end)
    return std::nullopt;
  return value;
}

// Fields of one CSV line: commas part them, a field in quotes may hold commas and "" quotes.
std::vector<std::string> CsvFields(std::string_view line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t k = 0; k < line.size(); ++k) {
    const char c = line[k];
    if (quoted && c == '"' && k + 1 < line.size() && line[k + 1] == '"') {
      fields.back() += '"';
      ++k;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// The retention table's nutrient columns, by the catalogue's nutrient.
const std::map<std::string, NutrientIndex>& RetentionColumns() {
  static const std::map<std::string, NutrientIndex> columns = {{"calcium", kCalcium},
                                                               {"iron", kIron},
                                                               {"magnesium", kMagnesium},
                                                               {"phosphorus", kPhosphorus},
                                                               {"potassium", kPotassium},
                                                               {"sodium", kSodium},
                                                               {"zinc", kZinc},
                                                               {"vitamin_a", kVitaminA},
                                                               {"vitamin_c", kVitaminC},
                                                               {"thiamin", kVitaminB1},
                                                               {"riboflavin", kVitaminB2},
                                                               {"niacin", kVitaminPP},
                                                               {"vitamin_b6", kVitaminB6},
                                                               {"folate", kVitaminBc}};
  return columns;
}

class RecipeParser {
 public:
  RecipeBook Parse(std::string_view text) {
    TextLines lines(text);
    std::string_view line;
    while (lines.NextEntry(line)) {
      const int number = lines.Number();
      if (line.substr(0, 2) == "==") {
        Finish();
        Start(number, TrimBlanks(line.substr(2)));
      } else if (!current_) {
        Problem(number, "a recipe starts with \"== GROUP NAME\"");
      } else if (line.substr(0, 7) == "cooked:") {
        const auto grams = Number(TrimBlanks(line.substr(7)));
        if (!grams || *grams <= 0) {
          Problem(number, "the cooked weight must be a number of grams above 0");
          current_->cooked = -1;  // given, but wrong: said once
        } else {
          current_->cooked = *grams;
        }
      } else if (line.substr(0, 5) == "note:") {
        current_->note = std::string(TrimBlanks(line.substr(5)));
      } else if (line.substr(0, 5) == "fill:") {
        current_->fill = std::string(TrimBlanks(line.substr(5)));
        current_->fillLine = number;
      } else {
        AddIngredient(number, line);
      }
    }
    Finish();
    return std::move(book_);
  }

 private:
  void Problem(int line, std::string message) {
    book_.problems.push_back({line, 1, std::move(message)});
  }

  void Start(int number, std::string_view header) {
    current_ = Recipe{};
    current_->line = number;
    const std::size_t blank = header.find(' ');
    const auto group = SmallWhole(header.substr(0, blank));
    if (!group || *group < 1 || *group >= kPerUnitGroup)
      Problem(number, "the group of a dish must be a number 1..13");
    else
      current_->group = *group;
    current_->name =
        blank == std::string_view::npos ? "" : std::string(TrimBlanks(header.substr(blank)));
    if (current_->name.empty())
      Problem(number, "the dish has no name");
  }

  void AddIngredient(int number, std::string_view line) {
    Ingredient ingredient;
    ingredient.line = number;
    const std::size_t blank = line.find(' ');
    const auto grams = Number(line.substr(0, blank));
    if (!grams || *grams == 0 || blank == std::string_view::npos) {
      Problem(number, "an ingredient is GRAMS NAME [@CODE], grams not 0");
      return;
    }
    ingredient.grams = *grams;
    std::string_view rest = TrimBlanks(line.substr(blank));
    const std::size_t at = rest.rfind('@');
    if (at != std::string_view::npos) {
      ingredient.retention = std::string(TrimBlanks(rest.substr(at + 1)));
      rest = TrimBlanks(rest.substr(0, at));
      if (ingredient.grams < 0)
        Problem(number, "a by-product taken away (negative grams) has no retention code");
    }
    ingredient.name = std::string(rest);
    current_->ingredients.push_back(std::move(ingredient));
  }

  void Finish() {
    if (!current_)
      return;
    if (current_->cooked == 0)
      Problem(current_->line, "the recipe has no \"cooked:\" weight");
    if (current_->ingredients.empty())
      Problem(current_->line, "the recipe has no ingredient");
    book_.recipes.push_back(std::move(*current_));
    current_.reset();
  }

  RecipeBook book_;
  std::optional<Recipe> current_;
};

}  // namespace

RecipeBook ParseRecipeBook(std::string_view text) {
  return RecipeParser().Parse(text);
}

RetentionTable ParseRetentionTable(std::string_view text) {
  RetentionTable table;
  std::vector<std::optional<NutrientIndex>> columnNutrient;
  bool header = true;
  for (const auto& [number, line] : Lines(text)) {
    if (line.empty())
      continue;
    const std::vector<std::string> fields = CsvFields(line);
    if (header) {
      header = false;
      if (fields.size() < 3 || fields[0] != "code")
        table.problems.push_back({number, 1, "the header row must begin with \"code\""});
      for (const std::string& name : fields) {
        const auto found = RetentionColumns().find(name);
        columnNutrient.push_back(found == RetentionColumns().end()
                                     ? std::nullopt
                                     : std::optional<NutrientIndex>(found->second));
      }
      continue;
    }
    if (fields.size() != columnNutrient.size()) {
      table.problems.push_back({number, 1,
                                std::to_string(fields.size()) + " fields, the header has " +
                                    std::to_string(columnNutrient.size())});
      continue;
    }
    RetentionFactors factors;
    for (std::size_t k = 0; k < fields.size(); ++k) {
      if (!columnNutrient[k])
        continue;
      const auto percent = SmallWhole(TrimBlanks(fields[k]));
      if (!percent || *percent < 0 || *percent > 100) {
        table.problems.push_back({number, 1, "\"" + fields[k] + "\" is not a percent 0..100"});
        continue;
      }
      factors[static_cast<std::size_t>(*columnNutrient[k])] = *percent;
    }
    if (!table.rows.emplace(fields[0], factors).second)
      table.problems.push_back({number, 1, "the code " + fields[0] + " is given twice"});
  }
  return table;
}

namespace {

constexpr int kReadyDishes = 13;
// A home dish salted at 5 g of salt per kilogram, the least of the recipe book, holds about
// 200 mg of sodium in 100 g; unsalted, a dish rarely holds more than 100 mg.
constexpr std::uint16_t kSaltedDishSodium = 150;
constexpr std::string_view kUnsalted = "без соли";

// Why a dish of the ready dishes is not salted as a home dish is, or nothing: a dish meant
// unsalted says so in its name.
std::optional<std::string> SaltProblem(const Recipe& recipe, std::uint16_t sodium) {
  if (recipe.group != kReadyDishes || sodium == kMissingValue || sodium >= kSaltedDishSodium ||
      recipe.name.find(kUnsalted) != std::string::npos)
    return std::nullopt;
  return "salt: " + std::to_string(sodium) + " mg of sodium in 100 g, less than the " +
         std::to_string(kSaltedDishSodium) +
         " mg of a salted home dish; add \"Соль поваренная\" or name the dish \"... " +
         std::string(kUnsalted) + "\"";
}

}  // namespace

std::vector<ProductCsvRow> CookRecipes(const RecipeBook& book, const RetentionTable& retention,
                                       const std::vector<ProductCsvRow>& table,
                                       std::vector<CsvProblem>& problems) {
  std::map<std::string, ProductRecord> products;  // by UTF-8 name
  for (const ProductCsvRow& row : table)
    products.emplace(FromCp866(row.record.Name()), row.record);
  std::vector<ProductCsvRow> dishes;
  for (const Recipe& recipe : book.recipes) {
    const std::size_t before = problems.size();
    const auto fail = [&](int line, std::string message) {
      problems.push_back({line, 1, recipe.name + ": " + std::move(message)});
    };
    DishPot pot;
    std::vector<std::string> codes;
    for (const Ingredient& ingredient : recipe.ingredients) {
      const auto product = products.find(ingredient.name);
      if (product == products.end()) {
        fail(ingredient.line, "no product \"" + ingredient.name + "\" in the table");
        continue;
      }
      if (IsPerUnitGroup(product->second.Group())) {
        fail(ingredient.line, "\"" + ingredient.name + "\" is a medicine, counted per unit");
        continue;
      }
      const RetentionFactors* factors = nullptr;
      if (!ingredient.retention.empty()) {
        const auto row = retention.rows.find(ingredient.retention);
        if (row == retention.rows.end()) {
          fail(ingredient.line, "no retention row " + ingredient.retention);
          continue;
        }
        factors = &row->second;
        if (std::find(codes.begin(), codes.end(), ingredient.retention) == codes.end())
          codes.push_back(ingredient.retention);
      }
      pot.Add(product->second, ingredient.grams, factors);
    }
    ProductCsvRow dish;
    dish.record.SetGroup(recipe.group);
    const std::string name = ToCp866(recipe.name);
    if (auto problem = NameProblem(name))
      fail(recipe.line, *problem);
    if (products.count(recipe.name) != 0)
      fail(recipe.line, "a product of the table already has this name");
    const ProductRecord* fill = nullptr;
    if (!recipe.fill.empty()) {
      const auto found = products.find(recipe.fill);
      if (found == products.end())
        fail(recipe.fillLine, "no product \"" + recipe.fill + "\" in the table to fill from");
      else
        fill = &found->second;
    }
    const DishValues values = DishPer100g(pot.Amounts(), pot.RawMass(), recipe.cooked);
    if (!values.problem.empty())
      fail(recipe.line, values.problem);
    for (NutrientIndex i : values.capped)
      fail(recipe.line, std::string(NutrientKey(i)) + " per 100 g is beyond what a record holds");
    if (auto problem = SaltProblem(recipe, values.stored[static_cast<std::size_t>(kSodium)]))
      fail(recipe.line, *problem);
    if (problems.size() != before)
      continue;
    dish.record.SetName(name);
    std::string filled;
    for (NutrientIndex i = 1; i <= kNutrientCount; ++i) {
      std::uint16_t stored = values.stored[static_cast<std::size_t>(i)];
      if (stored == kMissingValue && fill != nullptr && fill->Value(i) != kMissingValue) {
        stored = fill->Value(i);
        filled += (filled.empty() ? "" : ", ") + std::string(NutrientKey(i));
      }
      dish.record.SetValue(i, stored);
    }
    dish.source = kRecipeSource;
    dish.note = recipe.note;
    const auto append = [&](const std::string& part) {
      dish.note += (dish.note.empty() ? "" : "; ") + part;
    };
    if (!codes.empty()) {
      std::string cited = "retention USDA R6";
      for (const std::string& code : codes)
        cited += " " + code;
      append(cited);
    }
    if (!filled.empty())
      append(filled + " from " + recipe.fill);
    products.emplace(recipe.name, dish.record);
    dishes.push_back(std::move(dish));
  }
  return dishes;
}

}  // namespace dietix::tools
