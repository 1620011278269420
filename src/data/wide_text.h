#pragma once
// Conversions between wide strings (one code point per wchar_t) and byte
// strings: a direct UTF-8 encoder and the C library's multibyte conversion
// under a UTF-8 locale.

#include <string>

// Replaces out with the UTF-8 form of text; a surrogate (U+D800 to U+DFFF) becomes U+FFFD
// and a value above U+10FFFF becomes "?".
void WStrToUTF8(std::string& out, const std::wstring& text);

[[nodiscard]] std::string FontToUTF8(const std::wstring& text);

// The C library's wide-to-multibyte conversion under a UTF-8 locale. A text
// that cannot be converted logs one line and gives an empty string.
[[nodiscard]] std::string ws2s(const std::wstring& text);

// The reverse conversion; invalid UTF-8 logs one line and gives an empty string.
[[nodiscard]] std::wstring s2ws(const std::string& text);
