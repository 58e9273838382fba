#pragma once
#include <filesystem>
#include <ostream>

#include "AppOptions.h"

namespace inkway {

// Without a display, the play command plays the first level with its
// recorded solution on a fresh data folder and tells what happened.
int HeadlessPlay(const AppOptions& options, const std::filesystem::path& assets, std::ostream& out,
                 std::ostream& err);

}  // namespace inkway
