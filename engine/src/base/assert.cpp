/*
 * Sends a failed assertion to the installed handler, or logs it and aborts when there is none.
 * setAssertHandler returns the previous handler so that a caller can put it back.
 */
#include "eng/base/assert.h"

#include <cstdlib>
#include <utility>

#include "eng/base/log.h"

namespace eng {
namespace {
AssertHandler& handler() {
  static AssertHandler installed;
  return installed;
}
}  // namespace

AssertHandler setAssertHandler(AssertHandler newHandler) {
  return std::exchange(handler(), std::move(newHandler));
}

void assertFailedDefault(const char* expression, const char* message, const char* file, int line) {
  log("assert", "%s:%d: %s (%s)", file, line, message, expression);
  std::abort();
}

void assertFailed(const char* expression, const char* message, const char* file, int line) {
  if (handler()) {
    handler()(expression, message, file, line);
    // A handler that returns hands control back to the caller instead of aborting.
    return;
  }
  assertFailedDefault(expression, message, file, line);
}

}  // namespace eng
