#include "script/Script.h"

#include <cmath>
#include <fstream>
#include <set>

namespace inkway::script {

using nlohmann::json;

namespace {

const std::set<std::string> kFormats = {"banner", "interstitial", "rewarded", "appOpen"};

[[noreturn]] void Bad(const std::string& where, const std::string& what) {
  throw ScriptError(where + ": " + what);
}

Vec2 Point(const json& v, const std::string& where) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
    Bad(where, "expected a point [x, y]");
  return {v[0].get<float>(), v[1].get<float>()};
}

double Number(const json& v, const std::string& where) {
  if (!v.is_number()) Bad(where, "expected a number");
  return v.get<double>();
}

std::string String(const json& v, const std::string& where) {
  if (!v.is_string()) Bad(where, "expected a string");
  return v.get<std::string>();
}

bool Bool(const json& v, const std::string& where) {
  if (!v.is_boolean()) Bad(where, "expected true or false");
  return v.get<bool>();
}

int Frames(double seconds) {
  return static_cast<int>(std::lround(seconds * 60.0));
}

Start ParseStart(const json& s) {
  Start st;
  if (!s.is_object()) Bad("start", "expected an object");
  for (auto& [k, v] : s.items()) {
    const std::string w = "start." + k;
    if (k == "clock")
      st.clock = String(v, w);
    else if (k == "utcOffset")
      st.utcOffsetHours = Number(v, w);
    else if (k == "network")
      st.network = Bool(v, w);
    else if (k == "seed") {
      if (!v.is_number_integer() || v.get<int64_t>() < 0) Bad(w, "expected a whole number");
      st.seed = v.get<uint32_t>();
    } else if (k == "prefs") {
      if (!v.is_object()) Bad(w, "expected an object");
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
        if (r != "fill" && r != "fail") Bad(w + "." + f, "expected \"fill\" or \"fail\"");
      }
      st.ads = v;
    } else if (k == "services") {
      if (!v.is_object()) Bad(w, "expected an object");
      st.services = v;
    } else
      Bad(w, "unknown field");
  }
  return st;
}

Step ParseStep(const json& s, const std::string& w, std::string& name) {
  if (!s.is_object() || s.empty()) Bad(w, "expected an object naming one step");
  // The step is named by its first known key; its companions are options.
  static const std::vector<std::string> kinds = {
      "wait",    "frames", "until", "stroke",  "press",      "move",   "release", "tap", "type",
      "network", "focus",  "clock", "restart", "screenshot", "adLoad", "adPaid",  "ad"};
  std::string kind;
  for (auto& k : kinds)
    if (s.contains(k)) {
      kind = k;
      break;
    }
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
    const double sec = Number(v, wk);
    if (sec < 0) Bad(wk, "negative wait");
    return Wait{Frames(sec)};
  }
  if (kind == "frames") {
    allow({});
    if (!v.is_number_integer() || v.get<int>() < 0) Bad(wk, "expected a frame count");
    return Wait{v.get<int>()};
  }
  if (kind == "until") {
    allow({"timeout"});
    if (!v.is_object() || v.empty()) Bad(wk, "expected the fields of an event");
    double timeout = 30;
    if (s.contains("timeout")) timeout = Number(s["timeout"], wk + ".timeout");
    return Until{v, timeout};
  }
  if (kind == "stroke") {
    allow({"speed"});
    if (!v.is_array() || v.empty()) Bad(wk, "expected a list of points");
    Stroke st;
    for (size_t i = 0; i < v.size(); ++i) st.points.push_back(Point(v[i], wk));
    st.speed = s.contains("speed") ? static_cast<float>(Number(s["speed"], wk + ".speed")) : 6.0f;
    if (st.speed <= 0) Bad(wk, "speed must be positive");
    return st;
  }
  if (kind == "press") {
    allow({});
    return Press{Point(v, wk)};
  }
  if (kind == "move") {
    allow({"time"});
    int frames = 1;
    if (s.contains("time")) frames = std::max(1, Frames(Number(s["time"], wk + ".time")));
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
    if (v == "reward" || v == "close") return Ad{v.get<std::string>(), ""};
    if (v.is_object() && v.contains("failToShow"))
      return Ad{"failToShow", String(v["failToShow"], wk + ".failToShow")};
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
  AdPaid p{String(v.value("format", json()), wk + ".format"), 0,
           String(v.value("currency", json()), wk + ".currency")};
  if (!kFormats.count(p.format)) Bad(wk, "unknown advert format");
  if (!v.contains("micros") || !v["micros"].is_number_integer()) Bad(wk, "expected micros");
  p.micros = v["micros"].get<int64_t>();
  return p;
}

}  // namespace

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
    sc.stepNames.push_back(w + " (" + name + ")");
  }
  return sc;
}

Script LoadScript(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw ScriptError("script " + path + ": cannot open the file");
  json j;
  try {
    j = json::parse(in);
  } catch (const json::parse_error& e) {
    throw ScriptError("script " + path + ": not valid JSON at byte " + std::to_string(e.byte));
  } catch (const json::out_of_range& e) {
    throw ScriptError("script " + path + ": not valid JSON (" + e.what() + ")");
  }
  return ParseScript(j);
}

}  // namespace inkway::script
