/*
 * Pins down how field text becomes numbers, yes answers and given ages, and how results are
 * narrowed to float. Text with no number at its start reads as 0, and values too large to hold are
 * kept finite. The last test changes the global rec, so it resets it both before and after.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "files/files.h"
#include "record/reading.h"
#include "record/record.h"

namespace {

struct NumberCase {
  const char* text;
  double value;
};

TEST(ReadingRules, TextToNumberTakesTheLongestDecimalPrefix) {
  // An exponent without digits is left out, so "2e+" reads as 2. Hexadecimal, "inf" and "nan",
  // which strtod would accept, are not numbers here: "0x10" stops after its 0.
  const NumberCase cases[] = {
      {"40000  ", 40000},   {"  -3.5e2x", -350},  {".08", 0.08},   {"1e3,5", 1000},
      {"", 0},              {"abc", 0},           {"-", 0},        {".", 0},
      {"+.5", 0.5},         {"7.", 7},            {"1e", 1},       {"2e+", 2},
      {"0x10", 0},          {"inf", 0},           {"nan", 0},      {"-infinity", 0},
      {"\t 65", 65},        {"05", 5},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(field_value(c.text), c.value) << "text \"" << c.text << "\"";
  }
}

// Amounts typed as advisers write them: a dollar sign and thousands
// separators, while the field text itself stays as typed.
TEST(ReadingRules, DollarSignAndCommasBetweenDigitsAreSkipped) {
  // Group sizes are not checked, so "1,2,3" is 123, but a comma after the decimal point ends the
  // number: "1.5,5" is 1.5. The dollar sign may stand before or after a single minus sign.
  const NumberCase cases[] = {
      {"85,000 ", 85000},    {"$5,000", 5000},       {"-$1,200", -1200},  {"$-1,200", -1200},
      {"  $1,234,567", 1234567}, {"12,000", 12000},  {"1,000.50", 1000.5}, {"$.25", 0.25},
      {"+$7", 7},            {"1,2,3", 123},
      // Anything else keeps the longest-prefix rule.
      {"1,,000", 1},         {",500", 0},            {"5,", 5},           {"12,a", 12},
      {"1.5,5", 1.5},        {"$", 0},               {"$$5", 0},          {"$ 5", 0},
      {"5$", 5},             {"-$-5", 0},            {"x$5", 0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(field_value(c.text), c.value) << "text \"" << c.text << "\"";
  }
}

TEST(ReadingRules, OverflowingTextStaysFinite) {
  EXPECT_TRUE(std::isfinite(field_value("9e99999")));
  EXPECT_GT(field_value("9e99999"), 1e300);
  EXPECT_LT(field_value("-9e9999"), -1e300);
}

TEST(ReadingRules, YesOnlyForALowerCaseFirstY) {
  EXPECT_TRUE(is_yes("y  "));
  EXPECT_TRUE(is_yes("yes"));
  EXPECT_FALSE(is_yes("Y  "));
  EXPECT_FALSE(is_yes(" y"));
  EXPECT_FALSE(is_yes(""));
  EXPECT_FALSE(is_yes("n"));
}

// A space and a minus sign come before '0' in ASCII, so " 6" and "-6" count as not given, although
// field_value reads past leading blanks and accepts a sign.
TEST(ReadingRules, AnAgeIsGivenWhenItsFirstCharacterIsAboveZero) {
  EXPECT_TRUE(age_given("62"));
  EXPECT_TRUE(age_given("1"));
  EXPECT_FALSE(age_given("05"));  // only the first character counts
  EXPECT_FALSE(age_given("0"));
  EXPECT_FALSE(age_given(""));
  EXPECT_FALSE(age_given(" 6"));
  EXPECT_FALSE(age_given("-6"));
}

// Converting a double beyond the float range with a plain cast is undefined in C++, hence the
// limits at FLT_MAX.
TEST(ReadingRules, StoringIntoAFloatSaturatesAndNeverGivesNan) {
  EXPECT_EQ(to_float(1e300), FLT_MAX);
  EXPECT_EQ(to_float(-1e300), -FLT_MAX);
  EXPECT_EQ(to_float(INFINITY), FLT_MAX);
  EXPECT_EQ(to_float(NAN), 0.0f);
  EXPECT_EQ(to_float(0.1), 0.1f);
}

TEST(Record, StartValuesAndResetByAssignment) {
  reset_record();
  EXPECT_STREQ(rec.namee, "NAME");
  EXPECT_STREQ(rec.sal, "0");
  EXPECT_STREQ(rec.ss, "n");
  EXPECT_STREQ(rec.agee1, "0");
  set_field(rec.sal, "123456789");  // cut to the 7 characters the field holds
  EXPECT_STREQ(rec.sal, "1234567");
  rec.slflag = 1;  // the exemption flags go back as well
  reset_record();
  EXPECT_STREQ(rec.sal, "0");
  EXPECT_EQ(rec.slflag, 0);
}

}  // namespace
