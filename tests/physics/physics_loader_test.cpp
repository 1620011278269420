/*
 * Writes small shape files to a temporary folder, loads them and checks the Box2D fixtures that
 * come out, both as stored definitions and attached to bodies. shapeFile(), body() and material()
 * nest pieces of plist text, so a test can replace one part, such as the ratio or a polygon, and
 * leave the rest valid. The loader is one shared instance that keeps its bodies from file to file,
 * so every test begins and ends with reset(). The last test loads the shape file the game itself
 * uses.
 */
#include "physics/physics_loader.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>
#include <gtest/gtest.h>

#include <string>

#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace {

// A shape file of one body: its fixture entries in plist form.
std::string shapeFile(const std::string& bodies, const char* ratio = "32") {
  // The first piece is made a std::string because two literals cannot be joined with +. The ratio
  // stays text so that a case can pass a bad one such as "0".
  return std::string("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>") +
         "<key>metadata</key><dict><key>format</key><integer>1</integer>"
         "<key>ptm_ratio</key><real>" +
         ratio +
         "</real></dict>"
         "<key>bodies</key><dict>" +
         bodies + "</dict></dict></plist>";
}

// The default anchor has two different coordinates, so swapped ones would show, and it differs
// from the {0.5,0.5} that the loader answers for an unknown body.
std::string body(const std::string& name, const std::string& fixtures,
                 const char* anchor = "{0.5,0.25}") {
  return "<key>" + name + "</key><dict><key>anchorpoint</key><string>" + anchor +
         "</string><key>fixtures</key><array>" + fixtures + "</array></dict>";
}

// The numbers differ from each other so that a mixed-up field shows. The mask 196607 is 0x2FFFF,
// too wide for Box2D's 16 bit field: 196607 - 131072 leaves 65535, or 0xFFFF.
std::string material(const char* friction = "0.5") {
  return std::string("<key>density</key><real>2</real><key>friction</key><real>") + friction +
         "</real><key>restitution</key><real>0.25</real><key>isSensor</key><true/>"
         "<key>filter_categoryBits</key><integer>4</integer>"
         "<key>filter_maskBits</key><integer>196607</integer>"
         "<key>filter_groupIndex</key><integer>-3</integer>"
         "<key>userdataCbValue</key><integer>7</integer>";
}

// At the usual ratio of 32 the radius of 64 becomes 2 m and the centre {32,0} becomes (1, 0).
const std::string kCircle = "<dict>" + material() +
                            "<key>fixture_type</key><string>CIRCLE</string><key>circle</key>"
                            "<dict><key>radius</key><real>64</real><key>position</key>"
                            "<string>{32,0}</string></dict></dict>";

// An L shape split into two convex polygons.
const std::string kConcave = "<dict>" + material("0.9") +
                             "<key>fixture_type</key><string>POLYGON</string><key>polygons</key>"
                             "<array><array><string>{0,0}</string><string>{64,0}</string>"
                             "<string>{64,32}</string><string>{0,32}</string></array>"
                             "<array><string>{0,32}</string><string>{32,32}</string>"
                             "<string>{32,96}</string><string>{0,96}</string></array></array>"
                             "</dict>";

class PhysicsLoaderTest : public ::testing::Test {
 protected:
  // Bodies left in the shared loader by an earlier test would answer lookups in this one; the
  // reset in TearDown does the same for whatever runs next.
  void SetUp() override { loader().reset(); }
  void TearDown() override { loader().reset(); }
  static PhysicsLoader& loader() { return PhysicsLoader::getInstance(); }
  // Returns the full path for the loader. Writing under a name already used replaces the earlier
  // text, which the bad input cases rely on.
  std::string write(const std::string& name, const std::string& text) {
    const std::string path = folder_.slashed() + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    return path;
  }
  // Dynamic, because Box2D gives a static body no mass and one test checks that the fixtures add
  // some. The world owns the body and destroys it with itself.
  b2Body* newBody() {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    return world_.CreateBody(&def);
  }

  test::TempFolder folder_;
  b2World world_{b2Vec2(0, -10)};
};

