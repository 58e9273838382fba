/*
 * Turns level JSON into checked LevelData, or throws at the first fault found. LoadFolder sorts
 * the files and calls Load for each, Load reads the bytes and calls Parse, and Parse hands the
 * parsed tree to a Reader, whose Level method walks it from the root. Reader's small getters check
 * type and range and carry the place of each value, while the larger methods build cars, objects,
 * shapes and strokes from them. Rules between objects, such as button targets and finish colours,
 * are checked only after the whole object list has been read.
 */
#include "game/core/LevelFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/JsonNesting.h"
#include "game/core/LevelKinds.h"

namespace inkway::game {

namespace {

using nlohmann::json;

// What a level may hold. The physics misbehaves (and can abort) far outside
// the screen's few metres, and drawing and building cost grows with sizes and
// counts, so every number is bounded here, where the file is named. The same
// table is in docs/levels.md.
struct Range {
  // Both ends are inclusive, as Ranged compares with >= and <=.
  float min, max;
};
// Applies to each component read through Point, so it bounds ball offsets, polygon corners and
// stroke points as well as positions.
constexpr Range kCoordinate{-50, 50};
// The lower bound is above zero, so a box can't be flat in either direction.
constexpr Range kBoxSide{0.02f, 50};
constexpr Range kRadius{0.01f, 25};
constexpr Range kRotation{-360, 360};
constexpr Range kBallRadius{0.05f, 5};
constexpr Range kStrokeSpeed{0.1f, 100};
constexpr Range kPar{0.1f, 500};
constexpr std::size_t kMaxPolygonPoints = 64;
constexpr std::size_t kMaxObjects = 256;
constexpr std::size_t kMaxTutorialPoints = 256;
constexpr std::size_t kMaxSolutionPoints = 1024;

// Formats a bound for an error message. A stream prints 0.02 for 0.02f, where std::to_string would
// print 0.020000.
std::string Decimal(float f) {
  std::ostringstream s;
  s << f;
  return s.str();
}

// Walks one file, keeping the JSON pointer of the value being read so that
// every complaint can say where it is.
class Reader {
 public:
  // The name is used only in messages and as LevelData::file; the Reader opens nothing itself.
  explicit Reader(std::string file) : file_(std::move(file)) {}

  // Being [[noreturn]], it lets callers use a value straight after the check, as Need does with
  // *it and Item with *kind. The root has the empty pointer, which is shown as "/".
  [[noreturn]] void Fail(const std::string& where, const std::string& problem) const {
    throw LevelFileError(file_, where.empty() ? "/" : where, problem);
  }

