#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace inkway {

// Where the window was and how big, kept in the user data folder so the
// next start opens it the same way. Position and size are the window's
// own when it was last windowed, also when it was closed in full screen.
struct WindowState {
  int x = 0, y = 0, width = 540, height = 960;
  bool fullscreen = false;

  // Nothing when the file is missing; a file that cannot be used is
  // ignored, with the reason in `problem`, and the window opens as usual.
  static std::optional<WindowState> Load(const std::filesystem::path& file,
                                         std::string* problem = nullptr);
  bool Save(const std::filesystem::path& file) const;
};

}  // namespace inkway
