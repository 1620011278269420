#pragma once
// HostSignature: a parsed JNI-style method signature such as
// "(ILjava/lang/String;)V", limited to the kinds the host bridge passes.

#include <optional>
#include <string_view>
#include <vector>

namespace eng {

enum class HostValueKind { Void, Int, Bool, Float, Text };

struct HostSignature {
  std::vector<HostValueKind> parameters;
  HostValueKind result = HostValueKind::Void;

  // Null when the text is not a signature of supported kinds.
  [[nodiscard]] static std::optional<HostSignature> parse(std::string_view signature);
  bool operator==(const HostSignature&) const = default;
};

}  // namespace eng
