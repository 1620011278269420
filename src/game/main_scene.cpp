/*
 * Builds the game screen's nodes and drives a run from the first tap to the game-over panel. init
 * creates the controls before the floor manager, whose callbacks then feed the floor counter, undo
 * button, hearts and coins. Each accepted tap goes through onPlayFieldTouched, which drops the
 * flying floor and either asks for the next one or calls handleDeath. From there endOfRun opens a
 * panel, and restartGame or gotoSavedFloor leads back into play. isGameStarted, isDieHandled and
 * the undo button's tag are the shared state that decides what a tap may do.
 */
#include "game/main_scene.h"

#include <array>

#include "bridge/zo_utils.h"
#include "data/common_template.h"
#include "data/util_instance.h"
#include "eng/action/ease_actions.h"
#include "eng/action/instant_actions.h"
#include "eng/action/move_actions.h"
#include "eng/action/sequence.h"
#include "eng/action/transform_actions.h"
#include "eng/base/log.h"
#include "eng/event/event_dispatcher.h"
#include "eng/event/event_listener_touch_one_by_one.h"
#include "eng/scene/label.h"
#include "main_scene_settings.h"
#include "panels/head_start_layer.h"
#include "sound/common.h"

namespace {

// Lower than kDieLayerZ (4), kPauseLayerZ (5) and the other panel z values, so panels at those
// values cover the screen nodes.
constexpr int kScreenNodeZ = 3;
constexpr int kMoreGameButtonZ = 5;
constexpr float kDeathDelaySeconds = 0.1f;
constexpr float kDailyCheckDelaySeconds = 0.1f;
constexpr float kUndoMoveSeconds = 0.8f;
constexpr float kPlaceholderSize = 110.0f;
constexpr float kSaveButtonHeight = 140.0f;
// A run of more floors than this opens the daily task panel before the game-over panel.
constexpr int kDailyFloorTask = 39;
constexpr const char* kStarSoundA = "Common:009";
constexpr const char* kStarSoundB = "Common:010";

// The "towerCount" value of a run: tens below 120, then the largest mark not above it;
// nothing for a run below 10 floors.
int towerCountBucket(int floors) {
  // Integer division drops the units: 119 gives 110 and 9 gives 0, which the caller takes as
  // nothing to report.
  if (floors < 120) return floors / 10 * 10;
  constexpr std::array<int, 10> kMarks = {120, 150, 200, 300, 400, 500, 1000, 2000, 5000, 10000};
  // The marks must stay in ascending order, because the last one that fits wins: 250 passes 120,
  // 150 and 200 and gives 200. Anything from 10000 up gives 10000.
  int bucket = kMarks[0];
  for (const int mark : kMarks) {
    if (mark <= floors) bucket = mark;
  }
  return bucket;
}

// Returns null when the image cannot be loaded, so callers check before placing the button. The
// button swallows its touches to keep a press from also reaching the play field and dropping a
// floor. onClick gets the pressed node, without the touch event.
ZoButton* makeButton(const std::string& file, std::function<void(eng::Node*)> onClick) {
  ZoButton* button = ZoButton::create(file);
  if (button == nullptr) return nullptr;  // the loader logged it
  button->setAnchorPoint({0.5f, 0.5f});
  button->setTouchSwallowsTouches(true);
  button->setOnClick(
      [onClick = std::move(onClick)](eng::Node* node, ZoTouchEvent*) { onClick(node); });
  return button;
}

// An empty node that only marks a position and size on the overlay; setMoreGameWidgetVisible, for
// one, makes its button follow such a node. The parent owns it, and the returned pointer is a
// plain reference.
eng::Node* makePlaceholder(eng::Node* parent, float height, const eng::Vec2& position) {
  eng::Node* node = eng::Node::create();
  node->setContentSize({kPlaceholderSize, height});
  node->setAnchorPoint({0.5f, 0.5f});
  node->setPosition(position);
  parent->addChild(node);
  return node;
}

}  // namespace

// --- building ----------------------------------------------------------------------------

bool MainScene::init(void* sceneParam) {
  // The order of the steps below matters: addUndoButton and initCoinNode need gameRunNode, and the
  // floor manager comes after the controls because its callbacks reach them. A failed floor
  // manager fails the whole scene, since the run code uses it without a null check.
  skinIdx = 1;
  if (!PBase::init(sceneParam)) return false;
  listenForPlayFieldTouches();
  initVars();
  initBgNode();
  initPerStartNode();
  initSkinNode();
  initInsuranceNode();
  initShowNode();
  initGameRunNode();
  if (!initFloorNode()) return false;
  initFollowAdsNodes();
  // Delayed so that the check runs after init has finished: showDailyTask may pause the game,
  // which needs the floor manager and the nodes built above.
  runActionDelay(kDailyCheckDelaySeconds, [this] { showDailyTask(1); });
  return true;
}

