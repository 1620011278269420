#pragma once
// PanelScreen: what the panels over the game screen ask of it — the run flow (restart,
// continue, resume), coins, sharing, the achievement panel, the more-games widget, the
// placeholder nodes the panels' buttons follow, the skin choice and the stack of the run.
// The main scene implements it; a panel holds it without owning it (the screen is the
// panel's parent, or its grandparent, and outlives it).

class FloorManager;
namespace eng {
class Node;
}

class PanelScreen {
 public:
  virtual ~PanelScreen() = default;

  // --- run flow ------------------------------------------------------------------------
  // A new run from the ground.
  virtual void restartGame() = 0;
  // Continue from the last checkpoint; the game-over panel has charged the price already.
  virtual void gotoSavedFloor() = 0;
  // Ends a pause: the run goes on where it stopped.
  virtual void resumeGame() = 0;

  // --- coins -----------------------------------------------------------------------------
  // Adds `change` coins (negative: charges them) and stores the balance at once. False when
  // the balance would go negative: nothing is charged and the screen shows its refusal.
  virtual bool costMoneyOperating(int change) = 0;

  // --- other panels and the host -----------------------------------------------------------
  // Shares a picture of the run; `sender` is the panel that asked (kept out of a screenshot).
  virtual void sharingGameScreenShot(eng::Node* sender) = 0;
  // Opens the achievement panel over `opener`: panel type 1 the pause panel, 2 the game-over
  // panel (which the achievement panel hides while it is open).
  virtual void popAchievementLayer(int panelType, eng::Node* opener) = 0;
  // The cross-promotion widget: the screen's more-games button and the host's own.
  virtual void setMoreGameWidgetVisible(bool visible) = 0;
  // Only the screen's more-games button node (the host's button is left as it is).
  virtual void setMoreGameButtonShown(bool shown) = 0;

  // --- placeholder nodes the panels' buttons follow (children of the screen's overlay) -------
  [[nodiscard]] virtual eng::Node* getDieAchieveBtn() const = 0;
  [[nodiscard]] virtual eng::Node* getDieShareBtn() const = 0;
  [[nodiscard]] virtual eng::Node* getDieMoreGameBtn() const = 0;
  [[nodiscard]] virtual eng::Node* getDieRestartBtn() const = 0;
  [[nodiscard]] virtual eng::Node* getDieSaveBtn() const = 0;
  [[nodiscard]] virtual eng::Node* getPauseFavoriteBtn() const = 0;
  [[nodiscard]] virtual eng::Node* getPauseAchieveBtn() const = 0;

  // --- the stack ------------------------------------------------------------------------------
  // The stack of the run, which the game-over panel lets the player drag; null before it exists.
  [[nodiscard]] virtual FloorManager* getFloorManager() const = 0;
  // Switches the stack to skin 1 or 2; other values change nothing.
  virtual void updateSkinBySkinIdx(int skinIdx) = 0;
};
