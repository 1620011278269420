#pragma once
// Where lines may break: between CJK characters, after spaces, with the usual
// restrictions on punctuation.

namespace eng::text_detail {

[[nodiscard]] bool isCjk(char32_t c);
[[nodiscard]] bool isBreakingSpace(char32_t c);
// Whether a line may end between `before` and `after`.
[[nodiscard]] bool canBreakBetween(char32_t before, char32_t after);

}  // namespace eng::text_detail