void MainScene::listenForPlayFieldTouches() {
  // The result of onPlayFieldTouched decides whether the touch is claimed. With swallowing on, a
  // claimed touch goes no further, while false leaves it to listeners behind this scene.
  eng::EventListenerTouchOneByOne* listener = eng::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](eng::Touch*, eng::Event*) { return onPlayFieldTouched(); };
  listener->onTouchEnded = [](eng::Touch*, eng::Event*) {};
  eng::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(listener, this);
}

eng::Node* MainScene::addScreenNode() {
  eng::Node* node = eng::Node::create();
  node->setContentSize(visibleSize);
  node->setAnchorPoint({0.5f, 0.5f});
  node->setPosition(winSize.width * 0.5f, winSize.height * 0.5f);
  addChild(node, kScreenNodeZ);
  return node;
}

void MainScene::initShowNode() {
  showNode = addScreenNode();
  floorLabel = eng::Label::createWithBMFont("game/images/UI/numberHD.fnt", "0");
  // The scene works without the counter: setFloor returns at once when the label is null.
  if (floorLabel == nullptr) return;
  floorLabel->setName("floorLabel");
  floorLabel->setAnchorPoint({0.5f, 0.5f});
  floorLabel->setScale(0.5f);
  floorLabel->setPosition(showNode->getContentSize().width * 0.5f,
                          showNode->getContentSize().height - floorLabel->getContentSize().height);
  showNode->addChild(floorLabel);
}

void MainScene::initGameRunNode() {
  // Must come first, as the pause button, the undo button and the coin box are added to this node.
  gameRunNode = addScreenNode();
  addPauseButton();
  addUndoButton();
  initCoinNode();
}

void MainScene::addPauseButton() {
  pauseButton = makeButton("game/images/UI/stop.png", [this](eng::Node*) { touchedPauseButton(); });
  if (pauseButton == nullptr) return;
  pauseButton->setName("pauseButton");
  const eng::Size size = pauseButton->getContentSize();
  // The anchor is the button's centre, so half its size plus 20 leaves a 20-point gap to the left
  // and top edges.
  pauseButton->setPosition(size.width * 0.5f + 20.0f,
                           gameRunNode->getContentSize().height - size.height * 0.5f - 20.0f);
  gameRunNode->addChild(pauseButton);
}

// Waits one node height below its shown place.
void MainScene::addUndoButton() {
  undoButton = makeButton("game/images/UI/revocation.png",
                          [this](eng::Node* sender) { touchedUndoButton(sender); });
  if (undoButton == nullptr) return;
  undoButton->setName("undoButton");
  const eng::Size size = undoButton->getContentSize();
  // With a button 100 high and a node 1280 high this gives y = 250 - 1280 = -1030.
  // setUndoButtonVisible adds the visible height back and slides the button to 250.
  undoButton->setPosition(size.width * 0.5f + 20.0f,
                          size.height * 2.5f - gameRunNode->getContentSize().height);
  // Must follow setPosition: the saved place is the base for both slides and the place restartGame
  // puts the button back to.
  undoButton->saveCurrentPosition();
  undoButton->setTag(kUndoReadyTag);
  undoButton->setVisible(false);
  // The price shown is fixed text while the charge is kUndoPrice, so the two must be changed
  // together. Without the font the button simply has no price on it.
  if (eng::Label* price = eng::Label::createWithBMFont("game/images/UI/number.fnt", "100")) {
    price->setScale(0.3f);
    price->setAnchorPoint({0.0f, 0.5f});
    price->setPosition(40.0f, 30.0f);
    undoButton->addChild(price);
  }
  gameRunNode->addChild(undoButton);
}

