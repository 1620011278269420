"""Buttons, panels, badges and markers of the interface, in one candy-flat style."""

import json
import os

import icons
from canvas import FONT_BOLD, FONT_CJK, HERE, Canvas, mix, text_size, vgrad

TEXTS = os.path.join(HERE, "..", "..", "assets", "src", "texts.json")
LANGS = (("", "en"), ("zh-cn/", "zh-cn"))


def texts():
    with open(TEXTS, encoding="utf-8") as f:
        return json.load(f)


def font_for(lang):
    return FONT_CJK if lang == "zh-cn" else FONT_BOLD


def fit_size(s, size, width, font):
    while size > 8 and text_size(s, int(size), font)[0] > width:
        size -= 1
    return size


def label(c, x, y, s, size, lang, width, fill="white", stroke=2.2, stroke_fill="ink"):
    font = font_for(lang)
    size = fit_size(s, size, width, font)
    extra = 0.6 if lang == "zh-cn" else 0  # the CJK face has no bold: thicken it
    c.text(x, y + size * 0.06, s, size, ("shadow", 90), font=font, stroke=stroke + extra,
           stroke_fill=("shadow", 90))
    c.text(x, y, s, size, fill, font=font, stroke=stroke + extra, stroke_fill=stroke_fill)
    if extra:
        c.text(x, y, s, size, fill, font=font, stroke=extra, stroke_fill=fill)


# --- shared shapes ----------------------------------------------------------
def round_button(size, colour, icon, pressed=False, icon_scale=0.52, **kw):
    c = Canvas(size, size)
    r = size / 2 - 2
    dark = colour + "Dark"
    cx, cy = size / 2, size / 2 - 2
    drop = 2 if pressed else 4
    c.circle(cx, cy + drop + 1, r - 1, ("shadow", 70), blur=1.5)
    c.circle(cx, cy + drop, r - 1, dark)
    body = mix(colour, "shadow", 0.18) if pressed else colour
    c.circle(cx, cy + (2 if pressed else 0), r - 2, vgrad(cy - r, cy + r, mix(body, "white", 0.3), body))
    c.circle(cx, cy + (2 if pressed else 0), r - 2 - size * 0.05, ("white", 35))
    oy = 2 if pressed else 0
    c.ellipse(cx - r * 0.55, cy - r * 0.85 + oy, cx + r * 0.55, cy - r * 0.35 + oy, ("white", 70))
    s = size * icon_scale
    icon(c, cx, cy + oy + size * 0.03, s, ("shadow", 70), **kw)
    icon(c, cx, cy + oy, s, "white", **kw)
    return c.finish()


def card(c, x0, y0, x1, y1, r, colour, edge=None, depth=6):
    """A raised rounded card: drop shadow, darker rim below, gradient face."""
    edge = edge or colour + "Dark"
    c.rrect(x0, y0 + depth + 2, x1, y1 + 2, r, ("shadow", 60), blur=3)
    c.rrect(x0, y0 + depth, x1, y1, r, edge)
    c.rrect(x0, y0, x1, y1 - depth, r, vgrad(y0, y1 - depth, mix(colour, "white", 0.3), colour))
    c.rrect(x0 + r * 0.5, y0 + 3, x1 - r * 0.5, y0 + (y1 - y0) * 0.3, r * 0.6, ("white", 50))


def panel(w, h, title=None, lang="en", header="orange"):
    """A cream panel with a coloured header ribbon carrying a title."""
    c = Canvas(w, h, ss=2)
    top = 70 if title else 10
    c.rrect(6, top + 8, w - 6, h - 2, 36, ("shadow", 80), blur=6)
    c.rrect(6, top, w - 6, h - 10, 36, "panelEdge")
    c.rrect(14, top + 8, w - 14, h - 20, 30, vgrad(top, h, "panel", "panelInner"))
    if title:
        c.poly([(30, 50), (w - 30, 50), (w - 4, 88), (w - 30, 126), (30, 126), (4, 88)],
               header + "Dark")
        c.rrect(40, 20, w - 40, 130, 30, header + "Dark")
        c.rrect(40, 14, w - 40, 120, 30, vgrad(14, 120, mix(header, "white", 0.3), header))
        c.rrect(60, 20, w - 60, 56, 18, ("white", 60))
        label(c, w / 2, 66, title, 46, lang, w - 140, stroke=3)
    return c.finish()


