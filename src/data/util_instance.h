#pragma once
// UtilInstance: the player record — coin balance, best height, the date of the
// last daily roll-over and the five daily-task flags. It keeps no copy: every
// read goes to the settings store and every write is flushed at once, so a
// value survives the app being killed right after it was written.

#include <ctime>
#include <string>

#include "eng/base/ref.h"

namespace eng {
class Node;
}

class UtilInstance : public eng::Ref {
 public:
  // The one record, created on first use and kept until the process ends.
  static UtilInstance* getInstance();
  bool init() { return true; }

  // Writes the first-run defaults (marker, 100 coins, everything else zero or false), flushed once.
  void setUserDefault();

  // Each getter writes the first-run defaults when the store has none, then reads.
  [[nodiscard]] int getMoney();
  [[nodiscard]] int getBest();
  [[nodiscard]] int getUserDate();  // YYYYMMDD of the last daily roll-over
  // A negative value is ignored and the stored one stays.
  void setMoney(int money);
  void setBest(int best);
  void setUserDate(int date);

  [[nodiscard]] bool getLoginAwardIsGot();
  [[nodiscard]] bool getFloorAwardIsReached();
  [[nodiscard]] bool getFloorAwardIsGot();
  [[nodiscard]] bool getShareAwardIsReached();
  [[nodiscard]] bool getShareAwardIsGot();
  void setLoginAwardIsGot(bool got);
  void setFloorAwardIsReached(bool reached);
  void setFloorAwardIsGot(bool got);
  void setShareAwardIsReached(bool reached);
  void setShareAwardIsGot(bool got);
  // Clears the five daily flags.
  void resetDailyTaskAward();

  // The daily roll-over rule: when today is later than the stored date, clears the
  // daily flags, stores today and returns true (the caller then pauses the run and
  // opens the daily task panel). The same day, or a clock set back, changes nothing.
  bool rollOverDailyTasks(int today);
  // A local calendar date as the decimal number YYYYMMDD; later dates give larger numbers.
  [[nodiscard]] static int dateNumber(const std::tm& localDate);
  // Today's number from the engine's clock in local time.
  [[nodiscard]] static int todayDateNumber();

  // Scales the node up, uniformly, until it covers the window (the director's
  // window size); a node that already covers it, or has no size, is left alone.
  static void fixedScaleByWinSize(eng::Node* node);

  // Text conversions (see data/wide_text.h).
  static void WStrToUTF8(std::string& out, const std::wstring& text);
  [[nodiscard]] static std::string FontToUTF8(const std::wstring& text);
  [[nodiscard]] static std::string ws2s(const std::wstring& text);
  [[nodiscard]] static std::wstring s2ws(const std::string& text);

 private:
  UtilInstance() = default;

  [[nodiscard]] int readCount(const char* key);
  void writeCount(const char* key, int value);
  [[nodiscard]] bool readFlag(const char* key);
  void writeFlag(const char* key, bool value);
  // Writes the defaults when the first-run marker is missing.
  void ensureDefaults();
};
