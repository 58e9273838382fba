/*
 * Keeps the window's place as a small JSON object. Load gives a state only when position and size
 * are both present and in range; a missing "fullscreen" reads as false, while one of the wrong
 * type rejects the file. Save writes the same five keys, so Load accepts its output as long as the
 * numbers are in range.
 */
#include "WindowState.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace inkway {

namespace {
constexpr int kSmallest = 16, kLargest = 16384, kFarthest = 100000;
}

std::optional<WindowState> WindowState::Load(const std::filesystem::path& file,
                                             std::string* problem) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  auto fail = [&](const std::string& why) -> std::optional<WindowState> {
    if (problem) *problem = file.string() + ": " + why;
    return std::nullopt;
  };
  std::ifstream in(file);
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception&) {
    return fail("not valid JSON");
  }
  if (!j.is_object()) return fail("expected an object");
  WindowState s;
  // The value must be stored as an integer: 540 passes, 540.0 does not. The range is checked as
  // long long, before the cast to int could change the value.
  auto whole = [&](const char* key, int& out, int lo, int hi) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return false;
    const auto v = it->get<long long>();
    if (v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
  };
  if (!whole("x", s.x, -kFarthest, kFarthest) || !whole("y", s.y, -kFarthest, kFarthest))
    return fail("\"x\" and \"y\" must be whole numbers from -100000 to 100000");
  if (!whole("width", s.width, kSmallest, kLargest) ||
      !whole("height", s.height, kSmallest, kLargest))
    return fail("\"width\" and \"height\" must be whole numbers from 16 to 16384");
  if (auto it = j.find("fullscreen"); it != j.end()) {
    if (!it->is_boolean()) return fail("\"fullscreen\" must be true or false");
    s.fullscreen = it->get<bool>();
  }
  return s;
}

bool WindowState::Save(const std::filesystem::path& file) const {
  const nlohmann::json j = {
      {"x", x}, {"y", y}, {"width", width}, {"height", height}, {"fullscreen", fullscreen}};
  // Written beside and renamed, so a crash mid-write never leaves half a file.
  const auto tmp = std::filesystem::path(file.string() + ".tmp");
  {
    // The enclosing block closes the stream before the rename, so the buffered text is out and
    // Windows does not find the file still open.
    std::ofstream out(tmp, std::ios::trunc);
    if (!out) return false;
    out << j.dump(2) << "\n";
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, file, ec);
  return !ec;
}

}  // namespace inkway
