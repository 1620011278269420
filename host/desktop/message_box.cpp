/*
 * Chooses a set of buttons from the message's type, shows a modal SDL box with them and returns
 * the id of the one pressed. The ids given to the buttons are the answers themselves, so no
 * mapping back is needed.
 */
#include "desktop/message_box.h"

#include <vector>

#include "eng/base/log.h"

namespace host {
namespace {

constexpr int kMessageYesNo = 3;
constexpr int kMessage3Button = 27;

std::vector<SDL_MessageBoxButtonData> buttonsFor(const HostMessage& message) {
  if (message.type == kMessageYesNo) {
    return {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"}};
  }
  // A three-button message without button texts falls through to the plain "OK" box, so a box
  // never lacks a button.
  if (message.type == kMessage3Button && !message.buttons.empty()) {
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (std::size_t i = 0; i < message.buttons.size(); ++i) {
      // The text is borrowed from the message, which must outlive the returned list.
      buttons.push_back({0, static_cast<int>(i), message.buttons[i].c_str()});
    }
    return buttons;
  }
  // Enter and Escape both press this single button.
  return {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, -1,
           "OK"}};
}

}  // namespace

int showMessageBox(SDL_Window* window, const HostMessage& message) {
  const std::vector<SDL_MessageBoxButtonData> buttons = buttonsFor(message);
  const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION,
                               window,
                               message.title.c_str(),
                               message.message.c_str(),
                               static_cast<int>(buttons.size()),
                               buttons.data(),
                               nullptr};
  int chosen = -1;
  if (SDL_ShowMessageBox(&box, &chosen) != 0) {
    eng::log("host", "%s: %s", "message box", SDL_GetError());
    return -1;
  }
  return chosen;
}

}  // namespace host
