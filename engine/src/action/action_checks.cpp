/*
 * Screens actions handed to composite actions for null and clones lists of them. A failed check
 * logs the operation's name and returns false, leaving the caller to give up.
 */
#include "action/action_checks.h"

#include <algorithm>

#include "eng/base/log.h"

namespace eng::detail {

bool checkAction(const char* operation, const Action* action) {
  if (action != nullptr) return true;
  log("action", "%s: %s", operation, "the action is null");
  return false;
}

bool checkActions(const char* operation, const std::vector<FiniteTimeAction*>& actions) {
  // An empty list passes, since the search then ends at end() too.
  if (std::find(actions.begin(), actions.end(), nullptr) == actions.end()) return true;
  log("action", "%s: %s", operation, "an action is null");
  return false;
}

std::vector<FiniteTimeAction*> cloneEach(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
  std::vector<FiniteTimeAction*> clones;
  clones.reserve(actions.size());
  for (const auto& action : actions) clones.push_back(action->clone());
  return clones;
}

}  // namespace eng::detail
