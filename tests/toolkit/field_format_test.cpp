// Field widths, justification, field checks and date conversion.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "record/record.h"
#include "support/fixture.h"
#include "toolkit/toolkit.h"

namespace {

using ::testing::HasSubstr;

// Checks the toolkit's field routines by calling them directly, with no key input: widths,
// justified text, field checks, date conversion in both directions and the end-key test. Nearly
// every test walks a table of inputs and expected results, and prints the failing row's input with
// the failure. Settings in the shared cfg steer many results, so a test sets the ones it varies
// just before the call. Messages are read back from the screen, which is why the fixture starts
// the toolkit first.
class FieldFormat : public FreshProgram {
 protected:
  void SetUp() override {
    FreshProgram::SetUp();
    cfg.CLR_TONE = 0;
    w_init();
  }
  // Screen rows count from 1 here, so 25 is the row in which refused input leaves its text and
  // number.
  std::string message_line() const { return m().row(25); }
};

// Returns justify's output as a string so that a table row can compare it whole, padding included.
// The buffer starts uninitialised, so justify must write the terminator even for a length of 0 or
// -1, where the tables expect an empty string. Results must stay below 300 characters.
std::string fmt(int code, const char* src, int length, int decimals) {
  char out[300];
  justify(code, out, src, length, decimals);
  return out;
}

// Runs without the fixture, so the widths must follow from the three arguments alone. A date is 8
// wide whatever length is passed, and text ignores decimals. Length 0 in a grouped field relies on
// C++ division truncating toward zero: (0 - 1) / 3 is 0, while rounding down would give -1 and a
// width one too small.
TEST(FieldWidth, ByType) {
  struct Case {
    int type, length, decimals, width;
  };
  const Case cases[] = {
      {kFieldLeft, 7, 2, 7},
      {kFieldCentred, 32, 0, 32},
      {kFieldWhole, 6, 0, 6},
      {kFieldNoEntry, 6, 0, 6},
      {kFieldDate, 3, 0, 8},
      {kFieldGrouped, 7, 2, 13},  // 7 + 2 + 1 sign + 1 point + (7 - 1) / 3 = 2 separators
      {kFieldSigned, 7, 2, 11},   // 7 + 2 + 1 + 1
      {kFieldGrouped, 0, 2, 5},   // 0 + 2 + 1 + 1 leading 0 + 1 point; (0 - 1) / 3 is 0
      {kFieldSigned, 3, 0, 4},    // 3 + 1 sign
      {kFieldGrouped, 4, 0, 6},   // 4 + 1 + (4 - 1) / 3 = 1
      {kFieldGrouped, 3, 0, 4},   // (3 - 1) / 3 = 0 separators
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fld_len(c.type, c.length, c.decimals), c.width)
        << "type " << c.type << " length " << c.length << " decimals " << c.decimals;
  }
}

// One row for both justify tables. The expected text has the full field width, so its leading and
// trailing blanks count in the comparison.
struct JustifyCase {
  int code;
  const char* src;
  int length;
  int decimals;
  const char* out;
};

// Text that is too long loses its end when left-justified but its start when right-justified,
// after trailing blanks are dropped. The numeric codes first discard whatever is not a digit and
// the leading zeros: "0012a3" becomes 123 and is then set right in 6 places. An empty whole number
// still shows one 0.
TEST_F(FieldFormat, JustifyTextAndWholeNumbers) {
  const JustifyCase cases[] = {
      {kFieldLeft, "  AB", 4, 0, "AB  "},
      {kFieldLeft, "ABCDEF", 4, 0, "ABCD"},
      {kFieldLeft, "AB", 4, 3, "AB  "},  // decimals mean nothing to text
      {kFieldRight, "AB  ", 4, 0, "  AB"},
      {kFieldRight, "ABCDEF  ", 4, 0, "CDEF"},
      {kFieldAsTyped, " AB", 5, 0, " AB  "},
      {kFieldCentred, "ABC", 8, 0, "   ABC  "},  // 5 trailing blanks: 3 go left, 2 stay
      {kFieldCentred, "  ABCD", 8, 0, "  ABCD  "},
      {kFieldCentred, "", 4, 0, "    "},
      {kFieldWhole, "0012a3", 6, 0, "   123"},
      {kFieldWhole, "", 6, 0, "     0"},
      {kFieldWhole, "000", 3, 0, "  0"},
      {kFieldWhole, "1234567", 4, 0, "4567"},  // digits taken from the right
      {kFieldNoEntry, " 1 2", 4, 0, "  12"},
      {kFieldLeft, "AB", 0, 0, ""},
      {kFieldWhole, "12", -1, 0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fmt(c.code, c.src, c.length, c.decimals), c.out)
        << "code " << c.code << " src \"" << c.src << "\" length " << c.length;
  }
}

