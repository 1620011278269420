#pragma once
// A tap on the play field: a touch down and up in the middle of the design screen, sent
// through the engine's touch dispatch like a finger, so whatever is open above the play
// field (a panel) takes it instead. The drop keys and autoplay tap this way.

namespace host {

// Touch ids of these taps, above any finger's.
inline constexpr int kKeyTapTouchId = 100;
inline constexpr int kAutoplayTapTouchId = 101;

void tapPlayField(int touchId);

}  // namespace host
