/*
 * Wraps a host text in an engine value for one dispatch and unwraps it for listeners.
 */
#include "bridge/zo_host_event.h"

#include "eng/base/value.h"
#include "eng/event/event_custom.h"
#include "eng/event/event_dispatcher.h"

namespace zo_host {

void dispatchEvent(const std::string& name, const std::optional<std::string>& text) {
  if (!text) {
    eng::EventDispatcher::getInstance().dispatchCustomEvent(name);
    return;
  }
  // Lives on the stack until the dispatch returns, so listeners must copy the text, not keep the
  // pointer.
  eng::Value value(*text);
  eng::EventDispatcher::getInstance().dispatchCustomEvent(name, &value);
}

std::optional<std::string> hostEventText(const eng::EventCustom& event) {
  const auto* value = static_cast<const eng::Value*>(event.getUserData());
  if (value == nullptr) return std::nullopt;
  return value->asString();
}

}  // namespace zo_host
