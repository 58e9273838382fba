#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace inkway::levels {

// The stroke a designer drew, thinned to the points that shape it (within
// 2 cm) and rounded to the centimetre, as a level file stores it.
std::vector<Vec2> ThinStroke(const std::vector<Vec2>& points);

// Writes `points` into the level file as its solution, or, with `counterKey`
// set, as the counter stroke of that object, touching nothing else of the
// file's text. False with `problem` set when the file cannot be edited.
bool RecordStroke(const std::filesystem::path& levelFile, const std::string& counterKey,
                  const std::vector<Vec2>& points, float speed, std::string& problem);

// The same edit on the text of a level file; empty with `problem` set on a fault.
std::string WithStroke(const std::string& text, const std::string& counterKey,
                       const std::vector<Vec2>& points, float speed, std::string& problem);

}  // namespace inkway::levels
