#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace inkway {

// What the command line asks of one run of the game.
struct AppOptions {
  bool headless = false;
  bool nullBackend = false;  // headless without drawing at all
  bool software = false;     // window: skip the accelerated renderer
  std::string screenshot;    // PNG written after `frames` frames
  int frames = -1;           // frames to run; -1: until closed (window) or 180 (headless)
  std::string dataDir;
  bool debug = false;
  bool profile = false;  // print the frame split when the run ends
  bool show = false;     // script mode in a window
  bool demo = false;
  bool framesGiven = false;
  // --size was given: the window opens at that size, not the one it was closed at.
  bool sizeGiven = false;
  std::optional<bool> network;
  std::string script;
  std::string events;
  std::string fontPath;
  int width = 540, height = 960;
  // Level design: open one level without touching saved progress, record
  // the stroke drawn into its file, or check every level.
  int level = 0;  // 1-based; 0: the saved one
  bool record = false;
  std::string counter;  // with record: the object whose counter stroke it is
  bool checkLevels = false;
  int jobs = 0;
  bool quick = false;
  bool difficulty = false;
  int samples = 0;
  std::string writeDocs;
  std::string tryStroke;
  int search = 0;
  std::string without;
  std::string shots;

  // Parses argv; on a fault returns nothing and writes one message (with a
  // pointer to --help) to `err`. Sets `help` when --help was asked for.
  static std::optional<AppOptions> Parse(const std::vector<std::string>& args, std::ostream& err,
                                         bool& help);
  static void PrintHelp(std::ostream& out);
};

}  // namespace inkway
