/*
 * Turns a level's JSON into LevelData and back, refusing values the level could not be built from.
 * readLevelFile reads the text under a size limit, parses it and hands it to parseLevel, which
 * checks the plain numbers, then ground, ramps, sections and loose placements. The helpers leave a
 * field at its default when its key is absent and write the reason for a refusal into a shared err
 * string, so the first fault found ends the parse. The order matters: bottom must be known before
 * the ground points are compared with it, and the finish is checked once the ground's ends are
 * known.
 */
#include "content/levels/LevelFile.h"

#include <cmath>

#include "platform/storage/Files.h"

namespace um {

// Finds the piece whose x range holds x, then interpolates along the segment around it. With
// points (0, 0) and (10, 5), x = 4 gives t = 0.4 and a height of 2.
float LevelData::groundHeightAt(float x, float fallback) const {
  for (const auto& piece : ground) {
    // Testing the size first keeps front() and back() off an empty piece. Both end points count as
    // ground.
    if (piece.size() < 2 || x < piece.front().x || x > piece.back().x) continue;
    // Points ascend in x, so the first one at or right of x closes the segment that holds it.
    for (size_t i = 1; i < piece.size(); ++i)
      if (x <= piece[i].x) {
        float t = mathf::inverseLerp(piece[i - 1].x, piece[i].x, x);
        return mathf::lerpUnclamped(piece[i - 1].y, piece[i].y, t);
      }
  }
  return fallback;
}

namespace {
// The world box: every real level fits many times over, and Box2D's float arithmetic stays exact
// enough inside it for its contact and polygon checks.
constexpr float kWorldHalfWidth = 10000;
constexpr float kWorldHalfHeight = 1000;
// A placement or a ramp has at most a few turns; Box2D takes any angle, but an absurd one is a fault.
constexpr float kMaxRotationDegrees = 3600;
// Ground points closer than this give Box2D edges and polygons it welds or refuses.
constexpr float kMinPointSpacing = 0.02f;
// parseLevel spells these bounds out in its message as plain text, so a change here needs the same
// change there.
constexpr float kMinRamp = 0.2f, kMaxRampLength = 50, kMaxRampHeight = 20;
// Counted over all ground pieces together, not per piece.
constexpr size_t kMaxGroundPoints = 200000;
// Counted per list: each section and the level's own placements have their own allowance.
constexpr size_t kMaxPlacements = 20000;
constexpr int kMaxGroundStyle = 63;
constexpr size_t kMaxNameBytes = 256;  // names go into the log

// Reads a number without ever converting an out-of-range double to float (that is undefined).
bool number(const Json& j, const char* key, float& out, std::string& err, const std::string& where,
            float limit = kWorldHalfWidth) {
  // An absent key is a success that leaves out untouched, so the struct's default stands.
  if (!j.contains(key)) return true;
  const Json& v = j.at(key);
  if (!v.is_number()) {
    err = where + "." + key + " is not a number";
    return false;
  }
  double d = v.get<double>();
  // Tested before the range, because NaN compares false with everything and would slip past the
  // limit check.
  if (!std::isfinite(d)) {
    err = where + "." + key + " is not finite";
    return false;
  }
  if (std::fabs(d) > limit) {
    err = where + "." + key + " lies outside -" + std::to_string(static_cast<int>(limit)) + ".." +
          std::to_string(static_cast<int>(limit));
    return false;
  }
  out = static_cast<float>(d);
  return true;
}

bool placement(const Json& j, LevelPlacement& out, std::string& err, const std::string& where) {
  if (!j.is_object() || !j.contains("template") || !j.at("template").is_string()) {
    err = where + " needs a \"template\" name";
    return false;
  }
  out.templateName = j.at("template").get<std::string>();
  if (out.templateName.size() > kMaxNameBytes) {
    err = where + ".template is longer than " + std::to_string(kMaxNameBytes) + " bytes";
    return false;
  }
  // The key's absence decides, not the value: "y": 0 is a fixed height of 0, while no "y" means
  // standing on the ground.
  out.onGround = !j.contains("y");
  return number(j, "x", out.x, err, where) && number(j, "y", out.y, err, where, kWorldHalfHeight) &&
         number(j, "rotation", out.rotation, err, where, kMaxRotationDegrees);
}

bool placements(const Json& j, const char* key, std::vector<LevelPlacement>& out, std::string& err, const std::string& where) {
  if (!j.contains(key)) return true;
  if (!j.at(key).is_array()) {
    err = where + "." + key + " is not a list";
    return false;
  }
  int i = 0;
  for (const Json& p : j.at(key)) {
    // Tested before the entry is read, so exactly 20000 entries pass and the next one is refused.
    if (out.size() >= kMaxPlacements) {
      err = where + "." + key + " holds more than " + std::to_string(kMaxPlacements) + " placements";
      return false;
    }
    LevelPlacement lp;
    if (!placement(p, lp, err, where + "." + key + "[" + std::to_string(i++) + "]")) return false;
    out.push_back(std::move(lp));
  }
  return true;
}
}  // namespace

Result<LevelData> parseLevel(const Json& doc) {
  LevelData level;
  std::string err;
  if (!doc.is_object()) return Failure{"a level is a JSON object"};
  // A missing or non-text name is no fault; readLevelFile puts the file's stem in its place.
  if (doc.contains("name") && doc.at("name").is_string()) level.name = doc.at("name").get<std::string>();
  if (level.name.size() > kMaxNameBytes) return Failure{"level.name is longer than " + std::to_string(kMaxNameBytes) + " bytes"};
  float style = 0;
  if (!number(doc, "ground_style", style, err, "level", kMaxGroundStyle) ||
      !number(doc, "bottom", level.bottom, err, "level", kWorldHalfHeight) ||
      !number(doc, "finish", level.finish, err, "level") ||
      !number(doc, "killzone", level.killzone, err, "level", kWorldHalfHeight))
    return Failure{err};
  // The fraction is cut off, so a style of 2.7 becomes 2.
  level.groundStyle = static_cast<int>(style);

  if (!doc.contains("ground") || !doc.at("ground").is_array() || doc.at("ground").empty())
    return Failure{"level.ground must list at least one ground piece"};
  int pi = 0;
  size_t points = 0;
  for (const Json& piece : doc.at("ground")) {
    std::string where = "level.ground[" + std::to_string(pi++) + "]";
    if (!piece.is_array() || piece.size() < 2) return Failure{where + " needs at least two points"};
    std::vector<Vec2> pts;
    for (const Json& p : piece) {
      if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
        return Failure{where + " has a point that is not [x, y]"};
      if (++points > kMaxGroundPoints)
        return Failure{"level.ground holds more than " + std::to_string(kMaxGroundPoints) + " points"};
      double x = p[0].get<double>(), y = p[1].get<double>();
      if (!std::isfinite(x) || !std::isfinite(y)) return Failure{where + " has a point that is not finite"};
      if (std::fabs(x) > kWorldHalfWidth || std::fabs(y) > kWorldHalfHeight)
        return Failure{where + " has a point outside the world box"};
      Vec2 v{static_cast<float>(x), static_cast<float>(y)};
      // Compared after narrowing to float, so points that differ only as doubles are caught:
      // 9000.0001 and 9000.0002 both become 9000 and are refused.
      if (!pts.empty() && v.x <= pts.back().x) return Failure{where + ": x must increase from point to point"};
      if (!pts.empty() && v.x - pts.back().x < kMinPointSpacing)
        return Failure{where + " has points closer than " + std::to_string(kMinPointSpacing).substr(0, 4) + " m"};
      // A point exactly at the bottom is refused too, which leaves some thickness under each
      // ground point.
      if (v.y <= level.bottom) return Failure{where + " dips below the level's bottom"};
      pts.push_back(v);
    }
    // Pieces must be apart: after one ending at x = 50 the next must start beyond 50. The
    // left-to-right order this gives is what lets the first and last piece stand for the level's
    // ends below.
    if (!level.ground.empty() && pts.front().x <= level.ground.back().back().x)
      return Failure{where + " overlaps the piece before it"};
    level.ground.push_back(std::move(pts));
  }

  if (doc.contains("ramps")) {
    if (!doc.at("ramps").is_array()) return Failure{"level.ramps is not a list"};
    int i = 0;
    for (const Json& r : doc.at("ramps")) {
      std::string where = "level.ramps[" + std::to_string(i++) + "]";
      LevelRamp ramp;
      // number() fills err whenever it fails, so an empty err here can only mean that the entry is
      // not an object.
      if (!r.is_object() || !number(r, "x", ramp.x, err, where) || !number(r, "length", ramp.length, err, where) ||
          !number(r, "height", ramp.height, err, where))
        return Failure{err.empty() ? where + " is not an object" : err};
      // number() limits only the magnitude, so a length of -6 gets as far as this test.
      if (ramp.length <= 0 || ramp.height <= 0) return Failure{where + " needs a positive length and height"};
      if (ramp.length < kMinRamp || ramp.length > kMaxRampLength || ramp.height < kMinRamp || ramp.height > kMaxRampHeight)
        return Failure{where + " needs a length of 0.2 to 50 m and a height of 0.2 to 20 m"};
      level.ramps.push_back(ramp);
    }
  }
  if (doc.contains("sections")) {
    if (!doc.at("sections").is_array()) return Failure{"level.sections is not a list"};
    int i = 0;
    for (const Json& s : doc.at("sections")) {
      std::string where = "level.sections[" + std::to_string(i++) + "]";
      LevelSection sec;
      if (!s.is_object() || !number(s, "x", sec.x, err, where) || !placements(s, "placements", sec.placements, err, where))
        return Failure{err.empty() ? where + " is not an object" : err};
      level.sections.push_back(std::move(sec));
    }
  }
  if (!placements(doc, "placements", level.placements, err, "level")) return Failure{err};

  // front() and back() are valid here: an empty ground list and pieces of fewer than two points
  // were refused above.
  const auto& first = level.ground.front();
  const auto& last = level.ground.back();
  if (level.finish <= first.front().x || level.finish > last.back().x)
    return Failure{"level.finish must lie on the ground, after the start"};
  // The kill zone lies below the ground mesh, or it would swallow what stands on the ground.
  if (level.killzone > level.bottom - 1) level.killzone = level.bottom - 5;
  return level;
}

Result<LevelData> readLevelFile(const std::filesystem::path& path) {
  // Not readJsonFile: that logs, and the caller logs the one line that says what stands in.
  const DocumentLimits limits;
  Result<std::string> text = readTextFile(path, limits.maxBytes);
  if (!text) return Failure{text.error()};
  Result<Json> doc = parseJson(*text, limits);
  if (!doc) return Failure{path.string() + " is not valid JSON: " + doc.error()};
  Result<LevelData> level = parseLevel(*doc);
  if (!level) return Failure{path.string() + ": " + level.error()};
  if (level->name.empty()) level->name = path.stem().string();
  return level;
}

// Writes the shape parseLevel reads. "y" is left out for a placement on the ground, since writing
// it would pin the placement to a fixed height on the next read.
Json levelToJson(const LevelData& l) {
  auto place = [](const LevelPlacement& p) {
    Json j = {{"template", p.templateName}, {"x", p.x}};
    if (!p.onGround) j["y"] = p.y;
    if (p.rotation != 0) j["rotation"] = p.rotation;
    return j;
  };
  Json doc = {{"name", l.name}, {"ground_style", l.groundStyle}, {"bottom", l.bottom}, {"finish", l.finish}, {"killzone", l.killzone}};
  Json ground = Json::array();
  for (const auto& piece : l.ground) {
    Json pts = Json::array();
    for (Vec2 p : piece) pts.push_back({p.x, p.y});
    ground.push_back(pts);
  }
  doc["ground"] = ground;
  // Starting from an explicit array writes a level without ramps as an empty list, which
  // parseLevel accepts.
  Json ramps = Json::array();
  for (const auto& r : l.ramps) ramps.push_back({{"x", r.x}, {"length", r.length}, {"height", r.height}});
  doc["ramps"] = ramps;
  Json secs = Json::array();
  for (const auto& s : l.sections) {
    Json ps = Json::array();
    for (const auto& p : s.placements) ps.push_back(place(p));
    secs.push_back({{"x", s.x}, {"placements", ps}});
  }
  doc["sections"] = secs;
  Json ps = Json::array();
  for (const auto& p : l.placements) ps.push_back(place(p));
  doc["placements"] = ps;
  return doc;
}

}  // namespace um
