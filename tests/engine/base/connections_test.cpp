/*
 * Checks that a group of connections ends what it holds when cleared or destroyed, and frees
 * entries that ended by themselves when the next is added. Weak pointers watch the registrations
 * without keeping them alive.
 */
#include "eng/base/connections.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

// A registration the test may also end from outside, as a one-shot timer does when it fires.
class Registration final : public eng::ConnectionLink {
 public:
  explicit Registration(int& ended) : ended_(ended) {}
  void disconnect() override {
    // The exchange makes a second disconnect count nothing.
    if (std::exchange(live_, false)) ++ended_;
  }
  [[nodiscard]] bool connected() const override { return live_; }
  // Ends the registration without counting it, so the counter shows only what disconnect ended.
  void finish() { live_ = false; }

 private:
  int& ended_;
  bool live_ = true;
};

TEST(Connections, EndTogetherAndLetGoOfWhatEndedByItself) {
  int ended = 0;
  std::vector<std::weak_ptr<Registration>> watched;
  std::optional<eng::Connections> group{std::in_place};
  const auto add = [&] {
    auto registration = std::make_shared<Registration>(ended);
    watched.push_back(registration);
    // Moving the pointer leaves the group as sole owner, so expired() tells when it lets go.
    group->add(eng::Connection(std::move(registration)));
  };
  add();
  add();
  if (const std::shared_ptr<Registration> first = watched[0].lock()) first->finish();
  add();
  EXPECT_TRUE(watched[0].expired()) << "finished: let go when the next one came";
  EXPECT_FALSE(watched[1].expired());

  group->clear();
  // Three were added, but the first had finished by itself.
  EXPECT_EQ(ended, 2);
  EXPECT_TRUE(watched[1].expired());
  EXPECT_TRUE(watched[2].expired());

  add();
  group.reset();
  EXPECT_EQ(ended, 3) << "the group's end ends what it holds";
  EXPECT_TRUE(watched[3].expired());
}

}  // namespace
