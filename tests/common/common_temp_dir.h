/*
 * Gives a test its own scratch folder: Write puts files in, Lines reads them back, and the
 * destructor deletes the tree.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace inkway::test {

// A fresh folder under the system temp dir, removed with everything in it;
// unique across parallel test processes.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "inkway-test-XXXXXX").string();
    // mkdtemp fills in the X characters in place and returns null on failure, which leaves path
    // empty.
    path = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code overload reports failure without throwing from a destructor.
    std::filesystem::remove_all(path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path; }

  void Write(const std::string& name, const std::string& text) const {
    std::filesystem::create_directories((path / name).parent_path());
    // The temporary stream closes at the semicolon, so the file is complete on return.
    std::ofstream(path / name, std::ios::binary) << text;
  }

  std::vector<std::string> Lines(const std::string& name) const {
    std::vector<std::string> lines;
    std::ifstream in(path / name);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  std::filesystem::path path;
};

}  // namespace inkway::test
