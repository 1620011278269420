/*
 * Builds the rows of the daily tasks and pays those that are due while building them. Each row
 * takes its text and award from a table and its state from the player record; a task that is met
 * but unpaid is flagged and its coins stored at once, with only the count-up and the mark delayed.
 * The coin display has to exist before the rows, because it reads the balance when it is made.
 * Closing reports to the parent screen first, then shrinks the panel and, for two of the opening
 * reasons, asks for the game-over panel.
 */
#include "panels/daily_task_layer.h"

#include <cstdio>
#include <string>

#include "data/achievement_template.h"
#include "data/util_instance.h"
#include "eng/action/delay_time.h"
#include "eng/action/instant_actions.h"
#include "eng/action/sequence.h"
#include "eng/scene/sprite.h"
#include "panels/award_coin_display.h"
#include "panels/daily_task_screen.h"
#include "ui/zo_sprite.h"

namespace {

constexpr float kHiddenScale = 0.01f;

[[nodiscard]] bool inRange(int task) { return task >= 1 && task <= DailyTaskLayer::kTaskCount; }

std::string rowKey(int task) {
  char key[16];
  // Task 2 gives "daily02", the key of its row in the achievement table.
  std::snprintf(key, sizeof key, "daily%02d", task);
  return key;
}

}  // namespace

bool DailyTaskLayer::init(float width, float height, DailyTaskActionType type) {
  if (!initPanel(width, height, kPanelFile)) return false;
  // Resets type_ as well, so the requested type has to be stored after this call.
  initVars();
  type_ = type;
  // The display must come first: it takes the stored balance as its start, and addTaskItems raises
  // that balance. With 100 coins and an award of 20 it starts at 100 and counts to 120; made
  // afterwards, it would start at 120 and count to 140.
  if (!initGoldNode(width, height) || !addTaskItems()) return false;
  runInAction();
  return true;
}

void DailyTaskLayer::initVars() {
  type_ = kDailyTaskNewDay;
  items_.fill(nullptr);
  paidMarks_.fill(nullptr);
}

bool DailyTaskLayer::addTaskItems() {
  eng::Sprite* panel = getPanel();
  for (int task = 1; task <= kTaskCount; ++task) {
    items_[task - 1] = getItemByID(task);
    if (items_[task - 1] == nullptr) return false;
  }
  // Stacked from the bottom: task 3 lowest, 10 apart.
  float bottom = 30.0f;
  for (int task = kTaskCount; task >= 1; --task) {
    ZoSprite* item = items_[task - 1];
    item->setAnchorPoint({0.5f, 0.0f});
    item->setPosition(panel->getContentSize().width / 2, bottom);
    panel->addChild(item);
    // The item height already includes 10 of its own. Frames 100 high give items of 110, so with
    // the gap of 10 the bottoms lie at 30, 150 and 270 for tasks 3, 2 and 1.
    bottom += item->getContentSize().height + 10.0f;
  }
  return true;
}

bool DailyTaskLayer::isTaskMet(int task) {
  UtilInstance& record = *UtilInstance::getInstance();
  switch (task) {
    case 1:
      return true;  // a new day clears the record, so a login is always met
    case 2:
      return record.getFloorAwardIsReached();
    case 3:
      return record.getShareAwardIsReached();
    default:
      return false;
  }
}

bool DailyTaskLayer::isTaskPaid(int task) {
  UtilInstance& record = *UtilInstance::getInstance();
  switch (task) {
    case 1:
      return record.getLoginAwardIsGot();
    case 2:
      return record.getFloorAwardIsGot();
    case 3:
      return record.getShareAwardIsGot();
    default:
      return false;
  }
}

bool DailyTaskLayer::areAllTasksPaid() {
  for (int task = 1; task <= kTaskCount; ++task) {
    if (!isTaskPaid(task)) return false;
  }
  return true;
}

