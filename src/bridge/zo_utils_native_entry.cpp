/*
 * Passes the host's native calls straight on to ZoUtils, which handles null text itself.
 */
#include "bridge/zo_utils_native_entry.h"

#include "bridge/zo_utils.h"

void Java_zo_utils_ZoUtils_cppcallback(int code, const char* text, int type) {
  ZoUtils::hostCallback(code, text, type);
}

const char* Java_zo_utils_ZoUtils_javaActionRetString(int code) {
  return ZoUtils::hostActionRetString(code);
}
