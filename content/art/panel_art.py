#!/usr/bin/env python3
"""Writes the art of the hub's feature panels (wheel, day cards, quest lines, skin cards,
switches, stars, buttons) as SVG into assets/ui/panels/.

Usage: content/art/panel_art.py [ASSETS_DIR]

The battle art's style: flat rounded shapes, the bold dark outline, two-tone shading with the
lighter tone above, saturated colours on deep indigo. Plain shapes only, no text elements.
"""

import math
import os
import sys

from drawing import INK, Svg, fmt, lighten, rounded_polygon

GOLD, GOLD_RIM = "#ffd23d", "#c9901a"
PURPLE, PURPLE_DEEP = "#5a43a0", "#2f2260"
SEGMENTS = ["#ff7a3d", "#3dc7ff", "#7ae04a", "#ff4d8d", "#ffb13d", "#9a7bff", "#3de0b4", "#ff5d5d"]


def rect_panel(width, height, colour, radius=28, stroke=6):
    svg = Svg(width, height)
    fill = svg.shaded(colour, 0.18)
    svg.add(f'<rect x="{stroke / 2}" y="{stroke / 2}" width="{width - stroke}" height="{height - stroke}" '
            f'rx="{radius}" fill="url(#{fill})" stroke="{INK}" stroke-width="{stroke}"/>')
    return svg


def frame():
    svg = rect_panel(660, 960, PURPLE, 44, 8)
    svg.add(f'<rect x="24" y="24" width="612" height="912" rx="30" fill="none" stroke="{lighten(PURPLE, 0.3)}" '
            f'stroke-width="4" stroke-opacity="0.6"/>')
    return svg


def button(colour):
    svg = rect_panel(320, 112, colour, 40, 7)
    svg.add(f'<rect x="26" y="14" width="268" height="20" rx="10" fill="#ffffff" fill-opacity="0.22"/>')
    return svg


def round_button(colour, symbol):
    svg = Svg(96, 96)
    fill = svg.shaded(colour, 0.3)
    svg.add(f'<circle cx="48" cy="48" r="42" fill="url(#{fill})" stroke="{INK}" stroke-width="6"/>')
    svg.add(symbol)
    return svg


def back_button():
    return round_button("#3dc7ff", f'<path d="M56 26 L32 48 L56 70" fill="none" stroke="{INK}" stroke-width="10" '
                                   f'stroke-linecap="round" stroke-linejoin="round"/>')


def close_button():
    return round_button("#ff4d8d", f'<path d="M32 32 L64 64 M64 32 L32 64" stroke="{INK}" stroke-width="10" '
                                   f'stroke-linecap="round"/>')


def title_ribbon():
    svg = Svg(520, 120)
    fill = svg.shaded("#ff4d8d", 0.2)
    shape = rounded_polygon([(40, 14), (480, 14), (512, 60), (480, 106), (40, 106), (8, 60)], 14)
    svg.add(f'<path d="{shape}" fill="url(#{fill})" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>')
    return svg