ZoSprite* DailyTaskLayer::getItemByID(int task) {
  // The range check also protects the paidMarks_ index below, since a task outside 1 to 3 returns
  // here.
  const AchievementTemplate* row = inRange(task) ? AchievementTable::Tem(rowKey(task)) : nullptr;
  if (row == nullptr) return nullptr;
  const bool met = isTaskMet(task);
  const bool paid = isTaskPaid(task);

  ZoSprite* item = ZoSprite::create();
  // The frame depends on the task being met, whether or not it was paid earlier.
  eng::Sprite* frame = eng::Sprite::create(met ? "game/images/UI/dailyframe_s.png"
                                               : "game/images/UI/dailyframe.png");
  eng::Sprite* paidMark = eng::Sprite::create("game/images/UI/ok.png");
  eng::Sprite* coin = eng::Sprite::create("game/images/UI/coin01.png");
  if (item == nullptr || frame == nullptr || paidMark == nullptr || coin == nullptr) {
    return nullptr;
  }
  const eng::Size frameSize = frame->getContentSize();
  item->setContentSize({frameSize.width, frameSize.height + 10});
  frame->setAnchorPoint({0.5f, 0.5f});
  frame->setPosition(frameSize.width / 2, (frameSize.height + 10) / 2);
  item->addChild(frame);

  // Payments need no press: the mark stands where a collect button would.
  paidMark->setName("ok");
  paidMark->setAnchorPoint({0.5f, 0.5f});
  paidMark->setPosition(frameSize.width - 50, frameSize.height / 2);
  paidMark->setVisible(false);
  frame->addChild(paidMark);
  paidMarks_[task - 1] = paidMark;
  coin->setAnchorPoint({0.5f, 0.5f});
  coin->setPosition(frameSize.width * 2 / 3, frameSize.height / 2);
  frame->addChild(coin);
  const eng::Size coinSize = coin->getContentSize();
  addText(*coin, "x" + std::to_string(row->award), "Arial", 17, kTextInk, {0.0f, 0.5f},
          {coinSize.width + 3, coinSize.height / 2});

  // The name last, so the row's pictures are drawn together from their atlas page.
  addText(*frame, row->title, "", 27, kNameInk, {0.0f, 0.5f}, {30, frameSize.height / 2});
  // Building the row is what pays the task. A later call for the same task finds the paid flag set
  // and just shows the mark, so the coins are not added twice. An unmet task keeps its mark
  // hidden.
  if (met && !paid) {
    payTask(task, row->award, *paidMark);
  } else if (met) {
    paidMark->setVisible(true);
  }
  return item;
}

void DailyTaskLayer::payTask(int task, int award, eng::Node& paidMark) {
  UtilInstance& record = *UtilInstance::getInstance();
  switch (task) {
    case 1:
      record.setLoginAwardIsGot(true);
      break;
    case 2:
      record.setFloorAwardIsGot(true);
      break;
    // Stands for task 3: getItemByID, the caller, has already turned away numbers outside 1 to 3.
    default:
      record.setShareAwardIsGot(true);
      break;
  }
  // Stored with the paid flag, so neither a close nor a kill before the count-up loses them.
  const int paid = payCoins(award);
  // Visible from now on but at a hundredth of its size, so it is hardly seen until popBounce
  // enlarges it.
  paidMark.setVisible(true);
  paidMark.setScale(kHiddenScale);
  // The count starts after 1.0 s and the mark pops at 1.3 s. Each paid task runs its own sequence
  // on its own mark, so two awards reach the display almost together: 10 and 20 on a balance of
  // 100 jump to 110 and count on to 130. The amount is the one payCoins really added, which keeps
  // the display equal to the record.
  eng::Action* show =
      eng::Sequence::create(eng::DelayTime::create(kPayDelay),
                            eng::CallFunc::create([this, paid] { runAddMoneyAction(paid); }),
                            eng::DelayTime::create(kMarkDelay), popBounce());
  show->setTag(kPopActionTag);
  paidMark.runAction(show);
}

void DailyTaskLayer::runAddMoneyAction(int amount) { getCoinDisplay()->addCoins(amount); }

void DailyTaskLayer::runInAction() {
  getCoinDisplay()->setVisible(true);
  runPopUp(nullptr);
}

void DailyTaskLayer::runOutAction() {
  // The screen is told before the shrink begins, so the run resumes and the full balance shows
  // while the panel is still going away.
  if (DailyTaskScreen* owner = screen()) {
    owner->resumeGame();
    owner->setMoneyNoAnimate();
    if (areAllTasksPaid()) owner->setDailyTaskButtonVisible(false);
  }
  eng::FiniteTimeAction* gameOver = nullptr;
  if (type_ == kDailyTaskFloorTask || type_ == kDailyTaskShareTask) {
    // The screen is looked up again when the step runs, as the shrink lies between. The step comes
    // before the panel's removal, so the parent is still there to be found.
    gameOver = eng::CallFunc::create([this] {
      DailyTaskScreen* owner = screen();
      if (owner == nullptr) return;
      if (type_ == kDailyTaskFloorTask) {
        owner->addDieLayer();
      } else {
        owner->showDieLayer();
      }
    });
  }
  runShrinkAway(eng::CallFunc::create([this] { getCoinDisplay()->setVisible(false); }), gameOver);
}

ZoSprite* DailyTaskLayer::getTaskItem(int task) const {
  return inRange(task) ? items_[task - 1] : nullptr;
}

eng::Node* DailyTaskLayer::getPaidMark(int task) const {
  return inRange(task) ? paidMarks_[task - 1] : nullptr;
}

DailyTaskScreen* DailyTaskLayer::screen() const {
  // Gives null while the panel has no parent, as during init, or when the parent is not such a
  // screen; callers check for that.
  return dynamic_cast<DailyTaskScreen*>(getParent());
}
