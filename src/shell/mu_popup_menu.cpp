/*
 * Keeps two rows of tagged buttons around one main button and moves them between an open and a
 * folded layout. The rows are lists of tags, not pointers: a Row is built from the current lists
 * and main button position whenever one is needed, and openRow or foldRow looks the buttons up by
 * tag. Presses arrive in onMenuButtonClick, which toggles the menu for the main button and then
 * passes the press to the toolbar. Without a main button the rows neither open nor fold, so it
 * should be set first.
 */
#include "shell/mu_popup_menu.h"

#include <algorithm>

#include "eng/action/delay_time.h"
#include "eng/action/ease_actions.h"
#include "eng/action/instant_actions.h"
#include "eng/action/move_actions.h"
#include "eng/action/sequence.h"
#include "eng/event/event_listener_keyboard.h"
#include "eng/scene/director.h"
#include "ui/zo_button.h"

MuPopupMenu* MuPopupMenu::create(ButtonCallback onButtonClick) {
  return eng::createAutoreleased<MuPopupMenu>(std::move(onButtonClick));
}

MuPopupMenu::MuPopupMenu() { setInvisibleBackKey(true); }

bool MuPopupMenu::init(ButtonCallback onButtonClick) {
  if (!MuToolbar::init(std::move(onButtonClick))) return false;
  // The menu looks at every touch on the screen, closes itself and lets the touch go on.
  setClickAble(true);
  noClickMoveEffect();
  setTouchSwallowsTouches(false);
  const eng::Size& window = eng::Director::getInstance().getWinSize();
  setCustomizeTouchRect(eng::Rect(0, 0, window.width, window.height), false);
  // Only an open menu reports the auto-close: a closed one would tell of every tap.
  setOnTouchAble([this](eng::Node*, ZoTouchEvent*) {
    // Notifies, so the owner's callback hears of the auto-close just as it does of a closeMenu
    // call.
    if (autoCloseMenu_ && opened_) closeMenu(true, false);
    return false;
  });
  return true;
}

// --- buttons ---------------------------------------------------------------------------------

ZoButton* MuPopupMenu::setMainButton(const std::string& file, float x, float y, int tag,
                                     float scale, std::optional<std::string> selectedSuffix,
                                     const std::string& selectedFile, int zOrder,
                                     int touchPriority) {
  // The tag is stored even if the button cannot be made; mainButton() then finds nothing under it
  // and the rows stay where they are.
  mainButtonTag_ = tag;
  ZoButton* button = addButton(file, x, y, tag, scale, std::move(selectedSuffix), selectedFile,
                               zOrder, touchPriority);
  // The size on screen sets the row spacing: an image 80 wide at scale 0.5 counts as 40, which
  // with the default space of 10 gives a step of 50. A later setScale on the button is not
  // followed.
  if (button != nullptr) {
    const eng::Size& content = button->getContentSize();
    mainButtonSize_ = {content.width * button->getScaleX(), content.height * button->getScaleY()};
  }
  return button;
}

// The row spacing still comes from the size measured in setMainButton, whichever button carries
// the new tag.
void MuPopupMenu::setMainButtonTag(int tag) {
  mainButtonTag_ = tag;
  foldRow(horizontalRow(), true);
  foldRow(verticalRow(), true);
}

// Shared by the four add methods; fixedRow is null for an ordinary button. The tag joins the lists
// before the button exists and stays there if creation fails, which is why the row loops skip tags
// without a button. The button starts at 0, 0 and gets its real place from the next fold or
// opening.
ZoButton* MuPopupMenu::addRowButton(std::vector<int>& row, std::vector<int>* fixedRow,
                                    const std::string& file, int tag, float scale,
                                    std::optional<std::string> selectedSuffix,
                                    const std::string& selectedFile, int touchPriority) {
  if (fixedRow != nullptr) fixedRow->push_back(tag);
  row.push_back(tag);
  return addButton(file, 0, 0, tag, scale, std::move(selectedSuffix), selectedFile, 0,
                   touchPriority);
}

ZoButton* MuPopupMenu::addHorizontalButton(const std::string& file, int tag, float scale,
                                           std::optional<std::string> selectedSuffix,
                                           const std::string& selectedFile, int touchPriority) {
  return addRowButton(horizontalTags_, nullptr, file, tag, scale, std::move(selectedSuffix),
                      selectedFile, touchPriority);
}

ZoButton* MuPopupMenu::addVerticalButton(const std::string& file, int tag, float scale,
                                         std::optional<std::string> selectedSuffix,
                                         const std::string& selectedFile, int touchPriority) {
  return addRowButton(verticalTags_, nullptr, file, tag, scale, std::move(selectedSuffix),
                      selectedFile, touchPriority);
}

