/*
 * Answers the game's host calls on a desktop. installHostEmulation makes one Emulation and shares
 * it among three registered handlers, which unpack the arguments and pass them to actionVoid,
 * actionVoidCallback or actionRetString. Each of these logs the request before acting on its code,
 * so a code with no desktop equivalent still leaves a record. String requests are answered by the
 * return value, while shares and message boxes answer through answerLater, which has the scheduler
 * call ZoUtils::hostCallback.
 */
#include "host_emulation.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "bridge/zo_host_protocol.h"
#include "bridge/zo_utils.h"
#include "eng/base/connections.h"
#include "eng/base/log.h"
#include "eng/platform/host_calls.h"
#include "eng/scene/director.h"
#include "link_opener.h"
#include "pictures_folder.h"
#include "request_log.h"

namespace host {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTag = "HostEmulation";

// Splits at each '|' and keeps empty pieces: "a||b" gives "a", "" and "b", and an empty text gives
// one empty piece. The result is never empty, so callers may read element 0 unchecked.
std::vector<std::string> splitBars(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t begin = 0;
  for (std::size_t bar = text.find('|'); bar != std::string::npos; bar = text.find('|', begin)) {
    parts.push_back(text.substr(begin, bar - begin));
    begin = bar + 1;
  }
  parts.push_back(text.substr(begin));
  return parts;
}

// A folder that exists afterwards, with a closing '/'; "" (logged) when it cannot be made.
std::string ensureFolder(const std::string& folder, const char* operation) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error || !fs::is_directory(folder, error)) {
    eng::log(kTag, "%s: %s", operation, ("cannot create " + folder).c_str());
    return "";
  }
  return folder.ends_with('/') ? folder : folder + "/";
}

class Emulation {
 public:
  explicit Emulation(HostEmulationOptions options)
      : options_(std::move(options)), log_(options_.dataFolder) {}
  // Pending answers are scheduled with this object as their target, so it stays at one address and
  // is shared by pointer.
  Emulation(const Emulation&) = delete;
  Emulation& operator=(const Emulation&) = delete;

  void actionVoid(int code, const std::string& text) {
    log_.appendRequest(zo_host::kActionVoid, code, std::nullopt, std::nullopt, text);
    switch (code) {
      case zo_host::kAnalytics:
        log_.appendAnalytics(text);
        break;
      case zo_host::kOpenUrl:
        openLink(text);
        break;
      case zo_host::kSharePhoto: {  // appId|path|text
        const std::vector<std::string> parts = splitBars(text);
        share(parts.size() > 1 ? parts[1] : "");
        break;
      }
      case zo_host::kShareScenePhoto:  // path|text
        share(splitBars(text)[0]);
        break;
      default:
        break;
    }
  }

  void actionVoidCallback(int type, int value, const std::string& text) {
    log_.appendRequest(zo_host::kActionVoidCallback, type, type, value, text);
    if (type == zo_host::kMessage || type == zo_host::kMessageYesNo ||
        type == zo_host::kMessage3Button) {
      showMessage(type, text);
    }
  }

  std::string actionRetString(int code, const std::string& text) {
    log_.appendRequest(zo_host::kActionRetString, code, std::nullopt, std::nullopt, text);
    switch (code) {
      case zo_host::kAlbumFolder: {
        // The album folder goes out without its closing '/', the temporary folder below with it:
        // "/home/u/Pictures/" becomes "/home/u/Pictures". A folder that could not be made stays
        // "".
        const std::string folder = ensureFolder(options_.picturesFolder, "albumFolder");
        return folder.empty() ? folder : folder.substr(0, folder.size() - 1);
      }
      case zo_host::kAppVersion:
        return options_.version;
      case zo_host::kDeviceType:
        return "Desktop";
      case zo_host::kPlatformStoreName:
        return "desktop";
      case zo_host::kMoreGameEnabled:
        return "0";  // a desktop has no more-games offer
      case zo_host::kTemporaryFolder:
        return ensureFolder(options_.temporaryFolder, "temporaryFolder");
      case zo_host::kSystemUptime:
        return uptimeSeconds();
      case zo_host::kFolderFiles:
        return listFolder(text);
      default:
        return "";
    }
  }

 private:
  void openLink(const std::string& link) {
    if (options_.headless) {
      eng::log(kTag, "%s: %s", "openURL", link.c_str());
      return;
    }
    openLinkWithoutShell(options_.linkOpener, link);
  }

  // Copies the picture into the pictures folder and reports the share done on a later frame.
  void share(const std::string& picture) {
    const std::string folder = ensureFolder(options_.picturesFolder, "sharePhoto");
    if (folder.empty()) return;
    const std::string target = folder + fs::path(picture).filename().string();
    std::error_code error;
    // The tests run left to right, so a copy is tried only for a non-empty path to a regular file.
    // A failure ends here and the game gets no completion event.
    if (picture.empty() || !fs::is_regular_file(picture, error) ||
        !fs::copy_file(picture, target, fs::copy_options::overwrite_existing, error)) {
      eng::log(kTag, "%s: %s", "sharePhoto", ("cannot copy " + picture).c_str());
      return;
    }
    // The answer holds its own copy of the target, since this call has returned by the time it
    // runs. The path in the key gives shares to different files different keys.
    answerLater("sharePhoto" + target, [target] {
      ZoUtils::hostCallback(0, ("sharePhotoCompleted," + target).c_str(), zo_host::kCustomEvent);
    });
  }

