// ZoScrollLayer: following the finger, what a release does (glide, spring back, snap to a
// page), showing pages, loading pages lazily, pausing.
#include <algorithm>
#include <cmath>

#include "eng/action/delay_time.h"
#include "eng/action/ease_actions.h"
#include "eng/action/instant_actions.h"
#include "eng/action/move_actions.h"
#include "eng/action/sequence.h"
#include "eng/event/touch.h"
#include "ui/zo_page_indicator.h"
#include "ui/zo_scroll_layer.h"

namespace {

// A drag shorter than this along the axis is no flick, nor one that took longer than this.
constexpr float kFlickDistance = 30.0f;
constexpr std::int64_t kFlickLongestMs = 299;
// A flick glides on by the drag times (kFlickScaleMs integer-divided by its duration).
constexpr std::int64_t kFlickScaleMs = 200;
// How far a flick past an end overshoots before it settles on the bound.
constexpr float kOvershoot = 50.0f;
// Past an end the list follows the finger by kRubberBand / (distance past + kRubberBand).
constexpr float kRubberBand = 50.0f;
// A paging drag longer than this turns the page.
constexpr float kPageTurnDistance = 100.0f;
constexpr float kGlideSeconds = 0.3f;
constexpr float kOvershootSeconds = 0.1f;
constexpr float kSpringSeconds = 0.2f;
constexpr float kEaseRate = 2.0f;
constexpr float kResumeDelay = 0.1f;

eng::FiniteTimeAction* easeOutTo(float seconds, const eng::Vec2& point) {
  return eng::EaseOut::create(eng::MoveTo::create(seconds, point), kEaseRate);
}

eng::FiniteTimeAction* easeInTo(float seconds, const eng::Vec2& point) {
  return eng::EaseIn::create(eng::MoveTo::create(seconds, point), kEaseRate);
}

}  // namespace

// --- following the finger ----------------------------------------------------------------

bool ZoScrollLayer::doEventTouchAble(eng::Node* node, ZoTouchEvent* event) {
  stopActionByTag(kScrollActionTag);
  lastTouchPoint_ = parentPointOf(event->touch);
  return ZoLayer::doEventTouchAble(node, event);
}

bool ZoScrollLayer::doEventWillMoveTo(eng::Node* node, ZoTouchEvent* event) {
  if (!limitScroll_) {
    const eng::Vec2 point = parentPointOf(event->touch);
    const float step = along(point) - along(lastTouchPoint_);
    lastTouchPoint_ = point;
    // Each step adds to where the list is, so it never jumps back after a stretch past an end;
    // past an end the list follows ever more reluctantly.
    const float at = position();
    const float past = std::max(getMinPosition() - at, at - getMaxPosition());
    const float factor = past > 0.0f ? kRubberBand / (past + kRubberBand) : 1.0f;
    event->position = withAlong(event->position, at + step * factor);
  }
  return ZoLayer::doEventWillMoveTo(node, event);
}

void ZoScrollLayer::doEventMoveEnded(eng::Node* node, ZoTouchEvent* event) {
  ZoLayer::doEventMoveEnded(node, event);
  if (isEnabled() && !scrollPaused_) updateScrollPosition(along(event->offset), event->elapsed);
}

// --- after the release -------------------------------------------------------------------

void ZoScrollLayer::updateScrollPosition(float distance, std::int64_t elapsedMs) {
  if (!pageScrollAni_) return;
  if (pagingEnabled_) {
    // Dragging towards the start of the axis shows what follows: left, or up for a list that
    // runs from the top down.
    const bool forward =
        isHScrollbox() ? distance < -kPageTurnDistance : distance > kPageTurnDistance;
    const bool backward =
        isHScrollbox() ? distance > kPageTurnDistance : distance < -kPageTurnDistance;
    if (forward) {
      showNextPage();
    } else if (backward) {
      showPrevPage();
    } else {
      showCurrPage(true);
    }
    return;
  }
  const float minimum = getMinPosition();
  const float maximum = getMaxPosition();
  const float at = position();
  float target = at;
  if (elapsedMs >= 1 && elapsedMs <= kFlickLongestMs && std::fabs(distance) > kFlickDistance) {
    const std::int64_t wholeTimes = kFlickScaleMs / elapsedMs;
    const auto factor = static_cast<float>(wholeTimes);
    target = std::clamp(at + factor * distance, minimum - windowLength(), maximum + windowLength());
    glideTo(target);
    target = std::clamp(target, minimum, maximum);
  } else if (at < minimum || at > maximum) {
    target = std::clamp(at, minimum, maximum);
    runScroll({easeOutTo(kSpringSeconds, pointAlong(target))});
  } else {
    doEventScrollStoped(this);
  }
  if (lazyLoad_) lazyLoadPage(getPageFromPosition(target), true);
}

