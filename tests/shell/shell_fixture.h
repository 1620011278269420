#pragma once
// What the shell's tests share: the headless GL context drawing a 768 x 1363 design screen on
// as many pixels, the game's resources, a fresh settings store and temporary folder, sound on
// SDL's dummy driver, a recording host, design-space touches and keys, and the virtual clock
// frame by frame.

#include <gtest/gtest.h>

#include <cstdlib>

#include "bridge/recording_host.h"
#include "bridge/zo_host_protocol.h"
#include "bridge/zo_utils.h"
#include "data/temp_store.h"
#include "eng/audio/audio_engine.h"
#include "eng/base/autorelease_pool.h"
#include "eng/event/event_dispatcher.h"
#include "eng/io/file_utils.h"
#include "eng/render/texture_cache.h"
#include "engine/scene/scene_render_fixture.h"
#include "shell/loading.h"
#include "sound/common.h"
#include "support/temp_folder.h"
#include "ui/mu_toolbar.h"
#include "ui/ui_driver.h"

namespace test {

class ShellFixture : public RenderTest, protected UiDriver {
 public:
  static constexpr float kWidth = 768;
  static constexpr float kHeight = 1363;

 protected:
  void SetUp() override {
    RenderTest::SetUp();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::FileUtils::getInstance().setResourceRoot(TOVIRA_ASSET_ROOT);
    eng::FileUtils::getInstance().setSearchPaths({});
    eng::EventDispatcher::getInstance().reset();
    ZoUtils::resetAudioState();
    MuToolbar::resetKeyClickedTimes();
    Loading::resetSwitchState();
    host_.answers[zo_host::kTemporaryFolder] = temporary_.slashed();
    // The click throttle remembers names across tests: each test starts a day after the last.
    static int s_testCount = 0;
    clock_.advanceMillis(86'400'000LL * ++s_testCount);
    scene_ = runEmptyScene(renderer_, {kWidth, kHeight});
    eng::Director::getInstance().drawFrame(0.0f);  // the scene becomes the running one
  }
  void TearDown() override {
    eng::Director::getInstance().reset();
    eng::Director::getInstance().setRenderer(nullptr);
    eng::EventDispatcher::getInstance().reset();
    Loading::resetSwitchState();
    MuToolbar::resetKeyClickedTimes();
    Common::sound.releaseAll();
    eng::AudioEngine::end();
    ZoUtils::resetAudioState();
    eng::TextureCache::getInstance().removeAllTextures();
    scene_.reset();
    RenderTest::TearDown();
  }
  static void key(eng::KeyCode code) {
    eng::EventDispatcher::getInstance().dispatchKeyReleased(code);
  }
  // The running scene's first child of the type, or null.
  template <class T>
  static T* findInRunningScene() {
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    if (scene == nullptr) return nullptr;
    for (const auto& child : scene->getChildren()) {
      if (auto* found = dynamic_cast<T*>(child.get())) return found;
    }
    return nullptr;
  }

  TempStore store_;
  TempFolder temporary_;  // the host's temporary folder
  RecordingHost host_;
  eng::RefPtr<eng::Scene> scene_;
};

}  // namespace test
