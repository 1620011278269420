#pragma once
// The launch picture: the app icon on the game's sky, drawn over the splash (which draws
// nothing of its own, as on the phone, whose host shows such a picture meanwhile) from the
// first frame until the splash hands over, so the window is never black while the game starts.

namespace host {

// Puts the picture over whatever runs; it shows only while the splash is the running scene.
void showLaunchPicture();

}  // namespace host
