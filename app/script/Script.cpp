/*
 * Turns JSON text into a Script of typed steps. LoadScript reads the file and checks its nesting
 * before parsing, then ParseScript hands the start block to ParseStart and each list element to
 * ParseStep. The small helpers check one value each and take its place in the script, so that Bad
 * can throw a ScriptError that names it. Some strings, such as object names and clock shifts, are
 * checked here only for being strings; whether they mean anything is found out when the step runs.
 */
#include "script/Script.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/JsonNesting.h"
#include "platform/clock/DateTime.h"

namespace inkway::script {

using nlohmann::json;

namespace {

// Shared by the start block's ads and the adLoad and adPaid steps, so all three accept the same
// format names.
const std::set<std::string> kFormats = {"banner", "interstitial", "rewarded", "appOpen"};

// One step may run at most ten minutes of game time: a longer one is a typo
// (or a stroke to a far point) that would keep the run going for ever.
constexpr double kMaxStepSeconds = 600;
// 600 s at 60 frames a second gives 36000 frames.
constexpr int kMaxStepFrames = static_cast<int>(kMaxStepSeconds * 60);
// Pointer positions are world metres; the level is a few metres across.
constexpr double kMaxCoordinate = 10000;
// Dates the game's day keys and UTC stamps are computed for without overflow.
constexpr int kFirstYear = 1970, kLastYear = 2200;
constexpr double kMaxUtcOffsetHours = 14;

// Being noreturn lets a caller use the value right after its check, and lets a branch of ParseStep
// end in Bad without a return.
[[noreturn]] void Bad(const std::string& where, const std::string& what) {
  throw ScriptError(where + ": " + what);
}

// Stream formatting drops trailing zeros: 600 comes out as "600", where std::to_string would give
// "600.000000".
std::string Decimal(double d) {
  std::ostringstream s;
  s << d;
  return s.str();
}

double Number(const json& v, const std::string& where) {
  if (!v.is_number()) Bad(where, "expected a number");
  return v.get<double>();
}

double Ranged(const json& v, const std::string& where, double min, double max) {
  const double d = Number(v, where);
  // The negated form also refuses NaN, for which both comparisons are false.
  if (!(d >= min && d <= max))
    Bad(where, "expected a number from " + Decimal(min) + " to " + Decimal(max));
  return d;
}

Vec2 Point(const json& v, const std::string& where) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
    Bad(where, "expected a point [x, y]");
  // The range is checked as a double, before the value is narrowed to float.
  return {static_cast<float>(Ranged(v[0], where, -kMaxCoordinate, kMaxCoordinate)),
          static_cast<float>(Ranged(v[1], where, -kMaxCoordinate, kMaxCoordinate))};
}

double Seconds(const json& v, const std::string& where) {
  return Ranged(v, where, 0, kMaxStepSeconds);
}

std::string String(const json& v, const std::string& where) {
  if (!v.is_string()) Bad(where, "expected a string");
  return v.get<std::string>();
}

bool Bool(const json& v, const std::string& where) {
  if (!v.is_boolean()) Bad(where, "expected true or false");
  return v.get<bool>();
}

// Rounds to the nearest frame: 0.5 s gives 30, and 0.008 s gives 0.48 and so 0. Callers pass
// values that went through Seconds, so the result is at most kMaxStepFrames.
int Frames(double seconds) {
  return static_cast<int>(std::lround(seconds * 60.0));
}

Start ParseStart(const json& s) {
  Start st;
  if (!s.is_object()) Bad("start", "expected an object");
  for (auto& [k, v] : s.items()) {
    const std::string w = "start." + k;
    if (k == "clock") {
      st.clock = String(v, w);
      // Parsed only to check it: the text itself is what goes into Start.
      const auto date = DateTime::Parse(*st.clock);
      if (!date || date->year < kFirstYear || date->year > kLastYear)
        Bad(w, "expected a local time \"YYYY-MM-DDTHH:MM:SS\" from " + std::to_string(kFirstYear) +
                   " to " + std::to_string(kLastYear));
    } else if (k == "utcOffset")
      st.utcOffsetHours = Ranged(v, w, -kMaxUtcOffsetHours, kMaxUtcOffsetHours);
    else if (k == "network")
      st.network = Bool(v, w);
    else if (k == "seed") {
      if (!v.is_number_integer() || v.get<int64_t>() < 0) Bad(w, "expected a whole number");
      st.seed = v.get<uint32_t>();
    } else if (k == "prefs") {
      if (!v.is_object()) Bad(w, "expected an object");
      // Numbers with a fraction, booleans, nulls and nested values are refused, so whoever stores
      // the prefs has two kinds to handle.
      for (auto& [pk, pv] : v.items())
        if (!pv.is_number_integer() && !pv.is_string())
          Bad(w + "." + pk, "expected a whole number or a string");
      st.prefs = v;
    } else if (k == "screen") {
      if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() ||
          !v[1].is_number_integer() || v[0].get<int>() <= 0 || v[1].get<int>() <= 0)
        Bad(w, "expected [width, height] in pixels");
      st.screenW = v[0].get<int>();
      st.screenH = v[1].get<int>();
    } else if (k == "debug")
      st.debug = Bool(v, w);
    else if (k == "ads") {
      if (!v.is_object()) Bad(w, "expected an object");
      for (auto& [f, r] : v.items()) {
        if (!kFormats.count(f)) Bad(w + "." + f, "unknown advert format");
        // A JSON value that is not a string compares unequal to both words, so no separate type
        // check is needed.
        if (r != "fill" && r != "fail") Bad(w + "." + f, "expected \"fill\" or \"fail\"");
      }
      st.ads = v;
    } else if (k == "services") {
      if (!v.is_object()) Bad(w, "expected an object");
      // Only the outer shape is checked here; the contents are passed on as written.
      st.services = v;
    } else
      Bad(w, "unknown field");
  }
  return st;
}

