/*
 * Parses JNI-style method signatures into parameter kinds and a result kind. parse works from the
 * front of the text while takeKind removes one type at a time; an unsupported type or leftover
 * text fails the whole parse.
 */
#include "eng/platform/host_signature.h"

namespace eng {
namespace {

constexpr std::string_view kTextType = "Ljava/lang/String;";

// Reads one value kind at the front of text and removes it; null when unsupported.
std::optional<HostValueKind> takeKind(std::string_view& text) {
  if (text.empty()) return std::nullopt;
  // substr stops at the end of a shorter text, which then simply compares unequal.
  if (text.substr(0, kTextType.size()) == kTextType) {
    text.remove_prefix(kTextType.size());
    return HostValueKind::Text;
  }
  const char code = text.front();
  text.remove_prefix(1);
  switch (code) {
    case 'I':
      return HostValueKind::Int;
    case 'Z':
      return HostValueKind::Bool;
    case 'F':
      return HostValueKind::Float;
    case 'V':
      return HostValueKind::Void;
    default:
      return std::nullopt;
  }
}

}  // namespace

// "(ILjava/lang/String;)Z" gives the parameters Int and Text with the result Bool; "()V" has no
// parameters.
std::optional<HostSignature> HostSignature::parse(std::string_view text) {
  if (text.empty() || text.front() != '(') return std::nullopt;
  text.remove_prefix(1);
  HostSignature signature;
  while (!text.empty() && text.front() != ')') {
    const auto kind = takeKind(text);
    if (!kind || *kind == HostValueKind::Void) return std::nullopt;
    signature.parameters.push_back(*kind);
  }
  // The text ended before the closing bracket, as in "(I".
  if (text.empty()) return std::nullopt;
  text.remove_prefix(1);
  const auto result = takeKind(text);
  if (!result || !text.empty()) return std::nullopt;
  signature.result = *result;
  return signature;
}

}  // namespace eng
