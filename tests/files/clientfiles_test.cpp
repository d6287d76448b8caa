// The client files: names, the two-line layout byte for byte, the field order
// of every file, what loading does with odd files, the assumptions loader's
// fallbacks, and saves that fail.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "files/files.h"
#include "support/fixture.h"

namespace {

using ClientFiles = ScratchDir;

// Every field of each file, in file order.
std::vector<FieldRef> income_fields() {
  // The entries point into the global record and are not copies: writing through text changes rec,
  // and reading shows what a load put there. Up to the salaries and self amounts, the client's
  // field is followed by the spouse's.
  return {field_ref(rec.age),   field_ref(rec.ss),     field_ref(rec.sage),  field_ref(rec.sss),
          field_ref(rec.sal),   field_ref(rec.self),   field_ref(rec.ssal),  field_ref(rec.sself),
          field_ref(rec.inadj), field_ref(rec.exemp),  field_ref(rec.ided),  field_ref(rec.blind),
          field_ref(rec.sblind), field_ref(rec.othrt), field_ref(rec.cred),  field_ref(rec.othrn),
          field_ref(rec.state), field_ref(rec.saved),  field_ref(rec.nwork), field_ref(rec.snwork)};
}
// Fifteen fields of the client, the same fifteen with an s in front, then three more: pension is
// field 1, spension field 16 and agee2 field 33.
std::vector<FieldRef> fund_fields() {
  return {field_ref(rec.pension),  field_ref(rec.lump),     field_ref(rec.psbal),
          field_ref(rec.pscont),   field_ref(rec.defbal),   field_ref(rec.defcont),
          field_ref(rec.selbal),   field_ref(rec.selcont),  field_ref(rec.thrbal),
          field_ref(rec.thrcont),  field_ref(rec.taxbal),   field_ref(rec.taxcont),
          field_ref(rec.accum),    field_ref(rec.othin),    field_ref(rec.othyrs),
          field_ref(rec.spension), field_ref(rec.slump),    field_ref(rec.spsbal),
          field_ref(rec.spscont),  field_ref(rec.sdefbal),  field_ref(rec.sdefcont),
          field_ref(rec.sselbal),  field_ref(rec.sselcont), field_ref(rec.sthrbal),
          field_ref(rec.sthrcont), field_ref(rec.staxbal),  field_ref(rec.staxcont),
          field_ref(rec.saccum),   field_ref(rec.sothin),   field_ref(rec.sothyrs),
          field_ref(rec.estate),   field_ref(rec.agee1),    field_ref(rec.agee2)};
}
// Several of these also belong to other files: agee1, agee2 and estate to the fund file, and
// spend, confid, retyrs, invret, inflate, invret1, cola and scola to the assumptions. Loading a
// what-if file therefore overwrites them in the record.
std::vector<FieldRef> whatif_fields() {
  return {field_ref(rec.need5),  field_ref(rec.spend),   field_ref(rec.confid),
          field_ref(rec.retyrs), field_ref(rec.invret),  field_ref(rec.inflate),
          field_ref(rec.invret1), field_ref(rec.addtl),  field_ref(rec.agee1),
          field_ref(rec.agee2),  field_ref(rec.addtl1),  field_ref(rec.addtl2),
          field_ref(rec.cola),   field_ref(rec.scola),   field_ref(rec.estate)};
}
std::vector<FieldRef> assumption_fields() {
  return {field_ref(rec.spend),  field_ref(rec.confid),  field_ref(rec.retyrs),
          field_ref(rec.invret), field_ref(rec.inflate), field_ref(rec.invret1),
          field_ref(rec.cola),   field_ref(rec.scola)};
}

// One row per client file, so that the save test and the load test run the same steps on each. The
// load member returns nothing; a load that failed shows in the field values instead.
struct FileKind {
  const char* what;
  const char* name;  // with the code SMIT
  std::function<std::vector<FieldRef>()> fields;
  std::function<bool()> save;
  std::function<void()> load;
  // Each field holding its position as text.
  const char* numbered_bytes;
};

// With the position as the value, two swapped fields or a skipped one show up directly. The
// numbers must fit the narrowest fields: agee2 holds two characters and gets 33.
const FileKind kKinds[] = {
    {"income", "SMIT10", income_fields, save_income, [] { load_income(); },
     "SMIT FILE \n1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20|\n"},
    {"fund", "SMIT11", fund_fields, save_funds, [] { load_funds(); },
     "SMIT FILE \n1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20|21|22|23|24|25|"
     "26|27|28|29|30|31|32|33|\n"},
    {"what-if", "SMIT12", whatif_fields, save_whatif, [] { load_whatif(); },
     "SMIT FILE \n1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|\n"},
    {"assumptions", "SMIT13", assumption_fields, save_assumptions, [] { retrieve(); },
     "SMIT FILE \n1|2|3|4|5|6|7|8|\n"},
};

// Sets the code and rebuilds the file names from it, which the saves and loads then use. It has to
// come after reset_record, because the code is itself part of the record.
void use_code(const char* code) {
  set_field(rec.namee, code);
  filenam();
}

TEST_F(ClientFiles, NamesAreTheCodeInUpperCaseFollowedByTheSuffix) {
  struct Case {
    const char* typed;
    const char* code;
    const char* names[4];
  };
  // Blanks inside the code stay in the file name, so "ab  " gives "AB  10" and not "AB10".
  const Case cases[] = {
      {"smit", "SMIT", {"SMIT10", "SMIT11", "SMIT12", "SMIT13"}},
      {"ab  ", "AB  ", {"AB  10", "AB  11", "AB  12", "AB  13"}},  // the editor's blanks
      {"NAME", "NAME", {"NAME10", "NAME11", "NAME12", "NAME13"}},
      {"x1-z", "X1-Z", {"X1-Z10", "X1-Z11", "X1-Z12", "X1-Z13"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    use_code(c.typed);
    EXPECT_STREQ(rec.namee, c.code);
    EXPECT_STREQ(files_state.vfile, c.names[0]);
    EXPECT_STREQ(files_state.vfile1, c.names[1]);
    EXPECT_STREQ(files_state.vfile2, c.names[2]);
    EXPECT_STREQ(files_state.vfile3, c.names[3]);
    // The assumptions loader tries the client's own assumptions file first.
    EXPECT_STREQ(files_state.vfile14, c.names[3]);
  }
}

// The cut keeps the line feed in the comparison. Without any line feed, npos + 1 wraps to 0, the
// cut is empty and the check fails. The code is written at its own length: the two-letter one is
// not padded to four.
TEST_F(ClientFiles, HeaderLineIsTheCodeABlankFileAndABlank) {
  use_code("smit");
  ASSERT_TRUE(save_income());
  const std::string bytes = file_text("SMIT10");
  EXPECT_EQ(bytes.substr(0, bytes.find('\n') + 1), "SMIT FILE \n");

  use_code("ab");
  ASSERT_TRUE(save_funds());
  const std::string two = file_text("AB11");
  EXPECT_EQ(two.substr(0, two.find('\n') + 1), "AB FILE \n");
}

TEST_F(ClientFiles, SavedFilesHoldEveryFieldInFileOrderByteForByte) {
  for (const FileKind& k : kKinds) {
    SCOPED_TRACE(k.what);
    // The files share fields, so the numbers of the round before would otherwise still stand in
    // some of them.
    reset_record();
    use_code("smit");
    const auto fields = k.fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
      std::snprintf(fields[i].text, fields[i].size, "%zu", i + 1);
    }
    ASSERT_TRUE(k.save());
    EXPECT_EQ(file_text(k.name), k.numbered_bytes);
  }
}

TEST_F(ClientFiles, SavedFieldsKeepTheEditorsBlanks) {
  use_code("smit");
  // One value for each entry of income_fields, in the same order, since the loop below is bounded
  // by the fields and not by this list. The blanks are those of full-width entries: 7 characters
  // for amounts, 3 for yes or no, 2 for ages.
  const char* values[] = {"45", "n  ", "42", "y  ", "55000  ", "0      ", "30000  ",
                          "0      ", "1500   ", "2      ", "0      ", "n  ", "n  ",
                          "0      ", "0      ", "0      ", ".20    ", "5000   ",
                          "0      ", "0      "};
  const auto fields = income_fields();
  for (std::size_t i = 0; i < fields.size(); ++i) std::strcpy(fields[i].text, values[i]);
  ASSERT_TRUE(save_income());
  EXPECT_EQ(file_text("SMIT10"),
            "SMIT FILE \n"
            "45|n  |42|y  |55000  |0      |30000  |0      |1500   |2      |0      |n  |n  |"
            "0      |0      |0      |.20    |5000   |0      |0      |\n");
}

TEST_F(ClientFiles, LoadingSetsEveryFieldFromItsPosition) {
  for (const FileKind& k : kKinds) {
    SCOPED_TRACE(k.what);
    // Back to the start values, so a field that the load skips cannot pass on a number from the
    // round before.
    reset_record();
    use_code("smit");
    write_file(k.name, k.numbered_bytes);
    k.load();
    const auto fields = k.fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
      EXPECT_EQ(std::string(fields[i].text), std::to_string(i + 1)) << "position " << i + 1;
    }
  }
}

// A bar kept as typed would split "12|34" into two fields and move every later one along by one
// place. The blank keeps the count of fields right, at the price that the text comes back as "12
// 34".
TEST_F(ClientFiles, BarOrLineEndInAFieldIsSavedAsABlank) {
  use_code("smit");
  set_field(rec.sal, "12|34");
  set_field(rec.snwork, "|");
  set_field(rec.state, ".2\n");  // a line end would cut the record short
  ASSERT_TRUE(save_income());
  const std::string bytes = file_text("SMIT10");
  EXPECT_NE(bytes.find("|12 34|"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("|.2 |"), std::string::npos) << bytes;
  // The bar that closes nwork, the blank that stands for the bar typed in snwork, its own closing
  // bar and the line feed.
  EXPECT_EQ(bytes.substr(bytes.size() - 4), "| |\n") << bytes;

  // Changed after the save, so that "12 34" below can have come only from the file.
  set_field(rec.sal, "0");
  set_field(rec.self, "0");
  ASSERT_TRUE(load_income());
  EXPECT_STREQ(rec.sal, "12 34");
  EXPECT_STREQ(rec.self, "0");  // the field after it stays its own
  EXPECT_STREQ(rec.snwork, " ");
  EXPECT_STREQ(rec.state, ".2 ");
}

TEST_F(ClientFiles, LastFieldWithoutItsBarRunsToTheLineEndWithoutIt) {
  const char* line = "1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|777";
  struct Case {
    const char* ending;
    const char* snwork;
  };
  // The text of field 20 ends at a bar, a line feed, a carriage return with line feed, or the end
  // of the file. In the last case the line end comes after the closing bar, outside the twenty
  // fields.
  const Case cases[] = {{"\n", "777"}, {"\r\n", "777"}, {"", "777"}, {"|\r\n", "777"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.ending)));
    reset_record();
    use_code("smit");
    write_file("SMIT10", std::string("SMIT FILE \r\n") + line + c.ending);
    ASSERT_TRUE(load_income());
    EXPECT_STREQ(rec.snwork, c.snwork);
    EXPECT_STREQ(rec.nwork, "19");
    EXPECT_STREQ(rec.age, "1");
  }
}