// Sets `name` as soon as the kind is known, for the caller's step label. Each branch first calls
// allow to refuse stray fields, then checks the value and returns its struct, which converts to
// the Step variant.
Step ParseStep(const json& s, const std::string& w, std::string& name) {
  if (!s.is_object() || s.empty()) Bad(w, "expected an object naming one step");
  // The step is named by its first known key; its companions are options.
  static const std::vector<std::string> kinds = {
      "wait",    "frames", "until", "stroke",  "press",      "move",   "release", "tap", "type",
      "network", "focus",  "clock", "restart", "screenshot", "adLoad", "adPaid",  "ad",  "key"};
  std::string kind;
  // An object naming two steps does not run both: {"wait": 1, "tap": "Play"} is taken as a wait,
  // and allow then refuses "tap".
  for (auto& k : kinds)
    if (s.contains(k)) {
      kind = k;
      break;
    }
  // begin() is valid because empty objects were refused above.
  if (kind.empty()) Bad(w, "unknown step \"" + s.begin().key() + "\"");
  name = kind;
  const std::string wk = w + " (" + kind + ")";
  auto allow = [&](std::initializer_list<const char*> extra) {
    for (auto& [k, v] : s.items()) {
      (void)v;
      if (k == kind) continue;
      bool ok = false;
      for (const char* e : extra) ok = ok || k == e;
      if (!ok) Bad(wk, "unexpected field \"" + k + "\"");
    }
  };
  const json& v = s[kind];
  if (kind == "wait") {
    allow({});
    // Seconds would refuse a negative value too; testing it first gives a plainer message.
    if (Number(v, wk) < 0) Bad(wk, "negative wait");
    return Wait{Frames(Seconds(v, wk))};
  }
  if (kind == "frames") {
    allow({});
    // Compared as 64-bit values, so a count too large for an int is refused before the narrowing
    // below.
    if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > kMaxStepFrames)
      Bad(wk, "expected a frame count from 0 to " + std::to_string(kMaxStepFrames));
    return Wait{v.get<int>()};
  }
  if (kind == "until") {
    allow({"timeout"});
    if (!v.is_object() || v.empty()) Bad(wk, "expected the fields of an event");
    double timeout = 30;
    if (s.contains("timeout")) timeout = Seconds(s["timeout"], wk + ".timeout");
    return Until{v, timeout};
  }
  if (kind == "stroke") {
    allow({"speed"});
    if (!v.is_array() || v.empty()) Bad(wk, "expected a list of points");
    Stroke st;
    for (size_t i = 0; i < v.size(); ++i) st.points.push_back(Point(v[i], wk));
    // The default of 6 metres a second moves the pointer 0.1 m a frame.
    st.speed = s.contains("speed") ? static_cast<float>(Number(s["speed"], wk + ".speed")) : 6.0f;
    if (st.speed <= 0) Bad(wk, "speed must be positive");
    // The runner moves the pointer one frame's worth of speed at a time.
    double length = 0;
    for (size_t i = 1; i < st.points.size(); ++i)
      length += Vec2::Distance(st.points[i - 1], st.points[i]);
    // An upper bound on the frames the runner will spend. Besides the travel it counts one frame
    // for pressing, one for landing on each later point and one for letting go, which is points +
    // 1. Two points 3 m apart at speed 6 give 30 + 2 + 1 = 33.
    const double frames = length / st.speed * 60.0 + static_cast<double>(st.points.size()) + 1;
    // Negated so that an estimate that came out infinite, from a tiny speed, or NaN is refused
    // too.
    if (!(frames <= kMaxStepFrames))
      Bad(wk, "the stroke would take longer than " + Decimal(kMaxStepSeconds) + " s at this speed");
    return st;
  }
  if (kind == "press") {
    allow({});
    return Press{Point(v, wk)};
  }
  if (kind == "move") {
    allow({"time"});
    int frames = 1;
    // At least one frame: the runner divides by this count, and with none the pointer would not
    // move at all. A time of 0 therefore jumps to the point in one frame.
    if (s.contains("time")) frames = std::max(1, Frames(Seconds(s["time"], wk + ".time")));
    return Move{Point(v, wk), frames};
  }
  if (kind == "release") {
    allow({});
    if (v != true) Bad(wk, "expected true");
    return Release{};
  }
  if (kind == "tap") {
    allow({});
    return Tap{String(v, wk)};
  }
  if (kind == "type") {
    allow({});
    if (!v.is_object()) Bad(wk, "expected {\"object\": name, \"text\": text}");
    // A missing field becomes null, which String refuses with the field's own path. The object
    // check above must come first, because value() throws a JSON exception on other types.
    return Type{String(v.value("object", json()), wk + ".object"),
                String(v.value("text", json()), wk + ".text")};
  }
  if (kind == "network") {
    allow({});
    return Network{Bool(v, wk)};
  }
  if (kind == "focus") {
    allow({});
    return Focus{Bool(v, wk)};
  }
  if (kind == "clock") {
    allow({});
    return Clock{String(v, wk)};
  }
  if (kind == "key") {
    allow({});
    const std::string k = String(v, wk);
    if (k != "r" && k != "escape") Bad(wk, "expected \"r\" or \"escape\"");
    return Key{k};
  }
  if (kind == "restart") {
    allow({});
    return Restart{};
  }
  if (kind == "screenshot") {
    allow({});
    return Screenshot{String(v, wk)};
  }
  if (kind == "ad") {
    allow({});
    // Comparing with a string is fine for a value of another type: it is just unequal, and the
    // object form is tried next.
    if (v == "reward" || v == "close") return Ad{v.get<std::string>(), ""};
    if (v.is_object() && v.contains("failToShow"))
      return Ad{"failToShow", String(v["failToShow"], wk + ".failToShow")};
    // Bad does not return, so control cannot fall into the adLoad branch.
    Bad(wk, "expected \"reward\", \"close\" or {\"failToShow\": message}");
  }
  if (kind == "adLoad") {
    allow({});
    if (!v.is_object()) Bad(wk, "expected {\"format\": f, \"result\": r}");
    AdLoad a{String(v.value("format", json()), wk + ".format"),
             String(v.value("result", json()), wk + ".result")};
    if (!kFormats.count(a.format)) Bad(wk, "unknown advert format");
    if (a.result != "fill" && a.result != "fail") Bad(wk, "expected \"fill\" or \"fail\"");
    return a;
  }
  // adPaid
  allow({});
  if (!v.is_object()) Bad(wk, "expected {\"format\", \"micros\", \"currency\"}");
  // The amount stays 0 until micros has been checked below.
  AdPaid p{String(v.value("format", json()), wk + ".format"), 0,
           String(v.value("currency", json()), wk + ".currency")};
  if (!kFormats.count(p.format)) Bad(wk, "unknown advert format");
  if (!v.contains("micros") || !v["micros"].is_number_integer()) Bad(wk, "expected micros");
  p.micros = v["micros"].get<int64_t>();
  return p;
}

}  // namespace

