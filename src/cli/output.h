// The forms of a saved plan on the command line: the report as the program
// draws it, a report as JSON, a figure as the report rounds it, CSV fields.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "calc/plan.h"
#include "record/record.h"

using Json = nlohmann::ordered_json;

// The report screen's rows 1 to 22 as the program draws them for the plan,
// trailing blanks trimmed, a blank line, and the what-if phase's two header
// lines for it.
std::string report_text(const Record& r, const Plan& plan);

// One report object: every figure as the engine computed it, and the inputs
// by their record names.
Json report_json(const Record& r, const Plan& plan);

// The code as the adviser reads it, without its padding blanks.
std::string code_shown(const std::string& code);

// A figure as the report shows it, without the padding: "15373", "-2711".
std::string figure_text(double value);

// A field's text as the screen shows it (code page 437 to UTF-8).
std::string screen_text(const char* text);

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

// A JSON document as text, two-space indented, ending with a line end.
std::string json_text(const Json& j);

// Writes the whole output at once; CliError when it cannot be written.
void write_output(const std::string& text);
