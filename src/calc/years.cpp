#include "calc/years.h"

#include <algorithm>
#include <cmath>

#include "record/reading.h"

namespace {

// One fund of one owner: its growth to retirement, then its payout.
struct Stream {
  Holding holding;
  bool grows = false;  // a balance before retirement (else paid in at retirement)
  FundProjection fund;
};

struct Owner {
  int retires = 0;  // the year from today of the retirement
  std::vector<Stream> streams;
  std::array<double, kPersonRows> income{};  // a year of the payout
};

int whole(float v) { return static_cast<int>(std::lround(v)); }

// The balance of a stream at the start of year t, from the plan's figures.
std::optional<double> balance(const Stream& s, int retires, int t, const Plan& plan,
                              int payout_years) {
  if (!s.grows && s.fund.retbal == 0) return std::nullopt;  // nothing is paid in
  if (t < retires) {
    if (!s.grows) return std::nullopt;
    return anncalc(plan.rates, plan.projection.annmult, static_cast<float>(t), s.fund.balin,
                   s.fund.annin)
        .retbal;
  }
  if (t >= retires + payout_years) return 0.0;  // paid down: nothing is left, however it rounds
  double b = s.fund.retbal;
  for (int k = retires; k < t && k < retires + payout_years; ++k)
    b = b * (1.0 + static_cast<double>(plan.rates.realr2)) - s.fund.annout;
  return to_float(b);  // a figure of the engine's own range, however far the rates reach
}

Owner owner(int retires, const float (&column)[10], const FundProjection (&funds)[5],
            float lump, float lump_out, float accum, float accum_out, float ssben,
            float levelling) {
  Owner o;
  o.retires = retires;
  const Holding grown[5] = {Holding::profit_sharing, Holding::deferred, Holding::ira,
                            Holding::thrift, Holding::taxable};
  for (int k = 0; k < 5; ++k) o.streams.push_back({grown[k], true, funds[k]});
  o.streams.push_back({Holding::lump_sum, false, {0, 0, lump, lump_out}});
  o.streams.push_back({Holding::accumulations, false, {0, 0, accum, accum_out}});
  // The report's column, but Social Security less this owner's levelling,
  // as the household's row takes it off.
  for (int k = 0; k < kPersonRows; ++k) o.income[k] = row_figure(column, fund_row(k));
  o.income[static_cast<int>(FundRow::social_security)] = static_cast<double>(ssben) - levelling;
  return o;
}

}  // namespace

const char* holding_label(Holding h) {
  switch (h) {
    case Holding::profit_sharing: return "Profit sharing";
    case Holding::deferred: return "401(k) / deferred compensation";
    case Holding::ira: return "IRA, Keogh, TSA";
    case Holding::thrift: return "Thrift";
    case Holding::taxable: return "Non-tax-deferred investments";
    case Holding::lump_sum: return "Pension lump sums";
    case Holding::accumulations: return "Insurance & other accumulations";
  }
  return "";
}

const char* holding_word(Holding h) {
  switch (h) {
    case Holding::profit_sharing: return "profit_sharing";
    case Holding::deferred: return "deferred";
    case Holding::ira: return "ira";
    case Holding::thrift: return "thrift";
    case Holding::taxable: return "non_tax_deferred";
    case Holding::lump_sum: return "lump_sum";
    case Holding::accumulations: return "accumulations";
  }
  return "";
}

YearCells year_cells(const YearByYear& y, const std::function<std::string(double)>& money) {
  YearCells out;
  out.first_income = y.rows.empty() ? 0 : y.rows.size() - 1;
  for (std::size_t i = 0; i < y.rows.size(); ++i) {
    const YearRow& r = y.rows[i];
    std::vector<std::string> b;
    double total = 0;
    for (const auto& v : r.balance) {
      b.push_back(v ? money(*v) : "");
      total += v.value_or(0);
    }
    b.push_back(money(total));
    out.balances.push_back(std::move(b));
    std::vector<std::string> inc;
    for (double v : r.income) inc.push_back(money(v));
    inc.push_back(money(r.total_income));
    for (const auto& v : {r.estimated_taxes, r.annual_funds, r.need}) inc.push_back(v ? money(*v) : "");
    out.incomes.push_back(std::move(inc));
    if (r.total_income != 0) out.first_income = std::min(out.first_income, i);
  }
  return out;
}

