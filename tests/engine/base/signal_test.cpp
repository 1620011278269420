/*
 * Tests the signal and its connections by logging slot calls into one string. Each table row gets
 * a fresh Bench, connects named slots, emits numbers and has its log compared with the exact
 * expected text, so order, omissions and repeats all show. Many rows change the connections, or
 * the signal itself, from inside a running slot. Two further tests cover connections that outlive
 * their signal and the release of captured objects.
 */
#include "eng/base/signal.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// A signal, the connections its slots were given, and what the slots did.
struct Bench {
  // Optional so that a slot can destroy the signal in the middle of its own emission.
  std::optional<eng::Signal<int>> signal{std::in_place};
  // Starts as eight empty connections. Storing a new one at an index replaces the old one and so
  // ends that slot.
  std::vector<eng::Connection> connections{8};
  std::string calls;

  // Connects slot `name` into connections[index]; it logs "<name><value>" and then acts.
  void connect(std::size_t index, char name, std::function<void(int)> then = {}) {
    // The slot captures this, so a Bench must stay where it is while its slots are connected.
    connections[index] = signal->connect([this, name, then](int value) {
      calls += name + std::to_string(value) + ' ';
      if (then) then(value);
    });
  }
};

// One scenario; the expected log has a space after each entry, the last one included.
struct Case {
  const char* name;
  std::function<void(Bench&)> run;
  const char* expected;
};

TEST(Signal, EmissionsCallTheConnectedSlotsAsTheirConnectionsAllow) {
  const Case cases[] = {
      {"in the order of connection",
       [](Bench& b) {
         b.connect(0, 'a');
         b.connect(1, 'b');
         b.signal->emit(1);
         b.signal->emit(2);
       },
       "a1 b1 a2 b2 "},
      {"a destroyed connection ends its slot",
       [](Bench& b) {
         b.connect(0, 'a');
         b.connect(1, 'b');
         // The assignment destroys the old connection, which disconnects without an explicit call.
         b.connections[0] = eng::Connection();
         b.signal->emit(1);
       },
       "b1 "},
      {"disconnect ends the slot",
       [](Bench& b) {
         b.connect(0, 'a');
         b.connections[0].disconnect();
         // Disconnecting a second time must do nothing.
         b.connections[0].disconnect();
         b.signal->emit(1);
       },
       ""},
      {"a moved connection keeps the slot",
       [](Bench& b) {
         b.connect(0, 'a');
         b.connections[1] = std::move(b.connections[0]);
         b.signal->emit(1);
       },
       "a1 "},
      {"a slot disconnecting itself is called once",
       [](Bench& b) {
         // The slot ends its own connection during emission 1, so b still gets 1 but a does not
         // get 2.
         b.connect(0, 'a', [&b](int) { b.connections[0].disconnect(); });
         b.connect(1, 'b');
         b.signal->emit(1);
         b.signal->emit(2);
       },
       "a1 b1 b2 "},
      {"a slot destroying its own connection runs to its end",
       [](Bench& b) {
         b.connect(0, 'a', [&b](int) {
           b.connections[0] = eng::Connection();
           // Still uses the captured reference after the connection is gone, so the signal has to
           // keep the running callable alive until it returns.
           b.calls += "end ";
         });
         b.signal->emit(1);
         b.signal->emit(2);
       },
       "a1 end "},
      {"a slot disconnected by an earlier one is skipped in the same emission",
       [](Bench& b) {
         b.connect(0, 'a', [&b](int) { b.connections[1].disconnect(); });
         b.connect(1, 'b');
         b.connect(2, 'c');
         b.signal->emit(1);
       },
       "a1 c1 "},
      {"a slot connected during an emission is first called by the next",
       [](Bench& b) {
         b.connect(0, 'a', [&b](int value) {
           // The guard limits the new connection to emission 1. The slot n is not called there,
           // although it was added while the emission ran; it first logs n2.
           if (value == 1) b.connect(1, 'n');
         });
         b.signal->emit(1);
         b.signal->emit(2);
       },
       "a1 a2 n2 "},
      {"a nested emission reaches every slot, the outer one goes on",
       [](Bench& b) {
         b.connect(0, 'a', [&b](int value) {
           // The guard stops endless recursion. The inner emission runs to its end, logging a2 b2,
           // before the outer one reaches b with 1.
           if (value == 1) b.signal->emit(2);
         });
         b.connect(1, 'b');
         b.signal->emit(1);
       },
       "a1 a2 b2 b1 "},
      {"a signal destroyed by its slot skips the slots still to come",
       [](Bench& b) {
         // emit is still on the stack when its signal is destroyed, so it must finish without
         // touching the signal again.
         b.connect(0, 'a', [&b](int) { b.signal.reset(); });
         b.connect(1, 'b');
         b.signal->emit(1);
       },
       "a1 "},
  };
  for (const Case& c : cases) {
    Bench bench;
    c.run(bench);
    EXPECT_EQ(bench.calls, c.expected) << c.name;
  }
}

TEST(Signal, ConnectionsOutliveTheSignalAndReportTheirState) {
  eng::Connection kept;
  {
    eng::Signal<> signal;
    kept = signal.connect([] {});
    EXPECT_TRUE(kept.connected());
    EXPECT_FALSE(signal.connect(nullptr).connected()) << "an empty slot connects nothing";
  }
  EXPECT_FALSE(kept.connected()) << "the signal is gone";
  // Disconnecting after the signal has gone must be harmless.
  kept.disconnect();
  EXPECT_FALSE(eng::Connection().connected());
}

TEST(Signal, ADisconnectedSlotLetsGoOfWhatItCaptured) {
  eng::Signal<> signal;
  auto captured = std::make_shared<int>(0);
  const std::weak_ptr<int> watch = captured;
  int calls = 0;
  eng::Connection connection = signal.connect([captured, &calls] { calls += *captured + 1; });
  // Leaves the slot's copy as the last owner of the integer, so watch shows when the slot is
  // freed.
  captured.reset();
  signal.emit();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(watch.expired()) << "the slot holds it while connected";
  connection.disconnect();
  // The capture is freed at the disconnect, while the signal and the connection object both still
  // exist.
  EXPECT_TRUE(watch.expired());
}

}  // namespace
