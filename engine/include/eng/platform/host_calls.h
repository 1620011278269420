#pragma once
// HostCalls: the engine's host-call service. Game code finds a static method
// of a host class by class name, method name and signature and calls it with
// integers and text. Hosts provide the methods: by registering emulations,
// or through a resolver that reaches a real host (a JNI bridge).

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

#include "eng/platform/host_signature.h"

namespace eng {

using HostValue = std::variant<int, bool, float, std::string>;
using HostArgs = std::vector<HostValue>;
// A host method; its result is the returned text, or empty for a void method.
using HostMethod = std::function<std::string(const HostArgs& args)>;
// Looks up a method the registry does not hold; returns an empty function when there is none.
using HostResolver = std::function<HostMethod(std::string_view className, std::string_view name,
                                              const HostSignature& signature)>;

class HostCalls {
 public:
  static HostCalls& getInstance();

  // Registers or replaces a static method; false (and a log line) for a malformed signature.
  bool registerStaticMethod(std::string_view className, std::string_view name,
                            std::string_view signature, HostMethod method);
  // Consulted after the registered methods; the last installed resolver wins. Empty removes it.
  void setResolver(HostResolver resolver);
  // Forgets every registered method and the resolver.
  void clear();

  [[nodiscard]] bool hasStaticMethod(std::string_view className, std::string_view name,
                                     std::string_view signature) const;
  // Calls the method; null when there is none or the arguments do not match the signature.
  [[nodiscard]] std::optional<std::string> callStatic(std::string_view className,
                                                      std::string_view name,
                                                      std::string_view signature,
                                                      const HostArgs& args) const;

 private:
  HostCalls() = default;
  [[nodiscard]] HostMethod find(std::string_view className, std::string_view name,
                                std::string_view signature) const;

  using Key = std::tuple<std::string, std::string, std::string>;
  std::map<Key, HostMethod, std::less<>> methods_;
  HostResolver resolver_;
};

}  // namespace eng
