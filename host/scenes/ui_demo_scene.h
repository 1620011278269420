#pragma once
// The touch UI demo: a toolbar with a music button and a back button, a sprite to
// drag, a layer to pinch-zoom, a clipped layer and a modal dialog that the back
// button opens. Nodes a script checks carry names: "toolbar", "draggable",
// "zoomable", "clipped", "dialog".

namespace eng {
class Scene;
}

namespace host {

// An auto-released scene (design 768 x 1363), or null with a log line when its images
// are missing.
[[nodiscard]] eng::Scene* createUiDemoScene();

}  // namespace host
