// tovira: the game in a desktop window, or headless for scripted runs and screenshots.

#include <cstdio>
#include <string_view>
#include <vector>

#include "host_options.h"
#include "host_run.h"
#include "test_app.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const host::OptionsResult parsed = host::parseOptions(args);
  if (!parsed.options.has_value()) {
    std::fprintf(stderr, "tovira: %s (see --help)\n", parsed.error.c_str());
    return host::kExitUsage;
  }
  if (parsed.options->help) {
    std::fputs(host::usageText().c_str(), stdout);
    return host::kExitOk;
  }
  return host::runHost(*parsed.options, [](const host::HostOptions& options) {
    return std::make_unique<host::TestApp>(options.autoplayFloors);
  });
}
