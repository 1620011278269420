/*
 * Formats printf-style text and hands it to the installed sink, or to stderr when there is none.
 * The sink runs under the mutex, so messages from several threads reach it one at a time, and it
 * must not call log or setLogSink itself.
 */
#include "eng/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace eng {
namespace {

std::mutex& sinkMutex() {
  static std::mutex mutex;
  return mutex;
}

LogSink& sink() {
  static LogSink installed;
  return installed;
}

__attribute__((format(printf, 1, 0))) std::string formatArgs(const char* format, va_list args) {
  // Measuring uses up a va_list, so it works on a copy and leaves args for the pass that writes.
  va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  // Covers a formatting error, which is negative, as well as empty text.
  if (length <= 0) return {};
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
  std::vsnprintf(buffer.data(), buffer.size(), format, args);
  return std::string(buffer.data(), static_cast<std::size_t>(length));
}

}  // namespace

void log(const char* tag, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string message = formatArgs(format, args);
  va_end(args);

  const std::lock_guard lock(sinkMutex());
  if (sink()) {
    sink()(tag, message);
    return;
  }
  std::fprintf(stderr, "[%s] %s\n", tag, message.c_str());
}

LogSink setLogSink(LogSink newSink) {
  const std::lock_guard lock(sinkMutex());
  return std::exchange(sink(), std::move(newSink));
}

std::string formatString(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string result = formatArgs(format, args);
  va_end(args);
  return result;
}

}  // namespace eng
