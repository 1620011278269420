#pragma once
// DailyTaskLayer: the modal panel of the three daily tasks — the first login of the day, a
// tower of 40 floors, a shared result — with their coin awards. Opening it pays every task
// met today and not yet paid: the task is marked paid and its coins stored at once, and a
// second later the balance at the top right counts up to them and the paid mark pops up.
// Closing resumes the screen, hides its daily task button once all three are paid and, when
// the panel stood in for the game-over panel, brings that up. Its parent is the screen
// (DailyTaskScreen).

#include <array>

#include "panels/award_panel.h"

class DailyTaskScreen;
class ZoSprite;

// Why the daily task panel opens.
enum DailyTaskActionType : int {
  kDailyTaskButton = 0,     // the screen's daily task button
  kDailyTaskNewDay = 1,     // the first opening on a new day
  kDailyTaskFloorTask = 2,  // a run of 40 floors ended; the game-over panel follows
  kDailyTaskShareTask = 3,  // a share finished; the hidden game-over panel comes back after
};

class DailyTaskLayer : public AwardPanel {
 public:
  static constexpr int kTaskCount = 3;
  static constexpr const char* kPanelFile = "game/images/UI/dailyPanel.png";
  // From the opening to the count-up of a payment, and from there to its mark's pop.
  static constexpr float kPayDelay = 1.0f;
  static constexpr float kMarkDelay = 0.3f;

  // A panel of width x height; null when an image or the font is missing.
  [[nodiscard]] static DailyTaskLayer* create(float width, float height, DailyTaskActionType type) {
    return eng::createAutoreleased<DailyTaskLayer>(width, height, type);
  }
  using AwardPanel::init;
  virtual bool init(float width, float height, DailyTaskActionType type);

  // The row of task 1, 2 or 3, paying it when it is due; null when an image is missing.
  ZoSprite* getItemByID(int task);
  bool initGoldNode(float width, float height) { return addCoinDisplay(width, height); }
  void runInAction();
  // Shows `amount` coins arriving on the balance (they were stored when the panel opened).
  void runAddMoneyAction(int amount);

  // Whether each task is met today and paid, from the player record.
  [[nodiscard]] static bool isTaskMet(int task);
  [[nodiscard]] static bool isTaskPaid(int task);
  [[nodiscard]] static bool areAllTasksPaid();

  [[nodiscard]] DailyTaskActionType getType() const { return type_; }
  // The row of task 1, 2 or 3 and its paid mark; null out of range.
  [[nodiscard]] ZoSprite* getTaskItem(int task) const;
  [[nodiscard]] eng::Node* getPaidMark(int task) const;

 protected:
  void runOutAction() override;

 private:
  void initVars();
  bool addTaskItems();
  // Marks the task paid and stores its award; the mark shows the payment a second later.
  void payTask(int task, int award, eng::Node& paidMark);
  [[nodiscard]] DailyTaskScreen* screen() const;

  DailyTaskActionType type_ = kDailyTaskNewDay;
  std::array<ZoSprite*, kTaskCount> items_{};       // children of the panel
  std::array<eng::Node*, kTaskCount> paidMarks_{};  // in the items
};
