#include "cli/output.h"

#include <charconv>
#include <cmath>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <utility>

#include "cli/command.h"
#include "files/files.h"
#include "platform/pc.h"
#include "record/figure.h"

namespace {

// The year of the tax and benefit tables the engine computes with.
constexpr int kTaxYear = 1995;

std::string trimmed(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

Json row(double client, double spouse, double total) {
  return Json{{"client", client}, {"spouse", spouse}, {"total", total}};
}

Json fund_row(const ReportResults& f, FundRow k) {
  return row(row_figure(f.sumben1, k), row_figure(f.sumben2, k), row_figure(f.sumben, k));
}

// Each field's text without the blanks that pad it, and what the program
// reads from it: a yes for a y/n answer, else the number.
Json inputs(const Record& r) {
  Json j = Json::object();
  for (const FileLayout* layout : {&kIncomeLayout, &kFundLayout, &kAssumptionsLayout}) {
    for (int n = 0; n < layout->count; ++n) {
      const FileField& f = layout->fields[n];
      const char* text = f.in(r);
      j[f.name] = Json{{"text", trimmed(screen_text(text))},
                       {"value", f.yes_no ? Json(is_yes(text)) : Json(field_value(text))}};
    }
  }
  return j;
}

}  // namespace

Json report_json(const Record& r, const Plan& plan) {
  const ReportResults& f = plan.report;
  const float* n = f.sumneed;
  Json needs{{"total_income", n[kTotalIncome]},
             {"federal_tax", n[kFederalTaxes]},
             {"state_tax", n[kStateTaxes]},
             {"fica", n[kFicaTaxes]},
             {"savings", n[kSavings]},
             {"spendable_income", n[kSpendableIncome]},
             {"spending_percentage", field_value(r.spend)},
             {"retirement_needs", n[kRetirementNeeds]}};

  Json social_security = fund_row(f, FundRow::social_security);
  social_security["pre62"] =
      f.pre62 ? Json(-static_cast<double>(plan.benefits.ageded)) : Json(nullptr);
  Json funds{{"social_security", social_security}};
  const std::pair<const char*, FundRow> rows[] = {
      {"pension", FundRow::pension_plans},
      {"profit_sharing", FundRow::profit_sharing},
      {"deferred_compensation", FundRow::deferred_compensation},
      {"ira", FundRow::ira},
      {"thrift", FundRow::thrift},
      {"non_tax_deferred", FundRow::non_tax_deferred},
      {"insurance", FundRow::accumulations},
      {"income_after_retirement", FundRow::other_income}};
  for (const auto& [name, k] : rows) funds[name] = fund_row(f, k);
  funds["estate_adjustment"] = f.sumben[kEstateAdjustment];
  funds["estimated_taxes"] = f.sumben[kEstimatedTaxes];
  funds["annual_funds"] = f.sumben[kAnnualFunds];
  funds["funds_last_until_age"] = field_value(r.retyrs);

  return Json{
      {"code", code_shown(r.namee)},
      {"tax_year", kTaxYear},
      {"needs", needs},
      {"funds", funds},
      {"gap", f.xgap},
      {"tax_deferral_saving", plan.projection.txdif},
      {"pre_retirement",
       {{"real_rate", plan.rates.realrate},
        {"tax_rate", plan.header.pre_tax_rate},
        {"extra_annual_taxes", plan.projection.txdif}}},
      {"post_retirement",
       {{"real_rate", plan.rates.realr2},
        {"tax_rate", plan.header.post_tax_rate},
        {"pre_estate_balance", plan.projection.tretbal}}},
      {"inputs", inputs(r)},
  };
}

std::string code_shown(const std::string& code) {
  return screen_text(client_code_shown(code.c_str()).c_str());
}

std::string figure_text(double value) {
  const std::string text = report_figure(value);
  return text.substr(
      text.find_first_not_of(' ') == std::string::npos ? 0 : text.find_first_not_of(' '));
}

std::string screen_text(const char* text) {
  std::string out;
  for (const char* p = text; *p != '\0'; ++p) {
    const auto c = static_cast<std::uint8_t>(*p);
    if (c < 0x80) {
      out.push_back(*p);
    } else {
      out += pc::cp437_utf8(c);
    }
  }
  return out;
}

std::string escaped(std::string_view text) {
  std::string out;
  auto byte = [&](unsigned char c) {
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02x", c);
    out += hex;
  };
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7f) {
      out.push_back(text[i++]);
      continue;
    }
    // A UTF-8 sequence of a printable character is kept whole; a C1
    // control (U+0080 to U+009F) or a broken sequence is written byte by byte.
    const std::size_t len = c >= 0xf0 && c < 0xf5 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 ? 2 : 0;
    bool whole = len > 0 && i + len <= text.size() && c < 0xf5;
    for (std::size_t k = 1; whole && k < len; ++k) {
      whole = (static_cast<unsigned char>(text[i + k]) & 0xc0) == 0x80;
    }
    const auto c1 = static_cast<unsigned char>(whole ? text[i + 1] : 0);
    if (whole && len == 2 && c == 0xc2 && c1 < 0xa0) whole = false;   // C1 control
    if (whole && len == 3 && c == 0xe0 && c1 < 0xa0) whole = false;   // overlong
    if (whole && len == 3 && c == 0xed && c1 >= 0xa0) whole = false;  // surrogate
    if (whole && len == 4 && c == 0xf0 && c1 < 0x90) whole = false;   // overlong
    if (whole && len == 4 && c == 0xf4 && c1 >= 0x90) whole = false;  // beyond U+10FFFF
    if (whole) {
      out.append(text.substr(i, len));
      i += len;
    } else {
      byte(c);
      ++i;
    }
  }
  return out;
}

