#pragma once
// The two native entry points the host calls, under their exported names,
// with plain C types (the JNI library exports the same names with JNI types).

extern "C" {
// The host answers a request or reports an event.
void Java_zo_utils_ZoUtils_cppcallback(int code, const char* text, int type);
// The host asks for a text; every code yields "" (static storage, not to be freed).
const char* Java_zo_utils_ZoUtils_javaActionRetString(int code);
}
