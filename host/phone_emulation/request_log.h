#pragma once
// RequestLog: the host emulation's record of what the game asked of the host,
// one JSON object a line: every request in host-requests.jsonl, analytics
// events also in analytics.jsonl, both in the data folder.

#include <optional>
#include <string>

namespace host {

class RequestLog {
 public:
  // Creates the data folder when it is missing.
  explicit RequestLog(std::string dataFolder);

  // One request: the host method, its code (the type for requests with callback), the type
  // and value of requests with callback, and the argument text.
  void appendRequest(const std::string& method, int code, std::optional<int> type,
                     std::optional<int> value, const std::string& text) const;
  // An analytics event: its argument text split into the name and its values.
  void appendAnalytics(const std::string& text) const;

  [[nodiscard]] std::string requestsPath() const { return dataFolder_ + "host-requests.jsonl"; }
  [[nodiscard]] std::string analyticsPath() const { return dataFolder_ + "analytics.jsonl"; }

 private:
  std::string dataFolder_;  // ends in '/'
};

}  // namespace host