def coin_strip(c, w, h, x_coin, y_from_bottom):
    """The dark pill at the bottom of a priced button; its label starts right of the coin."""
    y = h - y_from_bottom
    c.rrect(x_coin - 20, y - 17, w - 8, y + 17, 17, ("shadow", 110))
    icons.coin(c, x_coin, y, 28)


# --- images -------------------------------------------------------------------
def popup_buttons(out):
    b = "button/"
    specs = [("menu", "orange", icons.menu, {}), ("home", "blue", icons.home, {}),
             ("back", "green", icons.back, {}), ("music_on", "purple", icons.note, {}),
             ("music_off", "grey", icons.note, {"muted": True}),
             ("music_def_on", "purple", icons.note, {}),
             ("music_def_off", "grey", icons.note, {"muted": True}),
             ("camera", "pink", icons.camera, {}), ("rate", "yellow", icons.star, {}),
             ("moregame", "green", icons.grid, {})]
    for name, colour, icon, kw in specs:
        out.png(b + name + ".png", round_button(100, colour, icon, **kw))
    out.png(b + "menu_opened.png", round_button(100, "orange", icons.close, pressed=True))
    out.png(b + "snapshot/close.png", round_button(60, "pink", icons.close, icon_scale=0.6))
    for name, colour, icon in (("facebook", "blue", icons.share), ("email", "orange", icons.mail),
                               ("photos", "green", icons.photo)):
        out.png(b + "snapshot/%s.png" % name, round_button(120, colour, icon))
        out.png(b + "snapshot/%s_selected.png" % name,
                round_button(120, colour, icon, pressed=True))


def hud(out):
    u = "game/images/UI/"
    out.png(u + "stop.png", round_button(90, "blue", icons.pause))
    out.png(u + "moregame.png", round_button(110, "green", icons.grid))
    for name, colour, icon, kw in (("restart", "green", icons.circular_arrow, {}),
                                   ("achievement", "yellow", icons.trophy, {}),
                                   ("camera", "pink", icons.camera, {}),
                                   ("play", "green", icons.play, {}),
                                   ("sound", "purple", icons.speaker, {}),
                                   ("sound_c", "grey", icons.speaker, {"muted": True}),
                                   ("star", "orange", icons.star, {}),
                                   ("dailybonus", "pink", icons.gift, {"ribbon": "yellow"})):
        out.png(u + name + ".png", round_button(110, colour, icon, **kw))
    out.png(u + "revocation.png", priced_round(110, 110, "blue", icons.undo))
    out.png(u + "continue.png", priced_round(110, 140, "orange", icons.play))
    for name, colour, icon in (("headstart", "purple", icons.rocket),
                               ("coindoubler", "yellow", _coin_x2),
                               ("insurance", "pink", icons.shield_heart)):
        out.png(u + name + ".png", prop_card(colour, icon))
    out.png(u + "coin.png", coin_box())
    out.png(u + "coin01.png", _single(32, lambda c: icons.coin(c, 16, 15, 29)))
    out.png(u + "arrows.png", arrow_up())
    out.png(u + "hint.png", _single(36, _hint))
    out.png(u + "hpNone.png", heart_slot(False))
    out.png(u + "hpHad.png", heart_slot(True))


def _single(size, draw):
    c = Canvas(size, size)
    draw(c)
    return c.finish()


def _hint(c):
    c.circle(18, 19, 16, "pinkDark")
    c.circle(18, 17, 15, "heart")
    icons.exclaim(c, 18, 17, 22, "white")


