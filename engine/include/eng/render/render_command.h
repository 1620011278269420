#pragma once
// RenderCommand: one entry of the renderer's per-frame queue. Commands are owned by
// whoever issues them (usually a node) and must stay alive until the renderer has drawn
// the frame.

namespace eng {

class RenderCommand {
 public:
  enum class Type { Quad, Custom };

  RenderCommand(const RenderCommand&) = delete;
  RenderCommand& operator=(const RenderCommand&) = delete;
  virtual ~RenderCommand() = default;

  [[nodiscard]] Type getType() const { return type_; }
  // Commands draw in ascending global z; equal z keeps the order of submission.
  [[nodiscard]] float getGlobalZOrder() const { return globalZOrder_; }

 protected:
  explicit RenderCommand(Type type) : type_(type) {}
  void setGlobalZOrder(float z) { globalZOrder_ = z; }

 private:
  Type type_;
  float globalZOrder_ = 0.0f;
};

}  // namespace eng
