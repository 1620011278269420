/*
 * Turns shape files into Box2D fixture definitions and creates fixtures from them on request.
 * addShapesWithFile() checks the file, stores its pixel ratio and passes each body to
 * readFixtures(), which builds the shapes through makePolygon() and makeCircle(). Those two divide
 * by the stored ratio, so it must be set before any body is read. A body enters the map only when
 * all its shapes are accepted, and the attaching methods then look it up by name.
 */
#include "physics/physics_loader.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "eng/base/log.h"
#include "eng/io/plist.h"

namespace {

constexpr const char* kLogTag = "PhysicsLoader";

void logProblem(const std::string& message) { eng::log(kLogTag, "%s", message.c_str()); }

// Trims spaces, then requires the whole rest to be one number: " 1.5 " gives 1.5, while "1.5x" and
// an empty text give nothing.
std::optional<float> readFloat(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops quietly at the first character it cannot use and also accepts "inf" and
  // "nan", so the end position and finiteness are checked separately.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// "{x,y}" with two finite numbers.
std::optional<eng::Vec2> readPoint(const eng::Value& value) {
  const std::string owned = value.asString();  // a copy: the view must not outlive it
  std::string_view text = owned;
  // The shortest possible point, such as "{1,2}", has five characters.
  if (text.size() < 5 || text.front() != '{' || text.back() != '}') return std::nullopt;
  text = text.substr(1, text.size() - 2);
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const auto x = readFloat(text.substr(0, comma));
  // "{12, -3.5}" splits into "12" and " -3.5". A second comma would land in this part and make the
  // number unreadable.
  const auto y = readFloat(text.substr(comma + 1));
  if (!x || !y) return std::nullopt;
  return eng::Vec2(*x, *y);
}

// A missing key gives a shared null value instead of an error, so lookups can be chained. The
// result may point into the map and must not outlive it.
const eng::Value& entry(const eng::ValueMap& map, const char* key) {
  static const eng::Value kNull;
  const auto found = map.find(key);
  return found == map.end() ? kNull : found->second;
}

// Twice the signed area of the polygon.
float doubleArea(const std::vector<b2Vec2>& points) {
  // Shoelace sum: (0,0), (1,0), (1,1), (0,1) add 0 + 1 + 1 + 0 = 2, twice the area of 1. The
  // reverse order gives -2.
  float area = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const b2Vec2& a = points[i];
    // The modulo joins the last point to the first, which closes the outline.
    const b2Vec2& b = points[(i + 1) % points.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return area;
}

// Points the physics engine would weld together count once.
std::size_t distinctPoints(const std::vector<b2Vec2>& points) {
  // This is half the linear slop, squared, because it is compared with a squared distance.
  const float weld = 0.5f * b2_linearSlop * 0.5f * b2_linearSlop;
  std::size_t distinct = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    bool unique = true;
    for (std::size_t j = 0; j < i && unique; ++j) {
      unique = b2DistanceSquared(points[i], points[j]) >= weld;
    }
    distinct += unique ? 1 : 0;
  }
  return distinct;
}

// The material and filter of a fixture entry.
b2FixtureDef readMaterial(const eng::ValueMap& fixture) {
  b2FixtureDef def;
  // The casts keep the low 16 bits, the width of Box2D's filter fields: 65535 stays a mask with
  // every bit set.
  def.filter.categoryBits =
      static_cast<std::uint16_t>(entry(fixture, "filter_categoryBits").asInt64());
  def.filter.maskBits = static_cast<std::uint16_t>(entry(fixture, "filter_maskBits").asInt64());
  def.filter.groupIndex = static_cast<std::int16_t>(entry(fixture, "filter_groupIndex").asInt64());
  def.friction = entry(fixture, "friction").asFloat();
  def.density = entry(fixture, "density").asFloat();
  def.restitution = entry(fixture, "restitution").asFloat();
  def.isSensor = entry(fixture, "isSensor").asBool();
  return def;
}

}  // namespace

PhysicsLoader& PhysicsLoader::getInstance() {
  static auto* s_instance = new PhysicsLoader();  // never destroyed
  return *s_instance;
}

// Box2D gives each fixture its own copy of the shape, so bodies built earlier keep their fixtures.
void PhysicsLoader::reset() { bodyDefs_.clear(); }

void PhysicsLoader::addShapesWithFile(const std::string& file) {
  // The maps below are references into this value, so it has to live until the loop ends.
  const eng::ValueMap root = eng::readPlistFile(file);
  if (root.empty()) return;  // the reader has logged
  const eng::ValueMap& metadata = entry(root, "metadata").asValueMap();
  const eng::ValueMap& bodies = entry(root, "bodies").asValueMap();
  const float ratio = entry(metadata, "ptm_ratio").asFloat();
  // Everything is checked before ptmRatio_ changes, so a rejected file leaves the earlier ratio
  // and bodies as they were.
  if (metadata.empty() || bodies.empty() || !std::isfinite(ratio) || ratio <= 0) {
    logProblem("no shapes in " + file + ": it lacks metadata, a positive ptm_ratio or bodies");
    return;
  }
  // Bodies from earlier files are already in metres and are not rescaled by the new ratio.
  ptmRatio_ = ratio;
  for (const auto& [name, value] : bodies) {
    const eng::ValueMap& body = value.asValueMap();
    const eng::ValueVector& fixtures = entry(body, "fixtures").asValueVector();
    if (fixtures.empty()) continue;  // a body without fixtures is not registered
    auto def = std::make_unique<BodyDef>();
    def->anchorPoint = readPoint(entry(body, "anchorpoint")).value_or(eng::Vec2(0.5f, 0.5f));
    // A body that fails here leaves an earlier one of the same name in place.
    if (!readFixtures(name, fixtures, *def)) continue;
    // Replacing a name destroys its old definition, so a pointer from getBodyDef() must not be
    // kept across another load or a reset().
    bodyDefs_[name] = std::move(def);
  }
}

bool PhysicsLoader::readFixtures(const std::string& name, const eng::ValueVector& entries,
                                 BodyDef& body) const {
  for (const eng::Value& value : entries) {
    const eng::ValueMap& fixture = value.asValueMap();
    const b2FixtureDef material = readMaterial(fixture);
    const auto callbackData = static_cast<std::int32_t>(entry(fixture, "userdataCbValue").asInt());
    // One entry can give several fixtures: three polygons become three definitions with the same
    // material and callback data. An entry of another type gives none and does not fail the body.
    std::vector<std::unique_ptr<b2Shape>> shapes;
    const std::string type = entry(fixture, "fixture_type").asString();
    if (type == "POLYGON") {
      for (const eng::Value& polygon : entry(fixture, "polygons").asValueVector()) {
        shapes.push_back(makePolygon(polygon.asValueVector()));
      }
    } else if (type == "CIRCLE") {
      shapes.push_back(makeCircle(entry(fixture, "circle").asValueMap()));
    }
    for (std::unique_ptr<b2Shape>& shape : shapes) {
      // One refused shape rejects the whole body; the caller drops the fixtures collected so far.
      if (!shape) {
        logProblem("body " + name + " has a shape the physics engine cannot take; not loaded");
        return false;
      }
      FixtureDef& def = body.fixtures.emplace_back();
      def.fixture = material;
      def.shape = std::move(shape);
      // The shape lives on the heap, so this raw pointer stays right when the vector grows and
      // moves its elements.
      def.fixture.shape = def.shape.get();
      def.callbackData = callbackData;
    }
  }
  return true;
}

std::unique_ptr<b2Shape> PhysicsLoader::makePolygon(const eng::ValueVector& vertices) const {
  if (vertices.size() < 3 || vertices.size() > kMaxPolygonVertices) return nullptr;
  std::vector<b2Vec2> points;
  for (const eng::Value& vertex : vertices) {
    const auto point = readPoint(vertex);
    if (!point) return nullptr;
    // Pixels become metres: at a ratio of 32, x = 64 becomes 2.
    points.emplace_back(point->x / ptmRatio_, point->y / ptmRatio_);
  }
  // The engine asserts on fewer than three distinct points or a hull without area.
  if (distinctPoints(points) < 3 || std::fabs(doubleArea(points)) <= b2_epsilon) return nullptr;
  auto shape = std::make_unique<b2PolygonShape>();
  // Set() builds the convex hull of the points, so either winding works, but a dent in the outline
  // would be filled.
  shape->Set(points.data(), static_cast<int32>(points.size()));
  return shape;
}

std::unique_ptr<b2Shape> PhysicsLoader::makeCircle(const eng::ValueMap& circle) const {
  const float radius = entry(circle, "radius").asFloat();
  const auto centre = readPoint(entry(circle, "position"));
  if (!std::isfinite(radius) || radius <= 0 || !centre) return nullptr;
  auto shape = std::make_unique<b2CircleShape>();
  shape->m_radius = radius / ptmRatio_;
  shape->m_p.Set(centre->x / ptmRatio_, centre->y / ptmRatio_);
  return shape;
}

// --- lookups and attaching -----------------------------------------------------------------

const PhysicsLoader::BodyDef* PhysicsLoader::getBodyDef(const std::string& name) const {
  const auto found = bodyDefs_.find(name);
  return found == bodyDefs_.end() ? nullptr : found->second.get();
}

PhysicsLoader::BodyDef* PhysicsLoader::findBody(const std::string& name, const char* operation) {
  const auto found = bodyDefs_.find(name);
  if (found != bodyDefs_.end()) return found->second.get();
  logProblem(std::string(operation) + ": no body named " + name);
  return nullptr;
}

eng::Vec2 PhysicsLoader::getAnchorPointForShape(const std::string& name) const {
  if (const BodyDef* body = getBodyDef(name)) return body->anchorPoint;
  logProblem("getAnchorPointForShape: no body named " + name);
  return {0.5f, 0.5f};
}

void PhysicsLoader::addFixturesToBody(b2Body* body, const std::string& name,
                                      std::uint16_t categoryBits, std::uint16_t maskBits,
                                      std::int16_t groupIndex) {
  BodyDef* def = findBody(name, "addFixturesToBody");
  // The lookup runs before this test, so an unknown name is logged even when the body is null.
  if (def == nullptr || body == nullptr) return;
  for (FixtureDef& fixture : def->fixtures) {
    // This overwrites the stored filter, so a later addFixturesToBodyWithFilter() with this name
    // uses it instead of the file's.
    fixture.fixture.filter.categoryBits = categoryBits;
    fixture.fixture.filter.maskBits = maskBits;
    fixture.fixture.filter.groupIndex = groupIndex;
    // CreateFixture() copies the definition and clones the shape, which lets one definition serve
    // many bodies. Box2D does not allow the call while the world is stepping, for example from a
    // contact callback.
    body->CreateFixture(&fixture.fixture);
  }
}

void PhysicsLoader::addFixturesToBodyWithFilter(b2Body* body, const std::string& name) {
  BodyDef* def = findBody(name, "addFixturesToBodyWithFilter");
  if (def == nullptr || body == nullptr) return;
  for (FixtureDef& fixture : def->fixtures) body->CreateFixture(&fixture.fixture);
}