bool MainScene::initFloorNode() {
  floorNode = eng::Node::create();
  floorNode->setContentSize(visibleSize);
  floorNode->setAnchorPoint({0.5f, 0.5f});
  floorNode->setPosition(visibleSize.width * 0.5f, visibleSize.height * 0.5f);
  addChild(floorNode, 0);
  floorManager = FloorManager::create(1, floorNode, this);
  if (!floorManager) return false;
  // The callbacks are set before createFlyingFloor, so they are in place when the first floor is
  // made. They capture this scene, which holds the manager in floorManager.
  floorManager->floorCallback = [this](bool animate) { setFloor(animate); };
  floorManager->undoCallback = [this](bool visible) { setUndoButtonVisible(visible); };
  floorManager->insuranceCallback = [this] { updateInsuranceNode(); };
  floorManager->moneyCallback = [this](int change, bool earned) { setMoney(change, earned); };
  floorManager->createFlyingFloor();
  return true;
}

// The left column waits 150 points left of its shown place, the right column 150 right.
void MainScene::initFollowAdsNodes() {
  ZoLayer* overlay = getBottomLayer();
  // Without the overlay the placeholders stay null, and code that uses them has to allow for that.
  if (overlay == nullptr) return;
  // 55 is half a placeholder and 20 the gap to the edge, so the shown x is 75 and the waiting x is
  // -75 from the visible origin. A 110-point box there ends 20 points outside the screen. The rows
  // are 130 apart: 110 for the box and 20 between boxes.
  const eng::Vec2 left(visibleOrigin.x + 55.0f + 20.0f - 150.0f, visibleOrigin.y + 55.0f + 120.0f);
  dieShareBtn = makePlaceholder(overlay, kPlaceholderSize, left);
  dieAchieveBtn = makePlaceholder(overlay, kPlaceholderSize, left + eng::Vec2(0.0f, 130.0f));
  dieMoreGameBtn = makePlaceholder(overlay, kPlaceholderSize, left + eng::Vec2(0.0f, 260.0f));
  const eng::Vec2 right(visibleSize.width - 55.0f - 20.0f + 150.0f, left.y);
  dieRestartBtn = makePlaceholder(overlay, kPlaceholderSize, right);
  // The taller box sits 145 above the restart one: half of 110, half of 140 and a gap of 20.
  dieSaveBtn =
      makePlaceholder(overlay, kSaveButtonHeight, right + eng::Vec2(0.0f, 55.0f + 70.0f + 20.0f));
  // The pause panel's two placeholders share the places of the game-over share and achievement
  // ones.
  pauseFavoriteBtn = makePlaceholder(overlay, kPlaceholderSize, dieShareBtn->getPosition());
  pauseAchieveBtn = makePlaceholder(overlay, kPlaceholderSize, dieAchieveBtn->getPosition());
}

// Resets the state of a run; called by init and again by each restartGame. Clearing isGameStarted
// makes the next accepted tap count as the first, and clearing isDieHandled lets the next death be
// handled.
void MainScene::initVars() {
  if (starAnimation != nullptr) {
    starAnimation->setVisible(false);
    starAnimation->stopAnimation(0);
    starAnimation->playAnimation("animation", false, 0);
  }
  isGameStarted = false;
  isHeadStartUsed = false;
  isDieHandled = false;
  isCoinDoubled = false;
  moneyStep = 0;
  moneyAnimTime = 0.0f;
  shownMoney = 0;
  targetMoney = 0;
  shareSender.reset();
}

// --- taps and the run ----------------------------------------------------------------------

// A tap with no floor in play (a new stack slides in after a restart or continue, or the run
// has ended) judges nothing: it is claimed only once the end of the run has been handled.
bool MainScene::onPlayFieldTouched() {
  if (!floorManager->isFloorInPlay()) return isDieHandled;
  // The first tap both starts the run and goes on to drop the floor. The flag keeps the two events
  // to one each per run, reporting the hearts and skin the run began with.
  if (!isGameStarted) {
    isGameStarted = true;
    if (preStartNode != nullptr) preStartNode->setVisible(false);
    setSkinLayerVisible(false);
    ZoUtils::umengEvent1("propHeart", std::to_string(floorManager->getInsuranceCount()));
    ZoUtils::umengEvent1("theme", eng::formatString("theme%02d", skinIdx));
  }
  // The tag is 0 from the moment an undo is paid for, and until it is ready again no floor may
  // drop onto a stack that is being taken back.
  if (undoButton != nullptr && undoButton->getTag() != kUndoReadyTag) return false;
  // The drop comes first because getIsDie reports its outcome: a floor that lands brings the next
  // flying one, a miss that ends the run brings handleDeath.
  floorManager->setDownFloor();
  if (!floorManager->getIsDie()) {
    floorManager->createFlyingFloor();
  } else if (!isDieHandled) {
    handleDeath();
  }
  return true;
}

