// The forms of a saved plan on the command line: the report as the program
// draws it, a report as JSON, a figure as the report rounds it, CSV fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "calc/plan.h"
#include "calc/report_rows.h"
#include "record/record.h"

// Members in the order they are set; every number a float, the type the
// engine's figures have, printed as the shortest text that reads back as
// the same single-precision value ("35440.19", not "35440.19140625").
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                  std::int64_t, std::uint64_t, float>;

// The layout of the JSON documents, their first member: a script can tell a
// later layout from this one.
inline constexpr int kJsonFormat = 1;

// One report object: every figure as the engine computed it, and the inputs
// by their record names, each with its text as typed and its value as the
// program reads it.
Json report_json(const Record& r, const Plan& plan);

// The name of a funds row in the JSON documents: "social_security",
// "pension", "deferred_compensation", "insurance", ...
const char* fund_row_word(FundRow row);

// The code as the adviser reads it, without its padding blanks.
std::string code_shown(const std::string& code);

// A figure as the report shows it, without the padding: "15373", "-2711".
std::string figure_text(double value);

// A field's text as the screen shows it (code page 437 to UTF-8).
std::string screen_text(const char* text);

// The length of the UTF-8 sequence at text[i] (1 for ASCII), or 0 when it is
// not one: a stray or cut-short sequence, an overlong form, a surrogate or
// beyond U+10FFFF.
std::size_t utf8_length(std::string_view text, std::size_t i);

// The character that the n bytes of the sequence at text[i] are (n from
// utf8_length), when it is a control: its code point, for a C0 control, DEL
// or a C1 control (U+0080 to U+009F); else -1.
int control_at(std::string_view text, std::size_t i, std::size_t n);

// Text as it may reach a terminal or a file: control bytes, C1 controls and
// bytes that are not UTF-8 appear as \xHH, so nothing a file name or an
// argument holds can move a cursor, ring a bell or start a sequence.
std::string escaped(std::string_view text);

// One field of a CSV row (RFC 4180): escaped, quoted when it holds a comma, a
// quote or a line end. A text that a spreadsheet would run as a formula
// (starting with = + - @, TAB or CR) gets a leading ', a number never.
std::string csv_field(const std::string& text);

// A CSV row of those fields, ending with CR LF.
std::string csv_row(const std::vector<std::string>& fields);

// A JSON document as text, two-space indented, ending with a line end; an
// object starts with the "format" member.
std::string json_text(const Json& j);

// The text of json_text({member: [elements]}) in pieces, for a caller that
// sends the elements as they are made: the start, each element (the first
// told apart), the end (told whether there was any).
std::string json_array_start(const std::string& member);
std::string json_array_element(const Json& element, bool first);
std::string json_array_end(bool empty);

// A JSON array written an element at a time as the elements are made, so a
// long list is never held whole: the same text as json_text of the array
// under `member` of a document.
class JsonArrayWriter {
 public:
  explicit JsonArrayWriter(const std::string& member);
  void add(const Json& element);
  void finish();

 private:
  bool empty_ = true;
};

// Writes the whole output at once; CliError when it cannot be written.
void write_output(const std::string& text);
// Writes a part of the output, leaving it to the buffer; the last part
// goes with write_output, which flushes.
void write_output_part(const std::string& text);
