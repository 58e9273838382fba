/*
 * Runs a particle effect on the processor and draws it as soft discs. Play resets the clock and
 * the random sequence; Simulate then emits what each step owes, moves and ages the particles and
 * drops the dead, and Draw turns the survivors into triangles. Two flags carry the state: emission
 * may end while the effect still plays, until its last particle is gone.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/render/PolylineMesh.h"
#include "engine/render/Tint.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace inkway {

void ParticleSystem::OnActivated() {
  Renderer::OnActivated();
  if (main.playOnAwake) Play();
}

void ParticleSystem::Update() {
  if (playing_) Simulate(Time::deltaTime());
}

void ParticleSystem::Play() {
  particles_.clear();
  rng_.seed(seed);
  time_ = 0;
  emitCarry_ = 0;
  nextBurst_ = 0;
  playing_ = true;
  emitting_ = true;
  // Simulate walks the bursts with a single index and stops at the first one not yet due, so they
  // must be in time order.
  std::sort(emission.bursts.begin(), emission.bursts.end(),
            [](const Burst& a, const Burst& b) { return a.time < b.time; });
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  if (clear) particles_.clear();
  // With particles still alive the effect keeps playing, so Simulate goes on ageing them and
  // clears the flag after the last one.
  if (particles_.empty()) playing_ = false;
}

float ParticleSystem::Jitter() {
  // Each call advances the shared generator, so adding or reordering calls in Emit changes what a
  // given seed produces.
  return std::uniform_real_distribution<float>(-1.0f, 1.0f)(rng_);
}

void ParticleSystem::Emit(int count) {
  const WorldPose pose = WorldPose::Of(*transform());
  // Particles over the cap are dropped, not postponed: the caller has already counted them as
  // emitted.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < main.maxParticles; ++i) {
    const float spread = shape.spreadDeg * kDeg2Rad * Jitter();
    const Vec2 d = shape.direction.Normalized();
    const float c = std::cos(spread), s = std::sin(spread);
    const Vec2 dir{d.x * c - d.y * s, d.x * s + d.y * c};
    const float ang = kPi * Jitter();
    // The square root spreads particles evenly over the disc's area: half of them land beyond 0.71
    // of the radius. Without it they would crowd the centre.
    const float rad = shape.radius * std::sqrt(std::fabs(Jitter()));
    const Vec3 localPos{rad * std::cos(ang), rad * std::sin(ang), 0};
    const float speed = main.startSpeed * (1 + main.randomness * Jitter());
    Particle p;
    if (main.worldSpace) {
      p.pos = pose.Apply(localPos);
      // Taking the position off again leaves only the pose's turn and scale, since a velocity must
      // not depend on where the object stands.
      p.vel = pose.Apply(Vec3(dir) * speed) - pose.position;
    } else {
      p.pos = localPos;
      p.vel = Vec3(dir) * speed;
    }
    p.age = 0;
    // The floor also keeps the division by life in Draw away from zero.
    p.life = std::max(0.05f, main.startLifetime * (1 + main.randomness * Jitter()));
    p.size = std::max(0.0f, main.startSize * (1 + main.randomness * Jitter()));
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (!playing_ || dt <= 0) return;
  if (emitting_) {
    const float end = time_ + dt;
    while (nextBurst_ < emission.bursts.size() && emission.bursts[nextBurst_].time <= end) {
      Emit(emission.bursts[nextBurst_].count);
      ++nextBurst_;
    }
    // The fraction left over carries to the next step. At 14 per second and 60 steps a second each
    // step adds 0.233, so the fifth reaches 1.167, emits one and keeps 0.167.
    emitCarry_ += emission.rateOverTime * dt;
    const int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    Emit(n);
    time_ = end;
    if (time_ >= main.duration) {
      if (main.loop) {
        // The overshoot is kept so that cycles don't drift: with a duration of 1, a clock at 1.02
        // restarts at 0.02. The lower bound avoids a remainder by zero.
        time_ = std::fmod(time_, std::max(main.duration, 1e-3f));
        nextBurst_ = 0;
      } else {
        emitting_ = false;
      }
    }
  }
  const Vec3 gravity{0, -9.81f * main.gravityModifier, 0};
  // Drag of 2.5 over 0.02 s keeps 0.95 of the speed. Without the floor, a long step would turn the
  // velocity round.
  const float keep = std::max(0.0f, 1 - main.drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.vel = (p.vel + gravity * dt) * keep;
    p.pos += p.vel * dt;
  }
  // Removing the dead here keeps the age fraction in Draw below 1.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Draw(RenderContext& ctx) {
  if (particles_.empty()) return;
  // World-space particles had the object's pose applied in Emit; applying it again would move them
  // twice.
  const WorldPose pose = main.worldSpace ? WorldPose{} : WorldPose::Of(*transform());
  scratch_.clear();
  for (const Particle& p : particles_) {
    const float t = p.age / p.life;
    const Vec3 w = pose.Apply(p.pos);
    const float r = 0.5f * p.size * Lerp(1, endSize, t) * ctx.PixelsPerUnit(w);
    if (r < 0.3f) continue;
    const Color c = Tint(main.startColor, colorOverLifetime.Evaluate(t));
    // A soft puff: solid core, edge fading to clear.
    const Vec2 centre = ctx.Project(w);
    const int n = PolylineMesh::CircleSegments(r);
    // Only alpha drops, so the rim fades without shifting in colour.
    const Color edge{c.r, c.g, c.b, 0};
    for (int i = 0; i < n; ++i) {
      const float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
      const float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(n);
      const Vec2 u0{std::cos(a0), std::sin(a0)}, u1{std::cos(a1), std::sin(a1)};
      const Vec2 i0 = centre + u0 * (r * 0.6f), i1 = centre + u1 * (r * 0.6f);
      const Vec2 o0 = centre + u0 * r, o1 = centre + u1 * r;
      // One core triangle and two for the fading ring, nine vertices per segment: a radius of 10
      // pixels gives 25 segments and 225 vertices.
      scratch_.insert(scratch_.end(), {{centre, c},
                                       {i0, c},
                                       {i1, c},
                                       {i0, c},
                                       {o0, edge},
                                       {o1, edge},
                                       {i0, c},
                                       {o1, edge},
                                       {i1, c}});
    }
  }
  ctx.gfx.DrawGeometry(scratch_, {});
}

// Replaces whole modules so that no earlier setting lingers, but leaves the seed, clock and live
// particles alone; Play starts the new look from its beginning.
bool ParticleSystem::ApplyPreset(std::string_view name) {
  if (name == "smoke") {
    main = MainModule{};
    main.duration = 1;
    main.loop = true;
    main.startLifetime = 0.9f;
    main.startSpeed = 0.8f;
    main.startSize = 0.35f;
    main.startColor = Color{0.72f, 0.72f, 0.75f, 0.8f};
    // Negative gravity lifts the smoke, at about 0.29 units per second squared.
    main.gravityModifier = -0.03f;
    main.drag = 0.8f;
    emission = EmissionModule{};
    emission.rateOverTime = 14;
    shape = ShapeModule{{-1, 0.35f}, 20, 0.05f};
    endSize = 2.2f;
    colorOverLifetime = Gradient(Color{1, 1, 1, 1}, Color{1, 1, 1, 0});
    return true;
  }
  if (name == "explosion") {
    main = MainModule{};
    main.duration = 0.8f;
    main.loop = false;
    main.startLifetime = 0.7f;
    main.startSpeed = 4.5f;
    main.startSize = 0.55f;
    main.randomness = 0.5f;
    main.startColor = Color{1.0f, 0.62f, 0.12f, 1};
    main.gravityModifier = 0.15f;
    main.drag = 2.5f;
    main.maxParticles = 128;
    emission = EmissionModule{};
    emission.rateOverTime = 0;
    emission.bursts = {{0, 36}, {0.08f, 14}};
    shape = ShapeModule{{0, 1}, 180, 0.15f};
    endSize = 1.8f;
    colorOverLifetime = Gradient({{0, Color{1, 1, 0.7f, 1}},
                                  {0.35f, Color{1, 0.55f, 0.3f, 0.9f}},
                                  {1, Color{0.35f, 0.33f, 0.33f, 0}}});
    return true;
  }
  return false;
}

}  // namespace inkway
