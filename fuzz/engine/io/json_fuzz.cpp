// JSON documents: read, written back, and the written text read again.

#include "eng/io/json.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const eng::Value value = eng::parseJson(fuzz::asText(data, size));
  if (!value.isNull()) (void)eng::parseJson(eng::writeJson(value));
  return 0;
}
