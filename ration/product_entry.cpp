#include "ration/product_entry.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include "platform/cp866.h"
#include "ration/group_menu.h"
#include "ration/product_list.h"
#include "ration/ration_file_format.h"

namespace dietix {

using namespace tui;

namespace {

bool Digits(std::string_view text, std::size_t& at) {
  const std::size_t from = at;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
    ++at;
  }
  return at > from;
}

}  // namespace

std::optional<long double> ParseAmount(std::string_view text) {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    ++at;
  }
  if (!Digits(text, at)) {
    return std::nullopt;
  }
  if (at < text.size() && text[at] == '.') {
    ++at;
    if (!Digits(text, at)) {
      return std::nullopt;
    }
  }
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
      ++at;
    }
    if (!Digits(text, at)) {
      return std::nullopt;
    }
  }
  if (at != text.size()) {
    return std::nullopt;
  }
  const std::string copy(text);
  return std::strtold(copy.c_str(), nullptr);
}

bool AmountEntry(ProgramState& state, ProductNumber slot) {
  Console& console = state.console;
  TextScreen& s = console.screen();
  const ProductRecord record = state.table.ProductAt(slot);
  s.OpenBox(28, 8, 58, 12, kWhite, kBlue, kDoubleFrame, 1, "Выбор продукта"_cp);
  s.SetColors(kYellow, kBlue);
  s.Write(record.name());
  s.EndLine();
  s.SetColors(kWhite, kBlue);
  s.ShowEditCursor();
  s.Write(IsPerUnitGroup(record.group()) ? "Введите количество препарата\n\r(в единицах) : "_cp
                                         : "Введите массу продукта\n\r(в граммах) : "_cp);
  const EditResult typed = console.EditLine(kYellow, kRed, 7, "", "0");
  s.CursorOff();
  s.CloseBox(1);
  if (typed.escaped) {
    return false;
  }
  const long double amount = ParseAmount(typed.text).value_or(0);
  if (!(amount > 0 && amount <= kLargestAmount)) {
    return false;
  }
  AddItem(state.ration, state.table, slot, amount);
  return true;
}

bool ProductEntry(ProgramState& state) {
  for (;;) {
    const std::optional<int> group = GroupMenu(state, false);
    if (!group) {
      return false;
    }
    const ProductListResult chosen = ProductList(state, *group);
    switch (chosen.end) {
      case ProductListEnd::BackToGroups:
        continue;
      case ProductListEnd::Closed:
        return false;
      case ProductListEnd::Chosen:
        return AmountEntry(state, chosen.product);
    }
  }
}

}  // namespace dietix