// A number that doesn't fit fills the whole width with asterisks instead of losing digits. For
// code 6 with length 3, "1234" would fit the 4 places, but the first belongs to the sign, so it
// overflows even when positive. A value of zero drops its minus sign.
TEST_F(FieldFormat, JustifyNumbersWithSeparatorsAndSigns) {
  const JustifyCase cases[] = {
      // Code 5, length 7, 2 decimals: 13 places, sign in the last one.
      {kFieldGrouped, "1234567", 7, 2, "1,234,567.00 "},
      {kFieldGrouped, "-1234.5", 7, 2, "    1,234.50-"},
      {kFieldGrouped, "", 7, 2, "        0.00 "},
      {kFieldGrouped, "12345678", 7, 0, "**********"},  // 10 places, one digit too many
      {kFieldGrouped, "-0.00", 7, 2, "        0.00 "},
      {kFieldGrouped, "+12", 7, 2, "       12.00 "},
      {kFieldGrouped, "0001234", 7, 0, "    1,234 "},
      {kFieldGrouped, "1.23456", 7, 2, "        1.23 "},  // cut, not rounded
      {kFieldGrouped, "00012345678", 7, 0, "**********"},
      {kFieldGrouped, "012345678", 8, 0, "12,345,678 "},  // a leftover leading zero is no overflow
      {kFieldGrouped, "5", 0, 2, "5.00 "},  // the place of the leading 0 takes one digit
      {kFieldGrouped, "-0.5", 0, 2, "0.50-"},
      // Code 6, length 7, 2 decimals: 11 places, sign left of the number.
      {kFieldSigned, "-1234.5", 7, 2, "   -1234.50"},
      {kFieldSigned, "-0.00", 7, 2, "       0.00"},
      {kFieldSigned, "1234567", 7, 2, " 1234567.00"},  // position 0 stays for the sign
      {kFieldSigned, "-12", 3, 0, " -12"},
      {kFieldSigned, "1234", 3, 0, "****"},
      // The code-5 display form read back as code 6 (how a finished field is stored).
      {kFieldSigned, "    1,234.50-", 7, 2, "   -1234.50"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fmt(c.code, c.src, c.length, c.decimals), c.out)
        << "code " << c.code << " src \"" << c.src << "\" length " << c.length << " decimals "
        << c.decimals;
  }
}

// The two settings apply to reading as well as writing: the comma in the source is taken as the
// decimal point, and the periods in the result separate the thousands. They are changed after
// w_init has run, so justify must pick up the current values.
TEST_F(FieldFormat, JustifyOtherSeparators) {
  cfg.PERIOD = ',';
  cfg.COMMA = '.';
  EXPECT_EQ(fmt(kFieldGrouped, "1234567,5", 7, 2), "1.234.567,50 ");
}

TEST_F(FieldFormat, JustifyCodeAboveEightIsFatal) {
  char out[32];
  try {
    justify(kFieldNoEntry + 1, out, "12", 4, 0);
    // Reached only if justify comes back; without it a silent return would pass the test.
    FAIL() << "justify returned";
  } catch (const pc::ProgramExit& e) {
    EXPECT_EQ(e.code, kExitUnsupportedJustify);
  }
}

// The d20xx value is the limit below which a two-digit year belongs to the 2000s; valid is the
// expected return of validate.
struct DateCase {
  const char* text;
  std::uint8_t d20xx;
  int valid;
};