def video_mark():
    svg = Svg(64, 64)
    svg.add(f'<rect x="4" y="12" width="56" height="40" rx="10" fill="#ffffff" stroke="{INK}" stroke-width="5"/>')
    svg.add(f'<path d="M26 22 L42 32 L26 42 Z" fill="#ff4d8d" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
    return svg


def wedge(cx, cy, r, a0, a1):
    x0, y0 = cx + r * math.sin(math.radians(a0)), cy - r * math.cos(math.radians(a0))
    x1, y1 = cx + r * math.sin(math.radians(a1)), cy - r * math.cos(math.radians(a1))
    return f"M{fmt(cx)} {fmt(cy)} L{fmt(x0)} {fmt(y0)} A{fmt(r)} {fmt(r)} 0 0 1 {fmt(x1)} {fmt(y1)} Z"


def wheel():
    # Segment i is centred at i x 45 degrees clockwise from the top, as the panel turns them.
    svg = Svg(560, 560)
    for i, colour in enumerate(SEGMENTS):
        centre = 45 * i
        svg.add(f'<path d="{wedge(280, 280, 272, centre - 22.5, centre + 22.5)}" fill="{colour}" '
                f'stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>')
        svg.add(f'<path d="{wedge(280, 280, 150, centre - 22.5, centre + 22.5)}" fill="#ffffff" fill-opacity="0.14"/>')
    svg.add(f'<circle cx="280" cy="280" r="272" fill="none" stroke="{INK}" stroke-width="8"/>')
    return svg


def wheel_rim():
    svg = Svg(620, 620)
    svg.add(f'<circle cx="310" cy="310" r="302" fill="{GOLD_RIM}" stroke="{INK}" stroke-width="8"/>')
    svg.add(f'<circle cx="310" cy="310" r="286" fill="{GOLD}"/>')
    for i in range(16):
        a = math.radians(22.5 * i)
        x, y = 310 + 294 * math.sin(a), 310 - 294 * math.cos(a)
        svg.add(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="7" fill="#fff6dc" stroke="{INK}" stroke-width="2"/>')
    return svg


def wheel_pointer():
    svg = Svg(80, 96)
    fill = svg.shaded("#ff4d8d", 0.3)
    shape = rounded_polygon([(8, 10), (72, 10), (40, 90)], 8)
    svg.add(f'<path d="{shape}" fill="url(#{fill})" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>')
    return svg


def wheel_hub():
    svg = Svg(150, 150)
    fill = svg.shaded(PURPLE, 0.25)
    svg.add(f'<circle cx="75" cy="75" r="68" fill="url(#{fill})" stroke="{INK}" stroke-width="7"/>')
    svg.add(f'<circle cx="75" cy="75" r="54" fill="none" stroke="{GOLD}" stroke-width="5"/>')
    return svg


def wheel_none():
    svg = Svg(96, 96)
    svg.add(f'<circle cx="48" cy="48" r="36" fill="#ffffff" fill-opacity="0.25" stroke="{INK}" stroke-width="5"/>')
    svg.add(f'<path d="M30 66 L66 30" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>')
    return svg


def shine():
    svg = Svg(360, 360)
    for i in range(12):
        a0, a1 = 30 * i - 6, 30 * i + 6
        svg.add(f'<path d="{wedge(180, 180, 176, a0, a1)}" fill="#fff6dc" fill-opacity="0.35"/>')
    svg.add('<circle cx="180" cy="180" r="70" fill="#fff6dc" fill-opacity="0.3"/>')
    return svg


def star_points(cx, cy, outer, inner, count=5):
    points = []
    for i in range(count * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(-90 + 180 * i / count)
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points


def star(lit):
    svg = Svg(100, 100)
    colour = GOLD if lit else "#6b5aa6"
    fill = svg.shaded(colour, 0.35)
    shape = rounded_polygon(star_points(50, 54, 46, 20), 5)
    svg.add(f'<path d="{shape}" fill="url(#{fill})" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>')
    return svg


def sparkle():
    svg = Svg(150, 150)
    for cx, cy, r in [(40, 40, 16), (112, 36, 12), (118, 110, 18), (34, 112, 11), (75, 16, 9)]:
        shape = rounded_polygon(star_points(cx, cy, r, r * 0.35, 4), 2)
        svg.add(f'<path d="{shape}" fill="#fff6dc"/>')
    return svg


def day_card(select=False, shadow=False, width=190, height=236):
    """A day card at its own size (the seventh card is a wide one), its frame 16 larger."""
    if select:
        svg = Svg(width + 16, height + 16)
        svg.add(f'<rect x="5" y="5" width="{width + 6}" height="{height + 6}" rx="30" fill="none" stroke="{GOLD}" '
                f'stroke-width="10"/>')
        return svg
    if shadow:
        svg = Svg(width + 16, height + 16)
        svg.add(f'<rect x="8" y="8" width="{width}" height="{height}" rx="26" fill="{INK}" fill-opacity="0.55"/>')
        return svg
    svg = rect_panel(width, height, "#3b2a6b", 26, 6)
    svg.add(f'<rect x="14" y="12" width="{width - 28}" height="46" rx="16" fill="{PURPLE_DEEP}"/>')
    return svg


def popup_frame():
    svg = rect_panel(560, 560, PURPLE, 40, 8)
    svg.add(f'<rect x="22" y="22" width="516" height="516" rx="28" fill="none" stroke="{lighten(PURPLE, 0.3)}" '
            f'stroke-width="4" stroke-opacity="0.6"/>')
    return svg


def check():
    svg = Svg(110, 110)
    svg.add(f'<path d="M18 58 L44 84 L94 26" fill="none" stroke="{INK}" stroke-width="24" stroke-linecap="round" '
            f'stroke-linejoin="round"/>')
    svg.add(f'<path d="M18 58 L44 84 L94 26" fill="none" stroke="#7ae04a" stroke-width="12" stroke-linecap="round" '
            f'stroke-linejoin="round"/>')
    return svg


def check_box():
    svg = Svg(64, 64)
    svg.add(f'<rect x="4" y="4" width="56" height="56" rx="14" fill="{PURPLE_DEEP}" stroke="{INK}" stroke-width="5"/>')
    return svg


def quest_line():
    svg = rect_panel(600, 96, "#3b2a6b", 26, 5)
    return svg


def skin_card(owned=False, shadow=False):
    if owned:
        svg = Svg(206, 260)
        svg.add(f'<rect x="5" y="5" width="196" height="250" rx="26" fill="none" stroke="#7ae04a" stroke-width="8"/>')
        return svg
    if shadow:
        svg = Svg(196, 250)
        svg.add(f'<rect x="3" y="3" width="190" height="244" rx="24" fill="{INK}" fill-opacity="0.72"/>')
        return svg
    svg = rect_panel(196, 250, "#3b2a6b", 24, 6)
    svg.add(f'<ellipse cx="98" cy="150" rx="70" ry="14" fill="{PURPLE_DEEP}"/>')
    return svg


def shop_stage():
    svg = Svg(420, 300)
    fill = svg.shaded("#3dc7ff", 0.2)
    svg.add(f'<ellipse cx="210" cy="250" rx="196" ry="40" fill="url(#{fill})" stroke="{INK}" stroke-width="6"/>')
    svg.add('<path d="M120 10 L300 10 L380 240 L40 240 Z" fill="#fff6dc" fill-opacity="0.10"/>')
    return svg


def switch(part):
    svg = Svg(170, 80)
    # Off: a dark track with its knob on the left. On: the fill grows over it from the left,
    # carrying the lit knob at its right end.
    if part == "track":
        svg.add(f'<rect x="4" y="4" width="162" height="72" rx="36" fill="{PURPLE_DEEP}" stroke="{INK}" stroke-width="6"/>')
        svg.add(f'<circle cx="40" cy="40" r="24" fill="#8a86a8" stroke="{INK}" stroke-width="5"/>')
    else:
        fill = svg.shaded("#7ae04a", 0.3)
        svg.add(f'<rect x="4" y="4" width="162" height="72" rx="36" fill="url(#{fill})" stroke="{INK}" stroke-width="6"/>')
        svg.add(f'<circle cx="130" cy="40" r="26" fill="#ffffff" stroke="{INK}" stroke-width="5"/>')
    return svg


def icon(kind):
    svg = Svg(80, 80)
    fill = svg.shaded(GOLD, 0.3)
    if kind == "music":
        svg.add(f'<path d="M30 58 L30 18 L62 12 L62 52" fill="none" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>')
        svg.add(f'<ellipse cx="24" cy="60" rx="11" ry="9" fill="url(#{fill})" stroke="{INK}" stroke-width="5"/>')
        svg.add(f'<ellipse cx="56" cy="54" rx="11" ry="9" fill="url(#{fill})" stroke="{INK}" stroke-width="5"/>')
    elif kind == "sound":
        svg.add(f'<path d="M10 30 L24 30 L42 14 L42 66 L24 50 L10 50 Z" fill="url(#{fill})" stroke="{INK}" '
                f'stroke-width="5" stroke-linejoin="round"/>')
        svg.add(f'<path d="M52 26 Q62 40 52 54 M60 18 Q74 40 60 62" fill="none" stroke="{INK}" stroke-width="5" '
                f'stroke-linecap="round"/>')
    elif kind == "vibration":
        svg.add(f'<rect x="24" y="10" width="32" height="60" rx="8" fill="url(#{fill})" stroke="{INK}" stroke-width="5"/>')
        svg.add(f'<path d="M12 26 L6 34 L12 42 L6 50 M68 26 L74 34 L68 42 L74 50" fill="none" stroke="{INK}" '
                f'stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>')
    else:
        arrow = rounded_polygon([(40, 8), (72, 40), (54, 40), (54, 72), (26, 72), (26, 40), (8, 40)], 5)
        svg.add(f'<path d="{arrow}" fill="#9a7bff" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>')
    return svg


def dropdown():
    svg = rect_panel(280, 84, PURPLE_DEEP, 22, 5)
    svg.add(f'<path d="M236 34 L250 50 L264 34" fill="none" stroke="{GOLD}" stroke-width="6" stroke-linecap="round" '
            f'stroke-linejoin="round"/>')
    return svg


def band(colour):
    """The two-colour tag's upper half."""
    return f'<path d="M5 21 L5 11 Q5 5 11 5 L49 5 Q55 5 55 11 L55 21 Z" fill="{colour}"/>'


# A tag per language, in the order of the language list: its ground colour and the marks on
# it, a band across the upper half or the shapes of the language's flag.
LANGUAGE_TAGS = [
    ("#2a4fc9", [
        '<rect x="24" y="5" width="12" height="34" fill="#ffffff"/>',
        '<rect x="5" y="16" width="50" height="12" fill="#ffffff"/>',
        '<rect x="27" y="5" width="6" height="34" fill="#e8253f"/>',
        '<rect x="5" y="19" width="50" height="6" fill="#e8253f"/>',
    ]),
    ("#e8253f", [
        '<path d="M30 10 L32.8 18.2 L41.4 18.3 L34.5 23.5 L37.1 31.7 L30 26.8 L22.9 31.7 L25.5 23.5 L18.6 18.3 '
        'L27.2 18.2 Z" fill="#ffd23d"/>',
    ]),
    ("#ffd23d", [band("#2fbf5a")]),
    ("#ffb13d", [band("#ff3d3d")]),
    ("#ffd23d", [band("#1d1a2e")]),
    ("#ff4d5d", [band("#2fbf5a")]),
    ("#3d6bff", [band("#ffffff")]),
    ("#ffffff", [
        '<rect x="5" y="16" width="50" height="12" fill="#3d6bff"/>',
        '<path d="M5 28 L55 28 L55 33 Q55 39 49 39 L11 39 Q5 39 5 33 Z" fill="#e8253f"/>',
    ]),
    ("#ffffff", [band("#2fbf5a")]),
    ("#ffffff", [band("#ff3d3d")]),
    ("#e8253f", [
        '<path d="M17 9 L19.4 14.6 L25.5 15.1 L20.9 19.1 L22.3 25 L17 21.9 '
        'L11.7 25 L13.1 19.1 L8.5 15.1 L14.6 14.6 Z" fill="#ffd23d"/>',
        '<circle cx="29" cy="10" r="2" fill="#ffd23d"/>',
        '<circle cx="32" cy="15" r="2" fill="#ffd23d"/>',
        '<circle cx="32" cy="21" r="2" fill="#ffd23d"/>',
        '<circle cx="29" cy="26" r="2" fill="#ffd23d"/>',
    ]),
    ("#e8253f", [
        '<circle cx="25" cy="22" r="11" fill="#ffffff"/>',
        '<circle cx="28" cy="22" r="9" fill="#e8253f"/>',
        '<path d="M40 16 L41.8 20.2 L46.3 20.5 L42.9 23.4 L44 27.8 L40 25.4 '
        'L36 27.8 L37.1 23.4 L33.7 20.5 L38.2 20.2 Z" fill="#ffffff"/>',
    ]),
    ("#ffffff", ['<circle cx="30" cy="22" r="10" fill="#e8253f"/>']),
]


def language_tag(ground, marks):
    svg = Svg(60, 44)
    svg.add(f'<rect x="3" y="3" width="54" height="38" rx="8" fill="{ground}" stroke="{INK}" stroke-width="4"/>')
    for mark in marks:
        svg.add(mark)
    svg.add(f'<rect x="3" y="3" width="54" height="38" rx="8" fill="none" stroke="{INK}" stroke-width="4"/>')
    return svg


def write(svg, assets, name):
    path = os.path.join(assets, "ui", "panels", name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = svg.text()
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    pictures = {
        "frame.svg": frame(), "button_green.svg": button("#7ae04a"), "button_blue.svg": button("#3dc7ff"),
        "button_gray.svg": button("#8a86a8"), "button_back.svg": back_button(), "button_close.svg": close_button(),
        "title_ribbon.svg": title_ribbon(), "video.svg": video_mark(), "wheel.svg": wheel(),
        "wheel_rim.svg": wheel_rim(), "wheel_pointer.svg": wheel_pointer(), "wheel_hub.svg": wheel_hub(),
        "wheel_none.svg": wheel_none(), "shine.svg": shine(), "sparkle.svg": sparkle(),
        "star_on.svg": star(True), "star_off.svg": star(False), "day_card.svg": day_card(),
        "day_select.svg": day_card(select=True), "day_shadow.svg": day_card(shadow=True),
        "day_card_wide.svg": day_card(width=600, height=210),
        "day_select_wide.svg": day_card(select=True, width=600, height=210),
        "day_shadow_wide.svg": day_card(shadow=True, width=600, height=210), "popup_frame.svg": popup_frame(), "check.svg": check(),
        "check_box.svg": check_box(), "quest_line.svg": quest_line(), "skin_card.svg": skin_card(),
        "skin_owned.svg": skin_card(owned=True), "skin_shadow.svg": skin_card(shadow=True),
        "shop_stage.svg": shop_stage(), "switch_track.svg": switch("track"), "switch_fill.svg": switch("fill"),
        "icon_music.svg": icon("music"), "icon_sound.svg": icon("sound"),
        "icon_vibration.svg": icon("vibration"), "icon_notes.svg": icon("notes"), "dropdown.svg": dropdown(),
    }
    for i, (ground, marks) in enumerate(LANGUAGE_TAGS):
        pictures[f"lang_{i}.svg"] = language_tag(ground, marks)
    for name, svg in pictures.items():
        write(svg, assets, name)


if __name__ == "__main__":
    main()