bool MainScene::acceptsPlayFieldTaps() const {
  // A button or node that could not be made does not block taps.
  return floorManager->isFloorInPlay() &&
         (undoButton == nullptr || undoButton->getTag() == kUndoReadyTag) &&
         (gameRunNode == nullptr || gameRunNode->isVisible());
}

void MainScene::handleDeath() {
  // Set at once, before the delay, so further taps cannot start a second end of the run. It stays
  // set until initVars or gotoSavedFloor clears it.
  isDieHandled = true;
  pauseStarRainSounds();
  floorManager->setFloorStuffInfoWhenDie();
  runActionDelay(kDeathDelaySeconds, [this] { endOfRun(); });
  if (pauseButton != nullptr) pauseButton->setVisible(false);
  setUndoButtonVisible(false);
}

void MainScene::endOfRun() {
  UtilInstance* record = UtilInstance::getInstance();
  // A run of 39 floors goes straight to the game-over panel; 40 is the first to open the daily
  // tasks, and only while the award is not yet marked reached. If that panel cannot open, the
  // game-over panel follows as usual.
  if (floorManager->getFloorCount() > kDailyFloorTask && !record->getFloorAwardIsReached()) {
    record->setFloorAwardIsReached(true);
    if (openDailyTaskPanel(2)) return;  // that panel adds the game-over panel later
  }
  addDieLayer();
}

void MainScene::restartGame() {
  Common::sound.play("Common:002");
  if (floorManager->getSavedFloorCount() > kDailyFloorTask) stopStarRainSounds();
  // Read before floorManager->restartGame at the end, while the count still belongs to the
  // finished run. Runs under 10 floors send no event.
  if (const int bucket = towerCountBucket(floorManager->getFloorCount()); bucket > 0) {
    ZoUtils::umengEvent1("towerCount", std::to_string(bucket));
  }
  initVars();
  setSkinLayerVisible(true);
  for (eng::Node* node : {preStartNode, gameRunNode}) {
    if (node != nullptr) node->setVisible(true);
  }
  if (insuranceNode != nullptr) insuranceNode->setVisible(false);
  putPropButtonsBack();
  runBuffButtonAnimation();
  if (pauseButton != nullptr) pauseButton->setVisible(true);
  if (undoButton != nullptr) {
    // A slide still running would go on moving the button after it is put back, so it is stopped
    // first.
    undoButton->stopActionByTag(kMoveActionTag);
    undoButton->restoreSavedPosition(0.0f);
    undoButton->setVisible(false);
  }
  floorManager->restartGame();
}

void MainScene::gotoSavedFloor() {
  // The same limit as kDailyFloorTask, written the other way round: under 40 floors the star
  // sounds stop, from 40 on they resume.
  if (floorManager->getSavedFloorCount() < 40) {
    stopStarRainSounds();
  } else {
    resumeStarRainSounds();
  }
  // The run goes on instead of starting over: isGameStarted and the coin doubler stay as they are,
  // and only the end of the run is cleared so that a later death is handled again.
  isDieHandled = false;
  if (pauseButton != nullptr) pauseButton->setVisible(true);
  if (undoButton != nullptr) undoButton->setVisible(true);
  floorManager->gotoSavedFloor();
}

void MainScene::pauseGame(bool withPanel) {
  floorManager->pauseGame();
  // Hiding this node also makes acceptsPlayFieldTaps false.
  if (gameRunNode != nullptr) gameRunNode->setVisible(false);
  // Once a run has started these controls are already hidden by the first tap, so they need hiding
  // only before it.
  if (!isGameStarted) {
    if (preStartNode != nullptr) preStartNode->setVisible(false);
    setSkinLayerVisible(false);
  }
  if (!withPanel) return;
  if (floorManager->getSavedFloorCount() > kDailyFloorTask) pauseStarRainSounds();
  addPauseLayer();
}

void MainScene::touchedPauseButton() {
  if (!ZoUtils::canClick("pauseBtn", 2000)) return;
  ZoUtils::umengEvent0("pauseClick");
  Common::sound.play("Common:button");
  pauseGame(true);
}

// Undoes pauseGame for both kinds of pause. The controls shown before a run return only if it has
// not started, and the skin strip stays away once a head start has been used.
void MainScene::resumeGame() {
  floorManager->resumeGame();
  if (floorManager->getSavedFloorCount() > kDailyFloorTask) resumeStarRainSounds();
  if (gameRunNode != nullptr) gameRunNode->setVisible(true);
  if (isGameStarted) return;
  if (preStartNode != nullptr) preStartNode->setVisible(true);
  if (!isHeadStartUsed) setSkinLayerVisible(true);
}