// The limit decides leap years: with 10, year 00 is 2000 and has a February 29, while with 0 it is
// 1900 and has none. Month and day may both be 0, which is the empty date, but a 0 in just one of
// them is refused.
TEST_F(FieldFormat, ValidateDates) {
  const DateCase cases[] = {
      {"02/29/00", 10, 1}, {"02/29/00", 0, 0}, {"04/31/95", 10, 0}, {"13/01/95", 10, 0},
      {"00/00/00", 10, 1}, {" 0/00/00", 10, 1}, {"02/29/96", 10, 1}, {"02/29/95", 10, 0},
      {"02/30/96", 10, 0}, {"12/31/95", 10, 1}, {"06/31/95", 10, 0}, {"06/30/95", 10, 1},
      {"01/00/95", 10, 0}, {"00/15/95", 10, 0}, {"01/32/95", 10, 0},
  };
  for (const auto& c : cases) {
    cfg.D_20XX = c.d20xx;
    char text[9];
    // validate can rewrite its text, so each case gets a writable copy: 8 characters and the
    // terminator.
    std::snprintf(text, sizeof text, "%s", c.text);
    EXPECT_EQ(validate(text, kFieldDate, 8, 0), c.valid) << c.text << " D_20XX " << int{c.d20xx};
  }
}

// Only an accepted date keeps the filled-in leading 0. A refused one must come back as it was,
// since the user goes on editing that text.
TEST_F(FieldFormat, InvalidDateMessageAndLeadingBlank) {
  char text[9] = " 4/31/95";
  EXPECT_EQ(validate(text, kFieldDate, 8, 0), 0);
  EXPECT_THAT(message_line(), HasSubstr(" Invalid date #  340"));
  EXPECT_STREQ(text, " 4/31/95");  // the leading 0 is a blank again
  char good[9] = " 4/30/95";
  EXPECT_EQ(validate(good, kFieldDate, 8, 0), 1);
  EXPECT_STREQ(good, "04/30/95");  // ready for date_in
}

// Each pair holds the same day and month in swapped places. As 25 can't be a month, reading the
// parts in the wrong order fails one of the two checks.
TEST_F(FieldFormat, DateOrders) {
  struct Case {
    char format;
    const char* valid;
    const char* invalid;
  };
  const Case cases[] = {{'U', "12/25/95", "25/12/95"},
                        {'E', "25/12/95", "12/25/95"},
                        {'I', "95/12/25", "95/25/12"}};
  for (const auto& c : cases) {
    cfg.D_FORMAT = c.format;
    char a[9], b[9];
    std::snprintf(a, sizeof a, "%s", c.valid);
    std::snprintf(b, sizeof b, "%s", c.invalid);
    EXPECT_EQ(validate(a, kFieldDate, 8, 0), 1) << c.format << " " << c.valid;
    EXPECT_EQ(validate(b, kFieldDate, 8, 0), 0) << c.format << " " << c.invalid;
  }
}

// The length limits the digits before the decimal point, leaving out leading zeros and separators:
// "001234" counts as 4 and "1,234,567.89 " as 7. Extra decimals are no reason to refuse, as
// "1234567.891" passes with 2 allowed. Type 0 isn't checked for digits.
TEST_F(FieldFormat, ValidateNumbers) {
  struct Case {
    const char* text;
    int type, length, valid;
  };
  const Case cases[] = {
      {"   123", 4, 3, 1}, {"  1234", 4, 3, 0}, {"001234", 4, 4, 1},
      {"1,234,567.89 ", 5, 7, 1}, {"12345678.5", 5, 7, 0}, {"1234567.891", 6, 7, 1},
      {"1.2.345", 6, 2, 1},  // digits before the last point: 1 and 2
      {"1.2.345", 6, 1, 0},
      {"anything", 0, 1, 1},
  };
  for (const auto& c : cases) {
    char text[32];
    std::snprintf(text, sizeof text, "%s", c.text);
    EXPECT_EQ(validate(text, c.type, c.length, 2), c.valid) << c.text << " type " << c.type;
  }
  char big[] = "12345";
  validate(big, kFieldWhole, 4, 0);
  EXPECT_THAT(message_line(), HasSubstr(" The number is too big #  341"));
}

