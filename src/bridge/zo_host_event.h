#pragma once
// Custom events raised for the host ("sharePhotoCompleted" and the other type-56 events,
// "muMoreGameEvent", "muMoreGameDialogClicked", "muRateClicked",
// "sharePhotoCompletedCallback") carry one payload type: a text eng::Value, or none.
// Listeners read it through hostEventText, never by casting the user data themselves.

#include <optional>
#include <string>

namespace eng {
class EventCustom;
}

namespace zo_host {

// Dispatches the event at once with the text as its value, or with no user data.
void dispatchEvent(const std::string& name, const std::optional<std::string>& text);

// The text the event carries; nothing when it carries none.
[[nodiscard]] std::optional<std::string> hostEventText(const eng::EventCustom& event);

}  // namespace zo_host
