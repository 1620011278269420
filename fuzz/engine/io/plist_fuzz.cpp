// Property lists: any root kind, then a dict written back and read again.

#include "eng/io/plist.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::asText(data, size);
  (void)eng::parsePlist(text);
  const eng::ValueMap dict = eng::readPlistData(text);
  if (!dict.empty()) (void)eng::readPlistData(eng::writePlist(dict));
  return 0;
}
