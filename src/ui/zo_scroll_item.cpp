/*
 * Wraps a framework node together with its length in a list. The version for files loads a sprite
 * for each and passes it through the single one.
 */
#include "ui/zo_scroll_item.h"

#include "eng/base/log.h"
#include "ui/zo_sprite.h"

ZoScrollItem* ZoScrollItem::create(ZoBase* contentBase, float width, float height) {
  if (contentBase == nullptr) return nullptr;
  auto* item = new ZoScrollItem();
  item->contentBase_ = contentBase;
  // The retained node is what keeps the raw contentBase_ pointer usable.
  item->node_ = contentBase->nodeInstance();
  item->width_ = width;
  item->height_ = height;
  item->autorelease();
  return item;
}

std::vector<eng::RefPtr<ZoScrollItem>> ZoScrollItem::create(const std::vector<std::string>& files,
                                                            float x, float y, float scale) {
  std::vector<eng::RefPtr<ZoScrollItem>> items;
  items.reserve(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string& file = files[i];
    ZoSprite* sprite = ZoSprite::create(file, true);
    if (sprite == nullptr) {
      eng::log("ZoUtils", "%s: %s", "ZoScrollItem::create", ("cannot load " + file).c_str());
      continue;
    }
    // The tag is the index in files, not in the result: when the second of three files fails, the
    // two items carry 0 and 2.
    sprite->setTag(static_cast<int>(i));
    sprite->setPosition(x, y);
    sprite->setScale(scale);
    const eng::Size size = sprite->getContentScaleSize();
    items.emplace_back(create(sprite, size.width, size.height));
  }
  return items;
}
