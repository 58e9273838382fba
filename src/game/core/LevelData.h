#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace inkway::game {

// The kinds a level file may place. Most map one to one onto an obstacle
// kind; ground, blocks and explosion areas are plain physics pieces.
enum class LevelObjectKind {
  Ground,      // static solid, tagged "brick" unless the file says otherwise
  Block,       // dynamic solid on the pusher layer: presses buttons, knocks pedestrians
  Start,       // a marker without behaviour
  Finish,      // trigger for the car of its colour
  Thorns,      // destroys cars; drops when its button is pressed
  Spring,      // animated plate set off by a button
  Cannon,      // fires its ball along its up direction when its button is pressed
  Button,      // trigger pressed by cars and pushers; sets off `connect`
  Pedestrian,  // must not be hit
  Explosion,   // an area that destroys any car body entering it
  Enemy,       // an enemy car of the level
  NoDraw,      // blocks the stroke while it is drawn
};

// The name a level file gives the kind, and back (game/core/LevelKinds.h).
const char* KindName(LevelObjectKind kind);
std::optional<LevelObjectKind> KindFromName(const std::string& name);

struct LevelShape {
  enum class Type { Box, Polygon, Circle } type = Type::Box;
  Vec2 size{1, 1};           // box
  std::vector<Vec2> points;  // polygon, counter-clockwise or not: the loader winds it
  float radius = 0.5f;       // circle
};

struct LevelObject {
  LevelObjectKind kind = LevelObjectKind::Ground;
  std::string id;  // optional; needed only as a button's target
  Vec2 position{};
  float rotation = 0;  // degrees, counter-clockwise
  bool mirrored = false;
  LevelShape shape;
  bool hasShape = false;
  std::string tag;           // empty: the kind's own tag
  int layer = -1;            // -1: the kind's own layer
  std::string color;         // finish: "red" or "blue"
  std::string connect;       // button: id of a spring, cannon or thorns
  bool sort = false;         // spring: rests down and acts up
  Vec2 ballOffset{0, 0.6f};  // cannon: where the ball waits, in the cannon's frame
  float ballRadius = 0.3f;
  std::string where;  // the object's place in its file, for messages
};

struct CarStart {
  Vec2 position{};
  bool mirrored = false;
};

struct LevelSolution {
  std::vector<Vec2> points;
  float speed = 6;
};

struct LevelData {
  std::string file;  // as given to the loader
  std::string name;
  std::optional<CarStart> red;
  std::optional<CarStart> blue;
  std::vector<LevelObject> objects;
  // The tutorial hint: a dotted path the player can trace.
  std::vector<Vec2> tutorial;
  LevelSolution solution;
  // Strokes that win the level once the object they are keyed by (an id, or
  // "red"/"blue" for a car and its finishes) is taken out, and so prove that
  // the object is what makes the level hard.
  std::map<std::string, LevelSolution> counters;
  // The stroke length, in metres, that earns three stars; absent: the
  // length of the recorded solution.
  std::optional<float> par;

  bool hasTutorial() const { return !tutorial.empty(); }
  float Par() const;
  const LevelObject* FindById(const std::string& id) const;
};

}  // namespace inkway::game
