/*
 * Calls host methods found by class name, method name and signature text. Registered methods come
 * first, then an optional resolver is asked. callStatic checks the arguments against the parsed
 * signature before it looks for the method and runs it.
 */
#include "eng/platform/host_calls.h"

#include "eng/base/log.h"

namespace eng {
namespace {

// The variant must hold exactly the wanted type; nothing is converted, so an int does not pass for
// a Float.
bool fits(const HostValue& value, HostValueKind kind) {
  switch (kind) {
    case HostValueKind::Int:
      return std::holds_alternative<int>(value);
    case HostValueKind::Bool:
      return std::holds_alternative<bool>(value);
    case HostValueKind::Float:
      return std::holds_alternative<float>(value);
    case HostValueKind::Text:
      return std::holds_alternative<std::string>(value);
    // Void describes a result only, so no argument can match it.
    case HostValueKind::Void:
      return false;
  }
  return false;
}

bool argumentsFit(const HostSignature& signature, const HostArgs& args) {
  // Equal sizes also keep the index into parameters in range below.
  if (args.size() != signature.parameters.size()) return false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (!fits(args[i], signature.parameters[i])) return false;
  }
  return true;
}

}  // namespace

HostCalls& HostCalls::getInstance() {
  static HostCalls calls;
  return calls;
}

bool HostCalls::registerStaticMethod(std::string_view className, std::string_view name,
                                     std::string_view signature, HostMethod method) {
  // The parse only screens out malformed text. The key holds the signature as written, and
  // registering the same three names again replaces the earlier method.
  if (!HostSignature::parse(signature)) {
    log("HostCalls", "%s: %s", "registerStaticMethod", "malformed signature");
    return false;
  }
  methods_.insert_or_assign(Key(className, name, signature), std::move(method));
  return true;
}

void HostCalls::setResolver(HostResolver resolver) { resolver_ = std::move(resolver); }

void HostCalls::clear() {
  methods_.clear();
  resolver_ = nullptr;
}

// A registered method wins over the resolver, which is asked only when the signature parses. The
// result is an empty method when neither has one.
HostMethod HostCalls::find(std::string_view className, std::string_view name,
                           std::string_view signature) const {
  const auto found = methods_.find(Key(className, name, signature));
  if (found != methods_.end()) return found->second;
  const auto parsed = HostSignature::parse(signature);
  if (resolver_ && parsed) return resolver_(className, name, *parsed);
  return {};
}

bool HostCalls::hasStaticMethod(std::string_view className, std::string_view name,
                                std::string_view signature) const {
  return static_cast<bool>(find(className, name, signature));
}

// Nothing comes back when the signature is malformed, the arguments do not fit or no method is
// found. For "(IF)V" the arguments must be exactly an int, then a float.
std::optional<std::string> HostCalls::callStatic(std::string_view className, std::string_view name,
                                                 std::string_view signature,
                                                 const HostArgs& args) const {
  const auto parsed = HostSignature::parse(signature);
  if (!parsed || !argumentsFit(*parsed, args)) return std::nullopt;
  const HostMethod method = find(className, name, signature);
  if (!method) return std::nullopt;
  return method(args);
}

}  // namespace eng
