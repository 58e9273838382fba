/*
 * Declares the effect generators; each returns a finished mono buffer at the given sample rate.
 */
#pragma once

#include "Synth.h"

namespace inkway::soundgen {

Buffer ButtonClick(int rate);
Buffer WinJingle(int rate);
Buffer FinishChime(int rate);
Buffer EngineStart(int rate);
Buffer Explosion(int rate);
Buffer SpikesFalling(int rate);
Buffer CarHitsPerson(int rate);

}  // namespace inkway::soundgen
