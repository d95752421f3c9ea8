#include "nutrients/number_format.h"

#include <gtest/gtest.h>

namespace dietix {
namespace {

TEST(NumberEntry, DecimalAndWholeNumbersAsTyped) {
  EXPECT_EQ(ParseNumber("2.5"), 2.5L);
  EXPECT_EQ(ParseNumber(" -3 "), -3.0L);
  EXPECT_EQ(ParseNumber("5."), 5.0L);
  EXPECT_EQ(ParseNumber(".5"), 0.5L);
  EXPECT_EQ(ParseNumber("1e2"), 100.0L);
  for (const char* bad : {"", " ", ".", "-", "2,5", "1e", "nan", "inf", "0x10", "1 2", "--1"})
    EXPECT_FALSE(ParseNumber(bad)) << bad;
  // Amounts and product values want digits on both sides of a point.
  EXPECT_EQ(ParseNumber(" 12.5", PointDigits::BothSides), 12.5L);
  for (const char* bad : {"5.", ".5", "1e"})
    EXPECT_FALSE(ParseNumber(bad, PointDigits::BothSides)) << bad;
  EXPECT_EQ(ParseWhole("-9000"), -9000);
  EXPECT_EQ(ParseWhole("+12"), 12);
  for (const char* bad : {"", "-", "1.0", "12a", "a", "99999999999999999999"})
    EXPECT_FALSE(ParseWhole(bad)) << bad;
}

}  // namespace
}  // namespace dietix
