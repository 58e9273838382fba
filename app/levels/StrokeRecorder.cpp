/*
 * Thins a drawn stroke and splices it into the text of a level file. The JSON library checks the
 * text and reads the existing counters, but the edit itself replaces a range of characters found
 * by a small scanner, so the layout of the other members survives. RecordStroke wraps WithStroke
 * with the reading of the file and its replacement through a temporary one. The scanner helpers
 * lean on the text having parsed as an object first.
 */
#include "levels/StrokeRecorder.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

namespace inkway::levels {

namespace {

using nlohmann::json;

// Offsets into the file's text, with `end` one past the last character of the value.
struct Span {
  size_t begin = 0, end = 0;  // the value's text
};

// Expects `i` on the opening quote and returns the position after the closing one, or the text's
// size if there is none. A backslash skips the character after it, so an escaped quote doesn't end
// the string.
size_t SkipString(const std::string& t, size_t i) {
  for (++i; i < t.size(); ++i) {
    if (t[i] == '\\')
      ++i;
    else if (t[i] == '"')
      return i + 1;
  }
  return t.size();
}

size_t SkipSpace(const std::string& t, size_t i) {
  while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
  return i;
}

// The end of the value starting at `i`.
size_t SkipValue(const std::string& t, size_t i) {
  if (t[i] == '"') return SkipString(t, i);
  if (t[i] == '{' || t[i] == '[') {
    // One depth serves both kinds of bracket, which is enough because parsed JSON has them
    // properly paired.
    int depth = 0;
    for (; i < t.size(); ++i) {
      if (t[i] == '"') {
        // Strings are jumped whole so that brackets inside them don't count; the minus one makes
        // up for the loop's own increment.
        i = SkipString(t, i) - 1;
      } else if (t[i] == '{' || t[i] == '[') {
        ++depth;
      } else if (t[i] == '}' || t[i] == ']') {
        if (--depth == 0) return i + 1;
      }
    }
    return t.size();
  }
  // A number, true, false or null runs up to the next separator, closing bracket or space.
  while (i < t.size() && t[i] != ',' && t[i] != '}' && t[i] != ']' &&
         !std::isspace(static_cast<unsigned char>(t[i])))
    ++i;
  return i;
}

// Where the value of the top-level member `key` lies in the text.
std::optional<Span> Member(const std::string& t, const std::string& key) {
  // Walks only the outermost members, jumping over each value whole, so a nested member of the
  // same name is not mistaken for it. In {"a": 12} the key "a" yields the span from 6 to 8. Names
  // are compared as written, with escapes left undecoded, and the first match is taken.
  size_t i = SkipSpace(t, 0);
  if (i >= t.size() || t[i] != '{') return std::nullopt;
  ++i;
  for (;;) {
    i = SkipSpace(t, i);
    if (i >= t.size() || t[i] != '"') return std::nullopt;
    const size_t keyEnd = SkipString(t, i);
    const std::string name = t.substr(i + 1, keyEnd - i - 2);
    i = SkipSpace(t, keyEnd);
    if (i >= t.size() || t[i] != ':') return std::nullopt;
    i = SkipSpace(t, i + 1);
    const size_t end = SkipValue(t, i);
    if (name == key) return Span{i, end};
    i = SkipSpace(t, end);
    if (i >= t.size() || t[i] != ',') return std::nullopt;
    ++i;
  }
}

// The shortest form with at most two decimals: 1.50 becomes 1.5 and 2.00 becomes 2. A small
// negative such as -0.001 prints as -0.00, is cut to -0 and ends as 0.
std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

std::string StrokeText(const std::vector<Vec2>& points, float speed) {
  std::string s = "{\"points\": [";
  for (size_t i = 0; i < points.size(); ++i)
    s += (i ? ", [" : "[") + Num(points[i].x) + ", " + Num(points[i].y) + "]";
  return s + "], \"speed\": " + Num(speed) + "}";
}

std::string StrokeText(const json& stroke) {
  std::vector<Vec2> pts;
  for (const auto& p : stroke.at("points"))
    pts.push_back({p.at(0).get<float>(), p.at(1).get<float>()});
  // An absent speed is read as 6, the default in Stroke, and is then written out.
  return StrokeText(pts, stroke.value("speed", 6.0f));
}

// The cross product is the area of the parallelogram on the two vectors, so dividing by the base
// gives the height. With ab = (4, 0) and p - a = (1, 3) that is 12 / 4 = 3. When both ends
// coincide, as in a closed loop, there is no line and the distance to the point is used.
float PointLineDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len = ab.Length();
  if (len < 1e-6f) return Vec2::Distance(p, a);
  return std::fabs(Vec2::Cross(ab, p - a)) / len;
}

// Douglas-Peucker: keeps the point farthest from the chord a-b if it lies beyond `tol`, then
// treats both halves the same way. The caller marks the two ends itself. The recursion ends
// because `at` lies strictly between a and b whenever a point is kept.
void Thin(const std::vector<Vec2>& p, size_t a, size_t b, float tol, std::vector<bool>& keep) {
  if (b <= a + 1) return;
  float worst = 0;
  size_t at = a;
  for (size_t i = a + 1; i < b; ++i) {
    const float d = PointLineDistance(p[i], p[a], p[b]);
    if (d > worst) {
      worst = d;
      at = i;
    }
  }
  if (worst <= tol) return;
  keep[at] = true;
  Thin(p, a, at, tol, keep);
  Thin(p, at, b, tol, keep);
}

}  // namespace

