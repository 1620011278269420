// Bitmap font descriptions (.fnt text): parsed, every glyph and kerning pair asked for,
// and a label set in the font drawn.

#include "eng/scene/label.h"
#include "eng/text/bitmap_font.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::asText(data, size);
  if (auto font = eng::BitmapFont::parse(text, "fuzz.fnt")) {
    for (char32_t code : U"0123456789 AZaz\u00e9\u4e2d") {
      (void)font->glyph(code);
      (void)font->kerning(code, U'1');
    }
    (void)font->lineMetrics();
  }
  const fuzz::InputFile file(text, "font.fnt", {"game/images/UI/number.png"});
  fuzz::showForFrames(eng::Label::createWithBMFont(file.path(), "0123 45\n6789"), 2);
  fuzz::forgetInput();
  return 0;
}