ZoButton* MuPopupMenu::addFixedHorizontalButton(const std::string& file, int tag, float scale,
                                                std::optional<std::string> selectedSuffix,
                                                const std::string& selectedFile,
                                                int touchPriority) {
  return addRowButton(horizontalTags_, &fixedHorizontalTags_, file, tag, scale,
                      std::move(selectedSuffix), selectedFile, touchPriority);
}

ZoButton* MuPopupMenu::addFixedVerticalButton(const std::string& file, int tag, float scale,
                                              std::optional<std::string> selectedSuffix,
                                              const std::string& selectedFile, int touchPriority) {
  return addRowButton(verticalTags_, &fixedVerticalTags_, file, tag, scale,
                      std::move(selectedSuffix), selectedFile, touchPriority);
}

ZoButton* MuPopupMenu::setVerticalMoreGameButton(const std::string& file, int tag, float scale,
                                                 std::optional<std::string> selectedSuffix,
                                                 const std::string& selectedFile, int /*unused*/,
                                                 int touchPriority) {
  return addFixedVerticalButton(file, tag, scale, std::move(selectedSuffix), selectedFile,
                                touchPriority);
}

// The fixed list is untouched, so a fixed button keeps its resting slot whatever the new order. A
// button whose tag is left out is not removed, but opening and folding no longer move it.
void MuPopupMenu::setHorizontalButtonTags(const std::vector<int>& tags) {
  horizontalTags_ = tags;
  foldRow(horizontalRow(), true);
}

void MuPopupMenu::setVerticalButtonTags(const std::vector<int>& tags) {
  verticalTags_ = tags;
  foldRow(verticalRow(), true);
}

int MuPopupMenu::getHorizontalButtonCount() const {
  return static_cast<int>(horizontalTags_.size());
}

int MuPopupMenu::getVerticalButtonCount() const { return static_cast<int>(verticalTags_.size()); }

