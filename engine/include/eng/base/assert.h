#pragma once
// Programmer-error checks: a failed ENG_ASSERT calls the assert handler,
// which by default logs and aborts. Tests may install their own handler.

#include <functional>

namespace eng {

using AssertHandler =
    std::function<void(const char* expression, const char* message, const char* file, int line)>;

// Installs a handler and returns the previous one; an empty handler restores the default.
AssertHandler setAssertHandler(AssertHandler handler);

[[noreturn]] void assertFailedDefault(const char* expression, const char* message, const char* file,
                                      int line);
void assertFailed(const char* expression, const char* message, const char* file, int line);

}  // namespace eng

#define ENG_ASSERT(cond, msg) \
  ((cond) ? static_cast<void>(0) : ::eng::assertFailed(#cond, (msg), __FILE__, __LINE__))
