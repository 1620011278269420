/*
 * Assembles a scene for trying out the touch widgets: a dialog, a toolbar, a draggable sprite, a
 * scrolling list, a zoomable layer and a clipped picture. Each helper builds one widget and
 * returns null when a part of it cannot be created. createUiDemoScene builds them all first and
 * adds them only once none is null. The dialog has to exist before the toolbar, whose back button
 * shows it.
 */
#include "scenes/ui_demo_scene.h"

#include <string>
#include <vector>

#include "eng/base/log.h"
#include "eng/scene/layer_color.h"
#include "eng/scene/scene.h"
#include "ui/mu_modal_dialog.h"
#include "ui/mu_toolbar.h"
#include "ui/zo_button.h"
#include "ui/zo_h_scroll_layer.h"
#include "ui/zo_layer.h"
#include "ui/zo_sprite.h"

namespace host {
namespace {

constexpr int kToolbarZOrder = 5;
// Higher than the toolbar's order, so the open dialog is drawn over it.
constexpr int kDialogZOrder = 10;

// The dialog the back button opens; its close button (or the back key) closes it.
MuModalDialog* makeDialog() {
  ZoSprite* content = ZoSprite::create("infoDialog/infoBg.png", true);
  ZoButton* close = ZoButton::create("infoDialog/close.png");
  if (content == nullptr || close == nullptr) return nullptr;
  content->setPosition(384, 680);
  close->setTag(MuModalDialog::kTagClose);
  // Placed in the content's own coordinates, 40 points in from its right and top edges, so it
  // follows the corner if the picture's size changes.
  close->setPosition(content->getContentSize().width - 40, content->getContentSize().height - 40);
  content->addChild(close);
  MuModalDialog* dialog = MuModalDialog::create(content, false);
  if (dialog == nullptr) return nullptr;
  dialog->setName("dialog");
  // The button lies inside the dialog's content and holds the dialog by plain pointer, with no
  // ownership of it.
  close->setOnClick([dialog](eng::Node*, ZoTouchEvent*) { dialog->close(); });
  dialog->setClickOutsideClose(true);
  return dialog;
}

// The dialog must not be null and must outlive the toolbar's clicks, since the callback keeps a
// plain pointer to it. Clicks on the music button also arrive here, but the tag test lets only the
// back button show the dialog.
MuToolbar* makeToolbar(MuModalDialog* dialog) {
  MuToolbar* toolbar = MuToolbar::create([dialog](eng::Node* node, ZoTouchEvent*) {
    if (node->getTag() == MuToolbar::kTagBack) dialog->show(kMuModalDialogAnimationPop);
  });
  if (toolbar == nullptr) return nullptr;
  toolbar->setName("toolbar");
  ZoButton* music =
      toolbar->addButton(MuToolbar::kDefaultMusicOnFile, 90, 1270, MuToolbar::kTagMusic);
  ZoButton* back = toolbar->addButton("button/back.png", 678, 1270, MuToolbar::kTagBack);
  if (music == nullptr || back == nullptr) return nullptr;
  back->setClickAniType(ZoButton::kClickBounce);
  return toolbar;
}

// A sprite to drag anywhere.
ZoSprite* makeDraggable() {
  ZoSprite* sprite = ZoSprite::create("button/home.png", true);
  if (sprite == nullptr) return nullptr;
  sprite->setName("draggable");
  sprite->setPosition(200, 900);
  sprite->setMoveAble(true);
  return sprite;
}

// A row of pictures to flick through, clipped to a window across the screen; a tap selects one.
ZoHScrollLayer* makeList() {
  std::vector<std::string> files;
  // Two rounds of the seven pictures give 14 items, more than the window can show at once at a
  // spacing of 180.
  for (int round = 0; round < 2; ++round) {
    for (const char* name : {"back", "camera", "home", "menu", "moregame", "music_on", "rate"}) {
      files.push_back(std::string("button/") + name + ".png");
    }
  }
  const auto items = ZoScrollItem::create(files, 0, 630, 1.0f);
  ZoHScrollLayer* list = ZoHScrollLayer::create();
  // A count of items other than 14 is treated like a missing picture, so the list is never shown
  // with gaps.
  if (list == nullptr || items.size() != files.size()) return nullptr;
  list->setName("list");
  list->setSelectOnClick(true);
  // The window runs from x 84 to 684, which leaves 84 points on either side of a screen 768 wide.
  list->initWithItems(items, eng::Rect(84, 570, 600, 120), nullptr, false, 180, eng::Color3B::GRAY,
                      true, false, true, 20.0f);
  return list;
}

// A named layer holding one picture at a point, then set up; null when the picture is
// missing.
template <class SetUp>
ZoLayer* layerWithPicture(const char* name, const char* file, const eng::Vec2& position,
                          SetUp setUp) {
  // setUp runs last, with the picture already placed and added, so it can change both the layer
  // and its picture.
  ZoLayer* layer = ZoLayer::create();
  ZoSprite* picture = ZoSprite::create(file, true);
  if (layer == nullptr || picture == nullptr) return nullptr;
  layer->setName(name);
  picture->setPosition(position);
  layer->addChild(picture);
  setUp(*layer, *picture);
  return layer;
}

}  // namespace

eng::Scene* createUiDemoScene() {
  eng::Scene* scene = eng::Scene::create();
  MuModalDialog* dialog = makeDialog();
  // Without a dialog no toolbar is made, so the toolbar's null check below covers a missing dialog
  // too.
  MuToolbar* toolbar = dialog != nullptr ? makeToolbar(dialog) : nullptr;
  ZoSprite* draggable = makeDraggable();
  // Zoomed by two fingers between half and twice its size, and dragged by one.
  ZoLayer* zoomable =
      layerWithPicture("zoomable", "button/menu.png", {560, 900}, [](ZoLayer& layer, ZoSprite&) {
        layer.setZoomAble(true);
        layer.setMoveAble(true);
      });
  // An enlarged picture cut to a band across its middle.
  ZoLayer* clipped = layerWithPicture("clipped", "button/camera.png", {384, 400},
                                      [](ZoLayer& layer, ZoSprite& picture) {
                                        picture.setScale(3.0f);
                                        // The band spans x 184 to 584 and y 370 to 430, so its
                                        // centre is the picture's position, 384 and 400.
                                        layer.setClipArea(eng::Rect(184, 370, 400, 60), false);
                                      });
  ZoHScrollLayer* list = makeList();
  if (scene == nullptr || toolbar == nullptr || draggable == nullptr || zoomable == nullptr ||
      clipped == nullptr || list == nullptr) {
    eng::log("host", "%s: %s", "ui demo", "its images are missing");
    return nullptr;
  }
  scene->setName("UiDemoScene");
  scene->addChild(eng::LayerColor::create(eng::Color4B(30, 60, 90, 255)));
  scene->addChild(clipped);
  scene->addChild(list);
  scene->addChild(zoomable);
  scene->addChild(draggable);
  scene->addChild(toolbar, kToolbarZOrder);
  scene->addChild(dialog, kDialogZOrder);
  return scene;
}

}  // namespace host