TEST_F(PhysicsLoaderTest, ShapesAreInMetresWithTheirMaterialFilterAndAnchor) {
  loader().addShapesWithFile(
      write("a.plist", shapeFile(body("ball", kCircle) + body("ell", kConcave))));
  EXPECT_FLOAT_EQ(loader().getPtmRatio(), 32);

  const PhysicsLoader::BodyDef* ball = loader().getBodyDef("ball");
  ASSERT_NE(ball, nullptr);
  ASSERT_EQ(ball->fixtures.size(), 1u);
  // A cast to a reference throws std::bad_cast when the shape is of another type, so a wrong type
  // fails the test here.
  const auto& circle = dynamic_cast<const b2CircleShape&>(*ball->fixtures[0].shape);
  EXPECT_FLOAT_EQ(circle.m_radius, 2);
  EXPECT_FLOAT_EQ(circle.m_p.x, 1);
  EXPECT_FLOAT_EQ(circle.m_p.y, 0);
  const b2FixtureDef& def = ball->fixtures[0].fixture;
  // The Box2D definition holds only a plain pointer, which must lead to the shape owned by the
  // same entry; a pointer to any other copy could outlive it.
  EXPECT_EQ(def.shape, ball->fixtures[0].shape.get());
  EXPECT_FLOAT_EQ(def.density, 2);
  EXPECT_FLOAT_EQ(def.restitution, 0.25f);
  EXPECT_TRUE(def.isSensor);
  EXPECT_EQ(def.filter.categoryBits, 4);
  EXPECT_EQ(def.filter.maskBits, 0xFFFF) << "0x2FFFF truncated to 16 bits";
  EXPECT_EQ(def.filter.groupIndex, -3);
  EXPECT_EQ(ball->fixtures[0].callbackData, 7);
  EXPECT_EQ(loader().getAnchorPointForShape("ball"), eng::Vec2(0.5f, 0.25f)) << "not divided";

  const PhysicsLoader::BodyDef* ell = loader().getBodyDef("ell");
  ASSERT_NE(ell, nullptr);
  ASSERT_EQ(ell->fixtures.size(), 2u) << "one definition per polygon, as the file splits it";
  // Both polygons come from one entry in the file, so each must carry that entry's material.
  for (const auto& fixture : ell->fixtures) EXPECT_FLOAT_EQ(fixture.fixture.friction, 0.9f);
  const auto& upper = dynamic_cast<const b2PolygonShape&>(*ell->fixtures[1].shape);
  ASSERT_EQ(upper.m_count, 4);
  float top = 0;
  // Box2D may reorder the vertices when it builds the polygon, so the highest one is searched for
  // and not read from a fixed index. Its y of 96 becomes 96 / 32 = 3 m.
  for (int i = 0; i < upper.m_count; ++i) top = std::max(top, upper.m_vertices[i].y);
  EXPECT_FLOAT_EQ(top, 3);
}

TEST_F(PhysicsLoaderTest, FixturesAttachToManyBodiesAndAnOverwrittenFilterStays) {
  loader().addShapesWithFile(write("a.plist", shapeFile(body("ell", kConcave))));
  b2Body* first = newBody();
  // Gives the fixtures category 1, mask 0xFFFF and group 0 in place of the file's 4, 0xFFFF and
  // -3.
  loader().addFixturesToBody(first, "ell", 1, 0xFFFF, 0);
  b2Body* second = newBody();
  // No filter is passed this time: the second body gets whatever the stored definition holds,
  // which the first call has changed.
  loader().addFixturesToBodyWithFilter(second, "ell");
  int count = 0;
  for (b2Fixture* fixture = second->GetFixtureList(); fixture != nullptr;
       fixture = fixture->GetNext()) {
    ++count;
    EXPECT_EQ(fixture->GetFilterData().categoryBits, 1);
    // The file's own mask also ends up as 0xFFFF, so only the category and the group tell the two
    // filters apart.
    EXPECT_EQ(fixture->GetFilterData().maskBits, 0xFFFF);
    EXPECT_EQ(fixture->GetFilterData().groupIndex, 0);
    EXPECT_TRUE(fixture->IsSensor());
  }
  EXPECT_EQ(count, 2);
  // The first body keeps its fixtures after the second is filled. Sensors count towards mass in
  // Box2D, so the density of 2 shows here.
  EXPECT_GT(first->GetMass(), 0);
}

