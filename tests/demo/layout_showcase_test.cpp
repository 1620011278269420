/*
 * Opens the demo screens built from layout files and checks that they come up complete. The first
 * test creates the screen directly, once per layout dialect; the second goes through the loader
 * registry, as a choice from the menu would, and needs the screens registered first.
 */
#include "demo/layout_showcase.h"

#include <gtest/gtest.h>

#include "demo/demo_screens.h"
#include "demo/p001_welcome.h"
#include "shell/loading.h"
#include "shell/mu_popup_menu.h"
#include "shell/p_loader.h"
#include "shell/shell_fixture.h"
#include "ui/zo_layer_json.h"

namespace {

using LayoutShowcaseTest = test::ShellFixture;

TEST_F(LayoutShowcaseTest, EachDialectsLayoutShowsWholeWithTheMenu) {
  const std::pair<int, const char*> showcases[] = {
      {LayoutShowcase::kOlderDialectNumber, LayoutShowcase::kOlderDialectFile},
      {LayoutShowcase::kNewerDialectNumber, LayoutShowcase::kNewerDialectFile}};
  for (const auto& [number, file] : showcases) {
    SCOPED_TRACE(file);
    LayoutShowcase* screen = LayoutShowcase::create(number, file, nullptr);
    ASSERT_NE(screen, nullptr);
    scene_->addChild(screen);
    EXPECT_EQ(screen->getGameNumber(), number);
    ASSERT_NE(screen->getSceneJson(), nullptr);
    EXPECT_EQ(screen->getSceneJson()->getJsonFileName(), file);
    // A layout that was only partly understood could still give a node, so the number of named
    // nodes is checked as well.
    EXPECT_GT(screen->getSceneJson()->getSubNodeCount(), 10);
    EXPECT_NE(screen->getPopupMenu(), nullptr);
    // Removed so that the next dialect's screen does not lie on top of this one in the shared
    // scene.
    screen->removeFromParent();
  }
}

TEST_F(LayoutShowcaseTest, EveryTestMenuEntryOpensARegisteredScreen) {
  registerDemoScreens();
  for (const P001Welcome::Entry& entry : P001Welcome::testMenu()) {
    if (entry.gameNumber == 21) continue;  // the game registers its own screen
    SCOPED_TRACE(entry.title);
    const PLoader* loader = PLoader::getLoader(entry.gameNumber);
    ASSERT_NE(loader, nullptr);
    // This screen is never added to the scene, so the RefPtr is what keeps it alive until the end
    // of the pass.
    eng::RefPtr<eng::Node> screen(loader->getCreateSceneSelector()(nullptr));
    auto* base = dynamic_cast<PBase*>(screen.get());
    ASSERT_NE(base, nullptr);
    // Comparing the numbers catches a loader registered under another screen's number.
    EXPECT_EQ(base->getGameNumber(), entry.gameNumber);
  }
}

}  // namespace