  // Rejects misspelt fields, which would otherwise be ignored and leave a default in place. A
  // stray "rotate" in the fourth object is reported at /objects/3/rotate.
  void OnlyFields(const json& obj, const std::string& where,
                  std::initializer_list<const char*> allowed) const {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      bool known =
          std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return it.key() == a; });
      if (!known) Fail(where + "/" + it.key(), "unknown field \"" + it.key() + "\"");
    }
  }

  // Returns its argument, so a check can be wrapped around a lookup, as in Object(Need(...), ...),
  // or called just for the throw.
  const json& Object(const json& v, const std::string& where) const {
    if (!v.is_object()) Fail(where, "expected an object");
    return v;
  }

  // The error points at the enclosing object, because a missing field has no place of its own.
  const json& Need(const json& obj, const std::string& where, const char* key) const {
    auto it = obj.find(key);
    if (it == obj.end()) Fail(where, std::string("missing field \"") + key + "\"");
    return *it;
  }

  // The type test comes before get, here and in the other getters, so that a wrong type ends in a
  // LevelFileError with a place and not in an exception from the JSON library.
  float Number(const json& v, const std::string& where) const {
    if (!v.is_number()) Fail(where, "expected a number");
    double d = v.get<double>();
    if (!std::isfinite(d)) Fail(where, "expected a finite number");
    return static_cast<float>(d);
  }

  // The comparison is made after the conversion to float, so a bound written in the file is
  // accepted: 0.1f is slightly above the double 0.1, and comparing as double would refuse a speed
  // of 0.1. The negated form also refuses NaN, for which both comparisons are false.
  float Ranged(const json& v, const std::string& where, Range r) const {
    float f = Number(v, where);
    if (!(f >= r.min && f <= r.max))
      Fail(where, "expected a number from " + Decimal(r.min) + " to " + Decimal(r.max));
    return f;
  }

  bool Bool(const json& v, const std::string& where) const {
    if (!v.is_boolean()) Fail(where, "expected true or false");
    return v.get<bool>();
  }

  std::string String(const json& v, const std::string& where) const {
    if (!v.is_string()) Fail(where, "expected a string");
    return v.get<std::string>();
  }

  int Int(const json& v, const std::string& where) const {
    if (!v.is_number_integer()) Fail(where, "expected a whole number");
    return v.get<int>();
  }

  // Exactly two elements are needed, and a bad one is reported by its index: a y of 60 in
  // /cars/red/position fails at /cars/red/position/1.
  Vec2 Point(const json& v, const std::string& where) const {
    if (!v.is_array() || v.size() != 2) Fail(where, "expected a point [x, y]");
    return {Ranged(v[0], where + "/0", kCoordinate), Ranged(v[1], where + "/1", kCoordinate)};
  }

  // Both limits are inclusive and are tested before any point is read, so an overlong list is
  // refused without being converted.
  std::vector<Vec2> Points(const json& v, const std::string& where, size_t atLeast,
                           size_t atMost) const {
    if (!v.is_array()) Fail(where, "expected a list of points");
    if (v.size() < atLeast) Fail(where, "expected at least " + std::to_string(atLeast) + " points");
    if (v.size() > atMost) Fail(where, "expected at most " + std::to_string(atMost) + " points");
    std::vector<Vec2> out;
    for (size_t i = 0; i < v.size(); ++i)
      out.push_back(Point(v[i], where + "/" + std::to_string(i)));
    return out;
  }

  // The one-field rule makes "box" together with "circle" an error instead of letting the order of
  // the tests below choose. It also rules out an empty object, so v.begin() is valid in the last
  // branch.
  LevelShape Shape(const json& v, const std::string& where) const {
    Object(v, where);
    if (v.size() != 1) Fail(where, "expected exactly one of \"box\", \"polygon\", \"circle\"");
    LevelShape s;
    // operator[] on a const json needs the key to exist, so each optional field is tested with
    // contains before it is read, here and in the methods below.
    if (v.contains("box")) {
      s.type = LevelShape::Type::Box;
      const std::string bw = where + "/box";
      const json& b = v["box"];
      if (!b.is_array() || b.size() != 2) Fail(bw, "expected [width, height]");
      s.size = {Ranged(b[0], bw + "/0", kBoxSide), Ranged(b[1], bw + "/1", kBoxSide)};
    } else if (v.contains("polygon")) {
      s.type = LevelShape::Type::Polygon;
      s.points = Points(v["polygon"], where + "/polygon", 3, kMaxPolygonPoints);
      // Shoelace sum, twice the signed area. The corners (0,0), (1,0), (0,1) give 0 + 1 + 0 = 1
      // for an area of 0.5; listed the other way round they give -1, and the list is reversed. The
      // modulo closes the outline from the last corner to the first.
      float area2 = 0;
      for (size_t i = 0; i < s.points.size(); ++i)
        area2 += Vec2::Cross(s.points[i], s.points[(i + 1) % s.points.size()]);
      // Corners on one line sum to about zero; the small tolerance absorbs float rounding.
      if (std::fabs(area2) < 1e-4f) Fail(where + "/polygon", "the polygon has no area");
      // Colliders want counter-clockwise outlines; designers need not care.
      if (area2 < 0) std::reverse(s.points.begin(), s.points.end());
    } else if (v.contains("circle")) {
      s.type = LevelShape::Type::Circle;
      s.radius = Ranged(v["circle"], where + "/circle", kRadius);
    } else {
      Fail(where + "/" + v.begin().key(), "unknown shape \"" + v.begin().key() + "\"");
    }
    return s;
  }

  // A car without "mirrored" keeps the default of CarStart.
  CarStart Car(const json& v, const std::string& where) const {
    Object(v, where);
    OnlyFields(v, where, {"position", "mirrored"});
    CarStart c;
    c.position = Point(Need(v, where, "position"), where + "/position");
    if (v.contains("mirrored")) c.mirrored = Bool(v["mirrored"], where + "/mirrored");
    return c;
  }

  // Reads one entry of "objects" using nothing but that entry. What depends on other objects, such
  // as unique ids and the target of "connect", is left to Level.
  LevelObject Item(const json& v, const std::string& where) const {
    Object(v, where);
    LevelObject o;
    // Kept in the object so that Level's later checks can still name its place.
    o.where = where;
    // The kind is resolved before the field check, so an unknown kind is reported ahead of any
    // unknown field.
    std::string kindName = String(Need(v, where, "kind"), where + "/kind");
    auto kind = KindFromName(kindName);
    if (!kind) Fail(where + "/kind", "unknown kind \"" + kindName + "\"");
    o.kind = *kind;
    // This list is the union for all kinds; onlyFor below narrows the four fields that belong to a
    // single kind.
    OnlyFields(v, where,
               {"kind", "id", "position", "rotation", "mirrored", "shape", "tag", "layer", "color",
                "connect", "sort", "ball"});
    if (v.contains("id")) {
      o.id = String(v["id"], where + "/id");
      // An empty id stands for "no id" in Level's duplicate check, so a file may not spell one
      // out.
      if (o.id.empty()) Fail(where + "/id", "an id must not be empty");
    }
    o.position = Point(Need(v, where, "position"), where + "/position");
    if (v.contains("rotation")) o.rotation = Ranged(v["rotation"], where + "/rotation", kRotation);
    if (v.contains("mirrored")) o.mirrored = Bool(v["mirrored"], where + "/mirrored");
    if (v.contains("tag")) o.tag = String(v["tag"], where + "/tag");
    if (v.contains("layer")) {
      o.layer = Int(v["layer"], where + "/layer");
      if (o.layer < 0 || o.layer > 31) Fail(where + "/layer", "a layer is 0 to 31");
    }
    if (v.contains("shape")) {
      o.shape = Shape(v["shape"], where + "/shape");
      o.hasShape = true;
    }
    // These five kinds can't do without a shape. The others may leave it out, and hasShape then
    // tells whether one was given.
    switch (o.kind) {
      case LevelObjectKind::Ground:
      case LevelObjectKind::Block:
      case LevelObjectKind::Thorns:
      case LevelObjectKind::NoDraw:
      case LevelObjectKind::Explosion:
        if (!o.hasShape) Fail(where, "missing field \"shape\"");
        break;
      default:
        break;
    }
    // Refuses a field on the wrong kind: "color" on a ground fails at that object's /color. Once
    // the four calls have passed, the presence of "sort" or "ball" proves the kind, so the reads
    // further down don't test it again.
    auto onlyFor = [&](const char* field, LevelObjectKind k) {
      if (v.contains(field) && o.kind != k)
        Fail(where + "/" + field,
             std::string("\"") + field + "\" belongs to a " + KindName(k) + ", not a " + kindName);
    };
    onlyFor("color", LevelObjectKind::Finish);
    onlyFor("connect", LevelObjectKind::Button);
    onlyFor("sort", LevelObjectKind::Spring);
    onlyFor("ball", LevelObjectKind::Cannon);
    // "color" is required for a finish and "connect" for a button, while "sort" and "ball" are
    // optional and their defaults stay when absent.
    if (o.kind == LevelObjectKind::Finish) {
      o.color = String(Need(v, where, "color"), where + "/color");
      if (o.color != "red" && o.color != "blue")
        Fail(where + "/color", "a finish is \"red\" or \"blue\"");
    }
    if (o.kind == LevelObjectKind::Button)
      o.connect = String(Need(v, where, "connect"), where + "/connect");
    if (v.contains("sort")) o.sort = Bool(v["sort"], where + "/sort");
    if (v.contains("ball")) {
      const std::string bw = where + "/ball";
      const json& b = Object(v["ball"], bw);
      OnlyFields(b, bw, {"offset", "radius"});
      if (b.contains("offset")) o.ballOffset = Point(b["offset"], bw + "/offset");
      if (b.contains("radius")) o.ballRadius = Ranged(b["radius"], bw + "/radius", kBallRadius);
    }
    return o;
  }

  // The order matters: cars and objects are complete before the checks that compare them, and
  // "counters" needs both to resolve its keys.
  LevelData Level(const json& root) const {
    Object(root, "");
    OnlyFields(root, "", {"name", "cars", "objects", "tutorial", "solution", "counters", "par"});
    LevelData d;
    d.file = file_;
    if (root.contains("name")) d.name = String(root["name"], "/name");

    const json& cars = Object(Need(root, "", "cars"), "/cars");
    OnlyFields(cars, "/cars", {"red", "blue"});
    if (cars.contains("red")) d.red = Car(cars["red"], "/cars/red");
    if (cars.contains("blue")) d.blue = Car(cars["blue"], "/cars/blue");
    if (!d.red && !d.blue) Fail("/cars", "a level needs the red car, the blue car or both");

    const json& objects = Need(root, "", "objects");
    if (!objects.is_array()) Fail("/objects", "expected a list of objects");
    if (objects.size() > kMaxObjects)
      Fail("/objects", "expected at most " + std::to_string(kMaxObjects) + " objects");
    // Holds the non-empty ids seen so far. insert(...).second is false for a repeat, so the later
    // of two objects with the same id gets the blame.
    std::set<std::string> ids;
    for (size_t i = 0; i < objects.size(); ++i) {
      LevelObject o = Item(objects[i], "/objects/" + std::to_string(i));
      if (!o.id.empty() && !ids.insert(o.id).second)
        Fail(o.where + "/id", "the id \"" + o.id + "\" is used twice");
      d.objects.push_back(std::move(o));
    }
    // A second pass, because a button may name an object that stands after it in the list.
    for (auto& o : d.objects) {
      if (o.kind != LevelObjectKind::Button) continue;
      const LevelObject* target = d.FindById(o.connect);
      if (!target)
        Fail(o.where + "/connect", "the button connects to \"" + o.connect +
                                       "\", which no object of this level has as its id");
      // The kind table decides what a button can set off: a row without a `button` value, such as
      // that of a ground, is refused as a target.
      if (!LevelKind(target->kind).button)
        Fail(o.where + "/connect",
             std::string("a button sets off a spring, cannon or thorns, not a ") +
                 KindName(target->kind));
    }
    // Counts finishes of one colour. The four checks after it tie colours to cars both ways: a car
    // needs at least one finish of its colour, and a finish needs its car.
    auto finishes = [&](const char* color) {
      return std::count_if(d.objects.begin(), d.objects.end(), [&](const LevelObject& o) {
        return o.kind == LevelObjectKind::Finish && o.color == color;
      });
    };
    if (d.red && finishes("red") == 0) Fail("/objects", "the red car has no red finish");
    if (d.blue && finishes("blue") == 0) Fail("/objects", "the blue car has no blue finish");
    if (!d.red && finishes("red") > 0) Fail("/objects", "a red finish without the red car");
    if (!d.blue && finishes("blue") > 0) Fail("/objects", "a blue finish without the blue car");

    if (root.contains("tutorial"))
      d.tutorial = Points(root["tutorial"], "/tutorial", 2, kMaxTutorialPoints);

    d.solution = Stroke(Need(root, "", "solution"), "/solution");
    // Each key names a car or an object id. "red" and "blue" count as cars only if the level has
    // that car; otherwise they are looked up as ids like any other key.
    if (root.contains("counters")) {
      const json& counters = Object(root["counters"], "/counters");
      for (auto it = counters.begin(); it != counters.end(); ++it) {
        const std::string where = "/counters/" + it.key();
        const bool car = (it.key() == "red" && d.red) || (it.key() == "blue" && d.blue);
        if (!car && !d.FindById(it.key()))
          Fail(where, "no object of this level has the id \"" + it.key() + "\"");
        d.counters[it.key()] = Stroke(it.value(), where);
      }
    }
    if (root.contains("par")) d.par = Ranged(root["par"], "/par", kPar);
    return d;
  }

  // Reads the stroke format shared by "solution" and the entries of "counters". At least two
  // points are needed, and "speed" keeps its default when absent.
  LevelSolution Stroke(const json& v, const std::string& where) const {
    Object(v, where);
    OnlyFields(v, where, {"points", "speed"});
    LevelSolution s;
    s.points = Points(Need(v, where, "points"), where + "/points", 2, kMaxSolutionPoints);
    if (v.contains("speed")) s.speed = Ranged(v["speed"], where + "/speed", kStrokeSpeed);
    return s;
  }

 private:
  std::string file_;
};

