#pragma once
// The screen's scale against the design resolution, fixed at launch: visible width / design
// width and visible height / design height. The scene base places its edge layers by them.

extern float TO_SCALE_WIDTH;
extern float TO_SCALE_HEIGHT;
