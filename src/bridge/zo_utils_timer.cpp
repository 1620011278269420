/*
 * Runs ZoUtils work on the director's scheduler. start() books a single tick, on which onTimer
 * hands the stored host answer to the waiting callback. The static delayExecute() takes the shared
 * timer from ZoUtils and books the function there through execute().
 */
#include "bridge/zo_utils_timer.h"

#include <utility>

#include "bridge/zo_utils.h"
#include "eng/scene/director.h"

namespace {

constexpr const char* kDeliveryKey = "_utilsTimerDelivery";

eng::Scheduler& scheduler() { return eng::Director::getInstance().getScheduler(); }

}  // namespace

ZoUtilsTimer* ZoUtilsTimer::create() { return eng::createAutoreleased<ZoUtilsTimer>(); }

void ZoUtilsTimer::start() {
  delivery_ = scheduler().connectOnce([this](float dt) { onTimer(dt); }, this, 0.0F, kDeliveryKey);
}

void ZoUtilsTimer::onTimer(float /*dt*/) { ZoUtils::deliverPendingAnswer(); }

void ZoUtilsTimer::execute(float seconds, std::function<void(float)> function,
                           const std::string& key) {
  delayedCalls_.add(scheduler().connectOnce(std::move(function), this, seconds, key));
}

void ZoUtilsTimer::delayExecute(float seconds, std::function<void(float)> function) {
  ZoUtilsTimer& timer = ZoUtils::utilsTimer();
  // Counted up before the key is built, so calls pending together have different keys, beginning
  // with "_utilsTimer1".
  ++ZoUtils::s_timerCount;
  timer.execute(seconds, std::move(function),
                "_utilsTimer" + std::to_string(ZoUtils::s_timerCount));
}
