/*
 * Adds one set of drawing counters to another, field by field; a new counter has to be added here
 * too.
 */
#include "eng/render/render_stats.h"

namespace eng {

RenderStats& RenderStats::operator+=(const RenderStats& o) {
  drawCalls += o.drawCalls;
  textureBinds += o.textureBinds;
  programSwitches += o.programSwitches;
  blendChanges += o.blendChanges;
  quads += o.quads;
  commands += o.commands;
  bytesUploaded += o.bytesUploaded;
  culled += o.culled;
  return *this;
}

}  // namespace eng
