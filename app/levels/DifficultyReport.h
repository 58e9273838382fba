#pragma once
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace inkway::levels {

struct DifficultyRow {
  int level = 0;  // 1-based
  std::string name;
  int wins = 0;
  int tries = 0;
  double rate() const { return tries ? static_cast<double>(wins) / tries : 0; }
};

// Levels come in chapters of ten.
constexpr int kChapterSize = 10;

// The table as markdown: one row per level, then each chapter's mean.
void WriteDifficultyTable(const std::vector<DifficultyRow>& rows, std::ostream& out);
// A bar per level and a line per chapter mean, as SVG.
std::string DifficultySvg(const std::vector<DifficultyRow>& rows);
// Replaces the part of `markdown` between its difficulty markers with the
// table and writes the plot beside it; false with `problem` set on a fault.
bool WriteDifficultyDocs(const std::vector<DifficultyRow>& rows,
                         const std::filesystem::path& markdown, std::string& problem);

}  // namespace inkway::levels