// "start" may be left out, which keeps the defaults of Start, but "steps" must be there, even if
// empty. Unknown top-level fields are refused, so a misspelt "start" is not silently ignored.
Script ParseScript(const json& j) {
  if (!j.is_object()) Bad("script", "expected an object with \"start\" and \"steps\"");
  Script sc;
  for (auto& [k, v] : j.items()) {
    (void)v;
    if (k != "start" && k != "steps") Bad("script", "unknown field \"" + k + "\"");
  }
  if (j.contains("start")) sc.start = ParseStart(j["start"]);
  if (!j.contains("steps") || !j["steps"].is_array()) Bad("script", "missing \"steps\" list");
  const json& steps = j["steps"];
  for (size_t i = 0; i < steps.size(); ++i) {
    std::string name;
    const std::string w = "step " + std::to_string(i + 1);
    sc.steps.push_back(ParseStep(steps[i], w, name));
    // Pushed together with the step, so both lists keep the same length and order; the runner
    // reads them with one index.
    sc.stepNames.push_back(w + " (" + name + ")");
  }
  return sc;
}

Script LoadScript(const std::string& path) {
  // Binary mode keeps line endings as they are, so the byte positions in the messages match the
  // file.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ScriptError("script " + path + ": cannot open the file");
  std::ostringstream text;
  text << in.rdbuf();
  const std::string bytes = text.str();
  // Done on the raw bytes, before the parser builds a document from them.
  if (const auto at = JsonTooDeepAt(bytes)) {
    throw ScriptError("script " + path + ": nested more than " + std::to_string(kMaxJsonNesting) +
                      " deep at byte " + std::to_string(*at));
  }
  json j;
  try {
    j = json::parse(bytes);
  } catch (const json::parse_error& e) {
    throw ScriptError("script " + path + ": not valid JSON at byte " + std::to_string(e.byte));
  } catch (const json::out_of_range& e) {
    // The parser reports a number too large for a double, such as 1e999, with this type and not as
    // a parse_error.
    throw ScriptError("script " + path + ": not valid JSON (" + e.what() + ")");
  }
  return ParseScript(j);
}

}  // namespace inkway::script
