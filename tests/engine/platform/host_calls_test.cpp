/*
 * Exercises a registry that runs host methods found by class, name and JNI-style signature text.
 * The signature is parsed into argument kinds and a result kind; a call must match a method and
 * fit those kinds before anything runs, and it yields an optional string that is nullopt
 * otherwise. Methods come from direct registration or, failing that, from a resolver. The registry
 * is one shared instance, so the fixture clears it after each test.
 */
#include "eng/platform/host_calls.h"

#include <gtest/gtest.h>

namespace {

using eng::HostArgs;
using eng::HostCalls;
using eng::HostSignature;
using eng::HostValueKind;

constexpr const char* kClass = "zo/utils/ZoUtils";

class HostCallsTest : public testing::Test {
 protected:
  void TearDown() override { HostCalls::getInstance().clear(); }
  HostCalls& calls = HostCalls::getInstance();
};

// A bad part anywhere gives nullopt for the whole text: no closing bracket, void as an argument,
// characters after the result, or a kind outside the supported set, such as J or an object other
// than String.
TEST(HostSignature, ParsesTheKindsTheBridgeUses) {
  struct Case {
    const char* text;
    std::optional<HostSignature> expected;
  } cases[] = {
      {"(ILjava/lang/String;)V",
       HostSignature{{HostValueKind::Int, HostValueKind::Text}, HostValueKind::Void}},
      {"(IILjava/lang/String;)V",
       HostSignature{{HostValueKind::Int, HostValueKind::Int, HostValueKind::Text},
                     HostValueKind::Void}},
      {"(ILjava/lang/String;)Ljava/lang/String;",
       HostSignature{{HostValueKind::Int, HostValueKind::Text}, HostValueKind::Text}},
      {"()Z", HostSignature{{}, HostValueKind::Bool}},
      {"(F)I", HostSignature{{HostValueKind::Float}, HostValueKind::Int}},
      {"", std::nullopt},
      {"(I", std::nullopt},
      {"(V)V", std::nullopt},
      {"(J)V", std::nullopt},
      {"(I)VV", std::nullopt},
      {"(Ljava/lang/Object;)V", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(HostSignature::parse(c.text), c.expected) << c.text;
}

TEST_F(HostCallsTest, RegisteredMethodIsFoundOnlyByItsExactSignature) {
  // The registered method writes here through a captured reference, so it must not be called once
  // this test has returned.
  std::vector<std::string> seen;
  ASSERT_TRUE(calls.registerStaticMethod(kClass, "cpp_actionvoid", "(ILjava/lang/String;)V",
                                         [&](const HostArgs& args) {
                                           seen.push_back(std::to_string(std::get<int>(args[0])) +
                                                          "|" + std::get<std::string>(args[1]));
                                           return std::string();
                                         }));
  EXPECT_TRUE(calls.hasStaticMethod(kClass, "cpp_actionvoid", "(ILjava/lang/String;)V"));
  EXPECT_FALSE(calls.hasStaticMethod(kClass, "cpp_actionvoid", "(IILjava/lang/String;)V"));
  EXPECT_FALSE(calls.hasStaticMethod("zo/utils/Other", "cpp_actionvoid", "(ILjava/lang/String;)V"));

  // A void method still answers with an empty string, which tells a completed call from nullopt.
  EXPECT_EQ(
      calls.callStatic(kClass, "cpp_actionvoid", "(ILjava/lang/String;)V", {14, std::string()}),
      std::string());
  // Arguments that do not fit the signature never reach the method.
  EXPECT_EQ(calls.callStatic(kClass, "cpp_actionvoid", "(ILjava/lang/String;)V", {14}),
            std::nullopt);
  EXPECT_EQ(calls.callStatic(kClass, "cpp_actionvoid", "(ILjava/lang/String;)V",
                             {std::string("14"), std::string()}),
            std::nullopt);
  // Of the three calls only {14, ""} fits int then text, and it leaves "14|"; the refused ones
  // leave no entry.
  EXPECT_EQ(seen, std::vector<std::string>{"14|"});
}

TEST_F(HostCallsTest, MalformedSignatureIsRefused) {
  EXPECT_FALSE(
      calls.registerStaticMethod(kClass, "m", "(I", [](const HostArgs&) { return std::string(); }));
  EXPECT_FALSE(calls.hasStaticMethod(kClass, "m", "(I"));
}

TEST_F(HostCallsTest, ResolverAnswersWhatTheRegistryLacksAndRegistryWins) {
  calls.setResolver([](std::string_view, std::string_view name, const HostSignature& signature) {
    // An empty HostMethod means the resolver has no answer, so the call for "missing" below ends
    // in nullopt.
    if (name != "cpp_action_retstring" || signature.result != HostValueKind::Text)
      return eng::HostMethod();
    return eng::HostMethod(
        [](const HostArgs& args) { return "resolved:" + std::get<std::string>(args[1]); });
  });
  const char* sig = "(ILjava/lang/String;)Ljava/lang/String;";
  EXPECT_EQ(calls.callStatic(kClass, "cpp_action_retstring", sig, {40, std::string("x")}),
            "resolved:x");
  EXPECT_EQ(calls.callStatic(kClass, "missing", sig, {40, std::string("x")}), std::nullopt);

  // Registered under the very key the resolver has just answered, to show that the registry is
  // asked first even when the method arrives later.
  calls.registerStaticMethod(kClass, "cpp_action_retstring", sig,
                             [](const HostArgs&) { return std::string("registered"); });
  EXPECT_EQ(calls.callStatic(kClass, "cpp_action_retstring", sig, {40, std::string("x")}),
            "registered");
}

}  // namespace
