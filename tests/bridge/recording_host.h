#pragma once
// A stand-in for the host class "zo/utils/ZoUtils" in the engine's host-call
// service: records every request and answers "ret" requests from a table.

#include <map>
#include <string>
#include <vector>

#include "bridge/zo_host_protocol.h"
#include "eng/platform/host_calls.h"

namespace test {

struct HostRequest {
  std::string method;
  int code = 0;  // the code of "void" and "ret", the type of "cb"
  int value = 0;
  std::string text;
  bool operator==(const HostRequest&) const = default;
};

class RecordingHost {
 public:
  RecordingHost() {
    auto& calls = eng::HostCalls::getInstance();
    calls.registerStaticMethod(zo_host::kClassName, zo_host::kActionVoid,
                               zo_host::kActionVoidSignature, [this](const eng::HostArgs& args) {
                                 record(zo_host::kActionVoid, args[0], 0, args[1]);
                                 return std::string();
                               });
    calls.registerStaticMethod(
        zo_host::kClassName, zo_host::kActionVoidCallback, zo_host::kActionVoidCallbackSignature,
        [this](const eng::HostArgs& args) {
          record(zo_host::kActionVoidCallback, args[0], std::get<int>(args[1]), args[2]);
          return std::string();
        });
    calls.registerStaticMethod(
        zo_host::kClassName, zo_host::kActionRetString, zo_host::kActionRetStringSignature,
        [this](const eng::HostArgs& args) {
          const int code = record(zo_host::kActionRetString, args[0], 0, args[1]);
          const auto answer = answers.find(code);
          return answer != answers.end() ? answer->second : std::string();
        });
  }
  ~RecordingHost() { eng::HostCalls::getInstance().clear(); }
  RecordingHost(const RecordingHost&) = delete;
  RecordingHost& operator=(const RecordingHost&) = delete;

  std::vector<HostRequest> requests;
  std::map<int, std::string> answers;  // "ret" answers by code

  // The argument texts of the requests sent with the code.
  [[nodiscard]] std::vector<std::string> textsOf(int code) const {
    std::vector<std::string> texts;
    for (const auto& request : requests) {
      if (request.code == code) texts.push_back(request.text);
    }
    return texts;
  }

 private:
  int record(const char* method, const eng::HostValue& code, int value,
             const eng::HostValue& text) {
    requests.push_back({method, std::get<int>(code), value, std::get<std::string>(text)});
    return std::get<int>(code);
  }
};

}  // namespace test
