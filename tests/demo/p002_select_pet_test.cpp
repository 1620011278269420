/*
 * Exercises the pet selection screen: the list, the large picture with its name, and the stored
 * choice. Choosing a pet updates the picture and label found by name in the layout, and writes the
 * index to UserDefault, from which a newly opened screen starts. The tests mix real taps with
 * direct choosePet calls to reach moments in the middle of an animation.
 */
#include "demo/p002_select_pet.h"

#include <gtest/gtest.h>

#include "eng/io/user_default.h"
#include "eng/scene/label.h"
#include "shell/mu_popup_menu.h"
#include "shell/shell_fixture.h"
#include "ui/zo_layer_json.h"
#include "ui/zo_scroll_layer.h"
#include "ui/zo_sprite_image_view.h"

namespace {

class P002SelectPetTest : public test::ShellFixture {
 protected:
  P002SelectPet* open() {
    P002SelectPet* screen = P002SelectPet::create(nullptr);
    EXPECT_NE(screen, nullptr);
    if (screen != nullptr) scene_->addChild(screen);
    frame();
    return screen;
  }
  // A missing node, or one of another type, gives an empty string, so the comparison in the test
  // fails instead of the program crashing.
  static std::string choiceFile(const P002SelectPet& screen) {
    auto* choice = dynamic_cast<ZoSprite*>(screen.getSceneJson()->getSubNode("choice"));
    return choice != nullptr ? choice->getSpriteFileName() : "";
  }
  static std::string petName(const P002SelectPet& screen) {
    const eng::Label* label = screen.getSceneJson()->getSubLabel("petName");
    return label != nullptr ? label->getString() : "";
  }
};

TEST_F(P002SelectPetTest, APageOfPetsWhoseTappedOneIsShownLargeAndKept) {
  P002SelectPet* screen = open();
  ASSERT_NE(screen, nullptr);
  ZoScrollLayer* list = screen->getPetList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->getItemCount(), P002SelectPet::kPetCount);
  // Indices start at 0 and file numbers at 1, so index 0 shows pet01 and index 1 shows pet02. This
  // line relies on no other choice having been stored before.
  EXPECT_EQ(choiceFile(*screen), "game/images/demo/pet01.png");

  // Taken before the first tap, while the picture is at rest, as the reference for where hops must
  // end.
  const eng::Vec2 home = screen->getSceneJson()->getSubNode("choice")->getPosition();
  const eng::Node* second = list->getItem(1)->getContentNode();
  // A node's position is in its parent's space, so the parent does the conversion.
  tap(second->getParent()->convertToWorldSpace(second->getPosition()));
  wait(0.1);
  screen->choosePet(2);  // in the middle of the first hop
  // Long enough for the second hop to end. Had it taken the raised position of the interrupted hop
  // as its base, the picture would come to rest away from home.
  wait(0.5);
  EXPECT_EQ(screen->getSceneJson()->getSubNode("choice")->getPosition(), home)
      << "every hop lands where the pet stands";
  // Returns to index 1 after the interruption; this is the value the reopened screen must find.
  screen->choosePet(1);
  EXPECT_EQ(screen->getChosenPet(), 1);
  EXPECT_EQ(choiceFile(*screen), "game/images/demo/pet02.png");
  EXPECT_EQ(petName(*screen), "Blueberry · 蓝莓");
  EXPECT_EQ(eng::UserDefault::getInstance().getIntegerForKey(P002SelectPet::kChoiceKey), 1);

  screen->removeFromParent();
  P002SelectPet* again = open();
  EXPECT_EQ(again->getChosenPet(), 1) << "the choice is remembered";
  // The count is one past the last valid index, the nearest value that must be refused.
  again->choosePet(P002SelectPet::kPetCount);
  EXPECT_EQ(again->getChosenPet(), 1) << "no such pet";
}

TEST_F(P002SelectPetTest, ItsPopupMenuHasNoBackButton) {
  P002SelectPet* screen = open();
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->getPopupMenu(), nullptr);
  EXPECT_EQ(screen->getPopupMenu()->getButtonByTag(PBase::kTagBack), nullptr);
  EXPECT_NE(screen->getPopupMenu()->getButtonByTag(PBase::kTagHome), nullptr);
}

}  // namespace
