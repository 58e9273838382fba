#pragma once

#include "Synth.h"

namespace inkway::soundgen {

// Both themes loop seamlessly: their length is a whole number of bars and every
// tail wraps round to the start.
Buffer SplashTheme(int rate);
Buffer GameplayTheme(int rate);

}  // namespace inkway::soundgen
