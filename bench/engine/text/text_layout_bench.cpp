// Costs of label text: laying out on warm glyph caches, and rasterising glyphs seen for
// the first time.
#include <benchmark/benchmark.h>

#include "eng/text/bitmap_font.h"
#include "eng/text/font_cache.h"
#include "eng/text/text_layout.h"

namespace {

// A tip of the game's length: 36 Chinese characters with punctuation, wrapped in its box.
const char* const kTip =
    "点击屏幕让楼层落下，对得越准，楼就盖得越高。连续完美落下可以获得额外的金币奖励！";

void layoutChineseTipWarm(benchmark::State& state) {
  eng::FontCache cache;
  eng::TrueTypeFont* font = cache.systemFont("", 60);
  const eng::TextLayoutOptions options{
      {1100, 600}, eng::TextHAlignment::kCenter, eng::TextVAlignment::kCenter, 0};
  benchmark::DoNotOptimize(eng::layoutText(kTip, *font, options));  // fills the caches
  for (auto _ : state) benchmark::DoNotOptimize(eng::layoutText(kTip, *font, options));
}
BENCHMARK(layoutChineseTipWarm);

void rasteriseNewChineseGlyph(benchmark::State& state) {
  eng::FontCache cache;
  eng::TrueTypeFont* font = cache.systemFont("", static_cast<float>(state.range(0)));
  char32_t next = U'\u4E00';
  for (auto _ : state) benchmark::DoNotOptimize(font->glyph(next++));
  state.counters["atlas pages"] = static_cast<double>(cache.atlas().pageCount());
}
BENCHMARK(rasteriseNewChineseGlyph)->Arg(30)->Arg(60)->Iterations(4000);

void layoutNumberLabel(benchmark::State& state) {
  auto font = eng::BitmapFont::parse(
      "common lineHeight=40 base=32 pages=1\npage id=0 file=\"n.png\"\n"
      "char id=48 x=0 y=0 width=18 height=28 xoffset=1 yoffset=4 xadvance=20\n"
      "char id=49 x=20 y=0 width=18 height=28 xoffset=1 yoffset=4 xadvance=20\n",
      "number.fnt");
  for (auto _ : state) benchmark::DoNotOptimize(eng::layoutText("1010", *font));
}
BENCHMARK(layoutNumberLabel);

}  // namespace
