// What a profile or firm member may hold, the one rule the profile command,
// the profile files and the server's saves share.
#include <gtest/gtest.h>

#include <string>

#include "cli/profile.h"

namespace {

std::string times(int n, const std::string& text) {
  std::string out;
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

TEST(ProfileText, OnlyUtf8TextIsKept) {
  struct Case {
    const char* what;
    std::string text;
    bool kept;
  };
  const Case cases[] = {
      {"ASCII", "John Smith", true},
      {"two-byte characters", "J\xc3\xa9r\xc3\xb4me", true},
      {"three and four bytes", "\xe2\x82\xac \xf0\x9f\x98\x80", true},
      {"Latin-1", "J\xe9r\xf4me", false},
      {"a continuation byte alone", "a\x80", false},
      {"cut short by the end", "ab\xe2\x82", false},
      {"cut short by a character", "\xf0\x9f\x98!", false},
      {"overlong in two", "\xc0\xaf", false},
      {"overlong in three", "\xe0\x80\xaf", false},
      {"overlong in four", "\xf0\x80\x80\xaf", false},
      {"a surrogate", "\xed\xa0\x80", false},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", false},
      {"never in UTF-8", "\xff", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(profile_text_fault("client_name", c.text),
              c.kept ? "" : "client_name is not UTF-8 text")
        << c.what;
  }
  EXPECT_EQ(profile_text_fault("disclosure", "\xe9"), "disclosure is not UTF-8 text");
}

TEST(ProfileText, ControlCharactersOnlyLineEndsAndTabsWhereLinesGo) {
  struct Case {
    const char* member;
    std::string text;
    bool kept;
  };
  const Case cases[] = {
      {"notes", "line one\nline two\tend", true},
      {"address", "1 Main St\nSpringfield", true},
      {"client_name", "Mary\nSmith", false},
      {"client_name", "a\tb", false},
      {"notes", "a\rb", false},
      {"notes", "\x1b[2J", false},
      {"client_name", std::string("a\0b", 3), false},
      {"client_name", "a\x7f", false},
      {"client_name",
       "\xc2\x9b"
       "31m",
       false},                            // an 8-bit CSI
      {"client_name", "\xc2\xa0", true},  // U+00A0 is no control
  };
  for (const Case& c : cases) {
    EXPECT_EQ(profile_text_fault(c.member, c.text),
              c.kept ? "" : std::string(c.member) + " holds a control character")
        << c.member << ": " << c.text;
  }
}

TEST(ProfileText, LengthInCharactersNotBytes) {
  EXPECT_EQ(profile_text_fault("client_name", times(100, "\xc3\xa9")), "");
  EXPECT_EQ(profile_text_fault("client_name", times(101, "x")),
            "client_name is longer than 100 characters");
  EXPECT_EQ(profile_text_fault("telephone", times(60, "\xe2\x82\xac")), "");
  EXPECT_EQ(profile_text_fault("telephone", times(61, "1")),
            "telephone is longer than 60 characters");
  EXPECT_EQ(profile_text_fault("notes", times(4000, "x")), "");
  EXPECT_EQ(profile_text_fault("notes", times(4001, "x")), "notes is longer than 4000 characters");
}

}  // namespace
