#pragma once
// The brush tip every dab is stamped with: a white disc whose edge fades over about a pixel
// at the widths the pens use, made once in memory.

namespace eng {
class Texture2D;
}

// Auto-released; null (logged by the texture) when the GL cannot make it.
[[nodiscard]] eng::Texture2D* createBrushTip();
