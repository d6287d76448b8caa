// Printing: the printer status rule, print lines with CR LF line ends, screen
// rows through the translation table, and a printer lost half way.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "files/files.h"
#include "support/fixture.h"
#include "toolkit/toolkit.h"

namespace {

using Hardcopy = ScratchDir;

// The tone of disp_err with number 325: divisor 1024 + 4 * (325 mod 256).
constexpr int kPrinterFailureTone = 1024 + 4 * 69;

// Counts just the tones with divisor 1300 (1024 + 4 * 69), so sounds made for other reasons don't
// upset the tests.
long failure_tones(const headless::HeadlessMachine& m) {
  return std::count_if(m.tones.begin(), m.tones.end(),
                       [](const headless::Tone& t) { return t.divisor == kPrinterFailureTone; });
}

// Writes straight into the cells from column 0 of a row counted from 0; cells past the end of
// bytes keep what they held. The cast keeps codes from 128 up positive where char is signed, so
// 0xDA is stored as 218.
void put_row(pc::Machine& m, int row0, const std::string& bytes) {
  for (std::size_t c = 0; c < bytes.size(); ++c) {
    m.cell(row0, static_cast<int>(c)).ch = static_cast<std::uint8_t>(bytes[c]);
  }
}

// A failure bit wins even when the ready bit is set with it, while a status of 0 still counts as
// success. Both calls of scput must apply the same rule, hence two tones for a failing case.
TEST_F(Hardcopy, StatusBitsTimeoutIoErrorAndPaperOutAreFailures) {
  struct Case {
    std::uint8_t status;
    int result;
  };
  const Case cases[] = {
      {pc::kPrnReady, 0},       {0x00, 0},  // busy
      {pc::kPrnAck, 0},         {pc::kPrnSelected, 0},
      {pc::kPrnTimeout, -1},    {pc::kPrnIoError, -1},
      {pc::kPrnOutOfPaper, -1}, {pc::kPrnReady | pc::kPrnOutOfPaper, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.status));
    m().printer_port().set_status(c.status);
    // Without this the tones of the case before would be counted again.
    m().tones.clear();
    EXPECT_EQ(scput(0, 'A'), c.result);
    EXPECT_EQ(scput(1, 0), c.result);
    EXPECT_EQ(failure_tones(m()), c.result == 0 ? 0 : 2);
  }
  // The count runs on through the loop: eight cases, one initialisation each, failing statuses
  // included.
  EXPECT_EQ(m().printer_port().init_calls, 8);
}

// The 15 letters of "Printer failure" are set right in 32 places, which gives the 17 blanks; " #"
// and the number in five places bring it to the 39 columns read.
TEST_F(Hardcopy, FailureIsShownAsPrinterFailure325) {
  m().printer_port().set_status(pc::kPrnOutOfPaper);
  EXPECT_EQ(scput(1, 0), -1);
  // "%*.*s #%5d" in 32 places at column 41.
  EXPECT_EQ(m().text(25, 41, 39), std::string(17, ' ') + "Printer failure #  325");
}

