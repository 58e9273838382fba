/*
 * Turns win counts per level into a markdown table and an SVG plot, and puts both into the
 * documentation. Chapters pools the rows by chapter for the table and the plot alike, so the two
 * show the same means. WriteDifficultyDocs calls the other two writers and touches no file until
 * it has found both markers.
 */
#include "levels/DifficultyReport.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace inkway::levels {

namespace {

constexpr const char* kBegin = "<!-- difficulty:begin -->";
constexpr const char* kEnd = "<!-- difficulty:end -->";
constexpr const char* kPlot = "levels-difficulty.svg";
constexpr const char* kChapterColours[] = {"#4caf50", "#2196f3", "#ff9800",
                                           "#9c27b0", "#f44336", "#607d8b"};

std::string Percent(double r) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.1f %%", r * 100);
  return buf;
}

// Level 10 gives 9 / 10 + 1 = chapter 1, level 11 gives chapter 2. Wins and tries are summed
// before dividing, so a level with more tries weighs more: 1 of 10 and 30 of 90 make 31 %, not the
// average of the two rates. Level and name stay unset in the result; the map key is the chapter.
std::map<int, DifficultyRow> Chapters(const std::vector<DifficultyRow>& rows) {
  std::map<int, DifficultyRow> ch;
  for (const auto& r : rows) {
    auto& c = ch[(r.level - 1) / kChapterSize + 1];
    c.wins += r.wins;
    c.tries += r.tries;
  }
  return ch;
}

}  // namespace

void WriteDifficultyTable(const std::vector<DifficultyRow>& rows, std::ostream& out) {
  out << "| Level | Name | Sampled strokes that win |\n|---:|---|---:|\n";
  for (const auto& r : rows)
    out << "| " << r.level << " | " << r.name << " | " << Percent(r.rate()) << " (" << r.wins
        << " of " << r.tries << ") |\n";
  out << "\n| Chapter | Levels | Mean win rate |\n|---:|---|---:|\n";
  for (const auto& [c, r] : Chapters(rows))
    out << "| " << c << " | " << (c - 1) * kChapterSize + 1 << "–" << c * kChapterSize << " | "
        << Percent(r.rate()) << " |\n";
}

std::string DifficultySvg(const std::vector<DifficultyRow>& rows) {
  const int w = 760, h = 320, left = 50, right = 10, top = 20, bottom = 40;
  // The floor keeps the scale above zero when no stroke wins, since y divides by it.
  double maxRate = 0.05;
  for (const auto& r : rows) maxRate = std::max(maxRate, r.rate());
  // Goes up to the next tenth, at most 1: a best rate of 0.23 gives a scale to 0.3, and the floor
  // of 0.05 gives 0.1.
  maxRate = std::min(1.0, static_cast<double>(static_cast<int>(maxRate * 10) + 1) / 10);
  int last = 1;
  for (const auto& r : rows) last = std::max(last, r.level);
  // 700 units are left for the bars, so 70 levels get 10 each. Starting last at 1 avoids dividing
  // by zero when there are no rows.
  const double slot = static_cast<double>(w - left - right) / last;
  // SVG counts y downwards: rate 0 lands at 280 and maxRate at 20.
  auto y = [&](double rate) { return top + (h - top - bottom) * (1 - rate / maxRate); };
  std::ostringstream s;
  s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
    << "\" font-family=\"sans-serif\" font-size=\"11\">\n"
    << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  for (int t = 0; t <= 4; ++t) {
    const double rate = maxRate * t / 4;
    s << "<line x1=\"" << left << "\" x2=\"" << w - right << "\" y1=\"" << y(rate) << "\" y2=\""
      << y(rate) << "\" stroke=\"#ddd\"/>\n<text x=\"" << left - 6 << "\" y=\"" << y(rate) + 4
      << "\" text-anchor=\"end\">" << static_cast<int>(rate * 100 + 0.5) << "%</text>\n";
  }
  for (const auto& r : rows) {
    const int chapter = (r.level - 1) / kChapterSize;
    const double x = left + slot * (r.level - 1);
    // One unit is left free on each side of a bar. The colours start over with the seventh
    // chapter.
    s << "<rect x=\"" << x + 1 << "\" y=\"" << y(r.rate()) << "\" width=\"" << slot - 2
      << "\" height=\"" << y(0) - y(r.rate()) << "\" fill=\"" << kChapterColours[chapter % 6]
      << "\"><title>level " << r.level << ": " << Percent(r.rate()) << "</title></rect>\n";
  }
  for (const auto& [c, r] : Chapters(rows)) {
    const double x0 = left + slot * (c - 1) * kChapterSize;
    // A last chapter with fewer than ten levels would run past the plot. With 25 levels the third
    // starts at 610 and would end at 890, so it is cut at 750.
    const double x1 = std::min<double>(w - right, x0 + slot * kChapterSize);
    s << "<line x1=\"" << x0 << "\" x2=\"" << x1 << "\" y1=\"" << y(r.rate()) << "\" y2=\""
      << y(r.rate()) << "\" stroke=\"black\" stroke-width=\"2\"/>\n<text x=\"" << (x0 + x1) / 2
      << "\" y=\"" << h - 12 << "\" text-anchor=\"middle\">chapter " << c << "</text>\n";
  }
  s << "<text x=\"" << left << "\" y=\"12\">share of sampled strokes that win each level "
    << "(bars), chapter means (lines)</text>\n</svg>\n";
  return s.str();
}

bool WriteDifficultyDocs(const std::vector<DifficultyRow>& rows,
                         const std::filesystem::path& markdown, std::string& problem) {
  std::ifstream in(markdown);
  if (!in) {
    problem = markdown.string() + ": cannot be read";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  const auto b = text.find(kBegin);
  const auto e = text.find(kEnd);
  if (b == std::string::npos || e == std::string::npos || e < b) {
    problem = markdown.string() + ": has no " + kBegin + " … " + kEnd + " section";
    return false;
  }
  std::ostringstream table;
  table << kBegin << "\n![Win rate of sampled strokes per level](" << kPlot << ")\n\n";
  WriteDifficultyTable(rows, table);
  // The replaced stretch includes the begin marker, which the new text brings along, and stops
  // short of the end marker. Both are therefore still there for the next run.
  text.replace(b, e - b, table.str());
  std::ofstream md(markdown);
  md << text;
  std::ofstream svg(markdown.parent_path() / kPlot);
  svg << DifficultySvg(rows);
  if (!md || !svg) {
    problem = markdown.string() + ": cannot be written";
    return false;
  }
  return true;
}

}  // namespace inkway::levels
