/*
 * Builds a screen of sprite effects on a fixed design area held by one content node, over a
 * scrolling background that stays outside that node. The init steps run in order: pets, blurred
 * sprite and card must exist before the track bars, because making a bar at once applies its
 * starting value to them. After that the bars' callbacks drive the effects, while the frame update
 * turns the card and redraws its axis. The same update compares the window's visible area with the
 * one last fitted and scales the content anew when they differ.
 */
#include "demo/effects_showcase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "demo/demo_backdrop.h"
#include "effects/animated_sprite.h"
#include "effects/blur_sprite.h"
#include "effects/card_sprite.h"
#include "effects/draw_node_3d.h"
#include "effects/effect_sprite.h"
#include "effects/tiled_scroll_layer.h"
#include "eng/scene/director.h"
#include "eng/scene/label.h"
#include "eng/scene/layer_color.h"
#include "ui/zo_track_bar.h"

namespace {

// The content is laid out on the design size and scaled to fit.
constexpr float kWidth = 768.0f;
// Used only as a ratio to the window: the content is scaled whole, so positions in this file stay
// in these units at any window size.
constexpr float kHeight = 1363.0f;
constexpr int kBackgroundZOrder = -50;
constexpr int kContentZOrder = 10;
// Every caption above the pictures, so that the text of the screen draws together.
constexpr int kCaptionZOrder = 1;
constexpr eng::Color4B kInk(47, 53, 89, 255);
constexpr eng::Vec2 kScrollSpeed(-24.0f, 12.0f);

// Heights of the rows above the bottom edge of the content; a greater number lies higher up.
constexpr float kTitleRow = 1213.0f;
constexpr float kEffectsRow = 1060.0f;
constexpr float kBlendRow = 840.0f;
constexpr float kFeatureRow = 570.0f;
constexpr float kFirstBar = 330.0f;
constexpr float kBarSpacing = 72.0f;
constexpr float kBarLength = 340.0f;

struct PetEffect {
  const char* caption;
  const char* file;
  ColorEffect effect;
};

// The order matters. The brightness and contrast bars reach their pet as the last one in the list,
// so the BrightnessContrast entry must stay at the end, and the blurred sprite borrows the picture
// of the third entry. A new entry narrows the spacing by itself, since the row is spread by the
// count.
constexpr PetEffect kPets[] = {
    {"Plain", "game/images/demo/pet01.png", ColorEffect::None},
    {"Tint", "game/images/demo/pet02.png", ColorEffect::Tint},
    {"Greyscale", "game/images/demo/pet03.png", ColorEffect::Greyscale},
    {"Sepia", "game/images/demo/pet04.png", ColorEffect::Sepia},
    {"Bright · contrast", "game/images/demo/pet05.png", ColorEffect::BrightnessContrast},
};

struct BlendPanel {
  const char* caption;
  eng::BlendMode mode;
};

constexpr BlendPanel kBlends[] = {
    {"Additive", eng::BlendMode::Additive},
    {"Multiply", eng::BlendMode::Multiply},
    {"Screen", eng::BlendMode::Screen},
};

std::string twoDecimals(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  return text;
}

// Rounds the same way as the blur callback does, so the label shows the radius that is really set:
// 5.6 gives "6 px" and a radius of 6.
std::string wholePixels(float value) {
  return std::to_string(static_cast<int>(std::lround(value))) + " px";
}

// x of item i of count spread evenly across the content.
float spread(int i, int count) { return kWidth * (static_cast<float>(i) + 0.5f) / count; }

}  // namespace

