#pragma once

namespace inkway {
class Scene;
class AudioLibrary;
}  // namespace inkway

namespace inkway::game {

class SoundController;

// The sound controller's object: the effect source on it, the music source
// on a child of its own so muting the music leaves the effects audible, and
// the two themes and seven effects taken from the library by name.
SoundController* BuildSoundController(Scene& scene, const AudioLibrary* sounds);

}  // namespace inkway::game
