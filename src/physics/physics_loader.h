#pragma once
// PhysicsLoader: reads shape files of a physics shape editor (property lists of
// named bodies, each a list of polygon and circle fixtures in pixels with their
// material and collision filter), converts them once into rigid-body fixture
// definitions in metres, and attaches those to any number of bodies by name.
// It also gives each body's anchor point, where a sprite showing the body is
// anchored. A missing or malformed file, a shape the physics engine would
// refuse, or an unknown body name gives one log line and no fixtures.

#include <box2d/b2_fixture.h>
#include <box2d/b2_shape.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "eng/base/value.h"
#include "eng/base/vec2.h"

class b2Body;

class PhysicsLoader {
 public:
  // One fixture ready for the physics engine; owns its shape.
  struct FixtureDef {
    b2FixtureDef fixture;  // user data always null; shape points at `shape`
    std::unique_ptr<b2Shape> shape;
    std::int32_t callbackData = 0;  // the file's "userdataCbValue", kept here only
  };
  // One named body: its fixtures in file order and its anchor point as written.
  struct BodyDef {
    std::vector<FixtureDef> fixtures;
    eng::Vec2 anchorPoint;
  };

  // The one loader, empty at first; lives until the process ends.
  static PhysicsLoader& getInstance();

  // Adds (or replaces, by name) the bodies of the file; earlier files' bodies stay.
  void addShapesWithFile(const std::string& file);
  // Forgets every body; the ratio stays.
  void reset();
  // Pixels per metre of the file loaded last; 0 before any.
  [[nodiscard]] float getPtmRatio() const { return ptmRatio_; }
  // (0.5, 0.5) for a body nobody loaded.
  [[nodiscard]] eng::Vec2 getAnchorPointForShape(const std::string& name) const;
  // Gives the named body's fixtures this filter, kept for later attachments, and creates
  // them on the body.
  void addFixturesToBody(b2Body* body, const std::string& name, std::uint16_t categoryBits,
                         std::uint16_t maskBits, std::int16_t groupIndex);
  // Creates the named body's fixtures on the body with their stored filters.
  void addFixturesToBodyWithFilter(b2Body* body, const std::string& name);
  [[nodiscard]] const BodyDef* getBodyDef(const std::string& name) const;

  // Shapes the physics engine accepts: 3 to 8 vertices, finite, spread over a real area.
  static constexpr int kMaxPolygonVertices = 8;

 private:
  PhysicsLoader() = default;
  [[nodiscard]] BodyDef* findBody(const std::string& name, const char* operation);
  // The body's fixtures, or nothing (logged) when the entry is malformed.
  [[nodiscard]] bool readFixtures(const std::string& name, const eng::ValueVector& entries,
                                  BodyDef& body) const;
  [[nodiscard]] std::unique_ptr<b2Shape> makePolygon(const eng::ValueVector& vertices) const;
  [[nodiscard]] std::unique_ptr<b2Shape> makeCircle(const eng::ValueMap& circle) const;

  std::map<std::string, std::unique_ptr<BodyDef>> bodyDefs_;
  float ptmRatio_ = 0;
};