std::vector<std::size_t> held_columns(const std::vector<std::vector<std::string>>& rows) {
  std::vector<std::size_t> held;
  const std::size_t columns = rows.empty() ? 0 : rows.front().size();
  for (std::size_t c = 0; c < columns; ++c)
    for (const auto& row : rows)
      if (!row[c].empty() && row[c] != "0") {
        held.push_back(c);
        break;
      }
  return held;
}

YearByYear year_by_year(const Record& r, const Plan& plan) {
  const ProjectionResults& p = plan.projection;
  const BenefitResults& b = plan.benefits;
  const ReportResults& f = plan.report;
  YearByYear out;
  out.payout_years = whole(p.yrslast);

  const int age = whole(to_float(field_value(r.age)));
  const int spouse_age = whole(to_float(field_value(r.sage)));
  const bool spouse = age_given(r.sage);  // as the plan reads it: "05" is no spouse
  std::vector<Owner> owners;
  owners.push_back(owner(whole(p.toret), f.sumben1, p.funds1, to_float(field_value(r.lump)),
                         p.lumpan1, to_float(field_value(r.accum)), p.accum1, b.ssben1,
                         b.ageded1));
  if (spouse)
    owners.push_back(owner(whole(p.storet), f.sumben2, p.funds2, to_float(field_value(r.slump)),
                           p.lumpan2, to_float(field_value(r.saccum)), p.accum2, b.ssben2,
                           b.ageded2));

  // The last year of payouts the plan counts.
  int last = 0;
  out.all_retired = 0;
  for (const Owner& o : owners) {
    last = std::max(last, o.retires + out.payout_years - 1);
    out.all_retired = std::max(out.all_retired, o.retires);
  }
  last = std::max(last, 0);
  for (int t = 0; t <= last; ++t) {
    YearRow row;
    row.year = t;
    row.age = age + t;
    if (spouse) row.spouse_age = spouse_age + t;
    for (const Owner& o : owners) {
      for (const Stream& s : o.streams) {
        const std::optional<double> v = balance(s, o.retires, t, plan, out.payout_years);
        auto& cell = row.balance[static_cast<int>(s.holding)];
        if (v) cell = to_float(cell.value_or(0) + *v);
      }
      if (t >= o.retires && t < o.retires + out.payout_years)
        for (int k = 0; k < kPersonRows; ++k) row.income[k] = to_float(row.income[k] + o.income[k]);
    }
    for (double v : row.income) row.total_income += v;
    row.total_income = to_float(row.total_income);
    out.rows.push_back(row);
  }
  out.all_retired = std::clamp(out.all_retired, 0, last);

  // The report's needs and taxes are those of the years everyone is
  // retired (before, someone still earns); each year takes its share of the
  // taxes by its income.
  const double taxes = f.sumben[kEstimatedTaxes], estate = f.sumben[kEstateAdjustment];
  const double report_income = out.rows[static_cast<std::size_t>(out.all_retired)].total_income;
  for (YearRow& row : out.rows) {
    if (row.year < out.all_retired) continue;
    row.need = f.sumneed[kRetirementNeeds];
    row.estimated_taxes =
        to_float(report_income != 0 ? taxes * row.total_income / report_income : 0.0);
    row.annual_funds = to_float(row.total_income + estate - *row.estimated_taxes);
  }
  return out;
}

std::string horizon_note(const YearByYear& y) {
  return "The plan counts " + std::to_string(y.payout_years) +
         " years of payments from each retirement; Social Security and pensions continue for "
         "life.";
}
