/*
 * Runs the game binary as a child process and turns what it leaves behind into an Outcome that
 * tests can query. Play writes the script to a file, starts the binary through the shell, waits
 * for it, then reads the exit code, the error text and one JSON event per line. The queries on
 * Outcome all rest on Matches and keep the order of the events. The small builders below them only
 * produce JSON, and Script joins their results into the document that Play expects.
 */
#include "scenario/scenario_harness.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace inkway::scenario {

namespace {

// Fields of the event that the match does not name are ignored, so {"kind": "ui"} fits each ui
// event. A named field must exist and be equal as a whole, nested values included. An empty match
// fits everything.
bool Matches(const json& ev, const json& match) {
  for (auto& [k, v] : match.items()) {
    auto it = ev.find(k);
    if (it == ev.end() || *it != v) return false;
  }
  return true;
}

// Nothing can be escaped inside single quotes in a shell, so a quote in the text closes the
// string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// A file that cannot be opened reads as an empty string, without an error.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

std::vector<json> Outcome::All(const json& match) const {
  std::vector<json> out;
  for (const json& e : events)
    if (Matches(e, match)) out.push_back(e);
  return out;
}

std::optional<json> Outcome::First(const json& match) const {
  const size_t i = IndexOf(match);
  if (i == std::string::npos) return std::nullopt;
  return events[i];
}

// The search includes the position `from` itself. Passing npos as `from` gives npos back, so calls
// can be nested.
size_t Outcome::IndexOf(const json& match, size_t from) const {
  for (size_t i = from; i < events.size(); ++i)
    if (Matches(events[i], match)) return i;
  return std::string::npos;
}

std::vector<std::string> Outcome::Analytics() const {
  std::vector<std::string> names;
  for (const json& e : All({{"kind", "analytics"}})) names.push_back(e["name"]);
  return names;
}

json Outcome::State() const {
  auto s = All({{"kind", "state"}});
  return s.empty() ? json::object() : s.back();
}

Outcome Play(const json& script, const fs::path& workDir, const fs::path& dataDir,
             const std::vector<std::pair<std::string, std::string>>& env) {
  // Numbers the runs of this process, so two runs in the same work folder do not overwrite each
  // other's files.
  static std::atomic<int> runs{0};
  const std::string tag = std::to_string(runs++);
  const fs::path scriptFile = workDir / ("script" + tag + ".json");
  const fs::path eventsFile = workDir / ("events" + tag + ".jsonl");
  const fs::path errFile = workDir / ("stderr" + tag + ".txt");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the child reads it.
  std::ofstream(scriptFile) << script.dump(1);
  std::string cmd;
  // Only the values are quoted; the names go to the shell as they are and must be plain variable
  // names.
  for (auto& [k, v] : env) cmd += k + "=" + Quote(v) + " ";
  cmd += Quote(INKWAY_BINARY_DIR "/inkway") + " --headless --script " + Quote(scriptFile) +
         " --events " + Quote(eventsFile) + " --data-dir " + Quote(dataDir) + " >/dev/null 2>" +
         Quote(errFile);
  const int status = std::system(cmd.c_str());
  Outcome r;
  // The code stays -1 when the shell could not be started or did not exit normally.
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.err = ReadAll(errFile);
  std::ifstream in(eventsFile);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) r.events.push_back(json::parse(line));
  return r;
}

json ReadyAt(int index) {
  return json::array({Until({{"kind", "level"}, {"built", index}}, 5),
                      Until({{"kind", "ui"}, {"object", "loadingScreen"}, {"active", false}}, 5)});
}

json Stroke(const json& points, double speed) {
  return {{"stroke", points}, {"speed", speed}};
}

json Until(const json& match, double timeout) {
  return {{"until", match}, {"timeout", timeout}};
}

json Script(const json& start, const std::vector<json>& steps) {
  json list = json::array();
  // Splices one level deep, which lets a helper such as ReadyAt stand for two steps in the list. A
  // list inside that list would stay nested.
  for (const json& s : steps) {
    if (s.is_array())
      for (const json& inner : s) list.push_back(inner);
    else
      list.push_back(s);
  }
  return {{"start", start}, {"steps", list}};
}

json UiShown(const std::string& object, bool active) {
  return {{"kind", "ui"}, {"object", object}, {"active", active}};
}

json AnalyticsEvent(const std::string& name) {
  return {{"kind", "analytics"}, {"name", name}};
}

json LevelBuilt(int index) {
  return {{"kind", "level"}, {"built", index}};
}

json TapOn(const std::string& object) {
  return {{"tap", object}};
}

// Directory order is unspecified, so the sort is what makes a position in the result usable as a
// level index. INKWAY_ASSETS, when set, replaces the source tree's assets folder.
std::vector<fs::path> LevelFiles() {
  const char* env = std::getenv("INKWAY_ASSETS");
  const fs::path dir = fs::path(env ? env : INKWAY_SOURCE_DIR "/assets") / "levels";
  std::vector<fs::path> files;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".json") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

json LevelFile(const fs::path& file) {
  return json::parse(ReadAll(file));
}

}  // namespace inkway::scenario