def _coin_x2(c, x, y, s, col):
    if col != "white":
        return
    icons.coin(c, x - s * 0.14, y - s * 0.02, s * 0.72)
    c.text(x + s * 0.36, y + s * 0.22, "x2", s * 0.42, "white", stroke=s * 0.05, stroke_fill="ink")


def priced_round(w, h, colour, icon):
    """A round button in the upper part and a price strip whose label sits at (40, 30)."""
    c = Canvas(w, h)
    top = Canvas(w, w)
    top.image(round_button(w - 10, colour, icon), 5, 0)
    c.image(top.finish(), 0, 0)
    coin_strip(c, w, h, 24, 30)
    return c.finish()


def prop_card(colour, icon, w=160, h=150):
    c = Canvas(w, h)
    card(c, 4, 2, w - 4, h - 4, 26, colour)
    icon(c, w / 2, 52 + 3, 74, ("shadow", 70))
    icon(c, w / 2, 52, 74, "white")
    coin_strip(c, w, h, 36, 40)
    return c.finish()


def coin_box(w=240, h=70):
    c = Canvas(w, h)
    c.rrect(4, 10, w - 4, h - 8, 26, ("shadow", 120))
    c.rrect(6, 12, w - 6, h - 10, 24, ("white", 30))
    icons.coin(c, w - 25, h / 2, 44)
    return c.finish()


def arrow_up(w=52, h=64):
    c = Canvas(w, h)
    pts = [(w / 2, 2), (w - 3, 30), (w - 16, 30), (w - 16, h - 4), (16, h - 4), (16, 30), (3, 30)]
    c.poly([(x, y + 3) for x, y in pts], "pinkDark")
    c.poly(pts, vgrad(0, h, mix("heart", "white", 0.2), "heart"))
    return c.finish()


def heart_slot(filled, w=56, h=50):
    c = Canvas(w, h)
    if filled:
        c.heart(w / 2, h / 2 + 2, 44, "heartDark")
        c.heart(w / 2, h / 2, 44, vgrad(4, h, mix("heart", "white", 0.25), "heart"))
        c.ellipse(14, 10, 24, 18, ("white", 150))
    else:
        c.heart(w / 2, h / 2 + 1, 50, ("shadow", 90))
        c.heart(w / 2, h / 2, 48, "white")
        c.heart(w / 2, h / 2, 38, mix("grey", "white", 0.3))
    return c.finish()


def markers(out):
    u = "game/images/UI/"
    out.png(u + "flag_L.png", flag("blue", False))
    out.png(u + "flag_R.png", flag("blue", True))
    out.png(u + "medal_L.png", flag("gold", False, medal=True))
    out.png(u + "medal_R.png", flag("gold", True, medal=True))
    out.png(u + "medal.png", best_line())
    out.png(u + "hartcloud.png", heart_cloud())


def flag(colour, right, medal=False, w=46, h=54):
    """A pennant on a short pole; the pole's top is the corner that touches the floor."""
    c = Canvas(w, h)
    px = 4 if right else w - 4
    c.rect(px - 2, 0, px + 2, h, "ink")
    d = 1 if right else -1
    tip = px + d * (w - 10)
    c.poly([(px, 4), (tip, 14), (px, 26)], colour + "Dark")
    c.poly([(px, 2), (tip, 12), (px, 24)], colour)
    if medal:
        c.circle(px + d * 14, h - 16, 11, "goldDark")
        c.circle(px + d * 14, h - 17, 10, "gold")
        c.star(px + d * 14, h - 17, 6, 2.6, "white")
    else:
        c.star(px + d * 11, 13, 5, 2.2, "white")
    return c.finish()


