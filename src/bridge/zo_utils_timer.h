#pragma once
// ZoUtilsTimer: the scheduler target of ZoUtils: delivers the pending host
// answer on the next tick and runs delayed calls.

#include <functional>
#include <string>

#include "eng/base/connection.h"
#include "eng/base/connections.h"
#include "eng/base/ref.h"

class ZoUtilsTimer : public eng::Ref {
 public:
  static ZoUtilsTimer* create();
  bool init() { return true; }

  // Asks the scheduler for onTimer once, on the next tick.
  void start();
  // Delivers the pending answer to the pending callback.
  void onTimer(float dt);
  // Runs the function once after `seconds` under the key.
  void execute(float seconds, std::function<void(float)> function, const std::string& key);
  // Creates the shared timer when needed and runs the function once after `seconds`.
  static void delayExecute(float seconds, std::function<void(float)> function);

 private:
  eng::Connection delivery_;
  eng::Connections delayedCalls_;
};
