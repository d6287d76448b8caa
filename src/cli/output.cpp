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
  for (int k = 1; k < kPersonRows; ++k) funds[fund_row_word(fund_row(k))] = fund_row(f, fund_row(k));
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

const char* fund_row_word(FundRow row) {
  switch (row) {
    case FundRow::social_security: return "social_security";
    case FundRow::pension_plans: return "pension";
    case FundRow::profit_sharing: return "profit_sharing";
    case FundRow::deferred_compensation: return "deferred_compensation";
    case FundRow::ira: return "ira";
    case FundRow::thrift: return "thrift";
    case FundRow::non_tax_deferred: return "non_tax_deferred";
    case FundRow::accumulations: return "insurance";
    case FundRow::other_income: return "income_after_retirement";
    case FundRow::estate_adjustment: return "estate_adjustment";
    case FundRow::estimated_taxes: return "estimated_taxes";
    case FundRow::annual_funds: return "annual_funds";
  }
  return "";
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

std::size_t utf8_length(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char c = byte(i);
  if (c < 0x80) return 1;
  const std::size_t n = c >= 0xc2 && c <= 0xdf   ? 2
                        : c >= 0xe0 && c <= 0xef ? 3
                        : c >= 0xf0 && c <= 0xf4 ? 4
                                                 : 0;
  if (n == 0 || i + n > text.size()) return 0;
  for (std::size_t k = 1; k < n; ++k)
    if ((byte(i + k) & 0xc0) != 0x80) return 0;
  const unsigned char second = byte(i + 1);
  if ((c == 0xe0 && second < 0xa0) || (c == 0xed && second > 0x9f) ||
      (c == 0xf0 && second < 0x90) || (c == 0xf4 && second > 0x8f))
    return 0;
  return n;
}

int control_at(std::string_view text, std::size_t i, std::size_t n) {
  const auto c = static_cast<unsigned char>(text[i]);
  if (n == 1) return c < 0x20 || c == 0x7f ? c : -1;
  const auto next = n == 2 ? static_cast<unsigned char>(text[i + 1]) : 0;
  return c == 0xc2 && next < 0xa0 ? next : -1;
}

std::string escaped(std::string_view text) {
  std::string out;
  auto byte = [&](unsigned char c) {
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02x", c);
    out += hex;
  };
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = utf8_length(text, i);
    // A UTF-8 sequence of a printable character is kept whole; a control or
    // a broken sequence is written byte by byte.
    if (n == 0 || control_at(text, i, n) >= 0) {
      byte(static_cast<unsigned char>(text[i]));
      ++i;
    } else {
      out.append(text.substr(i, n));
      i += n;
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

// A JSON string: quotes, backslashes and control characters escaped (DEL
// and C1 too, which a terminal may act on), UTF-8 kept as it is, a byte
// that is not UTF-8 replaced by U+FFFD.
void string_json(std::string& out, std::string_view text) {
  out += '"';
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = utf8_length(text, i);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
      continue;
    }
    const char* named = nullptr;
    switch (text[i]) {
      case '"': named = "\\\""; break;
      case '\\': named = "\\\\"; break;
      case '\b': named = "\\b"; break;
      case '\f': named = "\\f"; break;
      case '\n': named = "\\n"; break;
      case '\r': named = "\\r"; break;
      case '\t': named = "\\t"; break;
      default: break;
    }
    const int control = control_at(text, i, n);
    if (named != nullptr) {
      out += named;
    } else if (control >= 0) {
      char hex[12];
      std::snprintf(hex, sizeof hex, "\\u%04x", static_cast<unsigned>(control));
      out += hex;
    } else {
      out.append(text, i, n);
    }
    i += n;
  }
  out += '"';
}

void leaf_into(std::string& out, const Json& j) {
  switch (j.type()) {
    case Json::value_t::string: string_json(out, j.get_ref<const std::string&>()); break;
    case Json::value_t::boolean: out += j.get<bool>() ? "true" : "false"; break;
    case Json::value_t::number_integer: out += std::to_string(j.get<std::int64_t>()); break;
    case Json::value_t::number_unsigned: out += std::to_string(j.get<std::uint64_t>()); break;
    case Json::value_t::number_float: out += figure_json(j.get<float>()); break;
    case Json::value_t::object: out += "{}"; break;
    case Json::value_t::array: out += "[]"; break;
    default: out += "null"; break;
  }
}

// The document two blanks an indent deep, laid out as the JSON library lays
// it out, with each figure in its shortest form; written here in one pass,
// without a serializer for each member.
void dump_into(std::string& out, const Json& j, int depth) {
  const std::string indent(static_cast<std::size_t>(2 * (depth + 1)), ' ');
  const std::string close(static_cast<std::size_t>(2 * depth), ' ');
  if (j.is_object() && !j.empty()) {
    out += "{\n";
    bool first = true;
    for (const auto& [name, value] : j.items()) {
      out += first ? "" : ",\n";
      out += indent;
      string_json(out, name);
      out += ": ";
      dump_into(out, value, depth + 1);
      first = false;
    }
    out += "\n" + close + "}";
  } else if (j.is_array() && !j.empty()) {
    out += "[\n";
    bool first = true;
    for (const Json& value : j) {
      out += first ? "" : ",\n";
      out += indent;
      dump_into(out, value, depth + 1);
      first = false;
    }
    out += "\n" + close + "]";
  } else {
    leaf_into(out, j);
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
  // The format member first, then the document's own, set down as they
  // stand rather than copied into a new document.
  std::string out = "{\n  \"format\": " + std::to_string(kJsonFormat);
  out.reserve(16 * 1024);
  for (const auto& [name, value] : j.items()) {
    out += ",\n  ";
    string_json(out, name);
    out += ": ";
    dump_into(out, value, 1);
  }
  return out + "\n}\n";
}

std::string json_array_start(const std::string& member) {
  return "{\n  \"format\": " + std::to_string(kJsonFormat) + ",\n  " + dumped(Json(member)) + ": [";
}

std::string json_array_element(const Json& element, bool first) {
  return (first ? "\n    " : ",\n    ") + nested(dumped(element), "    ");
}

std::string json_array_end(bool empty) { return empty ? "]\n}\n" : "\n  ]\n}\n"; }

JsonArrayWriter::JsonArrayWriter(const std::string& member) {
  write_output_part(json_array_start(member));
}

void JsonArrayWriter::add(const Json& element) {
  write_output_part(json_array_element(element, empty_));
  empty_ = false;
}

void JsonArrayWriter::finish() { write_output(json_array_end(empty_)); }

void write_output_part(const std::string& text) {
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) {
    throw CliError(kExitSomeFailed, "cannot write the output");
  }
}

void write_output(const std::string& text) {
  write_output_part(text);
  if (std::fflush(stdout) != 0) throw CliError(kExitSomeFailed, "cannot write the output");
}