bool EffectsShowcase::init(void* sceneParam) {
  if (!PBase::init(sceneParam)) return false;
  // The title belongs to the content, which keeps it clear of the rest at any window size.
  addDemoBackdrop(this, "");
  // Made before any add step below, since the captions and sprites become its children. The middle
  // anchor lets the fitting centre it with a single position.
  content_ = eng::Node::create();
  if (content_ == nullptr) return false;
  content_->setContentSize({kWidth, kHeight});
  content_->setAnchorPoint({0.5f, 0.5f});
  addChild(content_, kContentZOrder);
  addCaption("Sprite effects · 特效", {kWidth * 0.5f, kTitleRow}, 52.0f);
  // The chain stops at the first step that fails. The track bars come last because their first
  // values go straight to the pets and the blurred sprite.
  if (!addBackground() || !addColorEffects() || !addBlendModes() || !addBlurCardAndCoin() ||
      !addTrackBars()) {
    return false;
  }
  // Needs both the content and the background, so it can only run once the steps above have
  // succeeded.
  fitToWindow();
  initPopupMenu();
  // The update uses the card and its axis without checking them, so it is scheduled only when all
  // of them exist.
  scheduleUpdate();
  return true;
}

bool EffectsShowcase::addBackground() {
  // The size given here is only a start; fitToWindow sets the final place and size.
  background_ = TiledScrollLayer::create(kTileFile, visibleSize);
  if (background_ == nullptr) return false;
  background_->setScrollSpeed(kScrollSpeed);
  addChild(background_, kBackgroundZOrder);
  return true;
}

// Places text in design units on the content. A label that cannot be made is skipped and the
// screen still opens, unlike a missing sprite, which makes init fail.
void EffectsShowcase::addCaption(const std::string& text, const eng::Vec2& at, float size) {
  eng::Label* label = eng::Label::createWithSystemFont(text, "", size);
  if (label == nullptr) return;  // logged by the font cache
  label->setTextColor(kInk);
  label->setPosition(at);
  content_->addChild(label, kCaptionZOrder);
}

bool EffectsShowcase::addColorEffects() {
  const int count = static_cast<int>(std::size(kPets));
  for (int i = 0; i < count; ++i) {
    EffectSprite* pet = EffectSprite::create(kPets[i].file);
    if (pet == nullptr) return false;
    pet->setColorEffect(kPets[i].effect);
    // Every pet gets the tint colour, whichever effect it is drawn with.
    pet->setTintColor(eng::Color3B{255, 120, 170});
    pet->setScale(0.66f);
    // Each pet stands in the middle of an equal share of the width: with five pets the first is at
    // 768 * 0.5 / 5 = 76.8 and the next at 230.4.
    pet->setPosition(spread(i, count), kEffectsRow);
    content_->addChild(pet);
    pets_.push_back(pet);
    addCaption(kPets[i].caption, {spread(i, count), kEffectsRow - 90.0f}, 21.0f);
  }
  return true;
}

bool EffectsShowcase::addBlendModes() {
  const int count = static_cast<int>(std::size(kBlends));
  for (int i = 0; i < count; ++i) {
    const float x = spread(i, count);
    eng::LayerGradient* panel =
        eng::LayerGradient::create(eng::Color4B(90, 70, 170, 255), eng::Color4B(250, 150, 90, 255));
    EffectSprite* star = EffectSprite::create("game/images/demo/star.png");
    // Both are checked before either is added, so a failure leaves no panel without its star.
    if (panel == nullptr || star == nullptr) return false;
    panel->setContentSize({200.0f, 150.0f});
    // Half of the 200 by 150 size is taken off, so the middle of the panel falls on the point
    // where the star is put.
    panel->setPosition(x - 100.0f, kBlendRow - 75.0f);
    content_->addChild(panel);
    star->setBlendMode(kBlends[i].mode);
    star->setScale(2.0f);
    star->setPosition(x, kBlendRow);
    // Added after the panel, because the blend mode combines the star with what has been drawn
    // beneath it.
    content_->addChild(star);
    addCaption(kBlends[i].caption, {x, kBlendRow - 100.0f}, 26.0f);
  }
  return true;
}

