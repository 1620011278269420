#pragma once
// AchievementPopLayer: the modal panel of the eleven achievements. The list shows first the
// reached ones whose award waits (with a "new" mark when reached in the last runs), then the
// unreached ones (greyed, with progress for the tower counts), then the collected ones. A
// collect button stores the award's coins at once and the balance at the top right counts up
// to them. The panel that opened it (pause or game-over) is hidden while it is open. Closing
// clears every "new" mark. Its parent is the screen (AchievementScreen).

#include <string>
#include <vector>

#include "data/achievement_manager.h"
#include "eng/base/ref_ptr.h"
#include "panels/award_panel.h"

namespace eng {
class Node;
}
class AchievementScreen;
class ZoSprite;
class ZoVScrollLayer;

class AchievementPopLayer : public AwardPanel {
 public:
  // Who opened the panel.
  enum PanelType : int { kFromPause = 1, kFromDie = 2 };
  static constexpr float kListWidth = 456.0f;
  static constexpr float kListHeight = 600.0f;
  // Names of an item's parts, in its frame.
  static constexpr const char* kCollectName = "get";
  static constexpr const char* kCollectedName = "ok";
  static constexpr const char* kNewName = "new";

  // A panel of width x height; panelType: PanelType; opener: the panel hidden meanwhile
  // (kept alive until this one goes), or null. The colour is not used. Null when an image
  // or the font is missing.
  [[nodiscard]] static AchievementPopLayer* create(float width, float height,
                                                   const eng::Color4B& color, int panelType,
                                                   eng::Node* opener) {
    return eng::createAutoreleased<AchievementPopLayer>(width, height, color, panelType, opener);
  }
  using AwardPanel::init;
  virtual bool init(float width, float height, const eng::Color4B& color, int panelType,
                    eng::Node* opener);

  // The achievements as the list shows them: reached and waiting, unreached, collected.
  [[nodiscard]] static std::vector<AchieveCfg> listOrder();
  // The description of an achievement row: the tower counts add "(count / target)" below it.
  [[nodiscard]] static std::string descriptionOf(AchieveCfg id, const std::string& text,
                                                 int playCount);
  // The item of one achievement; null when an image is missing.
  ZoSprite* getAchiItemByID(AchieveCfg id);
  bool initGoldNode(float width, float height) { return addCoinDisplay(width, height); }

  void runInAction();
  // Stores the coins at once; the balance shown counts up to them.
  void runAddMoneyAction(int amount);
  // Collects the award of the button's achievement (its tag); the marks may be null.
  void onTouchedGetMoneyButton(ZoButton* sender, eng::Node* newMark, eng::Node* collectedMark);

  [[nodiscard]] ZoVScrollLayer* getList() const { return list_; }
  [[nodiscard]] int getPanelType() const { return panelType_; }

 protected:
  void runOutAction() override;

 private:
  void initVars();
  bool addList();
  // Hides or shows the opener as its kind allows (the pause panel's widgets, the game-over
  // panel whole) and the coin display the other way round.
  void setOpenerHidden(bool hidden);
  // A touch on an item counts only inside the list's window, where the item can be seen.
  [[nodiscard]] bool isInListWindow(const eng::Vec2& point) const;
  [[nodiscard]] AchievementScreen* screen() const;

  eng::RefPtr<eng::Node> opener_;
  int panelType_ = -1;
  ZoVScrollLayer* list_ = nullptr;  // in the panel's list holder
};
