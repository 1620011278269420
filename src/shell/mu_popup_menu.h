#pragma once
// MuPopupMenu: a corner menu. A main button, and a horizontal and a vertical
// row of buttons that fly out of it when it is pressed and fly back when it is
// pressed again (or, with auto-close, on a touch anywhere, which still reaches
// what was touched). Rows open away from the nearest screen edges. Buttons
// marked fixed stay beside the main button while the menu is closed. Being a
// toolbar, every press reaches its click callback, the music button works and
// the back key presses its back button even while that is folded away.

#include <string>
#include <vector>

#include "ui/mu_toolbar.h"

class MuPopupMenu : public MuToolbar {
 public:
  static constexpr int kDefaultMainButtonTag = 3101;
  // Tag of the fly-out and fold-back movements.
  static constexpr int kMoveActionTag = 9681;
  static constexpr float kMoveSeconds = 0.2f;
  // How long a button removed from an open menu stays for the fold-back.
  static constexpr float kRemoveDelay = 0.5f;

  // Auto-released; null when init fails.
  static MuPopupMenu* create(ButtonCallback onButtonClick);
  MuPopupMenu();
  using MuToolbar::init;
  bool init(ButtonCallback onButtonClick) override;

  // --- buttons ------------------------------------------------------------------------------
  ZoButton* setMainButton(const std::string& file, float x, float y, int tag, float scale = 1.0f,
                          std::optional<std::string> selectedSuffix = std::nullopt,
                          const std::string& selectedFile = "", int zOrder = 0,
                          int touchPriority = 0);
  // Another tag for the main button; folds both rows at once.
  void setMainButtonTag(int tag);
  [[nodiscard]] int getMainButtonTag() const { return mainButtonTag_; }
  [[nodiscard]] const eng::Size& getMainButtonSize() const { return mainButtonSize_; }
  ZoButton* addHorizontalButton(const std::string& file, int tag, float scale = 1.0f,
                                std::optional<std::string> selectedSuffix = std::nullopt,
                                const std::string& selectedFile = "", int touchPriority = 0);
  ZoButton* addVerticalButton(const std::string& file, int tag, float scale = 1.0f,
                              std::optional<std::string> selectedSuffix = std::nullopt,
                              const std::string& selectedFile = "", int touchPriority = 0);
  // Buttons that rest beside the main button, in the order added, while the menu is closed.
  ZoButton* addFixedHorizontalButton(const std::string& file, int tag, float scale = 1.0f,
                                     std::optional<std::string> selectedSuffix = std::nullopt,
                                     const std::string& selectedFile = "", int touchPriority = 0);
  ZoButton* addFixedVerticalButton(const std::string& file, int tag, float scale = 1.0f,
                                   std::optional<std::string> selectedSuffix = std::nullopt,
                                   const std::string& selectedFile = "", int touchPriority = 0);
  // A fixed vertical button; `unused` is accepted for callers that pass it and ignored.
  ZoButton* setVerticalMoreGameButton(const std::string& file, int tag, float scale,
                                      std::optional<std::string> selectedSuffix,
                                      const std::string& selectedFile, int unused,
                                      int touchPriority);
  // Replace a row's order of tags, then fold that row at once.
  void setHorizontalButtonTags(const std::vector<int>& tags);
  void setVerticalButtonTags(const std::vector<int>& tags);
  [[nodiscard]] int getHorizontalButtonCount() const;
  [[nodiscard]] int getVerticalButtonCount() const;
  // The position of tag in list, or -1.
  [[nodiscard]] static int getTagIndex(const std::vector<int>& list, int tag);
  // Removes the button with the tag: from an open menu after it has folded back.
  void removeItem(int tag);

  // --- opening and closing (notify: the click callback gets the main button, null event) ----
  void openMenu(bool notify);
  // force closes at once, even a closed menu.
  void closeMenu(bool notify, bool force);
  void toggleMenu(bool notify);
  [[nodiscard]] bool isOpened() const { return opened_; }
  // The main button's image: with "_opened" before the extension while open.
  void refreshMainItem();

  [[nodiscard]] int getButtonSpace() const { return buttonSpace_; }
  void setButtonSpace(int space) { buttonSpace_ = space; }
  [[nodiscard]] bool isAutoCloseMenu() const { return autoCloseMenu_; }
  void setAutoCloseMenu(bool on) { autoCloseMenu_ = on; }

  void onMenuButtonClick(eng::Node* node, ZoTouchEvent* event) override;
  // A menu always enters the scene closed.
  void onEnter() override;

 private:
  // One row: its tags outward from the main button, its fixed tags and its axis.
  struct Row {
    const std::vector<int>& tags;
    const std::vector<int>& fixedTags;
    eng::Vec2 step;
  };
  [[nodiscard]] Row horizontalRow() const;
  [[nodiscard]] Row verticalRow() const;
  ZoButton* addRowButton(std::vector<int>& row, std::vector<int>* fixedRow, const std::string& file,
                         int tag, float scale, std::optional<std::string> selectedSuffix,
                         const std::string& selectedFile, int touchPriority);
  [[nodiscard]] ZoButton* mainButton() const { return getButtonByTag(mainButtonTag_); }
  void openRow(const Row& row, bool atOnce);
  void foldRow(const Row& row, bool atOnce);
  void openNow();
  void closeNow(bool animated);
  void notifyMainButton(bool notify);
  static void runMove(eng::Node* button, eng::Action* action);

  int mainButtonTag_ = kDefaultMainButtonTag;
  eng::Size mainButtonSize_;
  std::vector<int> horizontalTags_;
  std::vector<int> verticalTags_;
  std::vector<int> fixedHorizontalTags_;
  std::vector<int> fixedVerticalTags_;
  bool opened_ = false;
  int buttonSpace_ = 10;
  bool autoCloseMenu_ = false;
};
