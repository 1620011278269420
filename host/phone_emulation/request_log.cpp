/*
 * Writes requests and analytics events as JSON lines. Both append methods build an object stamped
 * with the engine clock's milliseconds, turn it into one line of text and add that to their file.
 * A failed write is logged and otherwise ignored, so the game's request goes on.
 */
#include "request_log.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "eng/base/clock.h"
#include "eng/base/log.h"

namespace host {
namespace {

// Texts from the game are bytes; what is not UTF-8 is written as U+FFFD.
std::string line(const nlohmann::json& object) {
  // An indent of -1 keeps the object on one line, and line breaks inside texts are escaped, so one
  // line is one record.
  return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// Opens the file anew for each record, so no handle is kept between calls. The flush comes before
// the test so that a failed write shows in the stream's state.
void append(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::app | std::ios::binary);
  out << text;
  out.flush();
  if (!out) eng::log("HostEmulation", "%s: %s", "append", ("cannot write " + path).c_str());
}

nlohmann::json optionalNumber(std::optional<int> number) {
  return number ? nlohmann::json(*number) : nlohmann::json(nullptr);
}

}  // namespace

RequestLog::RequestLog(std::string dataFolder) : dataFolder_(std::move(dataFolder)) {
  // An empty folder stays empty instead of becoming "/", so the paths are then relative to the
  // working directory.
  if (!dataFolder_.empty() && dataFolder_.back() != '/') dataFolder_ += '/';
  std::error_code error;
  std::filesystem::create_directories(dataFolder_, error);
  if (error)
    eng::log("HostEmulation", "%s: %s", "RequestLog", ("cannot create " + dataFolder_).c_str());
}

void RequestLog::appendRequest(const std::string& method, int code, std::optional<int> type,
                               std::optional<int> value, const std::string& text) const {
  const nlohmann::json object = {{"ms", eng::Clock::current().nowMillis()},
                                 {"method", method},
                                 {"code", code},
                                 {"type", optionalNumber(type)},
                                 {"value", optionalNumber(value)},
                                 {"text", text}};
  append(requestsPath(), line(object));
}

// Splits at commas: "buy,3,gold" gives event "buy" and values "3" and "gold". Without a comma the
// whole text is the event and the values are an empty list.
void RequestLog::appendAnalytics(const std::string& text) const {
  std::vector<std::string> values;
  std::size_t begin = 0;
  for (std::size_t comma = text.find(','); comma != std::string::npos;
       comma = text.find(',', begin)) {
    values.push_back(text.substr(begin, comma - begin));
    begin = comma + 1;
  }
  values.push_back(text.substr(begin));
  const std::string name = values.front();
  values.erase(values.begin());
  const nlohmann::json object = {{"ms", eng::Clock::current().nowMillis()},
                                 {"event", name},
                                 {"values", values},
                                 {"text", text}};
  append(analyticsPath(), line(object));
}

}  // namespace host
