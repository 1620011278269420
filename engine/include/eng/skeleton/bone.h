#pragma once
// Bone: one bone of a skeleton instance: its local pose (which animations write) and its
// world transform (which drawing and bindings read), recomputed by
// Skeleton::updateWorldTransform(). A point p in bone space lands in skeleton space at
// (a * p.x + b * p.y + worldX, c * p.x + d * p.y + worldY).

#include "eng/base/vec2.h"
#include "eng/skeleton/bone_data.h"

namespace eng {

class Bone {
 public:
  // parent is not owned: the skeleton's bone before this one, or null for the root.
  Bone(const BoneData& data, Bone* parent);

  [[nodiscard]] const BoneData& getData() const { return *data_; }
  [[nodiscard]] Bone* getParent() const { return parent_; }

  // --- local pose ----------------------------------------------------------
  void setToSetupPose();
  [[nodiscard]] float getX() const { return x_; }
  void setX(float x) { x_ = x; }
  [[nodiscard]] float getY() const { return y_; }
  void setY(float y) { y_ = y; }
  [[nodiscard]] float getRotation() const { return rotation_; }
  void setRotation(float degrees) { rotation_ = degrees; }
  [[nodiscard]] float getScaleX() const { return scaleX_; }
  void setScaleX(float scale) { scaleX_ = scale; }
  [[nodiscard]] float getScaleY() const { return scaleY_; }
  void setScaleY(float scale) { scaleY_ = scale; }
  [[nodiscard]] float getShearX() const { return shearX_; }
  void setShearX(float degrees) { shearX_ = degrees; }
  [[nodiscard]] float getShearY() const { return shearY_; }
  void setShearY(float degrees) { shearY_ = degrees; }

  // --- world transform -------------------------------------------------------
  // Recomputes from the local pose and the parent's world transform (which must be current).
  // The root takes the skeleton's position and flips.
  void updateWorldTransform(Vec2 skeletonPosition, bool flipX, bool flipY);
  [[nodiscard]] float getA() const { return a_; }
  [[nodiscard]] float getB() const { return b_; }
  [[nodiscard]] float getC() const { return c_; }
  [[nodiscard]] float getD() const { return d_; }
  [[nodiscard]] float getWorldX() const { return worldX_; }
  [[nodiscard]] float getWorldY() const { return worldY_; }
  // Direction of the bone's x axis in skeleton space, degrees counter-clockwise.
  [[nodiscard]] float getWorldRotationX() const;
  // Length of the bone's axes in skeleton space.
  [[nodiscard]] float getWorldScaleX() const;
  [[nodiscard]] float getWorldScaleY() const;
  [[nodiscard]] Vec2 localToWorld(Vec2 local) const {
    return {a_ * local.x + b_ * local.y + worldX_, c_ * local.x + d_ * local.y + worldY_};
  }
  // The inverse of localToWorld; the origin for a degenerate transform.
  [[nodiscard]] Vec2 worldToLocal(Vec2 world) const;

 private:
  const BoneData* data_;  // not owned: the skeleton data's
  Bone* parent_;          // not owned
  float x_ = 0, y_ = 0, rotation_ = 0, scaleX_ = 1, scaleY_ = 1, shearX_ = 0, shearY_ = 0;
  float a_ = 1, b_ = 0, c_ = 0, d_ = 1, worldX_ = 0, worldY_ = 0;
};

}  // namespace eng