TEST_F(PhysicsLoaderTest, ALaterFileReplacesABodyOfTheSameNameAndKeepsTheOthers) {
  loader().addShapesWithFile(
      write("a.plist", shapeFile(body("ball", kCircle) + body("ell", kConcave))));
  // Names only "ell", now as a single circle, and brings another ratio.
  loader().addShapesWithFile(write("b.plist", shapeFile(body("ell", kCircle), "64")));
  EXPECT_FLOAT_EQ(loader().getPtmRatio(), 64);
  ASSERT_NE(loader().getBodyDef("ell"), nullptr);
  // One fixture, not three: the new body takes the place of the old two polygons and is not added
  // to them.
  EXPECT_EQ(loader().getBodyDef("ell")->fixtures.size(), 1u);
  EXPECT_NE(loader().getBodyDef("ball"), nullptr);
  loader().reset();
  EXPECT_EQ(loader().getBodyDef("ball"), nullptr);
  // A reset drops the bodies but keeps the last ratio read.
  EXPECT_FLOAT_EQ(loader().getPtmRatio(), 64);
}

TEST_F(PhysicsLoaderTest, BadInputLogsAndLoadsNothingOfIt) {
  // Three points on one line enclose no area, so they make no polygon.
  const std::string degenerate =
      "<dict><key>fixture_type</key><string>POLYGON</string><key>polygons</key><array><array>"
      "<string>{0,0}</string><string>{1,1}</string><string>{2,2}</string></array></array></dict>";
  // Nine points are one more than the eight Box2D allows by default. The lambda is called on the
  // spot so that the finished text can be const.
  const std::string nine = [] {
    std::string points;
    for (int i = 0; i < 9; ++i)
      points +=
          "<string>{" + std::to_string(i * 10) + "," + std::to_string((i * i) % 7) + "}</string>";
    return "<dict><key>fixture_type</key><string>POLYGON</string><key>polygons</"
           "key><array><array>" +
           points + "</array></array></dict>";
  }();
  const std::string badCircle =
      "<dict><key>fixture_type</key><string>CIRCLE</string><key>circle</key><dict>"
      "<key>radius</key><real>-4</real><key>position</key><string>{0,0}</string></dict></dict>";
  // Two of the three points are bad: one holds nan, which C's strtod reads as a number, the other
  // a letter.
  const std::string badPoint =
      "<dict><key>fixture_type</key><string>POLYGON</string><key>polygons</key><array><array>"
      "<string>{0,0}</string><string>{nan,1}</string><string>{2,x}</string></array></array></dict>";
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"not a plist", "<plist><dict><key>bodies"},
      {"no metadata", "<plist version=\"1.0\"><dict><key>bodies</key><dict>" + body("b", kCircle) +
                          "</dict></dict></plist>"},
      {"zero ratio", shapeFile(body("b", kCircle), "0")},
      {"collinear polygon", shapeFile(body("b", degenerate))},
      {"nine vertices", shapeFile(body("b", nine))},
      {"negative radius", shapeFile(body("b", badCircle))},
      {"unreadable vertex", shapeFile(body("b", badPoint))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case, so the count below covers this file alone. It includes the
    // lookup too, so getBodyDef() must stay silent about an unknown name.
    test::LogCapture log;
    loader().addShapesWithFile(write("bad.plist", c.text));
    EXPECT_EQ(loader().getBodyDef("b"), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
  }
  test::LogCapture log;
  loader().addShapesWithFile(folder_.slashed() + "missing.plist");
  b2Body* target = newBody();
  loader().addFixturesToBody(target, "nobody", 1, 0xFFFF, 0);
  loader().addFixturesToBodyWithFilter(target, "nobody");
  // An unknown body still gets a usable anchor, the centre.
  EXPECT_EQ(loader().getAnchorPointForShape("nobody"), eng::Vec2(0.5f, 0.5f));
  EXPECT_EQ(target->GetFixtureList(), nullptr);
  // One line for each of the four calls above that could not do their work: the missing file, the
  // two attachments and the anchor lookup.
  EXPECT_EQ(log.lines().size(), 4u);
}

TEST_F(PhysicsLoaderTest, TheGamesShapeFileLoadsEveryBody) {
  loader().addShapesWithFile(std::string(TOVIRA_ASSET_ROOT) + "/game/box2d/p003_test.plist");
  for (const char* name : {"floor", "block", "roof", "coin", "star"}) {
    EXPECT_NE(loader().getBodyDef(name), nullptr) << name;
  }
  EXPECT_EQ(loader().getBodyDef("roof")->fixtures.size(), 2u);
}

}  // namespace
