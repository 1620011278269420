// The UTF-8 helpers: decoding for the screen, validation for the store, the wide-string
// conversions of the game's data and Java's modified UTF-8. Each result that promises
// UTF-8 must be valid UTF-8.

#include <cstring>
#include <string>

#include "data/wide_text.h"
#include "eng/base/utf8.h"
#include "modified_utf8.h"
#include "support/fuzz_support.h"

namespace {

void expectUtf8(const std::string& text, const char* what) {
  if (!eng::isValidUtf8(text)) fuzz::brokenPromise(what);
}

// The input read as wide characters, four bytes each.
std::wstring wideOf(const std::uint8_t* data, std::size_t size) {
  std::wstring wide(size / sizeof(wchar_t), L'\0');
  std::memcpy(wide.data(), data, wide.size() * sizeof(wchar_t));
  return wide;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(fuzz::asText(data, size));
  const std::u32string decoded = eng::decodeUtf8(text);
  if (eng::isValidUtf8(text)) {
    if (host::fromModifiedUtf8(host::toModifiedUtf8(text)) != text) {
      fuzz::brokenPromise("modified UTF-8 does not round-trip valid UTF-8");
    }
    (void)s2ws(text);
  }
  expectUtf8(host::fromModifiedUtf8(text), "fromModifiedUtf8 gave invalid UTF-8");

  const std::wstring wide = wideOf(data, size);
  std::string utf8;
  WStrToUTF8(utf8, wide);
  expectUtf8(utf8, "WStrToUTF8 gave invalid UTF-8");
  expectUtf8(FontToUTF8(wide), "FontToUTF8 gave invalid UTF-8");
  (void)ws2s(wide);
  return 0;
}
