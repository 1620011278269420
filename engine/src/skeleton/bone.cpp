/*
 * Computes a bone's world transform from its local pose and its parent's world transform. Setup
 * values fill the pose, changes to it take effect in updateWorldTransform(), and the world getters
 * read the result. Parents must be updated before their children.
 */
#include "eng/skeleton/bone.h"

#include <cmath>

namespace eng {

namespace {

// The local 2x2 of rotation, shear and scale.
struct Local2x2 {
  float a, b, c, d;
};

Local2x2 localMatrix(float rotation, float scaleX, float scaleY, float shearX, float shearY) {
  // The axes turn separately, so shear can make them lean. With no rotation or shear they lie at 0
  // and 90 degrees, and the matrix holds just scaleX and scaleY on its diagonal.
  const float xAxis = degreesToRadians(rotation + shearX);
  const float yAxis = degreesToRadians(rotation + 90 + shearY);
  return {std::cos(xAxis) * scaleX, std::cos(yAxis) * scaleY, std::sin(xAxis) * scaleX,
          std::sin(yAxis) * scaleY};
}

}  // namespace

Bone::Bone(const BoneData& data, Bone* parent) : data_(&data), parent_(parent) { setToSetupPose(); }

void Bone::setToSetupPose() {
  x_ = data_->x;
  y_ = data_->y;
  rotation_ = data_->rotation;
  scaleX_ = data_->scaleX;
  scaleY_ = data_->scaleY;
  shearX_ = data_->shearX;
  shearY_ = data_->shearY;
}

void Bone::updateWorldTransform(Vec2 skeletonPosition, bool flipX, bool flipY) {
  const Local2x2 local = localMatrix(rotation_, scaleX_, scaleY_, shearX_, shearY_);
  if (parent_ == nullptr) {
    // Flips and the skeleton's position enter at the root only; children receive them through
    // their parent.
    const float sx = flipX ? -1.0f : 1.0f;
    const float sy = flipY ? -1.0f : 1.0f;
    a_ = local.a * sx;
    b_ = local.b * sx;
    c_ = local.c * sy;
    d_ = local.d * sy;
    worldX_ = x_ * sx + skeletonPosition.x;
    worldY_ = y_ * sy + skeletonPosition.y;
    return;
  }
  const Bone& p = *parent_;
  worldX_ = p.a_ * x_ + p.b_ * y_ + p.worldX_;
  worldY_ = p.c_ * x_ + p.d_ * y_ + p.worldY_;
  // Such a bone still moves with its parent, as its position is already set, but keeps its own
  // rotation and scale.
  if (data_->transformMode == BoneTransformMode::OnlyTranslation) {
    a_ = local.a;
    b_ = local.b;
    c_ = local.c;
    d_ = local.d;
    return;
  }
  a_ = p.a_ * local.a + p.b_ * local.c;
  b_ = p.a_ * local.b + p.b_ * local.d;
  c_ = p.c_ * local.a + p.d_ * local.c;
  d_ = p.c_ * local.b + p.d_ * local.d;
}

float Bone::getWorldRotationX() const { return radiansToDegrees(std::atan2(c_, a_)); }

float Bone::getWorldScaleX() const { return std::hypot(a_, c_); }

float Bone::getWorldScaleY() const { return std::hypot(b_, d_); }

Vec2 Bone::worldToLocal(Vec2 world) const {
  const float determinant = a_ * d_ - b_ * c_;
  // A bone scaled to zero on an axis has no inverse, so the result is the zero vector.
  if (determinant == 0) return Vec2::ZERO;
  const float x = world.x - worldX_;
  const float y = world.y - worldY_;
  return {(d_ * x - b_ * y) / determinant, (a_ * y - c_ * x) / determinant};
}

}  // namespace eng
