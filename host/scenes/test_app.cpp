/*
 * At launch sets the design resolution, builds the scene and hands it to the director, whose
 * animation then stops and restarts with the moves to the background and back.
 */
#include "scenes/test_app.h"

#include "eng/base/log.h"
#include "eng/scene/director.h"
#include "scenes/test_scene.h"

namespace host {

bool TestApp::applicationDidFinishLaunching() {
  if (autoplayFloors_.has_value()) {
    eng::log("host", "%s: %s", "autoplay",
             eng::formatString("%d floors asked, but a test scene does not play itself",
                               *autoplayFloors_)
                 .c_str());
  }
  eng::Director& director = eng::Director::getInstance();
  director.setDesignResolutionSize(kTestDesignSize.width, kTestDesignSize.height, scene_.policy);
  eng::Scene* scene = scene_.create();
  // Reports the launch as failed before the director is given a scene to run.
  if (scene == nullptr) return false;
  director.runWithScene(scene);
  return true;
}

void TestApp::applicationDidEnterBackground() { eng::Director::getInstance().stopAnimation(); }

void TestApp::applicationWillEnterForeground() { eng::Director::getInstance().startAnimation(); }

}  // namespace host
