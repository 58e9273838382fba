#pragma once

namespace inkway::game {

// Selects the music theme: the splash theme while loading, the gameplay theme after.
enum class ScreenState { LOADING = 0, GAMEPLAY = 1, NONE = 2 };

}  // namespace inkway::game
