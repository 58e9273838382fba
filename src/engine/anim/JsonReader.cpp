/*
 * Checked access to parsed JSON, where a fault becomes an AnimationDataError naming the file and
 * place. Callers pass the path of the enclosing value as `at`, and the keyed readers append their
 * key to it. Array and String require their key, while Number and Bool take a fallback for an
 * absent one. Types are tested before conversion, so a mismatch is reported with its path and not
 * as the JSON library's own exception.
 */
#include "engine/anim/JsonReader.h"

#include <cmath>
#include <fstream>

#include "engine/anim/AnimationError.h"

namespace inkway {

using json = nlohmann::json;

void JsonReader::Fail(const std::string& where, const std::string& what) const {
  // The root's path is the empty string, shown as "/" to keep the message readable.
  throw AnimationDataError(file, where.empty() ? "/" : where, what);
}

const json& JsonReader::Object(const json& v, const std::string& at) const {
  if (!v.is_object()) Fail(at, "expected an object");
  return v;
}

const json& JsonReader::ArrayAt(const json& v, const std::string& at) const {
  if (!v.is_array()) Fail(at, "expected an array");
  return v;
}

const json& JsonReader::Array(const json& obj, const char* key, const std::string& at) const {
  const std::string where = at + "/" + key;
  // Tested first because indexing a const JSON object with an absent key is undefined.
  if (!obj.contains(key)) Fail(where, "missing");
  return ArrayAt(obj[key], where);
}

std::string JsonReader::String(const json& obj, const char* key, const std::string& at) const {
  const std::string where = at + "/" + key;
  if (!obj.contains(key)) Fail(where, "missing");
  if (!obj[key].is_string()) Fail(where, "expected a string");
  return obj[key].get<std::string>();
}

float JsonReader::Number(const json& obj, const char* key, const std::string& at,
                         float fallback) const {
  // The fallback covers only an absent key; an explicit null or a string still fails.
  if (!obj.contains(key)) return fallback;
  const json& v = obj[key];
  if (!v.is_number()) Fail(at + "/" + key, "expected a number");
  const float f = v.get<float>();
  // 1e39 is a valid JSON number but too large for a float.
  if (!std::isfinite(f)) Fail(at + "/" + key, "expected a finite number");
  return f;
}

bool JsonReader::Bool(const json& obj, const char* key, const std::string& at,
                      bool fallback) const {
  if (!obj.contains(key)) return fallback;
  if (!obj[key].is_boolean()) Fail(at + "/" + key, "expected true or false");
  return obj[key].get<bool>();
}

Color JsonReader::ColorAt(const json& v, const std::string& at) const {
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    // The digits are checked here because std::stoul would accept a sign or stop quietly at the
    // first bad character.
    const bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                    s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!ok) Fail(at, "a colour is \"#rrggbb\" or \"#rrggbbaa\"");
    const unsigned long bits = std::stoul(s.substr(1), nullptr, 16);
    if (s.size() == 7) return Color::Hex(static_cast<unsigned>(bits));
    // The low byte is alpha: "#ff000080" gives the colour 0xff0000 and alpha 128 / 255, about 0.5.
    return Color::Hex(static_cast<unsigned>(bits >> 8), static_cast<float>(bits & 0xff) / 255.f);
  }
  if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    // Starting from ones leaves alpha at 1 when only three numbers are given.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_number()) Fail(at + "/" + std::to_string(i), "expected a number");
      c[i] = v[i].get<float>();
    }
    return {c[0], c[1], c[2], c[3]};
  }
  Fail(at, "a colour is \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]");
}

Vec2 JsonReader::PointAt(const json& v, const std::string& at) const {
  // The size test comes first, so neither element is read from an array too short to have it.
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
    Fail(at, "a point is [x, y]");
  return {v[0].get<float>(), v[1].get<float>()};
}

json JsonReader::Load(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw AnimationDataError(path.string(), "/", "cannot open the file");
  try {
    return json::parse(in);
  } catch (const json::parse_error& e) {
    // Text that does not parse has no JSON path, so the byte offset gives the place.
    throw AnimationDataError(path.string(), "byte " + std::to_string(e.byte), "not valid JSON");
  } catch (const json::out_of_range& e) {
    // The parser reports a number too large for a double, such as 1e999, this way and not as a
    // parse error.
    throw AnimationDataError(path.string(), "/", std::string("not valid JSON (") + e.what() + ")");
  }
}

}  // namespace inkway
