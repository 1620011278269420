"""Bitmap fonts (text .fnt format with one page image) for the numbers the game prints."""

from PIL import Image, ImageDraw, ImageFont

from canvas import FONT_BOLD, mix, rgba

CHARS = "0123456789+-x /"
# name -> (glyph size in px, outline px, shadow offset px)
FONTS = {"number": (72, 6, 4), "numberHD": (104, 8, 5)}


def _glyph(ch, size, outline, shadow, font):
    """One glyph: white-to-cream fill, ink outline, soft drop shadow; (image, bbox offsets)."""
    l, t, r, b = font.getbbox(ch)
    pad = outline + shadow + 2
    w = max(r - l, 1) + 2 * pad
    h = max(b - t, 1) + 2 * pad
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    org = (pad - l, pad - t)
    sh = Image.new("L", (w, h), 0)
    ImageDraw.Draw(sh).text((org[0], org[1] + shadow), ch, font=font, fill=255,
                            stroke_width=outline, stroke_fill=255)
    img.paste(Image.new("RGBA", (w, h), rgba("shadow", 110)), (0, 0), sh)
    edge = Image.new("L", (w, h), 0)
    ImageDraw.Draw(edge).text(org, ch, font=font, fill=255, stroke_width=outline, stroke_fill=255)
    img.paste(Image.new("RGBA", (w, h), rgba("ink")), (0, 0), edge)
    face = Image.new("L", (w, h), 0)
    ImageDraw.Draw(face).text(org, ch, font=font, fill=255)
    grad = Image.new("RGBA", (w, h))
    top, bottom = rgba("white"), mix("cream", "yellow", 0.45)
    for y in range(h):
        t_ = min(max((y - pad) / max(h - 2 * pad, 1), 0), 1)
        grad.paste(tuple(int(top[i] + (bottom[i] - top[i]) * t_) for i in range(4)), (0, y, w, y + 1))
    img.paste(grad, (0, 0), face)
    return img, l - pad, t - pad


def build(size, outline, shadow):
    font = ImageFont.truetype(FONT_BOLD, size)
    ascent, descent = font.getmetrics()
    glyphs = []
    for ch in CHARS:
        img, ox, oy = _glyph(ch, size, outline, shadow, font)
        adv = int(round(font.getlength(ch))) + outline
        glyphs.append((ch, img, ox, oy, adv))
    # shelf packing in a fixed-width page
    page_w = 512 if size < 100 else 1024
    x = y = shelf = 0
    places = []
    for ch, img, ox, oy, adv in glyphs:
        if x + img.width + 1 > page_w:
            x, y, shelf = 0, y + shelf + 1, 0
        places.append((x, y))
        x += img.width + 1
        shelf = max(shelf, img.height)
    page_h = 1
    while page_h < y + shelf:
        page_h *= 2
    page = Image.new("RGBA", (page_w, page_h), (0, 0, 0, 0))
    for (ch, img, ox, oy, adv), (px, py) in zip(glyphs, places):
        page.paste(img, (px, py))
    return page, glyphs, places, ascent + descent + outline, ascent


def fnt_text(name, size, outline, line_height, base, page, glyphs, places):
    lines = [
        'info face="DejaVu Sans Bold" size=%d bold=1 italic=0 charset="" unicode=1 stretchH=100 '
        'smooth=1 aa=1 padding=0,0,0,0 spacing=1,1 outline=%d' % (size, outline),
        "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0 alphaChnl=0 redChnl=4 "
        "greenChnl=4 blueChnl=4" % (line_height, base, page.width, page.height),
        'page id=0 file="%s.png"' % name,
        "chars count=%d" % len(glyphs),
    ]
    for (ch, img, ox, oy, adv), (px, py) in zip(glyphs, places):
        lines.append("char id=%-4d x=%-5d y=%-5d width=%-5d height=%-5d xoffset=%-5d yoffset=%-5d "
                     "xadvance=%-5d page=0  chnl=15" % (ord(ch), px, py, img.width, img.height, ox,
                                                        oy, adv))
    lines.append("kernings count=0")
    return "\n".join(lines) + "\n"


def generate(out):
    for name, (size, outline, shadow) in FONTS.items():
        page, glyphs, places, line_height, base = build(size, outline, shadow)
        out.png("game/images/UI/%s.png" % name, page)
        out.text("game/images/UI/%s.fnt" % name,
                 fnt_text(name, size, outline, line_height, base, page, glyphs, places), "font")
