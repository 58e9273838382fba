#pragma once
#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"

namespace inkway {

// Simple emitted particles drawn as soft discs: smoke puffs behind a car, an
// explosion burst. Each activation plays the effect from its start (when
// main.playOnAwake); the same effect gives the same particles every play.
class ParticleSystem : public Renderer {
 public:
  const char* TypeName() const override { return "ParticleSystem"; }

  struct MainModule {
    float duration = 1;  // seconds of emission per cycle
    bool loop = false;
    bool playOnAwake = true;
    float startLifetime = 1;  // seconds
    float startSpeed = 1;     // world units per second
    float startSize = 0.3f;   // diameter, world units
    float randomness = 0.3f;  // ± fraction applied to lifetime, speed and size
    Color startColor{1, 1, 1, 1};
    float gravityModifier = 0;  // times 9.81 downwards
    float drag = 0;             // fraction of speed lost per second
    bool worldSpace = true;     // particles stay where emitted when the object moves
    int maxParticles = 256;
  };
  struct Burst {
    float time;
    int count;
  };
  struct EmissionModule {
    float rateOverTime = 10;  // particles per second while the cycle runs
    std::vector<Burst> bursts;
  };
  struct ShapeModule {
    Vec2 direction{0, 1};  // in the object's coordinates (mirrors with its scale)
    float spreadDeg = 25;  // half-angle around direction; 180 emits all round
    float radius = 0;      // emission from a disc of this radius
  };

  MainModule main;
  EmissionModule emission;
  ShapeModule shape;
  float endSize = 1;  // size multiplier at the end of a particle's life
  Gradient colorOverLifetime{Color{1, 1, 1, 1}, Color{1, 1, 1, 0}};  // multiplies startColor
  uint32_t seed = 1;

  // Restarts from the beginning: clears particles and the clock.
  void Play();
  // Stops emitting; live particles fade out unless `clear`.
  void Stop(bool clear = false);
  // True from Play until stopped, or (one-shot) until the cycle has ended
  // and its last particle died.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && emitting_; }
  float time() const { return time_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Advances by dt seconds (Update calls this with the frame's scaled time).
  void Simulate(float dt);

  // Ready-made looks: "smoke" (grey puffs drifting up, looping) and
  // "explosion" (one orange burst of 0.8 s). False for unknown names.
  bool ApplyPreset(std::string_view name);

  void OnActivated() override;
  void Update() override;
  void Draw(RenderContext& ctx) override;

 private:
  struct Particle {
    Vec3 pos, vel;
    float age, life, size;
  };
  void Emit(int count);
  float Jitter();
  std::vector<Particle> particles_;
  std::minstd_rand rng_;
  float time_ = 0, emitCarry_ = 0;
  size_t nextBurst_ = 0;
  bool playing_ = false, emitting_ = false;
  std::vector<Vertex> scratch_;
};

}  // namespace inkway