def best_line(w=600, h=56):
    c = Canvas(w, h, ss=2)
    y = h / 2
    for x in range(0, w, 24):
        c.rect(x, y - 2, x + 14, y + 2, ("gold", 230))
    c.rrect(w / 2 - 58, 4, w / 2 + 58, h - 4, 24, "goldDark")
    c.rrect(w / 2 - 56, 3, w / 2 + 56, h - 7, 22, vgrad(0, h, mix("gold", "white", 0.35), "gold"))
    icons.trophy(c, w / 2, y - 1, 40, "white")
    c.star(w / 2 - 36, y - 1, 9, 4, "white")
    c.star(w / 2 + 36, y - 1, 9, 4, "white")
    return c.finish()


def heart_cloud(w=200, h=72):
    c = Canvas(w, h)
    for x, y, r in ((40, 40, 26), (80, 30, 30), (122, 30, 30), (160, 40, 26)):
        c.circle(x, y + 3, r, "#ffd1dc")
    c.rrect(16, 34, w - 16, h - 6, 20, "#ffd1dc")
    for x, y, r in ((40, 38, 26), (80, 28, 30), (122, 28, 30), (160, 38, 26)):
        c.circle(x, y, r, "white")
    c.rrect(16, 32, w - 16, h - 10, 20, "white")
    for x, s in ((70, 22), (100, 30), (132, 22)):
        c.heart(x, 40, s, "heart")
    return c.finish()


def localized_words(out, words):
    u = "game/images/UI/"
    for prefix, lang in LANGS:
        out.png(prefix + u + "perfect.png", word_badge(words["perfect"][lang], lang, 300, 96,
                                                       "yellow", "orange"))
        out.png(prefix + u + "good.png", word_badge(words["good"][lang], lang, 220, 84, "white",
                                                    "green"))
        out.png(prefix + u + "best.png", best_plate(words["best"][lang], lang))
        out.png(prefix + u + "resume.png", wide_button(words["resume"][lang], lang, "green",
                                                       icons.play))
        out.png(prefix + u + "newgame.png", wide_button(words["newgame"][lang], lang, "orange",
                                                        icons.circular_arrow))
        out.png(prefix + u + "get.png", pill(words["get"][lang], lang, 96, 54, "green"))


def word_badge(s, lang, w, h, fill, edge):
    c = Canvas(w, h)
    size = h * 0.62
    font = font_for(lang)
    size = fit_size(s, size, w - 24, font)
    c.text(w / 2, h / 2 + 4, s, size, edge + "Dark", font=font, stroke=6, stroke_fill=edge + "Dark")
    c.text(w / 2, h / 2, s, size, fill, font=font, stroke=5, stroke_fill=edge)
    c.text(w / 2, h / 2, s, size, fill, font=font, stroke=1, stroke_fill=fill)
    return c.finish()


def best_plate(s, lang, w=360, h=90):
    c = Canvas(w, h)
    card(c, 4, 4, w - 4, h - 2, 30, "blue", depth=6)
    c.rrect(w / 2 + 8, 14, w - 16, h - 20, 20, ("shadow", 70))
    icons.trophy(c, 44, h / 2 - 3, 52, "gold")
    label(c, 44 + (w / 2 - 44) / 2 + 18, h / 2 - 3, s, 34, lang, w / 2 - 80)
    return c.finish()


def wide_button(s, lang, colour, icon, w=260, h=110):
    c = Canvas(w, h)
    card(c, 4, 6, w - 4, h - 6, 34, colour, depth=7)
    icon(c, 52, h / 2 - 3, 50, ("shadow", 70))
    icon(c, 52, h / 2 - 6, 50, "white")
    label(c, (w + 90) / 2, h / 2 - 6, s, 40, lang, w - 120)
    return c.finish()


def pill(s, lang, w, h, colour):
    c = Canvas(w, h)
    card(c, 2, 2, w - 2, h - 2, (h - 4) / 2, colour, depth=5)
    label(c, w / 2, h / 2 - 4, s, 26, lang, w - 20, stroke=1.6)
    return c.finish()


