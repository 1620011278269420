#pragma once
// Logging: one line per call, "[tag] message". Data errors are reported
// through here as log(tag, "%s: %s", operation, message).

#include <functional>
#include <string>
#include <string_view>

namespace eng {

using LogSink = std::function<void(std::string_view tag, std::string_view message)>;

void log(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Replaces where log lines go (stderr by default); returns the previous sink.
// An empty sink restores stderr.
LogSink setLogSink(LogSink sink);

// printf-style formatting into a std::string.
[[nodiscard]] std::string formatString(const char* format, ...)
    __attribute__((format(printf, 1, 2)));

}  // namespace eng
