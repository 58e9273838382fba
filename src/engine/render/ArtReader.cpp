/*
 * Reads art data out of parsed JSON and checks it on the way, so a caller gets a complete value or
 * an AssetError. Each reader takes the JSON path of its value in `where` and extends it for nested
 * values, so an error names the exact spot, such as /shapes/0/color. Shapes builds on the smaller
 * readers and turns every kind of shape into a list of points.
 */
#include "engine/render/ArtReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/render/SpriteLibrary.h"

namespace inkway {

using nlohmann::json;

// Never returns, and the readers rely on that: the code after a failed check assumes the check
// held.
void ArtReader::Fail(const std::string& where, const std::string& what) const {
  throw AssetError(file + ": " + (where.empty() ? "/" : where) + ": " + what);
}

float ArtReader::Number(const json& j, const std::string& where) const {
  if (!j.is_number()) Fail(where, "expected a number");
  const float v = j.get<float>();
  // A number such as 1e50 is valid JSON but too large for a float, so it is tested after the
  // conversion.
  if (!std::isfinite(v)) Fail(where, "expected a finite number");
  return v;
}

std::vector<float> ArtReader::Numbers(const json& j, size_t n, const std::string& where) const {
  if (!j.is_array() || j.size() != n) Fail(where, "expected " + std::to_string(n) + " numbers");
  std::vector<float> out;
  for (size_t i = 0; i < n; ++i) out.push_back(Number(j[i], where + "/" + std::to_string(i)));
  return out;
}

Vec2 ArtReader::Point(const json& j, const std::string& where) const {
  const auto v = Numbers(j, 2, where);
  return {v[0], v[1]};
}

std::vector<Vec2> ArtReader::Outline(const json& j, const std::string& where) const {
  if (!j.is_array() || j.size() < 3) Fail(where, "expected a list of at least 3 [x, y] points");
  std::vector<Vec2> out;
  for (size_t i = 0; i < j.size(); ++i) out.push_back(Point(j[i], where + "/" + std::to_string(i)));
  return out;
}

Color ArtReader::ColorOf(const json& j, const std::string& where) const {
  if (!j.is_string()) Fail(where, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
  const std::string s = j.get<std::string>();
  // Checked in full first, because stoul would accept a sign or stop quietly at the first bad
  // character.
  const bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                  std::all_of(s.begin() + 1, s.end(),
                              [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
  if (!ok) Fail(where, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
  const unsigned long v = std::stoul(s.substr(1), nullptr, 16);
  if (s.size() == 7) return Color::Hex(static_cast<unsigned>(v));
  // For "#ff000080" the shift leaves ff0000 as the colour, and the low byte, 128, gives an alpha
  // of about 0.5.
  return Color::Hex(static_cast<unsigned>(v >> 8), static_cast<float>(v & 0xff) / 255.0f);
}

const json& ArtReader::Field(const json& obj, const char* key, const std::string& where) const {
  // The test must come first: the const operator[] has undefined behaviour for a missing key. The
  // reference returned points into obj, so it lives no longer than the document.
  if (!obj.contains(key)) Fail(where, std::string("missing \"") + key + "\"");
  return obj[key];
}

std::string ArtReader::Name(const json& obj, const std::string& where) const {
  const json& n = Field(obj, "name", where);
  if (!n.is_string() || n.get<std::string>().empty())
    Fail(where + "/name", "expected a non-empty string");
  return n.get<std::string>();
}

std::vector<Sprite::Shape> ArtReader::Shapes(const json& obj, const std::string& where) const {
  const json& arr = Field(obj, "shapes", where);
  const std::string at = where + "/shapes";
  if (!arr.is_array()) Fail(at, "expected a list of shapes");
  std::vector<Sprite::Shape> out;
  for (size_t i = 0; i < arr.size(); ++i) {
    const json& s = arr[i];
    const std::string w = at + "/" + std::to_string(i);
    if (!s.is_object()) Fail(w, "expected an object");
    Sprite::Shape shape;
    shape.color = ColorOf(Field(s, "color", w), w + "/color");
    // If a shape has several of these keys, "points" wins over "circle", and "circle" over "rect".
    if (s.contains("points")) {
      shape.points = Outline(s["points"], w + "/points");
    } else if (s.contains("circle")) {
      const auto c = Numbers(s["circle"], 3, w + "/circle");
      if (c[2] <= 0) Fail(w + "/circle/2", "radius must be above zero");
      // The circle becomes 32 points, from the one at centre x plus radius (k = 0) through centre
      // y plus radius (k = 8). The first point is not repeated at the end.
      for (int k = 0; k < 32; ++k) {
        const float a = 2 * kPi * static_cast<float>(k) / 32;
        shape.points.push_back({c[0] + c[2] * std::cos(a), c[1] + c[2] * std::sin(a)});
      }
    } else if (s.contains("rect")) {
      const auto r = Numbers(s["rect"], 4, w + "/rect");
      if (r[2] <= 0 || r[3] <= 0) Fail(w + "/rect", "width and height must be above zero");
      // A rect is x, y, width, height: [1, 2, 3, 4] gives (1, 2), (4, 2), (4, 6), (1, 6).
      shape.points = {
          {r[0], r[1]}, {r[0] + r[2], r[1]}, {r[0] + r[2], r[1] + r[3]}, {r[0], r[1] + r[3]}};
    } else {
      Fail(w, "expected \"points\", \"circle\" or \"rect\"");
    }
    out.push_back(std::move(shape));
  }
  return out;
}

std::string ArtReader::String(const json& obj, const char* key, const std::string& at,
                              bool required) const {
  // An optional key may be absent, which reads as an empty string, but a value of the wrong type
  // fails either way. Unlike Name, this accepts an empty string.
  if (!obj.contains(key)) {
    if (required) Fail(at, std::string("missing \"") + key + "\"");
    return std::string();
  }
  if (!obj[key].is_string()) Fail(at + "/" + key, "expected a string");
  return obj[key].get<std::string>();
}

}  // namespace inkway