TEST_F(FieldFormat, DateOutAndIn) {
  struct Case {
    std::uint8_t year, month, day;
    char format;
    const char* text;
  };
  const Case cases[] = {
      {15, 6, 15, 'U', " 6/15/95"},   // 1980 + 15
      {15, 6, 15, 'E', "15/06/95"},
      {15, 6, 15, 'I', "95/06/15"},
      {20, 2, 29, 'U', " 2/29/00"},   // 2000
      {0xB0, 0, 0, 'U', " 0/00/00"},  // the empty date, year -80
      {0xB0, 0, 0, 'I', "00/00/00"},
      {25, 12, 1, 'U', "12/01/05"},   // 2005
      {0x80, 1, 1, 'U', " 1/01/52"},  // -128 + 100 = -28, 1852
      {127, 1, 1, 'U', " 1/01/07"},   // 127 - 200 = -73, 2107
  };
  for (const auto& c : cases) {
    cfg.D_FORMAT = c.format;
    const std::uint8_t rec[3] = {c.year, c.month, c.day};
    char text[9];
    date_out(text, rec);
    EXPECT_STREQ(text, c.text) << "year " << int{c.year} << " format " << c.format;
  }
  cfg.D_FORMAT = 'U';
  cfg.D_PUNCT = '-';
  const std::uint8_t rec[3] = {15, 6, 15};
  char text[9];
  date_out(text, rec);
  EXPECT_STREQ(text, " 6-15-95");
}

// Years below D_20XX get 20 added and the others 80 subtracted, which wraps in the byte: 10 - 80
// is -70, stored as 0xB0 + 10. In format U the first character matters, because " 0/00/00" is
// stored as the empty date with year 0xB0, but "00/00/00" is converted like other dates and gets
// year 20.
TEST_F(FieldFormat, DateInYearsAndEmpty) {
  struct Case {
    const char* text;
    char format;
    std::uint8_t d20xx;
    std::uint8_t year, month, day;
  };
  const Case cases[] = {
      {"06/15/95", 'U', 10, 15, 6, 15},             // 95 - 80
      {"02/29/00", 'U', 10, 20, 2, 29},             // 00 below 10: 0 + 20
      {"02/29/00", 'U', 0, 0xB0, 2, 29},            // 1900: 0 - 80
      {"01/01/09", 'U', 10, 29, 1, 1},              // 2009
      {"01/01/10", 'U', 10, 0xB0 + 10, 1, 1},       // 1910: 10 - 80 = -70
      {" 0/00/00", 'U', 10, 0xB0, 0, 0},            // the empty date's text
      {"00/00/00", 'U', 10, 20, 0, 0},              // as validate leaves it: month 0
      {"00/00/00", 'I', 10, 0xB0, 0, 0},
      {"15/06/95", 'E', 10, 15, 6, 15},
      {"95/06/15", 'I', 10, 15, 6, 15},
  };
  for (const auto& c : cases) {
    cfg.D_FORMAT = c.format;
    cfg.D_20XX = c.d20xx;
    // Starting from 1 rather than 0 shows that a month or day of 0 was really written.
    std::uint8_t rec[3] = {1, 1, 1};
    date_in(rec, c.text);
    EXPECT_EQ(rec[0], c.year) << c.text << " " << c.format;
    EXPECT_EQ(rec[1], c.month) << c.text << " " << c.format;
    EXPECT_EQ(rec[2], c.day) << c.text << " " << c.format;
  }
}

// isendch gives 1 for a key that ends the field, 0 for one that doesn't, and -1 for 169 and Esc
// (27).
TEST_F(FieldFormat, EndKeysAndRefusedFunctionKeys) {
  struct Case {
    int key;
    int result;
  };
  // Enter, PgDn 3, Up 5, Ctrl+Enter 10, PgUp 18, Home 23, Down 24, End 26, F10.
  const Case ends[] = {{13, 1}, {3, 1},  {5, 1},  {10, 1}, {18, 1},  {23, 1}, {24, 1},
                       {26, 1}, {177, 1}, {4, 0}, {19, 0}, {8, 0},   {0xBA, 0}, {143, 0},
                       {169, -1}, {27, -1}};
  for (const auto& c : ends) {
    EXPECT_EQ(isendch("", c.key, kAttrLow), c.result) << "key " << c.key;
  }
  // KEYMATCH holds one bit per key in 16-bit words, and a set bit makes the key an end key. Key
  // 170 is bit 10 of word 4, key 10 is bit 10 of word 0. Both changes come after the loop, whose
  // table expects key 10 to end a field.
  cfg.KEYMATCH[4] |= 1u << 10;  // F3 now ends a field
  EXPECT_EQ(isendch("", 170, kAttrLow), 1);
  cfg.KEYMATCH[0] &= static_cast<std::uint16_t>(~(1u << 10));  // Ctrl+Enter no longer does
  EXPECT_EQ(isendch("", 10, kAttrLow), 0);
}

}  // namespace