std::vector<Vec2> ThinStroke(const std::vector<Vec2>& points) {
  // Nothing lies between the ends to drop. These points come back unrounded.
  if (points.size() < 3) return points;
  std::vector<bool> keep(points.size(), false);
  keep.front() = keep.back() = true;
  Thin(points, 0, points.size() - 1, 0.02f, keep);
  std::vector<Vec2> out;
  // Rounding follows the thinning, so the tolerance is judged on the points as drawn: 1.237 passes
  // through 124 and becomes 1.24.
  for (size_t i = 0; i < points.size(); ++i)
    if (keep[i])
      out.push_back({std::round(points[i].x * 100) / 100, std::round(points[i].y * 100) / 100});
  return out;
}

std::string WithStroke(const std::string& text, const std::string& counterKey,
                       const std::vector<Vec2>& points, float speed, std::string& problem) {
  // Exceptions are turned off here, so broken text gives a discarded value and is reported through
  // `problem`.
  const json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    problem = "not a level file (no JSON object)";
    return {};
  }
  if (points.size() < 2) {
    problem = "the stroke has fewer than two points";
    return {};
  }
  std::string out = text;
  const std::string member = counterKey.empty() ? "solution" : "counters";
  std::string value;
  if (counterKey.empty()) {
    value = StrokeText(points, speed);
  } else {
    // The whole counters object is written anew with this key's stroke swapped in. The library's
    // default object iterates in key order, so existing entries come out sorted, while a new key
    // is added at the end.
    json counters = root.value("counters", json::object());
    if (!counters.is_object()) {
      problem = "\"counters\" is not an object";
      return {};
    }
    value = "{";
    bool first = true;
    bool written = false;
    for (auto it = counters.begin(); it != counters.end(); ++it) {
      const bool mine = it.key() == counterKey;
      value += std::string(first ? "" : ",") + "\n    " + json(it.key()).dump() + ": " +
               (mine ? StrokeText(points, speed) : StrokeText(it.value()));
      written = written || mine;
      first = false;
    }
    if (!written)
      value += std::string(first ? "" : ",") + "\n    " + json(counterKey).dump() + ": " +
               StrokeText(points, speed);
    value += "\n  }";
  }
  if (auto span = Member(out, member)) {
    out.replace(span->begin, span->end - span->begin, value);
    return out;
  }
  // A new member goes last, before the closing brace, in the file's indent.
  const size_t close = out.find_last_of('}');
  size_t before = close;
  while (before > 0 && std::isspace(static_cast<unsigned char>(out[before - 1]))) --before;
  out.replace(before, close - before, ",\n  \"" + member + "\": " + value + "\n");
  return out;
}

bool RecordStroke(const std::filesystem::path& levelFile, const std::string& counterKey,
                  const std::vector<Vec2>& points, float speed, std::string& problem) {
  // Binary mode on both streams keeps the file's line endings as they are.
  std::ifstream in(levelFile, std::ios::binary);
  if (!in) {
    problem = levelFile.string() + ": cannot be read";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  in.close();
  std::string text = WithStroke(ss.str(), counterKey, points, speed, problem);
  // An empty result is how WithStroke signals a fault, and `problem` then gains the file's name.
  if (text.empty()) {
    problem = levelFile.string() + ": " + problem;
    return false;
  }
  // Placed beside the level file because a rename can replace a file in one step only within the
  // same filesystem.
  const std::filesystem::path tmp = levelFile.string() + ".tmp";
  {
    std::ofstream outFile(tmp, std::ios::binary);
    outFile << text;
    if (!outFile) {
      problem = tmp.string() + ": cannot be written";
      return false;
    }
  }
  // With an error code the rename reports failure here instead of throwing.
  std::error_code ec;
  std::filesystem::rename(tmp, levelFile, ec);
  if (ec) {
    problem = levelFile.string() + ": cannot be replaced (" + ec.message() + ")";
    return false;
  }
  return true;
}

}  // namespace inkway::levels
