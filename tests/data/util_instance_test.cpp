/*
 * Checks the player record, its counts, its last date and its five award flags, against a real
 * settings store in a temporary folder. The first access to a store without the marker writes the
 * defaults; after that a setter changes its own entry and a getter reads it back. The record is a
 * singleton that stays the same across tests, while the fixture swaps the store beneath it. The
 * last two tests need no store: one steers the engine clock, the other the window size.
 */
#include "data/util_instance.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>

#include "eng/base/autorelease_pool.h"
#include "eng/base/clock.h"
#include "eng/base/ref_ptr.h"
#include "eng/io/user_default.h"
#include "eng/scene/director.h"
#include "eng/scene/node.h"
#include "temp_store.h"

namespace {

class UtilInstanceTest : public ::testing::Test {
 protected:
  // Built before the record is fetched, so whatever the record touches is already the fresh store.
  test::TempStore store_;
  UtilInstance& record_ = *UtilInstance::getInstance();
};

// Runs body in a child process that is killed the moment body returns, with no
// clean-up of any kind; true when it got that far.
bool runInChildKilledAfter(const std::function<void()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    body();
    // SIGKILL cannot be caught, so no destructor, exit handler or buffer flush runs, and the
    // parent sees just what had already left the process.
    raise(SIGKILL);
  }
  // Zero reads as a normal exit, so a failed wait gives false. A body that dies from another
  // signal gives false as well.
  int status = 0;
  waitpid(child, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// One stored entry of the record, reached through its setter and getter.
template <class Value>
struct Entry {
  const char* name;
  void (UtilInstance::*setter)(Value);
  // Not a const member, like the record's getters: a first read may write the defaults.
  Value (UtilInstance::*getter)();

  void set(UtilInstance& record, Value value) const { (record.*setter)(value); }
  [[nodiscard]] Value get(UtilInstance& record) const { return (record.*getter)(); }
};

// The tm structure counts years from 1900 and months from 0, so date(2026, 12, 31) is stored as
// 126, 11 and 31. The time fields stay zero.
std::tm date(int year, int month, int day) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  return local;
}

TEST_F(UtilInstanceTest, FirstReadWritesEveryDefault) {
  // This read triggers the defaults, so it must come before the raw checks. Their fallback of -1
  // matches no default and would expose a missing entry.
  EXPECT_EQ(record_.getMoney(), 100);
  eng::UserDefault& settings = eng::UserDefault::getInstance();
  EXPECT_EQ(settings.getStringForKey("isHave", ""), "isHave");
  EXPECT_EQ(settings.getIntegerForKey("money", -1), 100);
  EXPECT_EQ(settings.getIntegerForKey("best", -1), 0);
  EXPECT_EQ(settings.getIntegerForKey("userDate", -1), 0);
  for (const char* flag :
       {"loginAward", "floorAwardReached", "floorAwardGot", "shareAwardReached", "shareAwardGot"}) {
    EXPECT_FALSE(settings.getBoolForKey(flag, true)) << flag;  // present, and false
  }
  EXPECT_EQ(record_.getBest(), 0);
  EXPECT_EQ(record_.getUserDate(), 0);
}

TEST_F(UtilInstanceTest, DefaultsAreWrittenOnlyOnce) {
  EXPECT_EQ(record_.getBest(), 0);
  // A second run of the defaults would put 100 back over this 7.
  record_.setMoney(7);
  record_.setFloorAwardIsGot(true);
  EXPECT_EQ(record_.getMoney(), 7);
  EXPECT_TRUE(record_.getFloorAwardIsGot());
}

TEST_F(UtilInstanceTest, WriteOnAFreshStoreIsNotLostToTheDefaults) {
  // The setter has to write the defaults before its own value. Otherwise the next read would find
  // no marker and replace 42 with 0.
  record_.setBest(42);
  record_.setShareAwardIsReached(true);
  EXPECT_EQ(record_.getBest(), 42);
  EXPECT_TRUE(record_.getShareAwardIsReached());
  EXPECT_EQ(record_.getMoney(), 100);
}

TEST_F(UtilInstanceTest, NegativeCountsAreRefused) {
  const Entry<int> counts[] = {
      {"money", &UtilInstance::setMoney, &UtilInstance::getMoney},
      {"best", &UtilInstance::setBest, &UtilInstance::getBest},
      {"userDate", &UtilInstance::setUserDate, &UtilInstance::getUserDate},
  };
  for (const auto& count : counts) {
    count.set(record_, 5);
    // A negative value is dropped without touching the stored 5, while 0 is still accepted below.
    count.set(record_, -1);
    EXPECT_EQ(count.get(record_), 5) << count.name;
    count.set(record_, 0);
    EXPECT_EQ(count.get(record_), 0) << count.name;
  }
}

TEST_F(UtilInstanceTest, EachFlagIsItsOwnEntryAndResetClearsAllFive) {
  const Entry<bool> flags[] = {
      {"loginAward", &UtilInstance::setLoginAwardIsGot, &UtilInstance::getLoginAwardIsGot},
      {"floorAwardReached", &UtilInstance::setFloorAwardIsReached,
       &UtilInstance::getFloorAwardIsReached},
      {"floorAwardGot", &UtilInstance::setFloorAwardIsGot, &UtilInstance::getFloorAwardIsGot},
      {"shareAwardReached", &UtilInstance::setShareAwardIsReached,
       &UtilInstance::getShareAwardIsReached},
      {"shareAwardGot", &UtilInstance::setShareAwardIsGot, &UtilInstance::getShareAwardIsGot},
  };
  for (const auto& flag : flags) {
    flag.set(record_, true);
    for (const auto& other : flags) {
      // Comparing addresses is true for the one flag just set. As each round clears its flag at
      // the end, a setter that writes a neighbour's entry, or a getter that reads one, shows up
      // here.
      EXPECT_EQ(other.get(record_), &other == &flag)
          << flag.name << " set, " << other.name << " read";
    }
    flag.set(record_, false);
  }
  for (const auto& flag : flags) flag.set(record_, true);
  record_.setMoney(300);
  record_.resetDailyTaskAward();
  for (const auto& flag : flags) EXPECT_FALSE(flag.get(record_)) << flag.name;
  EXPECT_EQ(record_.getMoney(), 300);
  // Read from the store with the fallback true: the reset stores false and does not delete the
  // entry.
  EXPECT_EQ(eng::UserDefault::getInstance().getBoolForKey(flags[0].name, true), false);
}

TEST_F(UtilInstanceTest, DailyRollOverOncePerNewDay) {
  record_.setUserDate(20260314);
  record_.setLoginAwardIsGot(true);
  record_.setShareAwardIsGot(true);

  EXPECT_FALSE(record_.rollOverDailyTasks(20260314));  // the same day again
  EXPECT_TRUE(record_.getLoginAwardIsGot());

  // Day numbers are compared by size, and 20260313 is below the stored 20260314. The stored date
  // stays too; if it moved back, setting the clock forward again would clear the awards a second
  // time.
  EXPECT_FALSE(record_.rollOverDailyTasks(20260313));  // the clock set back a day
  EXPECT_TRUE(record_.getLoginAwardIsGot());
  EXPECT_EQ(record_.getUserDate(), 20260314);

  EXPECT_TRUE(record_.rollOverDailyTasks(20260315));
  EXPECT_FALSE(record_.getLoginAwardIsGot());
  EXPECT_FALSE(record_.getShareAwardIsGot());
  EXPECT_EQ(record_.getUserDate(), 20260315);
  // The successful call stored the new date, so repeating it on that day does nothing.
  EXPECT_FALSE(record_.rollOverDailyTasks(20260315));
}

TEST_F(UtilInstanceTest, DailyRollOverAcrossTheTurnOfTheYear) {
  const int newYearsEve = UtilInstance::dateNumber(date(2026, 12, 31));
  const int newYear = UtilInstance::dateNumber(date(2027, 1, 1));
  // The year takes the highest digits and the day the lowest, so later dates are larger numbers
  // even across a year: 20261231 is less than 20270101.
  EXPECT_EQ(newYearsEve, 20261231);
  EXPECT_EQ(newYear, 20270101);
  record_.setUserDate(newYearsEve);
  record_.setFloorAwardIsReached(true);
  EXPECT_TRUE(record_.rollOverDailyTasks(newYear));
  EXPECT_FALSE(record_.getFloorAwardIsReached());
}

TEST_F(UtilInstanceTest, ValuesSurviveAProcessKilledRightAfterItsWrites) {
  store_.reopen();  // no store open across the fork
  ASSERT_TRUE(runInChildKilledAfter([] {
    UtilInstance& record = *UtilInstance::getInstance();
    record.setMoney(1234);
    record.setBest(56);
    record.setShareAwardIsGot(true);
  }));
  // This use opens the store again from the folder, so the values come from what the killed child
  // left there.
  EXPECT_EQ(record_.getMoney(), 1234);
  EXPECT_EQ(record_.getBest(), 56);
  EXPECT_TRUE(record_.getShareAwardIsGot());
  EXPECT_EQ(record_.getUserDate(), 0);  // the defaults the child wrote first
  EXPECT_FALSE(record_.getLoginAwardIsGot());
}

TEST_F(UtilInstanceTest, WrongTypedOrMissingEntriesReadAsTheirDefaults) {
  eng::UserDefault& settings = eng::UserDefault::getInstance();
  // With the marker in place no defaults are written, so the entries below stay as set and
  // userDate stays missing.
  settings.setStringForKey("isHave", "isHave");
  settings.setStringForKey("money", "lots");
  settings.setStringForKey("best", "12");
  settings.setStringForKey("floorAwardGot", "maybe");
  settings.setIntegerForKey("shareAwardGot", 1);

  // Text that is no number reads as 0, not as the 100 a first run stores. Text such as 12 does
  // convert.
  EXPECT_EQ(record_.getMoney(), 0);
  EXPECT_EQ(record_.getBest(), 12);
  EXPECT_EQ(record_.getUserDate(), 0);  // missing
  EXPECT_FALSE(record_.getFloorAwardIsGot());
  EXPECT_TRUE(record_.getShareAwardIsGot());
  EXPECT_EQ(settings.getStringForKey("money"), "lots");  // a read overwrites nothing

  record_.setMoney(5);
  EXPECT_EQ(record_.getMoney(), 5);
}

TEST(UtilInstanceDate, TodayComesFromTheEngineClockInLocalTime) {
  const char* previous = std::getenv("TZ");
  // Copied at once, because setenv may invalidate the pointer from getenv. Later the pointer
  // serves just to tell whether the variable was set.
  const std::string saved = previous != nullptr ? previous : "";
  setenv("TZ", "UTC", 1);
  // Makes the C library take up the changed zone; the same call is needed after the old value is
  // restored.
  tzset();
  eng::VirtualClock clock(1798761599000);  // 2026-12-31 23:59:59 UTC
  eng::ScopedClock installed(clock);
  EXPECT_EQ(UtilInstance::todayDateNumber(), 20261231);
  // One second carries the clock over midnight, changing day, month and year together.
  clock.advanceMillis(1000);
  EXPECT_EQ(UtilInstance::todayDateNumber(), 20270101);
  if (previous != nullptr) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    // Removed and not set to an empty text, since an empty TZ means UTC and not the system's own
    // zone.
    unsetenv("TZ");
  }
  tzset();
}