int MuPopupMenu::getTagIndex(const std::vector<int>& list, int tag) {
  const auto found = std::find(list.begin(), list.end(), tag);
  return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

// The tag is erased last because closeMenu folds by the row lists; erased earlier, the button
// would not fly back with the others.
void MuPopupMenu::removeItem(int tag) {
  if (ZoButton* button = getButtonByTag(tag)) {
    if (opened_) {
      closeMenu(true, false);
      // The delay of 0.5 s outlasts the 0.2 s fold. This sequence does not carry kMoveActionTag,
      // so a new move on the button does not cancel the removal.
      button->runAction(
          eng::Sequence::create(eng::DelayTime::create(kRemoveDelay), eng::RemoveSelf::create()));
    } else {
      button->removeFromParentAndCleanup(true);
    }
  }
  for (std::vector<int>* list :
       {&horizontalTags_, &verticalTags_, &fixedHorizontalTags_, &fixedVerticalTags_}) {
    std::erase(*list, tag);
  }
}

// --- rows ------------------------------------------------------------------------------------

// Rows grow away from the screen edges the main button is nearest to.
MuPopupMenu::Row MuPopupMenu::horizontalRow() const {
  // With a space of 10 and a main button 80 wide the step is 90, so the buttons' centres stand 90,
  // 180 and 270 from it.
  float step = static_cast<float>(buttonSpace_) + mainButtonSize_.width;
  if (ZoButton* main = mainButton()) {
    // The position is relative to the parent, so it must be converted before it can be compared
    // with the window. In a window 960 wide, a main button at x 700 gets a step of -90 and its row
    // grows to the left; at exactly 480 it still grows to the right.
    const eng::Vec2 inScene = main->getParent()->convertToWorldSpace(main->getPosition());
    if (inScene.x > eng::Director::getInstance().getWinSize().width * 0.5f) step = -step;
  }
  // The Row refers to the member lists and does not copy them, so use it at once and do not keep
  // it while tags change.
  return {horizontalTags_, fixedHorizontalTags_, {step, 0}};
}

// Same rule along y: a main button in the half with larger y gets a negative step.
MuPopupMenu::Row MuPopupMenu::verticalRow() const {
  float step = static_cast<float>(buttonSpace_) + mainButtonSize_.height;
  if (ZoButton* main = mainButton()) {
    const eng::Vec2 inScene = main->getParent()->convertToWorldSpace(main->getPosition());
    if (inScene.y > eng::Director::getInstance().getWinSize().height * 0.5f) step = -step;
  }
  return {verticalTags_, fixedVerticalTags_, {0, step}};
}

// A button has one row movement at a time. Without the stop, a quick second press would leave the
// fly-out and the fold-back pulling at the same button; its other actions go on.
void MuPopupMenu::runMove(eng::Node* button, eng::Action* action) {
  button->stopActionByTag(kMoveActionTag);
  action->setTag(kMoveActionTag);
  button->runAction(action);
}

void MuPopupMenu::openRow(const Row& row, bool atOnce) {
  ZoButton* main = mainButton();
  if (main == nullptr) return;
  eng::Vec2 position = main->getPosition();
  for (const int tag : row.tags) {
    ZoButton* button = getButtonByTag(tag);
    if (button == nullptr) continue;
    // The position advances only for buttons that exist, so a missing one leaves no gap: with a
    // step of 90 and the second of three missing, the third lands at 180.
    position = position + row.step;
    if (atOnce) {
      button->setVisible(true);
      button->setPosition(position);
    } else {
      // Show comes first because folding hides the ordinary buttons.
      runMove(button, eng::Sequence::create(
                          eng::Show::create(),
                          eng::EaseBackOut::create(eng::MoveTo::create(kMoveSeconds, position))));
    }
  }
}

void MuPopupMenu::foldRow(const Row& row, bool atOnce) {
  ZoButton* main = mainButton();
  if (main == nullptr) return;
  const eng::Vec2 home = main->getPosition();
  for (std::size_t l = 0; l < row.tags.size(); ++l) {
    ZoButton* button = getButtonByTag(row.tags[l]);
    if (button == nullptr) continue;
    // A fixed button rests at its index in the fixed list, not in the row: with a step of 90 the
    // second fixed button rests 180 from the main button, even if it is fifth in the row. An
    // ordinary one gets -1 and rests under the main button.
    const int k = getTagIndex(row.fixedTags, row.tags[l]);
    const eng::Vec2 rest = k < 0 ? home : home + row.step * static_cast<float>(k + 1);
    if (atOnce) {
      // A movement still running would drag the button away again after it has been placed.
      button->stopActionByTag(kMoveActionTag);
      if (k < 0) button->setVisible(false);
      button->setPosition(rest);
      // Stacks the row below the main button, earlier buttons above later ones: with the main
      // button at 0 the first gets -1 and the third -3.
      button->setLocalZOrder(main->getLocalZOrder() - static_cast<int>(l + 1));
    } else if (k < 0) {
      // Hides only after the move, so the button is seen flying back.
      runMove(button,
              eng::Sequence::create(eng::MoveTo::create(kMoveSeconds, rest), eng::Hide::create()));
    } else {
      runMove(button, eng::MoveTo::create(kMoveSeconds, rest));
    }
  }
}

// --- opening and closing ------------------------------------------------------------------

void MuPopupMenu::openNow() {
  if (opened_ || mainButton() == nullptr) return;
  // Set before refreshMainItem, which picks the image by this flag.
  opened_ = true;
  openRow(horizontalRow(), false);
  openRow(verticalRow(), false);
  refreshMainItem();
}

// Does not ask whether the menu is open, so a forced close puts a closed menu's buttons back in
// place too.
void MuPopupMenu::closeNow(bool animated) {
  opened_ = false;
  foldRow(horizontalRow(), !animated);
  foldRow(verticalRow(), !animated);
  refreshMainItem();
}

void MuPopupMenu::notifyMainButton(bool notify) {
  // Calls the toolbar's handler directly: this class's own override would see the main button's
  // tag and toggle the menu again.
  if (notify) MuToolbar::onMenuButtonClick(mainButton(), nullptr);
}

void MuPopupMenu::openMenu(bool notify) {
  if (!opened_) openNow();
  notifyMainButton(notify);
}

void MuPopupMenu::closeMenu(bool notify, bool force) {
  // A forced close is the unanimated one, hence the negation.
  if (opened_ || force) closeNow(!force);
  notifyMainButton(notify);
}

void MuPopupMenu::toggleMenu(bool notify) {
  if (opened_) {
    closeNow(true);
  } else {
    openNow();
  }
  notifyMainButton(notify);
}

void MuPopupMenu::refreshMainItem() {
  ZoButton* main = mainButton();
  if (main == nullptr || main->getZoInstanceType() != kSprite) return;
  if (opened_) {
    main->loadSpriteTextureAddSuffix("_", "opened", false);
  } else {
    main->loadSpriteTextureRemoveSuffix("_", false);
  }
}

void MuPopupMenu::onMenuButtonClick(eng::Node* node, ZoTouchEvent* event) {
  const eng::RefPtr<eng::Node> keepAlive(this);  // the callback may remove the menu
  // Toggles before the callback, so the owner already sees the new isOpened() state, and without
  // notifying, since the next call reports the press.
  if (node != nullptr && node->getTag() == mainButtonTag_) toggleMenu(false);
  MuToolbar::onMenuButtonClick(node, event);
}

void MuPopupMenu::onEnter() {
  MuToolbar::onEnter();
  foldRow(horizontalRow(), true);
  foldRow(verticalRow(), true);
}
