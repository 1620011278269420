#pragma once
// AppFactory: how the host gets the application it runs (the game's, or the test app).

#include <functional>
#include <memory>

#include "eng/platform/application.h"
#include "host_options.h"

namespace host {

using AppFactory = std::function<std::unique_ptr<eng::Application>(const HostOptions& options)>;

}  // namespace host