std::string LineColumn(const std::string& text, size_t byte) {
  size_t line = 1, col = 1;
  for (size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

}  // namespace

// The nesting limit is tested on the raw text before the parser builds anything. The parser's
// syntax and number overflow errors are both turned into LevelFileError with a line and column,
// since no JSON pointer exists yet.
LevelData LevelFile::Parse(const std::string& text, const std::string& fileName) {
  if (const auto at = JsonTooDeepAt(text)) {
    throw LevelFileError(
        fileName, LineColumn(text, *at),
        "not valid JSON (nested more than " + std::to_string(kMaxJsonNesting) + " deep)");
  }
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    std::string what = e.what();
    // nlohmann prefixes its own location; keep only the reason.
    auto pos = what.find(": syntax error");
    std::string reason = pos == std::string::npos ? what : what.substr(pos + 2);
    // The parser counts bytes from 1 and LineColumn takes an offset from 0, hence the subtraction;
    // the test keeps a count of 0 from wrapping round.
    throw LevelFileError(fileName, LineColumn(text, e.byte > 0 ? e.byte - 1 : 0),
                         "not valid JSON (" + reason + ")");
  } catch (const json::out_of_range& e) {
    // A number too large for a double ("1e400") comes with no offset, only the literal.
    std::string what = e.what();
    auto open = what.find('\'');
    auto close = what.rfind('\'');
    std::size_t at = 0;
    if (open != std::string::npos && close > open) {
      auto found = text.find(what.substr(open + 1, close - open - 1));
      if (found != std::string::npos) at = found;
    }
    auto pos = what.find("number overflow");
    throw LevelFileError(
        fileName, LineColumn(text, at),
        "not valid JSON (" + (pos == std::string::npos ? what : what.substr(pos)) + ")");
  }
  return Reader(fileName).Level(root);
}

// Binary mode keeps line endings as stored, so the parsed bytes are those of the file. The full
// path becomes the name in messages.
LevelData LevelFile::Load(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw LevelFileError(path.string(), "/", "cannot be read");
  std::ostringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str(), path.string());
}

// One faulty file makes the whole call throw, so the result holds either every level or nothing.
std::vector<LevelData> LevelFile::LoadFolder(const std::filesystem::path& folder) {
  // With an error code, a missing folder makes is_directory return false instead of throwing a
  // filesystem_error.
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec))
    throw LevelFileError(folder.string(), "/", "the level folder does not exist");
  std::vector<std::filesystem::path> files;
  for (auto& e : std::filesystem::directory_iterator(folder, ec))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  // Directory iteration has no defined order. Names are compared as text, so "10.json" comes
  // before "2.json" and numbers need leading zeros to sort by value.
  std::sort(files.begin(), files.end(),
            [](auto& a, auto& b) { return a.filename().string() < b.filename().string(); });
  if (files.empty()) throw LevelFileError(folder.string(), "/", "the folder holds no level file");
  std::vector<LevelData> out;
  for (auto& f : files) out.push_back(Load(f));
  return out;
}

}  // namespace inkway::game
