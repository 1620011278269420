/*
 * Passes on real changes only: the flag flips first, so the listener, and then the application,
 * already see the new state when they are told.
 */
#include "lifecycle.h"

#include "eng/platform/application.h"

namespace host {

void Lifecycle::moveToBackground() {
  if (inBackground_) return;
  inBackground_ = true;
  if (moveListener_) moveListener_(true);
  if (application_ != nullptr) application_->applicationDidEnterBackground();
}

void Lifecycle::moveToForeground() {
  if (!inBackground_) return;
  inBackground_ = false;
  if (moveListener_) moveListener_(false);
  if (application_ != nullptr) application_->applicationWillEnterForeground();
}

}  // namespace host
