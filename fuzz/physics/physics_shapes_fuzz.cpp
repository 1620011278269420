// Physics shape files: the bodies read, each attached to a body of a small world, and the
// world stepped.

#include <box2d/box2d.h>

#include "eng/io/plist.h"
#include "physics/physics_loader.h"
#include "support/fuzz_support.h"

// Reads the shapes twice: through the loader, which keeps them, and as a plain dict that supplies
// the body names to ask the loader for. The world owns the bodies it creates and frees them when
// it goes out of scope.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::asText(data, size);
  const fuzz::InputFile file(text, "shapes.plist");
  PhysicsLoader& loader = PhysicsLoader::getInstance();
  // The loader is shared by the whole process, so shapes of an earlier input must not carry over.
  loader.reset();
  loader.addShapesWithFile(file.path());

  b2World world(b2Vec2(0.0f, -10.0f));
  const eng::ValueMap shapes = eng::readPlistData(text);
  if (const auto bodies = shapes.find("bodies");
      bodies != shapes.end() && bodies->second.getType() == eng::Value::Type::kMap) {
    for (const auto& [name, body] : bodies->second.asValueMap()) {
      b2BodyDef definition;
      definition.type = b2_dynamicBody;
      loader.addFixturesToBody(world.CreateBody(&definition), name, 1, 0xFFFF, 0);
      (void)loader.getAnchorPointForShape(name);
    }
  }
  for (int i = 0; i < 10; ++i) world.Step(1.0f / 60.0f, 8, 3);
  loader.reset();
  return 0;
}