void ZoScrollLayer::glideTo(float target) {
  const float minimum = getMinPosition();
  const float maximum = getMaxPosition();
  if (target >= minimum && target <= maximum) {
    runScroll({easeOutTo(kGlideSeconds, pointAlong(target))});
    return;
  }
  const float bound = target < minimum ? minimum : maximum;
  const float overshoot = target < minimum ? minimum - kOvershoot : maximum + kOvershoot;
  eng::FiniteTimeAction* out =
      limitScroll_ ? static_cast<eng::FiniteTimeAction*>(eng::DelayTime::create(0.0f))
                   : easeInTo(kOvershootSeconds, pointAlong(overshoot));
  runScroll({out, easeOutTo(kGlideSeconds, pointAlong(bound))});
}

eng::Vec2 ZoScrollLayer::pointAlong(float target) const { return withAlong(getPosition(), target); }

void ZoScrollLayer::runScroll(std::vector<eng::FiniteTimeAction*> steps) {
  stopActionByTag(kScrollActionTag);
  steps.push_back(eng::CallFunc::create([this] { doEventScrollStoped(this); }));
  eng::Action* scroll = eng::Sequence::create(steps);
  scroll->setTag(kScrollActionTag);
  runAction(scroll);
}

void ZoScrollLayer::jumpTo(float target) {
  stopActionByTag(kScrollActionTag);
  setPosition(withAlong(getPosition(), target));
  doEventScrollStoped(this);
}

// --- pages -------------------------------------------------------------------------------

void ZoScrollLayer::showPage(int page, bool async, bool animate) {
  const int lastPage = std::max(pageCount_ - 1, 0);
  if (page < 0) page = pageScrollAni_ ? 0 : lastPage;
  if (page >= pageCount_) page = pageScrollAni_ ? lastPage : 0;
  currentPage_ = page;
  int first = -1, last = -1;
  float offset = 0.0f;
  getPageItems(page, &first, &last, &offset);
  if (lazyLoad_) lazyLoadPage(page, async);
  // A last page shorter than the window shows the end of the content, not empty room.
  const float target = clampToBounds(isHScrollbox() ? -offset : offset);
  if (!animate || !pageScrollAni_) {
    jumpTo(target);
  } else {
    runScroll({easeOutTo(kGlideSeconds, pointAlong(target))});
  }
  if (currentPage_ != previousPage_) {
    if (pageIndicator_ != nullptr) pageIndicator_->selectPage(currentPage_);
    if (onPageChange_) onPageChange_(this, currentPage_, previousPage_);
  }
  previousPage_ = currentPage_;
  firstPageLoaded_ = true;
}

void ZoScrollLayer::showLast(bool async, bool animate) {
  if (pagingEnabled_) {
    showPage(pageCount_ - 1, async, animate);
  } else {
    jumpTo(getLastPagePosition());
  }
  updateScrollPosition(0.0f, 0);
}

void ZoScrollLayer::loadFirstPageOnce(bool async, bool animate) {
  if (!firstPageLoaded_) showPage(currentPage_, async, animate);
}

void ZoScrollLayer::showPageAndHideOther(int page) {
  showPage(page, false, false);
  int first = -1, last = -1;
  float offset = 0.0f;
  if (!getPageItems(currentPage_, &first, &last, &offset)) return;
  for (int i = 0; i < getItemCount(); ++i) {
    items_[i]->getContentNode()->setVisible(i >= first && i <= last);
  }
}

void ZoScrollLayer::lazyLoadPage(int page, bool async) {
  int first = -1, last = -1, ignored = -1;
  float offset = 0.0f;
  if (!getPageItems(page, &first, &last, &offset)) return;
  // The page and its neighbours.
  if (page > 0) getPageItems(page - 1, &first, &ignored, &offset);
  if (page + 1 < pageCount_) getPageItems(page + 1, &ignored, &last, &offset);
  for (int i = 0; i < getItemCount(); ++i) {
    ZoScrollItem& item = *items_[i];
    const bool near = i >= first && i <= last;
    if (near) item.getContentBase()->loadSpriteTexture(async);
    item.getContentNode()->setVisible(near);
  }
}

// --- pausing -----------------------------------------------------------------------------

void ZoScrollLayer::pauseScroll() {
  scrollPaused_ = true;
  setHorizontalMove(false);
  setVerticalMove(false);
  setEnabled(false);
}

void ZoScrollLayer::resumeScroll() {
  scheduleOnce(
      [this](float /*dt*/) {
        scrollPaused_ = false;
        if (isHScrollbox()) {
          setHorizontalMove(true);
        } else {
          setVerticalMove(true);
        }
        setEnabled(true);
      },
      kResumeDelay, "scrollResume");
}

void ZoScrollLayer::setLimitScroll(bool limit, float overMax, float overMin) {
  limitScroll_ = limit;
  if (!limit) {
    setMoveAbleRect(eng::Rect::ZERO);
    return;
  }
  constexpr float kFar = 10000.0f;
  const float start = getMinPosition() - overMin;
  const float length = getMaxPosition() - getMinPosition() + overMin + overMax;
  setMoveAbleRect(isHScrollbox() ? eng::Rect(start, -kFar, length, 2 * kFar)
                                 : eng::Rect(-kFar, start, 2 * kFar, length));
}