void MainScene::showDieLayer() {
  // hideDieLayer only hides the panel and leaves it a child of the scene, so it is found by name
  // here and shown again instead of being built twice.
  eng::Node* dieLayer = getDieLayer();
  if (dieLayer == nullptr) {
    addDieLayer();
    return;
  }
  setMoreGameWidgetVisible(true);
  dieLayer->setVisible(true);
}

void MainScene::hideDieLayer() {
  eng::Node* dieLayer = getDieLayer();
  if (dieLayer == nullptr) return;
  setMoreGameWidgetVisible(false);
  dieLayer->setVisible(false);
}

void MainScene::pauseStarRainSounds() {
  Common::sound.pause(kStarSoundA);
  Common::sound.pause(kStarSoundB);
}

void MainScene::resumeStarRainSounds() {
  Common::sound.resume(kStarSoundA);
  Common::sound.resume(kStarSoundB);
}

void MainScene::stopStarRainSounds() {
  Common::sound.stop(kStarSoundA);
  Common::sound.stop(kStarSoundB);
}

// --- daily tasks and achievements -----------------------------------------------------------

void MainScene::showDailyTask(int actionType) {
  // Type 1, the check made after init, goes on only when rollOverDailyTasks accepts today's date.
  // Other types, such as 0 from the button, skip the check.
  if (actionType == 1 &&
      !UtilInstance::getInstance()->rollOverDailyTasks(UtilInstance::todayDateNumber())) {
    return;
  }
  // Pauses only once the panel is open; otherwise the stack would stand still with no panel to
  // resume it.
  if (openDailyTaskPanel(actionType)) pauseGame(false);
}

// The game-over panel makes way for the daily tasks; it stays when they cannot open.
void MainScene::showDailyTaskByShare() {
  UtilInstance* record = UtilInstance::getInstance();
  if (record->getShareAwardIsReached()) return;
  record->setShareAwardIsReached(true);
  hideDieLayer();
  if (openDailyTaskPanel(3)) {
    pauseGame(false);
  } else {
    showDieLayer();
  }
}

void MainScene::touchedDailyTaskButton() { showDailyTask(0); }

// --- floor counter, undo, skins ----------------------------------------------------------------

void MainScene::setFloor(bool animate) {
  if (floorLabel == nullptr) return;
  // The text is fixed now, not when the animation reaches the change, so the label shows the count
  // of this call.
  const std::string text = std::to_string(floorManager->getFloorCount());
  if (!animate) {
    floorLabel->setString(text);
    return;
  }
  eng::Label* label = floorLabel;
  // Grows to 0.5, changes the text at that peak, then dips to 0.3 and settles through 0.45 at 0.4,
  // in 0.3 seconds altogether.
  floorLabel->runAction(
      eng::Sequence::create(eng::ScaleTo::create(0.1f, 0.5f),
                            eng::CallFunc::create([label, text] { label->setString(text); }),
                            eng::ScaleTo::create(0.1f, 0.3f), eng::ScaleTo::create(0.05f, 0.45f),
                            eng::ScaleTo::create(0.05f, 0.4f)));
}

void MainScene::setUndoButtonVisible(bool visible) {
  if (undoButton == nullptr) return;
  // Stops a slide in the other direction, so two moves never fight over the position and an old
  // hide cannot make the button vanish after a new show.
  undoButton->stopActionByTag(kMoveActionTag);
  const eng::Vec2 saved = undoButton->getSavedPosition();
  const float x = undoButton->getPositionX();
  eng::Action* move = nullptr;
  if (visible) {
    undoButton->setVisible(true);
    move = eng::EaseInOut::create(
        eng::MoveTo::create(kUndoMoveSeconds, {x, visibleSize.height + saved.y}), 2.0f);
  } else {
    ZoButton* button = undoButton;
    // The button is hidden only after the slide down has ended, so the movement can be seen.
    move = eng::Sequence::create(
        eng::EaseInOut::create(eng::MoveTo::create(kUndoMoveSeconds, {x, saved.y}), 2.0f),
        eng::CallFunc::create([button] {
          button->restoreSavedPosition(0.0f);
          button->setVisible(false);
        }));
  }
  // An action tag, separate from the button's own tag, although kMoveActionTag and kUndoReadyTag
  // are both 1.
  move->setTag(kMoveActionTag);
  undoButton->runAction(move);
}