// There is no SMIT13, so the defaults file is read. Its three fields are enough for it to count as
// loaded: the other five become empty and do not keep or fall back to the built-in values such as
// .10 for invret.
TEST_F(ClientFiles, ShortRecordLeavesTheMissingFieldsEmpty) {
  use_code("smit");
  write_file("XXXX14", "XXXX FILE \n.80|.75|85|\n");
  retrieve();
  EXPECT_STREQ(rec.spend, ".80");
  EXPECT_STREQ(rec.confid, ".75");
  EXPECT_STREQ(rec.retyrs, "85");
  for (const char* f : {rec.invret, rec.inflate, rec.invret1, rec.cola, rec.scola}) {
    EXPECT_STREQ(f, "");
  }
}

// Target fields between guard bytes, to see that nothing lands beside them.
struct Guarded {
  // All members are char arrays, so there is no padding between them and a write one byte too far
  // lands in a guard. Four bytes hold three characters and the closing NUL, three bytes hold two.
  char before[8];
  char four[4];
  char mid[8];
  char three[3];
  char after[8];
};

TEST_F(ClientFiles, LongTextsAreCutToTheirFieldAndLongLinesReadWhole) {
  struct Case {
    const char* what;
    std::string bytes;
    int capacity;
    const char* four;
    const char* three;
  };
  // In the second case the line has 24 characters against a capacity of 5, and "cd" still arrives
  // whole. In the third the first field is empty and twelve characters are cut to "xy". The last
  // one gives its length of 10, because a string built from the literal alone would stop at the
  // NUL and lose the rest.
  const Case cases[] = {
      {"texts longer than the fields", "H\nabcdefgh|wxyz|\n", 350, "abc", "wx"},
      {"line longer than the capacity", "H\nab|cd|ef|gh|ij|kl|mn|op|\n", 5, "ab", "cd"},
      {"long last field past the capacity", "H\n|xyzxyzxyzxyz", 4, "", "xy"},
      {"header longer than 19 characters",
       "SMIT FILE AND A GOOD DEAL MORE TEXT THAN EXPECTED\nab|c|\n", 350, "ab", "c"},
      {"NUL inside the line ends the record", std::string("H\nab\0|cd|\n", 10), 350,
       "ab", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_file("F", c.bytes);
    Guarded g;
    // The fill is not zero, so a stray NUL in a guard is noticed too, and the NUL that ends each
    // target text must have been written by the loader.
    std::memset(&g, 0x5A, sizeof g);
    const FieldRef fields[] = {{g.four, sizeof g.four}, {g.three, sizeof g.three}};
    ASSERT_TRUE(load_record("F", c.capacity, fields, 2));
    EXPECT_STREQ(g.four, c.four);
    EXPECT_STREQ(g.three, c.three);
    for (char b : g.before) EXPECT_EQ(b, 0x5A);
    for (char b : g.mid) EXPECT_EQ(b, 0x5A);
    for (char b : g.after) EXPECT_EQ(b, 0x5A);
  }
}

TEST_F(ClientFiles, WhatIfLineLongerThanItsCapacityLoadsEveryField) {
  use_code("smit");
  // 15 fields of 19 characters and a '|' each: 300 characters, beyond 260.
  std::string line;
  // Reading just 260 characters would end exactly after field 13, as 13 times 20 is 260, and leave
  // scola and estate empty. The two extra fields at the end have no place in the record and are
  // ignored.
  for (int i = 0; i < 15; ++i) line += "1234567890123456789|";
  line += "extra|fields|\n";
  write_file("SMIT12", "SMIT FILE \n" + line);
  ASSERT_TRUE(load_whatif());
  // Nineteen characters are cut to what each field holds: seven here, two for the ages.
  EXPECT_STREQ(rec.need5, "1234567");
  EXPECT_STREQ(rec.agee1, "12");
  EXPECT_STREQ(rec.agee2, "12");
  EXPECT_STREQ(rec.estate, "1234567");  // field 15, at character 280
}

// Unlike a short record, which empties the fields it lacks, a file with no second line makes the
// load fail and leaves the record alone, so 99 stays. It makes no difference whether the header
// line has its line feed.
TEST_F(ClientFiles, FileWithoutARecordLineLoadsNothing) {
  use_code("smit");
  for (const char* bytes : {"SMIT FILE \n", "", "SMIT FILE "}) {
    SCOPED_TRACE(testing::PrintToString(std::string(bytes)));
    set_field(rec.sal, "99");
    write_file("SMIT10", bytes);
    EXPECT_FALSE(load_income());
    EXPECT_STREQ(rec.sal, "99");
  }
  EXPECT_FALSE(load_funds());  // no file at all
  EXPECT_STREQ(rec.pension, "0");
}

TEST_F(ClientFiles, RetrieveTriesTheClientsFileThenTheDefaultsFileThenBuiltIns) {
  const std::string client = "SMIT FILE \n.70|.50|95|.08|.03|.06|y  |y  |\n";
  // The first six values differ between the client's file, this one and the built-ins, so the
  // result tells which source was used.
  const std::string defaults = "XXXX FILE \n.80|.60|88|.09|.04|.07|n  |y  |\n";
  struct Case {
    const char* what;
    const char* client_file;  // nullptr: none
    const char* default_file;
    std::vector<std::string> expect;
  };
  // A client file without a record line is passed over like one that does not exist, and an empty
  // defaults file leads on to the built-ins. The built-in "n" has no blanks after it, unlike the
  // values from the files.
  const Case cases[] = {
      {"both files", client.c_str(), defaults.c_str(),
       {".70", ".50", "95", ".08", ".03", ".06", "y  ", "y  "}},
      {"defaults file only", nullptr, defaults.c_str(),
       {".80", ".60", "88", ".09", ".04", ".07", "n  ", "y  "}},
      {"client file without a record line", "SMIT FILE \n", defaults.c_str(),
       {".80", ".60", "88", ".09", ".04", ".07", "n  ", "y  "}},
      {"neither", nullptr, nullptr, {".90", "1.0", "90", ".10", ".05", ".10", "n", "n"}},
      {"empty defaults file", nullptr, "", {".90", "1.0", "90", ".10", ".05", ".10", "n", "n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_record();
    use_code("smit");
    // The cases share one directory, so files of the case before have to go; removing one that is
    // not there does no harm.
    std::filesystem::remove("SMIT13");
    std::filesystem::remove("XXXX14");
    // A null pointer means no file at all, while an empty text makes an empty file, which is a
    // case of its own.
    if (c.client_file) write_file("SMIT13", c.client_file);
    if (c.default_file) write_file("XXXX14", c.default_file);
    const auto fields = assumption_fields();
    for (const FieldRef& f : fields) std::strcpy(f.text, "junk");
    retrieve();
    for (std::size_t i = 0; i < fields.size(); ++i) {
      EXPECT_EQ(std::string(fields[i].text), c.expect[i]) << "position " << i + 1;
    }
  }
}

// The defaults file is there with other values, so .75 can come back only through the SMIT13 just
// saved. Setting spend to 0 in between rules out that the typed value was simply still in the
// record.
TEST_F(ClientFiles, AssumptionsTypedOnTheFormAreTheOnesRetrieved) {
  use_code("smit");
  write_file("XXXX14", "XXXX FILE \n.80|.60|88|.09|.04|.07|n  |n  |\n");
  set_field(rec.spend, ".75    ");
  set_field(rec.retyrs, "95");
  set_field(rec.cola, "y  ");
  ASSERT_TRUE(save_assumptions());
  set_field(rec.spend, "0");
  retrieve();
  EXPECT_STREQ(rec.spend, ".75    ");
  EXPECT_STREQ(rec.retyrs, "95");
  EXPECT_STREQ(rec.cola, "y  ");
}

// The message line's error area after a failed save of SMIT10: the text
// right-aligned in 32 columns, then " #" and the number in 5.
const std::string kCannotSave = std::string(14, ' ') + "Cannot save SMIT10" + " #  330";

TEST_F(ClientFiles, SaveIntoARemovedDirectoryFailsAndKeepsTheFields) {
  use_code("smit");
  set_field(rec.sal, "55000  ");
  std::filesystem::create_directory("gone");
  std::filesystem::current_path("gone");
  // Removed by its full path, since the program now stands inside it and a relative name would be
  // looked up there. A directory in use can still be removed, and no new file can be made in it
  // afterwards.
  std::filesystem::remove(dir_ / "gone");
  EXPECT_FALSE(save_income());
  // The 39 columns are the 32 of the text, the 2 of " #" and the 5 of the number.
  EXPECT_EQ(m().text(25, 41, 39), kCannotSave);
  EXPECT_STREQ(rec.sal, "55000  ");
}

// The name is taken by a directory, so the new file cannot be put in its place. The listing then
// has to show the directory alone, with no temporary file beside it.
TEST_F(ClientFiles, SaveOverADirectoryFailsAndLeavesNoTemporaryFile) {
  use_code("smit");
  std::filesystem::create_directory("SMIT10");
  EXPECT_FALSE(save_income());
  EXPECT_EQ(m().text(25, 41, 39), kCannotSave);
  EXPECT_TRUE(std::filesystem::is_directory("SMIT10"));
  EXPECT_EQ(entries(), std::vector<std::string>{"SMIT10"});
}

TEST_F(ClientFiles, SaveIntoAReadOnlyDirectoryFailsAndKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  use_code("smit");
  write_file("SMIT10", "old bytes\n");
  // Without write permission on the directory no temporary file can be made, though SMIT10 itself
  // stays writable: a save that wrote into it directly would succeed and destroy the old bytes.
  // The execute permission stays so that the file can still be opened for the check below.
  std::filesystem::permissions(dir_, std::filesystem::perms::owner_read |
                                         std::filesystem::perms::owner_exec);
  set_field(rec.sal, "55000  ");
  EXPECT_FALSE(save_income());
  EXPECT_EQ(m().text(25, 41, 39), kCannotSave);
  EXPECT_EQ(file_text("SMIT10"), "old bytes\n");
  EXPECT_STREQ(rec.sal, "55000  ");
}

TEST_F(ClientFiles, SaveReplacesTheWholeFile) {
  use_code("smit");
  // Far longer than the new contents, so that any tail of the old file left behind would show.
  write_file("SMIT13", std::string(500, 'x') + "\n" + std::string(500, 'y') + "\n");
  ASSERT_TRUE(save_assumptions());
  EXPECT_EQ(file_text("SMIT13"), "SMIT FILE \n.90|1.0|90|.10|.05|.10|n|n|\n");
  EXPECT_EQ(entries(), std::vector<std::string>{"SMIT13"});
}

TEST(ClientCode, UsableUnlessItNamesAnotherDirectory) {
  struct Case {
    const char* code;
    bool usable;
  };
  // A slash is what makes a code unusable. Two dots alone are harmless, because the suffix turns
  // them into a plain file name such as "..10".
  const Case cases[] = {{"SMIT", true}, {"AB  ", true}, {"..", true},
                        {"A/B", false}, {"/", false},   {"../x", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(client_code_usable(c.code), c.usable) << c.code;
  }
}

TEST(FieldSplitting, StrfldCountsFieldsFromOne) {
  struct Case {
    const char* rec;
    int n;
    const char* field;
  };
  // A number past the last field gives an empty text, just as an empty field does, so the caller
  // cannot tell the two apart. A last field without its bar runs to the end of the text.
  const Case cases[] = {{"ab|cd|ef|", 1, "ab"}, {"ab|cd|ef|", 3, "ef"}, {"ab|cd|ef|", 4, ""},
                        {"ab||ef|", 2, ""},     {" a b |c|", 1, " a b "}, {"ab|cd", 2, "cd"},
                        {"", 1, ""}};
  for (const Case& c : cases) {
    // strfld is not told the size of this buffer, so it has to be large enough for the longest
    // field in the table.
    char out[16];
    EXPECT_STREQ(strfld(c.rec, c.n, out), c.field) << c.rec << " field " << c.n;
  }
}

// Both work in place. strup leaves digits and the hyphen as they are; appndstr adds its first
// argument to the end of its second, after any blanks, so the second needs room for both texts and
// the NUL: seven bytes here, of ten.
TEST(NameBuilding, StrupAndAppndstr) {
  char s[10] = "sm1t-x";
  strup(s);
  EXPECT_STREQ(s, "SM1T-X");
  char t[10] = "AB  ";
  appndstr("12", t);
  EXPECT_STREQ(t, "AB  12");
}

}  // namespace
