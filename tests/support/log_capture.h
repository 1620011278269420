#pragma once
// Collects log lines for the lifetime of the object, for tests that check
// what a data error reports.

#include <string>
#include <vector>

#include "eng/base/log.h"

namespace test {

class LogCapture {
 public:
  LogCapture() {
    previous_ = eng::setLogSink([this](std::string_view tag, std::string_view message) {
      lines_.push_back(std::string(tag) + ": " + std::string(message));
    });
  }
  ~LogCapture() { eng::setLogSink(std::move(previous_)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }
  // Number of captured lines containing the text.
  [[nodiscard]] int count(const std::string& text) const {
    int n = 0;
    for (const auto& line : lines_) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
  }

 private:
  eng::LogSink previous_;
  std::vector<std::string> lines_;
};

}  // namespace test