TEST(UtilInstanceCoverScale, ScalesUpUntilTheNodeCoversTheWindow) {
  eng::Director& director = eng::Director::getInstance();
  // The factor is the larger of 640 / width and 960 / height, applied when it exceeds 1. A 160x480
  // node gives 4 and 2, so it is scaled by 4.
  director.setFrameSize({640.0F, 960.0F});
  const struct {
    eng::Size content;
    // The scale before does not enter the comparison: 700x1000 at 0.5 appears as 350x500 and still
    // keeps 0.5, because the content size alone is measured.
    float scaleBefore;
    float scaleAfter;
  } cases[] = {
      {{320.0F, 960.0F}, 1.0F, 2.0F},   // too narrow
      {{640.0F, 480.0F}, 1.0F, 2.0F},   // too low
      {{160.0F, 480.0F}, 1.0F, 4.0F},   // both: the larger factor wins
      {{640.0F, 960.0F}, 0.5F, 0.5F},   // covers exactly: left alone
      {{700.0F, 1000.0F}, 0.5F, 0.5F},  // larger both ways: left alone
      {{0.0F, 0.0F}, 1.0F, 1.0F},       // no size: left alone
  };
  for (const auto& c : cases) {
    // The reference keeps the node alive through this round, independent of the autorelease pool.
    eng::RefPtr<eng::Node> node(eng::Node::create());
    node->setContentSize(c.content);
    node->setScale(c.scaleBefore);
    UtilInstance::fixedScaleByWinSize(node.get());
    EXPECT_FLOAT_EQ(node->getScaleX(), c.scaleAfter) << c.content.width << "x" << c.content.height;
    // Both axes must end with the same factor, so the node keeps its proportions.
    EXPECT_FLOAT_EQ(node->getScaleY(), c.scaleAfter) << c.content.width << "x" << c.content.height;
  }
  // The director is a shared singleton, so the frame size is reset for later tests. Draining then
  // lets go of the nodes the pool still holds.
  director.reset();
  eng::AutoreleasePool::getInstance().drain();
}

}  // namespace
