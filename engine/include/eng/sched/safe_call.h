#pragma once
// callSafely: calls a callback from the frame loop and turns an exception that
// escapes it into one log line, so no exception crosses the frame loop and the
// remaining callbacks of the frame still run.

#include <exception>

#include "eng/base/log.h"

namespace eng {

template <class Function, class... Args>
auto callSafely(const char* tag, const char* operation, Function& function, Args&&... args)
    -> decltype(function(static_cast<Args&&>(args)...)) {
  using Result = decltype(function(static_cast<Args&&>(args)...));
  try {
    return function(static_cast<Args&&>(args)...);
  } catch (const std::exception& e) {
    log(tag, "%s: %s", operation, e.what());
  } catch (...) {
    log(tag, "%s: %s", operation, "unknown exception");
  }
  return Result();
}

}  // namespace eng