def badges(out):
    u = "game/images/UI/"
    c = Canvas(64, 64)
    c.circle(32, 34, 28, "greenDark")
    c.circle(32, 31, 28, "green")
    icons.check(c, 32, 31, 44, "white")
    out.png(u + "ok.png", c.finish())
    c = Canvas(64, 40)
    c.rrect(2, 4, 62, 38, 14, "pinkDark")
    c.rrect(2, 2, 62, 35, 14, "heart")
    c.text(32, 18.5, "NEW", 20, "white", stroke=1, stroke_fill="pinkDark")
    out.png(u + "new.png", c.finish())
    c = Canvas(72, 72)
    c.image(round_button(72, "pink", icons.close, icon_scale=0.56), 0, 0)
    out.png(u + "achiClose.png", c.finish())


def panels(out, words):
    u = "game/images/UI/"
    for prefix, lang in LANGS:
        out.png(prefix + u + "achiPanel.png", panel(560, 900, words["achievements"][lang], lang,
                                                    header="purple"))
        out.png(prefix + u + "dailyPanel.png", panel(560, 620, words["daily"][lang], lang,
                                                     header="pink"))
    out.png(u + "iconframe.png", list_frame(450, 130, False))
    out.png(u + "iconframe_s.png", list_frame(450, 130, True))
    out.png(u + "dailyframe.png", list_frame(450, 110, False))
    out.png(u + "dailyframe_s.png", list_frame(450, 110, True))
    out.png(u + "pauseRightBGP.png", side_panel())
    out.png(u + "frame.png", skin_frame())
    out.png(u + "headStartPanel.png", gauge())
    out.png(u + "headStartArrow.png", gauge_arrow())


def list_frame(w, h, lit):
    c = Canvas(w, h)
    face = "#fff3c4" if lit else "white"
    edge = "yellowDark" if lit else "grey"
    c.rrect(2, 6, w - 2, h - 2, 22, ("shadow", 45), blur=2)
    c.rrect(2, 2, w - 2, h - 4, 22, edge)
    c.rrect(6, 6, w - 6, h - 8, 18, vgrad(6, h, face, mix(face, edge, 0.25)))
    c.circle(60, h / 2, 48, ("white", 150) if lit else ("grey", 70))
    return c.finish()


def side_panel(w=300, h=600):
    c = Canvas(w, h)
    c.rrect(0, 0, w + 40, h, 48, ("shadow", 80), blur=4)
    c.rrect(6, 6, w + 40, h - 6, 44, "panelEdge")
    c.rrect(14, 14, w + 40, h - 14, 38, vgrad(0, h, "panel", "panelInner"))
    return c.finish()


def skin_frame(w=280, h=113):
    c = Canvas(w, h)
    c.rrect(2, 6, w - 2, h + 40, 34, ("shadow", 90), blur=3)
    c.rrect(2, 2, w - 2, h + 40, 34, "panelEdge")
    c.rrect(9, 9, w - 9, h + 40, 28, ("panel", 235))
    return c.finish()


def gauge(w=180, h=720):
    c = Canvas(w, h, ss=2)
    c.rrect(8, 8, w - 8, h - 2, 40, ("shadow", 80), blur=4)
    c.rrect(8, 4, w - 8, h - 8, 40, "purpleDark")
    c.rrect(16, 12, w - 16, h - 16, 34, vgrad(12, h, "#ffe7a3", "#9be7d8"))
    for i in range(1, 16):
        y = (h - 16) - (h - 28) * i / 15.0
        long = i % 5 == 0
        c.rrect(w - 16 - (36 if long else 22), y - 2, w - 20, y + 2, 2, ("ink", 150))
    c.rrect(w / 2 - 54, h / 2 - 44, w / 2 + 54, h / 2 + 44, 26, ("white", 180))
    icons.tower(c, 48, 80, 60)
    return c.finish()


def gauge_arrow(w=64, h=44):
    c = Canvas(w, h)
    pts = [(4, h / 2), (30, 4), (30, 14), (w - 4, 14), (w - 4, h - 14), (30, h - 14), (30, h - 4)]
    c.poly([(x, y + 2) for x, y in pts], "pinkDark")
    c.poly(pts, "heart")
    return c.finish()