bool EffectsShowcase::addBlurCardAndCoin() {
  blur_ = BlurSprite::create(kPets[2].file);
  card_ = CardSprite::create(kCardFrontFile, kCardBackFile);
  cardAxis_ = DrawNode3D::create();
  // Eight frames at 12 a second: one round of the coin takes two thirds of a second.
  AnimatedSprite* coin = AnimatedSprite::create(kCoinSheetFile, {4, 2, 8, 12.0f});
  if (blur_ == nullptr || card_ == nullptr || cardAxis_ == nullptr || coin == nullptr) {
    return false;
  }
  blur_->setPosition(spread(0, 3), kFeatureRow);
  content_->addChild(blur_);
  addCaption("Blur", {spread(0, 3), kFeatureRow - 150.0f}, 26.0f);
  card_->setPosition(spread(1, 3), kFeatureRow);
  // Set before the perspective is read for the axis below, so that the card and the lines drawn
  // around it share one view.
  card_->setEyeDistance(700.0f);
  content_->addChild(card_);
  cardAxis_->setPerspective(card_->getPerspective());
  // As a child of the card the axis is drawn in the card's own coordinates, which is what
  // drawCardAxis reckons in.
  card_->addChild(cardAxis_);
  addCaption("Card flip in 3D", {spread(1, 3), kFeatureRow - 150.0f}, 26.0f);
  coin->setScale(2.0f);
  coin->setPosition(spread(2, 3), kFeatureRow);
  content_->addChild(coin);
  addCaption("Frames from a sheet", {spread(2, 3), kFeatureRow - 150.0f}, 26.0f);
  // Draws the axis once now, so that it is there before the first update.
  drawCardAxis();
  return true;
}

bool EffectsShowcase::addTrackBars() {
  // The callbacks look up the pets and the blurred sprite through this screen when they run, so
  // those must be filled in before a bar is made.
  const auto setAmount = [this](ZoTrackBar*, float value) {
    for (EffectSprite* pet : pets_) pet->setEffectAmount(value);
  };
  const auto setBrightness = [this](ZoTrackBar*, float value) {
    pets_.back()->setBrightness(value);
  };
  const auto setContrast = [this](ZoTrackBar*, float value) { pets_.back()->setContrast(value); };
  const auto setBlur = [this](ZoTrackBar*, float value) {
    // The bar slides through fractions but the radius is a whole number, so the value is rounded,
    // not cut off.
    blur_->setBlurRadius(static_cast<int>(std::lround(value)));
  };
  struct Bar {
    const char* caption;
    float minimum, maximum, value;
    std::string (*show)(float);
    ZoTrackBar::ValueChanged apply;
  };
  const Bar bars[] = {
      {"Effect amount", 0.0f, 1.0f, 1.0f, twoDecimals, setAmount},
      {"Brightness", -0.5f, 0.5f, 0.1f, twoDecimals, setBrightness},
      {"Contrast", 0.0f, 2.0f, 1.4f, twoDecimals, setContrast},
      {"Blur radius", 0.0f, 16.0f, 6.0f, wholePixels, setBlur},
  };
  // The bars go downwards from the first one: 330, 258, 186 and 114.
  float y = kFirstBar;
  for (const Bar& bar : bars) {
    ZoTrackBar* trackBar =
        addTrackBar(bar.caption, y, {bar.minimum, bar.maximum, bar.value}, bar.show, bar.apply);
    if (trackBar == nullptr) return false;
    y -= kBarSpacing;
  }
  return true;
}

// Creates the bar and its value label, applies the starting value once, and only then connects the
// callback for later changes. Returns null when either of the two cannot be made, before anything
// is added to the content.
ZoTrackBar* EffectsShowcase::addTrackBar(const std::string& caption, float y, const BarRange& range,
                                         std::string (*show)(float),
                                         const ZoTrackBar::ValueChanged& apply) {
  ZoTrackBar* bar = ZoTrackBar::create(kBarLength, kThumbFile);
  eng::Label* valueLabel = eng::Label::createWithSystemFont(show(range.value), "", 26.0f);
  if (bar == nullptr || valueLabel == nullptr) return nullptr;
  bar->setPosition(kWidth * 0.54f, y);
  bar->setRange(range.minimum, range.maximum);
  bar->setValue(range.value);
  // The value is read back from the bar, so the effect starts from what the bar holds. The label
  // needs no update here, as it was created with its text.
  apply(bar, bar->getValue());
  content_->addChild(bar);
  bars_.push_back(bar);
  addCaption(caption, {110.0f, y}, 26.0f);
  valueLabel->setTextColor(kInk);
  valueLabel->setPosition(kWidth - 70.0f, y);
  content_->addChild(valueLabel, kCaptionZOrder);
  // The callback holds the label by plain pointer; the label and the bar are both children of the
  // content. The formatter and the action are copied, because the caller's table of bars is gone
  // once addTrackBars returns.
  bar->setOnValueChanged([valueLabel, show, apply](ZoTrackBar* changedBar, float changed) {
    valueLabel->setString(show(changed));
    apply(changedBar, changed);
  });
  return bar;
}

