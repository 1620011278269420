// The host's C entry points: an answer or event (code, type, text from the input) arrives,
// maybe while a request waits for its answer, and the frames that deliver it run. A
// waiting callback hears only answers of its own request's type.

#include <cstring>
#include <string>

#include "bridge/zo_utils.h"
#include "bridge_entry/zo_utils_native_entry.h"
#include "eng/scene/node.h"
#include "support/fuzz_support.h"

namespace {

struct Call {
  int code = 0;
  int type = 0;
  int waitingType = -1;  // the type of the request that waits; -1 when none does
  std::string text;
};

// code, type and the waiting request's type as four bytes each, then the text.
Call callOf(const std::uint8_t* data, std::size_t size) {
  Call call;
  for (int* field : {&call.code, &call.type, &call.waitingType}) {
    if (size < sizeof *field) return call;
    std::memcpy(field, data, sizeof *field);
    data += sizeof *field;
    size -= sizeof *field;
  }
  call.text.assign(fuzz::asText(data, size));
  return call;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Call call = callOf(data, size);
  bool heard = false;
  if (call.waitingType >= 0) {
    ZoUtils::callaction_void_callback(call.waitingType, 0, "",
                                      [&heard](int, const std::string&) { heard = true; });
  }
  Java_zo_utils_ZoUtils_cppcallback(call.code, call.text.c_str(), call.type);
  (void)Java_zo_utils_ZoUtils_javaActionRetString(call.code);
  fuzz::showForFrames(eng::Node::create(), 3);
  ZoUtils::clearActionCallback();
  if (heard && call.type != call.waitingType) {
    fuzz::brokenPromise("a waiting callback heard the answer of another type");
  }
  fuzz::forgetInput();
  return 0;
}
