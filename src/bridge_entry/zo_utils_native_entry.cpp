#include "bridge_entry/zo_utils_native_entry.h"

#include <exception>

#include "bridge/zo_utils.h"
#include "eng/base/log.h"

void Java_zo_utils_ZoUtils_cppcallback(int code, const char* text, int type) {
  // The host is another module: nothing raised by listeners inside the call crosses to it.
  try {
    ZoUtils::hostCallback(code, text, type);
  } catch (const std::exception& error) {
    eng::log("ZoUtils", "%s: %s", "cppcallback", error.what());
  }
}

const char* Java_zo_utils_ZoUtils_javaActionRetString(int code) {
  return ZoUtils::hostActionRetString(code);
}
