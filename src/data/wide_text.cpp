#include "data/wide_text.h"

#include <locale.h>  // NOLINT(modernize-deprecated-headers): newlocale is POSIX, not <clocale>

#include <cstdlib>
#include <cwchar>

#include "eng/base/log.h"

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

bool isSurrogate(char32_t value) { return value >= 0xD800 && value <= 0xDFFF; }

void appendUtf8(std::string& out, char32_t value) {
  // A surrogate is half of a UTF-16 pair, never a character: UTF-8 has no form for it.
  if (isSurrogate(value)) value = kReplacementCharacter;
  auto byte = [&out](char32_t bits) { out.push_back(static_cast<char>(bits)); };
  if (value <= 0x7F) {
    byte(value);
  } else if (value <= 0x7FF) {
    byte(0xC0 | (value >> 6));
    byte(0x80 | (value & 0x3F));
  } else if (value <= 0xFFFF) {
    byte(0xE0 | (value >> 12));
    byte(0x80 | ((value >> 6) & 0x3F));
    byte(0x80 | (value & 0x3F));
  } else if (value <= 0x10FFFF) {
    byte(0xF0 | (value >> 18));
    byte(0x80 | ((value >> 12) & 0x3F));
    byte(0x80 | ((value >> 6) & 0x3F));
    byte(0x80 | (value & 0x3F));
  } else {
    out.push_back('?');
  }
}

// A UTF-8 locale for the multibyte conversions: C.UTF-8, or else the user's
// locale. Made once and kept for the process.
locale_t utf8Locale() {
  static const locale_t locale = [] {
    locale_t made = newlocale(LC_ALL_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (made == static_cast<locale_t>(nullptr)) {
      made = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
    }
    return made;
  }();
  return locale;
}

// One C library conversion (wcstombs or mbstowcs) under the UTF-8 locale,
// made current on this thread only so the process-wide locale is never touched.
// The output is measured first: a UTF-8 character may take up to four bytes.
template <class To, class From>
To convertWithUtf8Locale(const char* operation, const From& text,
                         std::size_t (*convert)(typename To::value_type*,
                                                const typename From::value_type*, std::size_t)) {
  const locale_t locale = utf8Locale();
  if (locale == static_cast<locale_t>(nullptr)) {
    eng::log("ZoUtils", "%s: %s", operation, "no UTF-8 locale available");
    return {};
  }
  const locale_t previous = uselocale(locale);
  To converted;
  const std::size_t length = convert(nullptr, text.c_str(), 0);
  if (length == static_cast<std::size_t>(-1)) {
    eng::log("ZoUtils", "%s: %s", operation, "text has no form in the other encoding");
  } else {
    converted.assign(length, typename To::value_type{});
    convert(converted.data(), text.c_str(), length + 1);
  }
  uselocale(previous);
  return converted;
}

}  // namespace

void WStrToUTF8(std::string& out, const std::wstring& text) {
  out.clear();
  for (const wchar_t character : text) appendUtf8(out, static_cast<char32_t>(character));
}

std::string FontToUTF8(const std::wstring& text) {
  std::string out;
  WStrToUTF8(out, text);
  return out;
}

std::string ws2s(const std::wstring& text) {
  return convertWithUtf8Locale<std::string>("ws2s", text, std::wcstombs);
}

std::wstring s2ws(const std::string& text) {
  return convertWithUtf8Locale<std::wstring>("s2ws", text, std::mbstowcs);
}