def skins(out):
    u = "game/images/UI/"
    for i, (body, trim, glass, colour) in enumerate(
            (("p1Wall", "p1Trim", "p1Glass", "orange"), ("p2Wall", "p2Trim", "p2Glass", "blue")), 1):
        c = Canvas(96, 96)
        card(c, 2, 2, 94, 94, 22, colour, depth=6)
        icons.tower(c, 48, 46, 78, body=body, trim=trim, glass=glass)
        out.png(u + "skin%02d.png" % i, c.finish())


def achievement_icons(out):
    u = "game/images/UI/"
    specs = [("green", icons.tower, "50"), ("blue", icons.tower, "88"), ("purple", icons.tower, "150"),
             ("orange", None, "20"), ("pink", None, "35"), ("grey", icons.circular_arrow, "10"),
             ("yellow", icons.star, "15"), ("gold", icons.star, "30"), ("green", icons.play, "100"),
             ("blue", icons.play, "200"), ("purple", icons.trophy, "400")]
    for n, (colour, icon, number) in enumerate(specs, 1):
        out.png(u + "achi%02d.png" % n, medal_icon(colour, icon, number))
    out.png(u + "undone.png", medal_icon("grey", icons.lock, ""))


def _narrow(c, x, y, s, col):
    c.rect(x - s * 0.08, y - s * 0.36, x + s * 0.08, y + s * 0.3, col)
    c.rect(x - s * 0.2, y + s * 0.26, x + s * 0.2, y + s * 0.34, col)


def medal_icon(colour, icon, number, size=92):
    c = Canvas(size, size)
    m = size / 2
    dark = "goldDark" if colour == "gold" else colour + "Dark"
    c.circle(m, m + 3, m - 4, ("shadow", 70), blur=1.5)
    c.circle(m, m + 2, m - 4, dark)
    c.circle(m, m, m - 4, vgrad(0, size, mix(colour, "white", 0.35), colour))
    c.circle(m, m, m - 12, ("white", 45))
    (icon or _narrow)(c, m, m - 8, size * 0.46, "white")
    if number:
        c.rrect(m - 24, size - 32, m + 24, size - 10, 11, ("shadow", 120))
        c.text(m, size - 21.5, number, 16, "white")
    return c.finish()


def misc(out, words):
    c = Canvas(128, 128)
    card(c, 4, 4, 124, 124, 30, "blue", depth=6)
    icons.tower(c, 64, 62, 96)
    out.png("appIcon.png", c.finish())
    c = Canvas(384, 682, ss=2)
    c.rrect(0, 0, 384, 682, 28, "panelEdge")
    c.rrect(6, 6, 378, 676, 24, vgrad(0, 682, "panel", "panelInner"))
    out.png("snapshotBg.png", c.finish())
    c = Canvas(8, 8, ss=1)
    c.rect(0, 0, 8, 8, "white")
    out.png("snapshotEffect.png", c.finish())
    c = Canvas(1, 1, ss=1)
    out.png("base/none.png", c.finish())
    out.png("game/images/UI/sharefont.png", title_banner(words["title"]["en"]))


def title_banner(s, w=420, h=120):
    c = Canvas(w, h)
    c.rrect(8, 14, w - 8, h - 10, 40, ("shadow", 110))
    icons.tower(c, 60, h / 2 - 2, 84)
    c.text(236, h / 2 + 4, s, 62, "orangeDark", stroke=6, stroke_fill="orangeDark")
    c.text(236, h / 2, s, 62, "yellow", stroke=5, stroke_fill="orange")
    c.text(236, h / 2, s, 62, "white", stroke=0)
    return c.finish()


def generate(out):
    words = texts()
    popup_buttons(out)
    hud(out)
    markers(out)
    localized_words(out, words)
    badges(out)
    panels(out, words)
    skins(out)
    achievement_icons(out)
    misc(out, words)
