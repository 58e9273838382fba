#include <iostream>
#include <string>
#include <vector>

#include "App.h"
#include "DemoScene.h"

int main(int argc, char** argv) {
  using namespace inkway;
  const std::vector<std::string> args(argv + 1, argv + argc);
  bool help = false;
  auto options = AppOptions::Parse(args, std::cerr, help);
  if (help) {
    AppOptions::PrintHelp(std::cout);
    return 0;
  }
  if (!options) return 2;
  App app(*options);
  app.buildScene = [&app](Engine& engine) {
    DemoScene::Build(engine, app.renderer(), DemoScene::DefaultAssets());
  };
  return app.Run(std::cout, std::cerr);
}
