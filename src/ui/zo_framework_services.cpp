/*
 * Hands ZoUtils a lookup that converts a node to ZoBase and returns its content rectangle, or
 * nothing when the conversion gives null.
 */
#include "ui/zo_framework_services.h"

#include <optional>

#include "bridge/zo_utils.h"
#include "eng/base/rect.h"
#include "ui/zo_base.h"

void installZoFrameworkServices() {
  ZoUtils::setContentRectInNode([](eng::Node* node) -> std::optional<eng::Rect> {
    ZoBase* framework = ZoBase::convertToZoBase(node);
    if (framework == nullptr) return std::nullopt;
    return framework->getContentRectInNode();
  });
}
