// Sections 2 and 3: the GAP by retirement age and the sources of the
// retirement income, drawn as vector graphics over round dollar axes.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "pdf/sections.h"

namespace pdf {

namespace {

Style small(double size, Align align = Align::kLeft, Rgb colour = kGrey) {
  Style s;
  s.size = size;
  s.align = align;
  s.color = colour;
  return s;
}

std::vector<double> ticks(const Axis& ax) {
  std::vector<double> out;
  const long n = std::lround((ax.hi - ax.lo) / ax.step);
  for (long i = 0; i <= n; ++i) out.push_back(ax.lo + static_cast<double>(i) * ax.step);
  return out;
}

// A label centred on x where it can be, always within the box of width box
// around x and within [lo, hi], so labels of neighbouring boxes never meet.
void centred_label(Canvas& c, double x, double y, double box, double lo, double hi,
                   const std::string& text, Style s) {
  s.align = Align::kCenter;
  const double from = std::max(lo, x - box / 2), to = std::min(hi, x + box / 2);
  const double w = std::min(c.width(text, s), to - from);
  c.text(std::clamp(x - w / 2, from, to - w), y, w, text, s);
}

}  // namespace

void age_chart(Doc& doc, const PdfInput& in, const std::vector<AgeGap>& ages) {
  constexpr double kPlot = 170;
  heading(doc, "2. The GAP by the client's retirement age", 14, kPlot + 90);
  if (ages.empty()) return;
  Canvas& c = doc.canvas();

  double lo = 0, hi = 0;
  for (const AgeGap& a : ages) {
    if (!std::isfinite(a.gap)) continue;
    lo = std::min(lo, a.gap);
    hi = std::max(hi, a.gap);
  }
  const Axis ax = nice_axis(lo, hi);
  const std::vector<double> ts = ticks(ax);

  const Style tick = small(7.5, Align::kRight);
  double label_w = 0;
  for (double t : ts) label_w = std::max(label_w, c.width(dollars(t), tick));
  label_w = std::min(label_w, doc.width() * 0.3);
  const double x0 = doc.left() + label_w + 8;
  const double x1 = doc.right();
  const double slot = (x1 - x0) / static_cast<double>(ages.size());

  const Style value = small(7, Align::kCenter, kInk);
  double lh = 0;
  for (const AgeGap& a : ages) lh = std::max(lh, c.height(figure(a.gap), slot - 2, value));

  const double y_title = doc.y;
  c.text(doc.left(), y_title, doc.width(), "Annual GAP, in dollars a year", small(7.5));
  const double top = y_title + 14 + lh;
  const double bottom = top + kPlot;
  auto y_of = [&](double v) { return top + (ax.hi - v) / (ax.hi - ax.lo) * kPlot; };

  for (double t : ts) {
    const double y = y_of(t);
    c.line(x0, y, x1, y, t == 0 ? kInk : kRule, t == 0 ? 0.9 : 0.4);
    const double th = c.height(dollars(t), label_w, tick);
    c.text(doc.left(), y - th / 2, label_w, dollars(t), tick);
  }

  const int saved = saved_age(in.record);
  const double bw = slot * 0.62;
  for (std::size_t i = 0; i < ages.size(); ++i) {
    const double g = std::isfinite(ages[i].gap) ? ages[i].gap : 0;
    const double bx = x0 + static_cast<double>(i) * slot + (slot - bw) / 2;
    const double y0 = y_of(0), yv = y_of(g);
    const double h = std::max(std::abs(yv - y0), 0.8);
    const double by = g < 0 ? y0 : y0 - h;
    c.fill(bx, by, bw, h, gap_colour(g));
    if (ages[i].age == saved) c.frame(bx - 1.5, by - 1.5, bw + 3, h + 3, kInk, 1.2);
    const double vy = g < 0 ? by + h + 1 : by - 1 - c.height(figure(g), slot - 2, value);
    c.text(x0 + static_cast<double>(i) * slot + 1, vy, slot - 2, figure(shown_gap(g)), value);
  }

  // The break-even line stands before the first age without a shortfall.
  if (in.break_even_age) {
    for (std::size_t i = 0; i < ages.size(); ++i)
      if (ages[i].age == *in.break_even_age && i > 0) {
        const double x = x0 + static_cast<double>(i) * slot;
        c.line(x, top - lh, x, bottom + lh, kInk, 0.9, true);
      }
  }

  const double age_y = bottom + lh + 4;
  const Style age_style = small(8, Align::kCenter, kInk);
  Style mark = small(6.5, Align::kCenter, kInk);
  mark.bold = true;
  double marks_h = 0;
  for (std::size_t i = 0; i < ages.size(); ++i) {
    const double sx = x0 + static_cast<double>(i) * slot;
    c.text(sx, age_y, slot, std::to_string(ages[i].age), age_style);
    std::string m;
    if (ages[i].age == saved) m = "saved";
    if (in.break_even_age && ages[i].age == *in.break_even_age)
      m += m.empty() ? "break-even" : ", break-even";
    if (!m.empty()) marks_h = std::max(marks_h, c.text(sx, age_y + 11, slot, m, mark));
  }
  doc.y = age_y + 12 + marks_h + 3;
  c.text(x0, doc.y, x1 - x0, "Client's retirement age", small(7.5, Align::kCenter));
  doc.y += 14;

  // The saved plan as a cycle, as every bar: the report's own GAP counts
  // Social Security in full.
  const SavedPlan plan = saved_plan(in.record, in.plan);
  const float saved_cycle = saved_gap(plan);
  std::string caption =
      "Saved plan: retirement at " + figure(saved) + ", GAP " + gap_text(saved_cycle) + ".";
  if (in.break_even_age)
    caption +=
        " Earliest retirement age with no shortfall: " + std::to_string(*in.break_even_age) + ".";
  caption += " Each bar is the plan with only the client's retirement age changed.";
  const std::string note = confidence_note(plan, gap_text(in.plan.report.xgap),
                                           gap_text(saved_cycle), " ");
  if (!note.empty()) caption += " " + note;
  paragraph(doc, caption, small(8.5, Align::kLeft, kInk), 14);
}

void sources_chart(Doc& doc, const PdfInput& in) {
  const ReportResults& f = in.plan.report;
  heading(doc, "3. Where the retirement income comes from", 14, 200);
  Canvas& c = doc.canvas();

  struct Source {
    const char* label;
    double value;
    Rgb colour;
  };
  const Source sources[] = {
      {"Social Security", f.sumben[0], {0.16, 0.38, 0.67}},
      {"Pensions", static_cast<double>(f.sumben[1]) + f.sumben[2], {0.36, 0.62, 0.85}},
      {"Profit sharing", f.sumben[3], {0.95, 0.60, 0.18}},
      {"401(k) / deferred compensation", f.sumben[4], {0.98, 0.78, 0.38}},
      {"IRA, Keogh, TSA", f.sumben[5], {0.45, 0.68, 0.36}},
      {"Thrift", f.sumben[6], {0.68, 0.84, 0.55}},
      {"Non-tax-deferred investments", f.sumben[7], {0.55, 0.42, 0.72}},
      {"Insurance & other accumulations", f.sumben[8], {0.76, 0.66, 0.86}},
      {"Other income after retirement", f.sumben[9], {0.55, 0.55, 0.58}},
  };
  double stacked = 0, together = 0;
  for (const Source& s : sources) {
    if (!std::isfinite(s.value)) continue;
    together += s.value;
    if (s.value > 0) stacked += s.value;
  }
  const double needs = std::isfinite(f.sumneed[6]) ? f.sumneed[6] : 0;
  const Axis ax = nice_axis(std::min(0.0, needs), std::max(stacked, needs));
  const std::vector<double> ts = ticks(ax);

  const double x0 = doc.left() + 12, x1 = doc.right() - 12;
  auto x_of = [&](double v) { return x0 + (v - ax.lo) / (ax.hi - ax.lo) * (x1 - x0); };

  const Style tag = small(7.5, Align::kCenter, kInk);
  const std::string needs_tag = "Retirement needs " + dollars(needs);
  const double tag_h = c.height(needs_tag, doc.width(), tag);
  const double bar_y = doc.y + tag_h + 5;
  constexpr double kBar = 30;

  for (double t : ts) {
    const double x = x_of(t);
    c.line(x, bar_y - 3, x, bar_y + kBar + 3, t == 0 ? kInk : kRule, t == 0 ? 0.9 : 0.4);
  }
  double at = 0;
  for (const Source& s : sources) {
    if (!(s.value > 0)) continue;
    c.fill(x_of(at), bar_y, x_of(at + s.value) - x_of(at), kBar, s.colour);
    at += s.value;
  }
  const double nx = x_of(needs);
  c.line(nx, bar_y - 4, nx, bar_y + kBar + 4, kInk, 1.6, true);
  centred_label(c, nx, doc.y, doc.width(), doc.left(), doc.right(), needs_tag, tag);

  const double spacing = (x1 - x0) / static_cast<double>(ts.size() - 1);
  const Style tick = small(7.5, Align::kCenter);
  double tick_h = 0;
  for (double t : ts) {
    centred_label(c, x_of(t), bar_y + kBar + 6, spacing - 4, doc.left(), doc.right(), dollars(t),
                  tick);
    tick_h = std::max(tick_h, c.height(dollars(t), spacing - 4, tick));
  }
  doc.y = bar_y + kBar + 6 + tick_h + 10;

  Style label;
  label.size = 8.5;
  const Style fig = figure_style(8.5);
  const std::vector<Column> cols{
      {16, label}, {doc.width() - 16 - 2 * 90, label}, {90, fig}, {90, fig}};
  std::vector<Row> rows{row(RowKind::kHeader, {"", "Source", "Per year", "Share"})};
  for (const Source& s : sources) {
    if (s.value == 0) continue;
    std::string share;
    if (s.value > 0 && stacked > 0) {
      char text[32];
      std::snprintf(text, sizeof text, "%.0f%%", s.value / stacked * 100);
      share = text;
    }
    Row r = row(RowKind::kBody, {"", s.label, figure(s.value), share});
    r.cells[0].fill = s.colour;
    r.cells[0].swatch = true;
    rows.push_back(r);
  }
  rows.push_back(row(RowKind::kTotal, {"", "Together", figure(together), ""}));
  table(doc, cols, rows);
  doc.y += 6;

  paragraph(doc,
            "The dashed line is the retirement needs, " + dollars(needs) +
                ". After the estate adjustment (" + dollars(f.sumben[10]) +
                ") and the estimated taxes (" + dollars(f.sumben[11]) + ") the annual funds are " +
                dollars(f.sumben[12]) + ": GAP " + gap_text(f.xgap) + ".",
            small(8.5, Align::kLeft, kInk));
}

}  // namespace pdf