// Draws everything anew from the card's present turn. Points are first turned as offsets from the
// card's middle and then moved by the centre, so that they swing about the vertical axis through
// the middle and not about the card's edge.
void EffectsShowcase::drawCardAxis() {
  const eng::Size size = card_->getContentSize();
  const float halfWidth = size.width * 0.5f;
  const float halfHeight = size.height * 0.5f;
  const eng::Vec2 centre(halfWidth, halfHeight);
  // Without this each frame's lines would pile up on those of the frames before.
  cardAxis_->clear();
  const eng::Color4F axis(1.0f, 1.0f, 1.0f, 0.9f);
  cardAxis_->drawLine({centre.x, -30.0f, 0.0f}, {centre.x, size.height + 30.0f, 0.0f}, axis, 3.0f);
  // The card's facing: a short line out of its middle, and its four corners.
  const Vec3 normal = turnedAboutVertical({0.0f, 0.0f, 90.0f}, card_->getTurn());
  cardAxis_->drawLine({centre.x, centre.y, 0.0f}, {centre.x + normal.x, centre.y, normal.z},
                      {1.0f, 0.35f, 0.45f, 1.0f}, 4.0f);
  for (float x : {-halfWidth, halfWidth}) {
    for (float y : {-halfHeight, halfHeight}) {
      const Vec3 corner = turnedAboutVertical({x, y, 0.0f}, card_->getTurn());
      cardAxis_->drawPoint({centre.x + corner.x, centre.y + corner.y, corner.z},
                           {1.0f, 0.82f, 0.29f, 1.0f}, 10.0f);
    }
  }
}

// Takes the smaller of the two ratios, so the whole design fits and keeps its proportions. A
// visible area of 768 by 1024 gives min(1, 0.75), so the content is drawn at about three quarters
// and centred, while the background still fills the full area.
void EffectsShowcase::fitToWindow() {
  const eng::Director& director = eng::Director::getInstance();
  const eng::Size visible = director.getVisibleSize();
  const eng::Vec2 origin = director.getVisibleOrigin();
  // Remembered for update, which fits again only when the area differs from these.
  fittedVisibleSize_ = visible;
  fittedVisibleOrigin_ = origin;
  const float scale = std::min(visible.width / kWidth, visible.height / kHeight);
  // An area without width or height would give a scale of 0; the content then keeps its full size.
  content_->setScale(scale > 0.0f ? scale : 1.0f);
  content_->setPosition(origin + eng::Vec2(visible.width * 0.5f, visible.height * 0.5f));
  background_->setPosition(origin);
  background_->setContentSize(visible);
}

void EffectsShowcase::update(float dt) {
  const eng::Director& director = eng::Director::getInstance();
  if (director.getVisibleSize() != fittedVisibleSize_ ||
      director.getVisibleOrigin() != fittedVisibleOrigin_) {
    fitToWindow();
  }
  // Wrapping at 360 keeps the angle small however long the screen runs: 359 degrees plus a step of
  // 2 becomes 1. A full turn takes five seconds.
  card_->setTurn(std::fmod(card_->getTurn() + kCardTurnSpeed * dt, 360.0f));
  // The turn has just changed, so the axis is drawn after it to match the card in the same frame.
  drawCardAxis();
}
