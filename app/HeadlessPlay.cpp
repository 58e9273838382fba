/*
 * Plays the first level without a window by turning its recorded solution into a script, running
 * that through the normal script host, and printing a readable account afterwards. The event sink
 * links the two halves: the run fills its history, and the report loop translates selected events
 * into lines. Saved data goes to a temporary folder that is removed before the report.
 */
#include "HeadlessPlay.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "App.h"
#include "ScriptHost.h"
#include "engine/log/Log.h"
#include "game/audio/SoundIds.h"
#include "script/ScriptRunner.h"

namespace inkway {

namespace fs = std::filesystem;
using nlohmann::json;

// Returns 1 when the level file cannot be opened or has no solution, otherwise the code of the app
// run.
int HeadlessPlay(const AppOptions& options, const fs::path& assets, std::ostream& out,
                 std::ostream& err) {
  const fs::path levelFile = assets / "levels" / "001.json";
  std::ifstream in(levelFile);
  if (!in) {
    err << "inkway: " << levelFile.string() << ": cannot open the file\n";
    return 1;
  }
  // With exceptions turned off, malformed JSON gives a discarded value, which is tested next.
  const json level = json::parse(in, nullptr, false);
  if (level.is_discarded() || !level.contains("solution")) {
    err << "inkway: " << levelFile.string() << ": no recorded solution to play\n";
    return 1;
  }
  const json& sol = level["solution"];
  // The stroke waits until a level exists and the loading screen is hidden, plus half a second.
  // The win must then be reported within 30 seconds, and one more second lets closing events
  // arrive.
  const json scriptJson = {
      {"start", {{"seed", 1}}},
      {"steps",
       json::array(
           {json{{"until", {{"kind", "level"}}}, {"timeout", 15}},
            json{{"until", {{"kind", "ui"}, {"object", "loadingScreen"}, {"active", false}}},
                 {"timeout", 15}},
            json{{"wait", 0.5}},
            json{{"stroke", sol["points"]}, {"speed", sol.value("speed", 6.0)}},
            json{{"until", {{"kind", "analytics"}, {"name", "win_level1"}}}, {"timeout", 30}},
            json{{"wait", 1.0}}})}};
  const script::Script sc = script::ParseScript(scriptJson);

  AppOptions o = options;
  o.headless = true;
  o.script = levelFile.string();  // runs the loop through the script path
  o.width = 1080;
  o.height = 1920;
  // The process id keeps simultaneous runs out of each other's saved data.
  const fs::path dataDir =
      fs::temp_directory_path() / ("inkway-play-" + std::to_string(::getpid()));
  fs::create_directories(dataDir);
  // Log text still reaches the report, because the script host listens to the log and emits it as
  // events.
  Log::SetStderrEnabled(false);
  std::ostringstream lines, problems;
  script::EventSink sink(lines, true);
  int code = 0;
  {
    // The inner block destroys the app before its data folder is removed.
    App app(o);
    app.SetRenderEveryFrame(false);
    app.runScript = [&](App& a) {
      ScriptHost host(a, assets, dataDir, false);
      script::ScriptRunner runner(host, sink, problems);
      return runner.Run(sc);
    };
    code = app.Run(out, err);
  }
  // With an error code, a failed clean-up does not throw and hide the result.
  std::error_code ec;
  fs::remove_all(dataDir, ec);

  out << "Inkway, headless: the first level with its recorded solution\n";
  auto at = [](const json& ev) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%6.2f s  ", ev.value("t", 0.0));
    return std::string(buf);
  };
  bool strokeShown = false;
  for (const json& ev : sink.history()) {
    const std::string kind = ev.value("kind", "");
    // A missing "active" defaults to true, so an event that only reports "interactable" is not
    // taken for the screen closing.
    if (kind == "ui" && ev.value("object", "") == "loadingScreen" && !ev.value("active", true)) {
      out << at(ev) << "loading done\n";
    } else if (kind == "level") {
      // The event counts levels from 0, so built 0 is printed as level 1.
      out << at(ev) << "level " << ev.value("built", 0) + 1 << " built\n";
    } else if (kind == "sound") {
      const std::string name = ev.value("name", "");
      if (name == game::sound::kCarStart) {
        // Several cars may start from one stroke, so the stroke line is printed only for the
        // first.
        if (!strokeShown) out << at(ev) << "stroke drawn and released\n";
        strokeShown = true;
        out << at(ev) << "cars started\n";
      } else if (name == game::sound::kFinish) {
        out << at(ev) << "finish reached\n";
      } else if (name == game::sound::kCarExplosion) {
        out << at(ev) << "a car exploded\n";
      }
    } else if (kind == "log") {
      const std::string text = ev.value("text", "");
      // The prefix is 11 characters long, so substr(11) leaves the balance: "add coin : 120" gives
      // "120".
      if (text.rfind("add coin : ", 0) == 0)
        out << at(ev) << "coins paid, balance " << text.substr(11) << "\n";
    } else if (kind == "analytics") {
      const std::string name = ev.value("name", "");
      if (name.rfind("win_level", 0) == 0) out << at(ev) << "level won (" << name << ")\n";
      if (name.rfind("fail_level", 0) == 0) out << at(ev) << "level failed (" << name << ")\n";
    }
  }
  if (code != 0) out << "not won: " << problems.str();
  return code;
}

}  // namespace inkway
