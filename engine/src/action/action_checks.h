#pragma once
// Checks and copies shared by the actions that hold other actions.

#include <vector>

#include "eng/action/action.h"
#include "eng/base/ref_ptr.h"

namespace eng::detail {

// False, with a log line naming the operation, when the action is null.
[[nodiscard]] bool checkAction(const char* operation, const Action* action);
// False, with a log line naming the operation, when one of the actions is null.
[[nodiscard]] bool checkActions(const char* operation,
                                const std::vector<FiniteTimeAction*>& actions);

// Auto-released clones of each action, in order.
[[nodiscard]] std::vector<FiniteTimeAction*> cloneEach(
    const std::vector<RefPtr<FiniteTimeAction>>& actions);

}  // namespace eng::detail