namespace {

// A figure as the tools write it: digits, a sign, a decimal point.
bool plain_number(const std::string& text) {
  std::size_t i = text.size() > 1 && text[0] == '-' ? 1 : 0;
  bool digits = false, point = false;
  for (; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9') {
      digits = true;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits;
}

}  // namespace

std::string csv_field(const std::string& text) {
  const bool formula = !text.empty() &&
                       std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos &&
                       !plain_number(text);
  const std::string cell = (formula ? "'" : "") + escaped(text);
  if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
  std::string out = "\"";
  for (const char c : cell) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  return out + "\"";
}

std::string csv_row(const std::vector<std::string>& fields) {
  std::string line;
  for (const std::string& f : fields) line += (line.empty() ? "" : ",") + csv_field(f);
  return line + "\r\n";
}

namespace {

// A figure as the shortest text that reads back as the same float, never in
// an exponent where plain digits are as short ("16350531", not
// "1.6350531e+07"); a figure that is not finite is null, as JSON has no other.
std::string figure_json(float value) {
  if (!std::isfinite(value)) return "null";
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc{} ? std::string(text, end) : "null";
}

std::string leaf(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The document two blanks an indent deep, laid out as the JSON library lays
// it out, with each figure in its shortest form.
void dump_into(std::string& out, const Json& j, int depth) {
  const std::string indent(static_cast<std::size_t>(2 * (depth + 1)), ' ');
  const std::string close(static_cast<std::size_t>(2 * depth), ' ');
  if (j.is_object() && !j.empty()) {
    out += "{\n";
    bool first = true;
    for (const auto& [name, value] : j.items()) {
      out += (first ? "" : ",\n") + indent + leaf(Json(name)) + ": ";
      dump_into(out, value, depth + 1);
      first = false;
    }
    out += "\n" + close + "}";
  } else if (j.is_array() && !j.empty()) {
    out += "[\n";
    bool first = true;
    for (const Json& value : j) {
      out += (first ? "" : ",\n") + indent;
      dump_into(out, value, depth + 1);
      first = false;
    }
    out += "\n" + close + "]";
  } else if (j.is_number_float()) {
    out += figure_json(j.get<float>());
  } else {
    out += leaf(j);
  }
}

std::string dumped(const Json& j) {
  std::string out;
  dump_into(out, j, 0);
  return out;
}

// Every line after the first indented by `by` more blanks, as the text of
// a member nested that deep.
std::string nested(const std::string& text, const std::string& by) {
  std::string out;
  for (const char c : text) {
    out.push_back(c);
    if (c == '\n') out += by;
  }
  return out;
}

}  // namespace

std::string json_text(const Json& j) {
  if (!j.is_object()) return dumped(j) + "\n";
  Json document{{"format", kJsonFormat}};
  for (const auto& [name, value] : j.items()) document[name] = value;
  return dumped(document) + "\n";
}

JsonArrayWriter::JsonArrayWriter(const std::string& member) {
  write_output_part("{\n  \"format\": " + std::to_string(kJsonFormat) + ",\n  " +
                    dumped(Json(member)) + ": [");
}

void JsonArrayWriter::add(const Json& element) {
  write_output_part((empty_ ? "\n    " : ",\n    ") + nested(dumped(element), "    "));
  empty_ = false;
}

void JsonArrayWriter::finish() { write_output(empty_ ? "]\n}\n" : "\n  ]\n}\n"); }

void write_output_part(const std::string& text) {
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) {
    throw CliError(kExitSomeFailed, "cannot write the output");
  }
}

void write_output(const std::string& text) {
  write_output_part(text);
  if (std::fflush(stdout) != 0) throw CliError(kExitSomeFailed, "cannot write the output");
}
