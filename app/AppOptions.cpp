/*
 * Turns the command line into an AppOptions or into a single error message. One table lists the
 * flags and whether they take a value; it drives both the help text and the lookup in Parse, where
 * a chain of comparisons then stores each setting. Rules that involve several flags are checked
 * after the loop, so the order in which flags were typed does not matter to them. The default
 * frame counts come last, as they depend on the finished set.
 */
#include "AppOptions.h"

#include <charconv>

namespace inkway {

namespace {

// `arg` does two jobs: non-null makes Parse consume the next argument, and its text is the
// placeholder in the help and in the "needs" message.
struct Flag {
  const char* name;
  const char* arg;  // null: no value
  const char* help;
};

// A new flag needs an entry here and a branch in Parse. Without the entry it is refused as
// unknown; without the branch it is accepted and has no effect.
constexpr Flag kFlags[] = {
    {"--headless", nullptr, "run without a window on the offscreen renderer, fixed 1/60 s frames"},
    {"--null", nullptr, "headless without drawing anything (fastest; no screenshots)"},
    {"--screenshot", "FILE", "write a PNG of the frame after --frames frames, then quit"},
    {"--frames", "N", "frames to run (headless default 180; with --screenshot default 10)"},
    {"--size", "WxH",
     "drawing area in pixels (default 540x960); the window keeps this aspect, and opens at "
     "this size rather than the one it was closed at"},
    {"--software", nullptr, "window: use the software renderer"},
    {"--data-dir", "DIR", "user data folder (default $XDG_DATA_HOME/inkway)"},
    {"--font", "FILE", "font file for texts (default: DejaVu Sans from the system)"},
    {"--debug", nullptr, "show frame timing and its split on screen and log more"},
    {"--profile", nullptr,
     "at the end, print the frame split (logic, physics, world, canvas, present) min/median/max"},
    {"--script", "FILE", "play a script of inputs headless"},
    {"--events", "FILE", "where script mode writes its event lines (default stdout)"},
    {"--show", nullptr, "with --script: play it in a window, drawing every frame (soak runs)"},
    {"--demo", nullptr, "show the engine's demo scene instead of the game"},
    {"--network", "on|off", "treat the network as reachable or not, whatever the machine says"},
    {"--level", "N", "open level N (from 1) directly; saved progress is left alone"},
    {"--record", nullptr, "with --level: write the stroke drawn into the level file's solution"},
    {"--counter", "KEY", "with --record: write it as the counter stroke of object KEY instead"},
    {"--check-levels", nullptr, "play every level's solution, cheap strokes and counter strokes"},
    {"--jobs", "N", "--check-levels: worker processes (default: one per core)"},
    {"--quick", nullptr, "--check-levels: the recorded solutions only"},
    {"--difficulty", nullptr, "--check-levels: also sample plausible strokes for win rates"},
    {"--samples", "N", "--difficulty: strokes sampled per level (default 160)"},
    {"--write-docs", "FILE", "--difficulty: write the table into FILE and its plot beside it"},
    {"--try", "STROKE",
     "with --level: play \"x,y;x,y;...\", solution or counter:KEY, print the cars"},
    {"--search", "N",
     "with --level: sample N strokes, print those that win (with --without: counters)"},
    {"--without", "KEY", "with --try: take object KEY (or a car colour) out of the level first"},
    {"--shots", "DIR", "with --try: write a PNG every half second into DIR"},
    {"--help", nullptr, "list these flags"},
};

// The whole text must be a number: "12" passes, while "", "12x", "+12" and values beyond int fail.
// A minus sign is accepted, so callers check the range themselves. `out` may be written even on
// failure, as "12x" stores 12, so it must not be used then.
bool ParseInt(const std::string& s, int& out) {
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

void AppOptions::PrintHelp(std::ostream& out) {
  out << "usage: inkway [flags]\n\n";
  for (const Flag& f : kFlags) {
    std::string left = std::string(f.name) + (f.arg ? std::string(" ") + f.arg : "");
    // Pads the first column to 20 characters: "--null" gets 14 spaces. Longer entries get a single
    // space, which also keeps the unsigned subtraction from wrapping.
    out << "  " << left << std::string(left.size() < 20 ? 20 - left.size() : 1, ' ') << f.help
        << "\n";
  }
}

// `args` must not contain the program name, since the first element is already looked up as a
// flag. Parsing stops at the first fault. --help does not end it, so "--help --bogus" returns
// nothing with `help` set to true.
std::optional<AppOptions> AppOptions::Parse(const std::vector<std::string>& args, std::ostream& err,
                                            bool& help) {
  AppOptions o;
  help = false;
  // Returns nullopt so that a fault can be reported and left with one `return fail(...)`.
  auto fail = [&](const std::string& msg) {
    err << "inkway: " << msg << " (see --help)\n";
    return std::nullopt;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const Flag* flag = nullptr;
    // Names must match in full, so a joined form such as "--size=540x960" is unknown.
    for (const Flag& f : kFlags)
      if (a == f.name) flag = &f;
    if (!flag) return fail("unknown flag " + a);
    std::string value;
    if (flag->arg) {
      if (i + 1 >= args.size()) return fail(a + " needs " + flag->arg);
      // Stepping i here keeps the loop from reading the value as a flag. When a flag is repeated,
      // the last value wins.
      value = args[++i];
    }
    if (a == "--help")
      help = true;
    else if (a == "--headless")
      o.headless = true;
    else if (a == "--null")
      o.headless = o.nullBackend = true;
    else if (a == "--software")
      o.software = true;
    else if (a == "--debug")
      o.debug = true;
    else if (a == "--show")
      o.show = true;
    else if (a == "--profile")
      o.profile = true;
    else if (a == "--demo")
      o.demo = true;
    else if (a == "--network") {
      // Without the flag the optional stays empty, which is distinct from an explicit "off".
      if (value != "on" && value != "off") return fail("--network needs on or off");
      o.network = value == "on";
    } else if (a == "--screenshot")
      o.screenshot = value;
    else if (a == "--data-dir")
      o.dataDir = value;
    else if (a == "--font")
      o.fontPath = value;
    else if (a == "--script")
      o.script = value;
    else if (a == "--events")
      o.events = value;
    else if (a == "--record")
      o.record = true;
    else if (a == "--counter")
      o.counter = value;
    else if (a == "--check-levels")
      o.checkLevels = true;
    else if (a == "--quick")
      o.quick = true;
    else if (a == "--difficulty")
      o.difficulty = true;
    else if (a == "--write-docs")
      o.writeDocs = value;
    else if (a == "--try")
      o.tryStroke = value;
    else if (a == "--without")
      o.without = value;
    else if (a == "--shots")
      o.shots = value;
    else if (a == "--level" || a == "--jobs" || a == "--samples" || a == "--search") {
      int n = 0;
      // Zero is refused because the checks after the loop read a level or search of 0 as "not
      // given".
      if (!ParseInt(value, n) || n < 1) return fail(a + " needs a whole number above 0");
      (a == "--level"    ? o.level
       : a == "--jobs"   ? o.jobs
       : a == "--search" ? o.search
                         : o.samples) = n;
    } else if (a == "--frames") {
      if (!ParseInt(value, o.frames) || o.frames < 1)
        return fail("--frames needs a whole number above 0");
      // Needed because the defaults at the end also fill in `frames`, after which its value no
      // longer shows whether the user chose it.
      o.framesGiven = true;
    } else if (a == "--size") {
      // Splits at the first 'x': "540x960" gives 540 and 960. "540x" fails because the second part
      // is empty, and "540x960x2" because ParseInt rejects "960x2".
      const auto x = value.find('x');
      if (x == std::string::npos || !ParseInt(value.substr(0, x), o.width) ||
          !ParseInt(value.substr(x + 1), o.height) || o.width < 16 || o.height < 16 ||
          o.width > 8192 || o.height > 8192)
        return fail("--size needs WxH, each 16 to 8192");
      o.sizeGiven = true;
    }
  }
  // A level of 0 means that --level was not given, as the loop accepts only 1 and up.
  if (o.record && o.level == 0) return fail("--record needs --level");
  if (!o.counter.empty() && !o.record) return fail("--counter needs --record");
  if ((!o.tryStroke.empty() || o.search) && o.level == 0)
    return fail("--try and --search need --level");
  // --null has set headless as well, so it is refused here too.
  if (o.record && o.headless) return fail("--record needs the window");
  if (o.nullBackend && !o.screenshot.empty())
    return fail("--null draws nothing, so it cannot take --screenshot");
  // The order matters: a headless run with a screenshot takes 10 frames here and no longer matches
  // the next line, which would give it 180. A windowed run without a screenshot keeps -1 and lasts
  // until it is closed.
  if (!o.screenshot.empty() && o.frames < 0) o.frames = 10;
  if (o.headless && o.frames < 0) o.frames = 180;
  return o;
}

}  // namespace inkway
