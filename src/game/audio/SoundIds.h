#pragma once

#include <array>

namespace inkway::game::sound {

// The clip names the game asks for, accents and all; the sound files under
// assets/sounds carry the same names.
inline constexpr const char* kWin = "khi thắng màn";
inline constexpr const char* kFinish = "âm thanh khi xe vượt qua vạch đích";
inline constexpr const char* kCarStart = "âm-thanh-khi-xe-bắt-đầu-chạy";
inline constexpr const char* kCarExplosion = "Nổ xe (1)";
inline constexpr const char* kThornsFall = "Tiếng chông rơi (1)";
inline constexpr const char* kPedestrianHit = "Tiếng xe đâm phải người";
inline constexpr const char* kButton = "ấn-button-UI";

inline constexpr const char* kSplashTheme = "m_splash";
inline constexpr const char* kGameplayTheme = "m_map_1";

inline constexpr std::array kEffects{kWin,        kFinish,        kCarStart, kCarExplosion,
                                     kThornsFall, kPedestrianHit, kButton};
inline constexpr std::array kThemes{kSplashTheme, kGameplayTheme};

}  // namespace inkway::game::sound
