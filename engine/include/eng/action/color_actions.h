#pragma once
// Actions that fade the target's opacity and tint its colour. Values are
// rounded to the nearest step and held to 0..255 when easing overshoots.

#include <cstdint>

#include "eng/action/action_interval.h"
#include "eng/base/color.h"

namespace eng {

class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, std::uint8_t opacity);
  bool init(float duration, std::uint8_t opacity);
  [[nodiscard]] FadeTo* clone() const override;
  void startWithTarget(ActionTarget* target) override;
  void update(float t) override;

 private:
  std::uint8_t start_ = 255;
  std::uint8_t end_ = 255;
};

// From the present opacity to 255.
class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);
  bool init(float duration) { return FadeTo::init(duration, 255); }
  [[nodiscard]] FadeIn* clone() const override;
  [[nodiscard]] FadeTo* reverse() const override;
};

// From the present opacity to 0.
class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);
  bool init(float duration) { return FadeTo::init(duration, 0); }
  [[nodiscard]] FadeOut* clone() const override;
  [[nodiscard]] FadeTo* reverse() const override;
};

class TintTo : public ActionInterval {
 public:
  static TintTo* create(float duration, const Color3B& color);
  bool init(float duration, const Color3B& color);
  [[nodiscard]] TintTo* clone() const override;
  void startWithTarget(ActionTarget* target) override;
  void update(float t) override;

 protected:
  [[nodiscard]] const Color3B& getStartColor() const { return start_; }
  void setEndColor(const Color3B& color) { end_ = color; }

 private:
  Color3B start_;
  Color3B end_;
};

// Adds signed amounts to each channel; the end is held to 0..255.
class TintBy : public TintTo {
 public:
  static TintBy* create(float duration, std::int16_t deltaRed, std::int16_t deltaGreen,
                        std::int16_t deltaBlue);
  bool init(float duration, std::int16_t deltaRed, std::int16_t deltaGreen, std::int16_t deltaBlue);
  [[nodiscard]] TintBy* clone() const override;
  [[nodiscard]] TintBy* reverse() const override;
  void startWithTarget(ActionTarget* target) override;

 private:
  std::int16_t deltaRed_ = 0;
  std::int16_t deltaGreen_ = 0;
  std::int16_t deltaBlue_ = 0;
};

}  // namespace eng
