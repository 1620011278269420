#pragma once
// CustomCommand: a callback run at its place in the sorted queue, after everything drawn
// before it (e.g. the scissor begin and end of a clipping layer).

#include <functional>
#include <utility>

#include "eng/render/render_command.h"

namespace eng {

class CustomCommand : public RenderCommand {
 public:
  CustomCommand() : RenderCommand(Type::Custom) {}

  // Set the callback once; a steady frame then only calls init with its z.
  void setCallback(std::function<void()> callback) { callback_ = std::move(callback); }
  void init(float globalZOrder) { setGlobalZOrder(globalZOrder); }
  void execute() const {
    if (callback_) callback_();
  }

 private:
  std::function<void()> callback_;
};

}  // namespace eng