// A CR goes out before each LF wherever it stands, also at the start of a line or twice in a row.
// Empty text sends nothing, so lineprn adds no line end of its own.
TEST_F(Hardcopy, LineFeedsOfThePrintLineReachThePrinterAsCrLf) {
  struct Case {
    const char* format;
    const char* text;
    std::string sent;
  };
  const Case cases[] = {
      {"%s\n\n", "QUILLMERE PLANNER 2.0", "QUILLMERE PLANNER 2.0\r\n\r\n"},
      {"%s\n", "Client: SMIT", "Client: SMIT\r\n"},
      {"\n%s", "x", "\r\nx"},
      {"%s", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    m().printer_port().bytes.clear();
    char line[78];
    std::snprintf(line, sizeof line, c.format, c.text);
    lineprn(line);
    EXPECT_EQ(m().printer_port().bytes, c.sent);
  }
}

// The 23 characters past the limit are dropped, not carried over to a second line.
TEST_F(Hardcopy, APrintLineHoldsSeventySevenCharacters) {
  m().printer_port().bytes.clear();
  lineprn(std::string(100, 'x').c_str());
  EXPECT_EQ(m().printer_port().bytes, std::string(77, 'x'));
}

// Codes 10 and 13 also become '#', so a control code in a screen cell can't break a printed line.
// Indexes run up to 255, so the table needs an entry for every byte value.
TEST_F(Hardcopy, TableTranslatesBoxesAndMarksTheUnprintable) {
  struct Case {
    int code;
    char printed;
  };
  const Case cases[] = {
      {' ', ' '},  {'A', 'A'},  {'~', '~'},  {'|', '|'},  {0, '#'},    {7, '#'},
      {10, '#'},   {13, '#'},   {31, '#'},   {127, '#'},  {128, '#'},  {173, '#'},
      {174, '<'},  {175, '>'},  {176, '#'},  {178, '#'},  {179, '|'},  {182, '|'},
      {183, '#'},  {184, '#'},  {185, '|'},  {186, '|'},  {187, '\\'}, {188, '/'},
      {189, '#'},  {190, '#'},  {191, '\\'}, {192, '\\'}, {193, '-'},  {194, '-'},
      {195, '|'},  {196, '-'},  {197, '+'},  {198, '|'},  {199, '|'},  {200, '\\'},
      {201, '/'},  {202, '-'},  {203, '-'},  {204, '|'},  {205, '-'},  {206, '+'},
      {207, '-'},  {210, '-'},  {211, '#'},  {214, '#'},  {215, '+'},  {216, '+'},
      {217, '/'},  {218, '/'},  {219, '#'},  {223, '#'},  {255, '#'},
  };
  for (const Case& c : cases) EXPECT_EQ(tble[c.code], c.printed) << "code " << c.code;
}

// 0xDA, 0xC4 and 0xBF are codes 218, 196 and 191, printed as "/-\". Rows go out at their full 80
// columns with trailing blanks: 3 characters and 77 blanks, or 7 and 73.
TEST_F(Hardcopy, BoxRowsPrintWithSlashCorners) {
  put_row(m(), 3, "\xDA\xC4\xBF");
  put_row(m(), 4, "\xC0\xC4\xD9");
  put_row(m(), 5, "\xDB\x01\x1F\x7F ok");
  EXPECT_EQ(scrprn(3, 19), 0);  // rows 3 to 25 - 19 - 1 = 5
  const std::string blanks77(77, ' ');
  EXPECT_EQ(m().printer_port().bytes, "/-\\" + blanks77 + "\r\n" + "\\-/" + blanks77 + "\r\n" +
                                          "#### ok" + std::string(73, ' ') + "\r\n");
}

// The second argument counts the rows left out above the screen's last one: 25 - 2 - 1 = 22. That
// makes 21 rows of 80 characters plus CR LF, 82 bytes each, and the first starts with 'C', the
// letter put in row 2.
TEST_F(Hardcopy, TopAndBottomChooseTheRows) {
  for (int r = 0; r < pc::kRows; ++r) put_row(m(), r, std::string(1, static_cast<char>('A' + r)));
  EXPECT_EQ(scrprn(2, 2), 0);  // rows 2 to 22
  const std::string& out = m().printer_port().bytes;
  ASSERT_EQ(out.size(), 21u * 82u);
  for (int i = 0; i < 21; ++i) {
    EXPECT_EQ(out[i * 82], 'C' + i) << "printed row " << i;
    EXPECT_EQ(out.substr(i * 82 + 80, 2), "\r\n");
  }
}

// Trailing blanks of the code go but inner ones stay, and a code of blanks alone leaves the title
// without a leading space.
TEST_F(Hardcopy, PrintoutsAreNamedUnderTheClientCodeWithoutItsBlanks) {
  struct Case {
    const char* typed;  // the code as the field editor leaves it
    const char* title;
  };
  const Case cases[] = {
      {"smit", "SMIT needs and funds report"},
      {"ab  ", "AB needs and funds report"},
      {"a b ", "A B needs and funds report"},
      {"    ", "needs and funds report"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Starts each case with an empty list of titles, as exactly one is expected below.
    fresh();
    std::snprintf(rec.namee, sizeof rec.namee, "%s", c.typed);
    filenam();
    begin_printout("needs and funds report");
    ASSERT_EQ(scput(0, 'x'), 0);
    ASSERT_EQ(scput(0, 12), 0);
    EXPECT_EQ(m().printer_port().titles, std::vector<std::string>{c.title});
  }
}

TEST_F(Hardcopy, PrinterLostHalfWayShowsTheFailureOnceForEachLaterStep) {
  // A printout as the forms send it: title check, two headings, a band of
  // rows, a line feed and a form feed.
  put_row(m(), 2, "row two");
  // Has to come before the failure is armed, so that the printout starts on a working printer.
  ASSERT_EQ(scput(1, 0), 0);
  m().printer_port().fail_after(10, pc::kPrnTimeout);
  // Nine letters and the first CR go out; the LF after it fails.
  lineprn("QUILLMERE\n\n");
  EXPECT_EQ(m().printer_port().bytes, "QUILLMERE\r");
  // Three more characters were due after the first CR, yet there is one tone: lineprn gives up at
  // its first failed character.
  EXPECT_EQ(failure_tones(m()), 1);
  lineprn("Client SMIT\n");
  EXPECT_EQ(failure_tones(m()), 2);
  // 25 - 22 - 1 = 2, so this prints row 2 alone, and its 80 characters also cost a single tone.
  EXPECT_NE(scrprn(2, 22), 0);
  EXPECT_EQ(failure_tones(m()), 3);
  EXPECT_EQ(scput(0, 10), -1);
  EXPECT_EQ(scput(0, 12), -1);
  EXPECT_EQ(failure_tones(m()), 5);
  // Nothing sent after the failure arrives, though each later step still tried.
  EXPECT_EQ(m().printer_port().bytes, "QUILLMERE\r");
}

}  // namespace
