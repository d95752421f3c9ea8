#include "report/report_text.h"

#include <algorithm>
#include <array>

#include "nutrients/number_format.h"
#include "platform/cp866.h"

namespace dietix {

namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr std::size_t kSecondColumn = 40;  // the second item of a line starts in column 41

std::string TwoDigits(int n) {
  return n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}

// The report writes energy in full; every other unit is the screen's.
std::string ReportUnit(NutrientIndex i) {
  return i == 1 ? " Ккал"_cp : NutrientUnit(i);
}

bool HasNoNorm(NutrientIndex i) {
  return i == 2 || i == 20;
}

std::string KindHeading(ReportKind kind, const ReportSource& source) {
  std::string s;
  switch (kind) {
    case ReportKind::RationTotals:
      s += std::string(25, ' ') + "СОСТАВ РАЦИОНА :"_cp + kLineEnd + kLineEnd;
      s += "Общая масса рациона : "_cp + FormatFixed((*source.totals)[0].Value(), 4, 1) + " г"_cp +
           kLineEnd;
      break;
    case ReportKind::Product: {
      const ProductRecord& p = *source.product;
      const int group = std::clamp(p.Group(), 1, kGroupCount);
      s += GroupName(group) + kLineEnd;
      s += "Наименование продукта : "_cp + p.Name() + kLineEnd + kLineEnd;
      s += (IsPerUnitGroup(p.Group()) ? "В 1 единице"_cp : "В 100 г"_cp) +
           " продукта содержится :"_cp + kLineEnd;
      break;
    }
    case ReportKind::DailyNorm: {
      static const std::array<std::string, 4> kLoad = {"легко"_cp, "средне"_cp, "тяжело"_cp,
                                                       "очень тяжело"_cp};
      const PersonProfile& person = source.profile;
      s += "Рассчитанная "_cp + source.normCaption + FormatFixed(person.AgeTenths / 10.0L, 3, 0) +
           "-летне"_cp + (person.Sex == 1 ? "го мужч"_cp : "й женщ"_cp) + "ины в энергии и"_cp +
           kLineEnd;
      s += "пищевых веществах при весе "_cp + FormatFixed(person.WeightTenths / 10.0L, 3, 1) +
           " кг и "_cp + kLoad[std::min<std::size_t>(person.OccupationGroup, 3)] +
           "й нагрузке составляет :"_cp + kLineEnd + kLineEnd;
      break;
    }
  }
  return s;
}

}  // namespace

std::string ReportHeadingLine(const platform::LocalDateTime& time) {
  std::string s = "Dietix v.2.1";
  s.resize(41, ' ');
  s += TwoDigits(time.day) + "-" + TwoDigits(time.month) + "-" + std::to_string(time.year) + " ";
  s += TwoDigits(time.hour) + ":" + TwoDigits(time.minute) + ":" + TwoDigits(time.second) + " ";
  return s;
}

std::string NutrientItemText(ReportKind kind, const ReportSource& source, NutrientIndex i) {
  const int decimals = NutrientDecimals(i);
  std::string value;
  switch (kind) {
    case ReportKind::RationTotals:
      value = FormatFixed((*source.totals)[static_cast<std::size_t>(i)].Value(), 3, decimals);
      break;
    case ReportKind::Product: {
      const std::uint16_t stored = source.product->Value(i);
      value = stored == kMissingValue
                  ? "???"
                  : FormatFixed(static_cast<long double>(stored) / NutrientDivisor(i), 3, decimals);
      break;
    }
    case ReportKind::DailyNorm:
      value = FormatFixed((*source.norm)[static_cast<std::size_t>(i)].Value(), 3,
                          std::max(decimals - 1, 0));
      break;
  }
  return NutrientName(i) + ": " + value + ReportUnit(i);
}

std::string ReportText(ReportKind kind, const ReportSource& source) {
  std::string out = ReportHeadingLine(source.time) + kLineEnd + kLineEnd;
  out += KindHeading(kind, source);

  // The norm report passes over the two nutrients that have no norm.
  auto next_item = [&](NutrientIndex& i) {
    if (kind == ReportKind::DailyNorm && HasNoNorm(i))
      ++i;
    return NutrientItemText(kind, source, i);
  };
  for (NutrientIndex i = 1; i <= kNutrientCount; ++i) {
    if (i == 9 || i == 19)
      out += kLineEnd + std::string(20, ' ') + ClassTitle(i == 9 ? 2 : 3) + kLineEnd + kLineEnd;
    std::string s = next_item(i);
    if (i > 8 && i != kNutrientCount) {
      if (s.size() < kSecondColumn)
        s.resize(kSecondColumn, ' ');
      ++i;
      s += next_item(i);
    }
    out += s + kLineEnd;
  }
  out += kLineEnd;
  return out;
}

}  // namespace dietix
