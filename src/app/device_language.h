#pragma once
// The device language as a language code (0 English, 1 Chinese, 2 French ...),
// read on a desktop from the POSIX locale variables LC_ALL, LC_MESSAGES and
// LANG, in that order of precedence.

// Languages without a code, and the plain "C" or "POSIX" locale, read as English (0).
[[nodiscard]] int deviceLanguageCode();