// Refused before charging when there is no landed floor above the first to take back.
void MainScene::touchedUndoButton(eng::Node* sender) {
  if (sender == nullptr || sender->getTag() != kUndoReadyTag) return;
  if (!floorManager->canUndoFloor()) return;
  // The change is negative because it is a cost. When it is refused the tag is untouched and the
  // button can be pressed again.
  if (!costMoneyOperating(-kUndoPrice)) return;
  // Marks the undo as running: this blocks a second press here and drops in onPlayFieldTouched.
  sender->setTag(0);
  floorManager->undoFloor(sender);
}

void MainScene::setDailyTaskButtonVisible(bool visible) {
  if (dailyTaskButton != nullptr) dailyTaskButton->setVisible(visible);
}

void MainScene::updateSkinBySkinIdx(int skin) {
  // Only skins 1 and 2 are accepted; for any other number the current skin stays.
  if (skin != 1 && skin != 2) return;
  skinIdx = skin;
  floorManager->updateSkinBySkinIdx(skin);
}

void MainScene::setGameRunNodeVisible(bool visible) {
  if (gameRunNode != nullptr) gameRunNode->setVisible(visible);
}

// The purchase paused the stack; its floors are built moving again, or they would never land.
void MainScene::autoSetFloor(int floorCount, HeadStartLayer* panel) {
  // Resumes only the manager, not the scene's resumeGame, which would bring the run controls back
  // while the floors are being built.
  floorManager->resumeGame();
  floorManager->autoSetFloorHidden();
  // The callback holds this reference, so the panel stays alive until the floors are done, even if
  // it leaves the scene earlier. A null panel is allowed.
  eng::RefPtr<HeadStartLayer> closing(panel);
  floorManager->autoSetFloor(floorCount, [closing] {
    if (closing) closing->removeSelfAndAnimation();
  });
}

void MainScene::setPreStartNodeVisible(bool visible) {
  if (preStartNode != nullptr) preStartNode->setVisible(visible);
}

// --- more games ------------------------------------------------------------------------------

void MainScene::setMoreGameWidgetVisible(bool visible) {
  ZoButton* button = getMoreGameButton();
  // Built on the first call, even one that hides it, and then kept through setMoreGameButton for
  // later calls. Without the overlay there is no placeholder to follow, so no button is made.
  if (button == nullptr && dieMoreGameBtn != nullptr) {
    button =
        makeButton("game/images/UI/moregame.png", [this](eng::Node*) { touchedMoreGameButton(); });
    if (button != nullptr) {
      button->followNode(dieMoreGameBtn, {0.0f, 0.0f}, true, true);
      addChild(button, kMoreGameButtonZ);
      setMoreGameButton(button);
    }
  }
  if (!visible) {
    if (button != nullptr) button->setVisible(false);
    setMoreGameButtonVisible(false);
    ZoUtils::hideMoreGameButton();
    return;
  }
  // When the feature is off, the button is hidden and the platform's own button is not requested.
  const bool enabled = ZoUtils::isMoreGameEnabled();
  setMoreGameButtonVisible(enabled);
  if (button != nullptr) button->setVisible(enabled);
  if (!enabled) return;
  const CommonTemplate* appId = CommonTable::Tem("Google:THIS_APP_ID");
  // The inner casts drop the fraction to give whole coordinates: an origin of 0.5 gives 30, not
  // 30.5. A missing table row passes an empty id.
  ZoUtils::showMoreGameButton(static_cast<float>(static_cast<int>(visibleOrigin.x + 30.0f)),
                              static_cast<float>(static_cast<int>(visibleSize.height - 490.0f)),
                              90.0f, 90.0f, appId != nullptr ? appId->value : std::string(),
                              main_scene_settings::kStoreSearch, 1, 48);
}

void MainScene::setMoreGameButtonShown(bool shown) {
  // Unlike setMoreGameWidgetVisible, this changes only a button that already exists and leaves the
  // platform's own button alone.
  if (ZoButton* button = getMoreGameButton()) button->setVisible(shown);
}

void MainScene::touchedMoreGameButton() {
  const CommonTemplate* appId = CommonTable::Tem("Google:THIS_APP_ID");
  ZoUtils::showMoreGameDialog(appId != nullptr ? appId->value : std::string(),
                              main_scene_settings::kStoreSearch);
}