  // For three buttons "T|M|A|B" gives title T, message M and buttons A and B. Other types split at
  // the first bar only, so "T|a|b" gives title T and message "a|b"; without a bar the whole text
  // is the message.
  void showMessage(int type, const std::string& text) {
    HostMessage message{type, "", "", {}};
    std::vector<std::string> parts = splitBars(text);
    if (type == zo_host::kMessage3Button) {
      message.title = parts[0];
      message.message = parts.size() > 1 ? parts[1] : "";
      // The start is held at the end of the list, so "T" alone gives no buttons instead of an
      // iterator past the end.
      message.buttons.assign(parts.begin() + std::min<std::ptrdiff_t>(2, std::ssize(parts)),
                             parts.end());
    } else if (parts.size() > 1) {
      message.title = parts[0];
      message.message = text.substr(parts[0].size() + 1);
    } else {
      message.message = text;
    }
    if (!options_.messageBox) {
      eng::log(kTag, "%s: %s", "message", (message.title + ": " + message.message).c_str());
      return;
    }
    const int button = options_.messageBox(message);
    // A plain message is never answered, nor is a box that returned -1. Other choices wait for the
    // scheduler, so the game is not called back from within its own request.
    if (type != zo_host::kMessage && button >= 0) {
      answerLater("message", [button, type] { ZoUtils::hostCallback(button, "", type); });
    }
  }

  [[nodiscard]] std::string uptimeSeconds() const {
    std::ifstream in(options_.uptimeFile);
    double seconds = 0;
    // Reads only the first number and drops its fraction: "1234.56 789.00" gives "1234".
    if (!(in >> seconds)) {
      eng::log(kTag, "%s: %s", "uptime", ("cannot read " + options_.uptimeFile).c_str());
      return "";
    }
    return std::to_string(static_cast<long long>(seconds));
  }

  // "folder|suffix": the names of the folder's files ending in suffix, each followed by "|".
  static std::string listFolder(const std::string& text) {
    // Split at the last bar, so the folder's path may itself hold one. Without a bar the whole
    // text is the folder, and the empty suffix matches each name.
    const std::size_t bar = text.rfind('|');
    const std::string folder = text.substr(0, bar);
    const std::string suffix = bar == std::string::npos ? "" : text.substr(bar + 1);
    std::string names;
    std::error_code error;
    // An unreadable folder ends the loop at once. A failed file test skips just that entry,
    // because increment sets error anew before the loop checks it.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
      const std::string name = it->path().filename().string();
      if (!name.starts_with('.') && it->is_regular_file(error) && name.ends_with(suffix)) {
        names += name + "|";
      }
    }
    return names;
  }

  void answerLater(const std::string& key, std::function<void()> answer) {
    answers_.add(eng::Director::getInstance().getScheduler().connectOnce(
        [answer = std::move(answer)](float) { answer(); }, this, 0, key));
  }

  HostEmulationOptions options_;
  RequestLog log_;
  eng::Connections answers_;  // pending answers, dropped with the emulation
};

// A variable set to an empty text counts as unset, so an empty TMPDIR leads to "/tmp/tovira/" and
// not "/tovira/".
std::string environmentOr(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : fallback;
}

}  // namespace

HostEmulationOptions defaultHostEmulationOptions(const std::string& dataFolder) {
  // Fields not set here keep the struct's initial values: headless stays true and messageBox
  // empty, so links and boxes are only logged until the caller changes them.
  HostEmulationOptions options;
  options.dataFolder = dataFolder;
  options.picturesFolder = picturesFolderOfUser();
  options.temporaryFolder = environmentOr("TMPDIR", "/tmp") + "/tovira/";
  return options;
}

void installHostEmulation(HostEmulationOptions options) {
  // Shared by the three methods; lives as long as one of them is registered.
  auto emulation = std::make_shared<Emulation>(std::move(options));
  auto& calls = eng::HostCalls::getInstance();
  // The types and positions read with std::get must match the signature registered beside them.
  // Handlers return a string, so the two void methods return an empty one.
  calls.registerStaticMethod(zo_host::kClassName, zo_host::kActionVoid,
                             zo_host::kActionVoidSignature, [emulation](const eng::HostArgs& args) {
                               emulation->actionVoid(std::get<int>(args[0]),
                                                     std::get<std::string>(args[1]));
                               return std::string();
                             });
  calls.registerStaticMethod(
      zo_host::kClassName, zo_host::kActionVoidCallback, zo_host::kActionVoidCallbackSignature,
      [emulation](const eng::HostArgs& args) {
        emulation->actionVoidCallback(std::get<int>(args[0]), std::get<int>(args[1]),
                                      std::get<std::string>(args[2]));
        return std::string();
      });
  calls.registerStaticMethod(
      zo_host::kClassName, zo_host::kActionRetString, zo_host::kActionRetStringSignature,
      [emulation](const eng::HostArgs& args) {
        return emulation->actionRetString(std::get<int>(args[0]), std::get<std::string>(args[1]));
      });
}

}  // namespace host
