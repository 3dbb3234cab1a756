#!/usr/bin/env python3
"""Writes the home screens' art of Beatclash as SVG next to this file.

Usage: assets/ui/home/make_home_art.py [OUT_DIR]   (default: this folder)

The same look as the loading and battle art: flat shapes with rounded corners, a bold ink
outline (#1d1a2e), two-tone fills with the lighter tone on the upper part, saturated colours on
a deep indigo night. Only paths, circles, rects, polygons and linear gradients, so the game's
SVG loader draws every file. No words: the screens put their texts on top.
"""

import math
import os
import sys

INK = "#1d1a2e"
NIGHT_TOP, NIGHT_BOTTOM = "#221b45", "#3b2a6b"
HERE = os.path.dirname(os.path.abspath(__file__))


def lighten(hex_colour, share):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    r, g, b = (round(c + (255 - c) * share) for c in (r, g, b))
    return f"#{r:02x}{g:02x}{b:02x}"


def darken(hex_colour, share):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    r, g, b = (round(c * (1 - share)) for c in (r, g, b))
    return f"#{r:02x}{g:02x}{b:02x}"


class Svg:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.defs, self.body, self.count = [], [], 0

    def two_tone(self, colour, split=48):
        """A vertical gradient: the lighter tone above `split` per cent, the colour below."""
        self.count += 1
        name = f"g{self.count}"
        light = lighten(colour, 0.3)
        self.defs.append(
            f'<linearGradient id="{name}" x1="0%" y1="0%" x2="0%" y2="100%">'
            f'<stop offset="0%" stop-color="{light}"/><stop offset="{split}%" stop-color="{light}"/>'
            f'<stop offset="{split}%" stop-color="{colour}"/><stop offset="100%" stop-color="{darken(colour, 0.12)}"/>'
            f'</linearGradient>')
        return f"url(#{name})"

    def fade(self, top, bottom, top_opacity=1.0, bottom_opacity=1.0):
        self.count += 1
        name = f"g{self.count}"
        self.defs.append(
            f'<linearGradient id="{name}" x1="0%" y1="0%" x2="0%" y2="100%">'
            f'<stop offset="0%" stop-color="{top}" stop-opacity="{top_opacity}"/>'
            f'<stop offset="100%" stop-color="{bottom}" stop-opacity="{bottom_opacity}"/></linearGradient>')
        return f"url(#{name})"

    def add(self, element):
        self.body.append(element)

    def text(self):
        defs = f"<defs>{''.join(self.defs)}</defs>\n" if self.defs else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
                f'viewBox="0 0 {self.width} {self.height}">\n{defs}' + "\n".join(self.body) + "\n</svg>\n")


def panel(svg, colour, stroke=6, radius=None, inset=0):
    w, h = svg.width, svg.height
    r = radius if radius is not None else min(w, h) * 0.22
    half = stroke / 2 + inset
    svg.add(f'<rect x="{half}" y="{half}" width="{w - 2 * half}" height="{h - 2 * half}" rx="{r}" '
            f'fill="{svg.two_tone(colour)}" stroke="{INK}" stroke-width="{stroke}"/>')


def gloss(svg, inset=14, opacity=0.16):
    w, h = svg.width, svg.height
    svg.add(f'<rect x="{inset}" y="{inset * 0.8}" width="{w - 2 * inset}" height="{h * 0.28}" '
            f'rx="{h * 0.14}" fill="#ffffff" fill-opacity="{opacity}"/>')


def button(colour, width, height, radius=None):
    svg = Svg(width, height)
    panel(svg, colour, stroke=max(5, round(height * 0.06)), radius=radius)
    gloss(svg)
    return svg


def star(cx, cy, outer, inner, count=5, turn=-90):
    points = []
    for i in range(count * 2):
        radius = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180 / count)
        points.append(f"{cx + radius * math.cos(a):.1f},{cy + radius * math.sin(a):.1f}")
    return " ".join(points)


def night(svg, top=NIGHT_TOP, bottom=NIGHT_BOTTOM):
    svg.add(f'<rect width="{svg.width}" height="{svg.height}" fill="{svg.fade(top, bottom)}"/>')


def stars(svg, count, seed, bottom):
    x = seed
    for i in range(count):
        x = (x * 1103515245 + 12345) % 2147483648
        px = x % svg.width
        x = (x * 1103515245 + 12345) % 2147483648
        py = x % bottom
        r = 1.5 + (i % 3)
        svg.add(f'<circle cx="{px}" cy="{py}" r="{r}" fill="#ffffff" fill-opacity="{0.35 + 0.2 * (i % 3)}"/>')


def hub_background():
    svg = Svg(720, 1280)
    night(svg)
    stars(svg, 60, 7, 700)
    # A stage: a warm floor with footlights, and curtains at the sides.
    svg.add(f'<path d="M0 900 Q360 820 720 900 L720 1280 L0 1280 Z" fill="{svg.two_tone("#5a3a9a", 30)}" '
            f'stroke="{INK}" stroke-width="8"/>')
    for i in range(7):
        cx = 60 + i * 100
        svg.add(f'<circle cx="{cx}" cy="{930 - 20 * math.sin(math.pi * i / 6)}" r="14" fill="#ffd23d" '
                f'stroke="{INK}" stroke-width="5"/>')
    for side in (0, 1):
        x0 = 0 if side == 0 else 720
        d = 1 if side == 0 else -1
        svg.add(f'<path d="M{x0} 0 L{x0 + d * 130} 0 Q{x0 + d * 70} 500 {x0 + d * 110} 1000 L{x0} 1000 Z" '
                f'fill="{svg.two_tone("#c2264f", 40)}" stroke="{INK}" stroke-width="8"/>')
        for k in range(3):
            xx = x0 + d * (30 + k * 32)
            svg.add(f'<path d="M{xx} 0 Q{xx - d * 14} 500 {xx + d * 10} 1000" fill="none" '
                    f'stroke="{INK}" stroke-opacity="0.35" stroke-width="5"/>')
    svg.add(f'<path d="M0 0 L720 0 L720 70 Q360 120 0 70 Z" fill="{svg.two_tone("#c2264f", 50)}" '
            f'stroke="{INK}" stroke-width="8"/>')
    return svg


def list_background(accent):
    svg = Svg(720, 1280)
    night(svg)
    stars(svg, 40, 11, 1280)
    for i in range(6):
        y = 260 + i * 190
        svg.add(f'<path d="M-20 {y} Q360 {y - 60} 740 {y}" fill="none" stroke="{accent}" '
                f'stroke-opacity="0.12" stroke-width="30"/>')
    return svg


def header():
    svg = Svg(720, 140)
    svg.add(f'<path d="M0 0 L720 0 L720 112 Q360 146 0 112 Z" fill="{svg.two_tone("#4b3a86")}" '
            f'stroke="{INK}" stroke-width="6"/>')
    svg.add(f'<path d="M24 22 L696 22" stroke="#ffffff" stroke-opacity="0.18" stroke-width="10" '
            f'stroke-linecap="round"/>')
    return svg


def footer():
    svg = Svg(720, 60)
    svg.add(f'<path d="M0 20 Q360 -6 720 20 L720 60 L0 60 Z" fill="{svg.two_tone("#4b3a86")}" '
            f'stroke="{INK}" stroke-width="6"/>')
    return svg


def tab_bar():
    svg = Svg(720, 116)
    svg.add(f'<rect x="-10" y="3" width="740" height="110" fill="{svg.two_tone("#2d2358")}" '
            f'stroke="{INK}" stroke-width="6"/>')
    return svg


def tab(colour, chosen):
    svg = Svg(188, 96)
    panel(svg, colour if not chosen else lighten(colour, 0.15), stroke=6, radius=26)
    if chosen:
        svg.add(f'<rect x="14" y="76" width="160" height="10" rx="5" fill="#ffd23d" stroke="{INK}" stroke-width="3"/>')
    gloss(svg, 12, 0.2)
    return svg


def tab_frame_hot(chosen):
    svg = Svg(188, 96)
    colour = "#ffd23d" if chosen else "#ff7a3d"
    svg.add(f'<rect x="5" y="5" width="178" height="86" rx="26" fill="none" stroke="{colour}" '
            f'stroke-width="{8 if chosen else 5}"/>')
    return svg


def row_frame():
    svg = Svg(690, 150)
    panel(svg, "#4b3a86", stroke=6, radius=30)
    svg.add(f'<circle cx="80" cy="82" r="58" fill="{INK}" fill-opacity="0.35"/>')
    gloss(svg, 16, 0.1)
    return svg


def score_frame():
    svg = Svg(300, 56)
    svg.add(f'<rect x="3" y="3" width="294" height="50" rx="25" fill="{INK}" fill-opacity="0.6" '
            f'stroke="{INK}" stroke-width="5"/>')
    return svg


def arrow(direction):
    svg = Svg(60, 66)
    points = [(50, 8), (12, 33), (50, 58)] if direction == "left" else [(10, 8), (48, 33), (10, 58)]
    pts = " ".join(f"{x},{y}" for x, y in points)
    svg.add(f'<polygon points="{pts}" fill="{svg.two_tone("#3dc7ff")}" stroke="{INK}" stroke-width="6" '
            f'stroke-linejoin="round"/>')
    return svg


def back_button():
    svg = Svg(96, 96)
    svg.add(f'<circle cx="48" cy="48" r="44" fill="{svg.two_tone("#ff4d8d")}" stroke="{INK}" stroke-width="6"/>')
    svg.add(f'<path d="M58 26 L34 48 L58 70" fill="none" stroke="#ffffff" stroke-width="11" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')
    svg.add(f'<path d="M58 26 L34 48 L58 70" fill="none" stroke="{INK}" stroke-width="3" stroke-opacity="0.3" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')
    return svg


def close_button():
    svg = Svg(84, 84)
    svg.add(f'<circle cx="42" cy="42" r="38" fill="{svg.two_tone("#ff4d5a")}" stroke="{INK}" stroke-width="6"/>')
    svg.add('<path d="M28 28 L56 56 M56 28 L28 56" stroke="#ffffff" stroke-width="10" stroke-linecap="round"/>')
    return svg


def round_button():
    svg = Svg(96, 96)
    svg.add(f'<circle cx="48" cy="48" r="44" fill="{svg.two_tone("#4b3a86")}" stroke="{INK}" stroke-width="6"/>')
    return svg


def video_button():
    svg = button("#9b5cff", 300, 100)
    svg.add(f'<rect x="22" y="32" width="40" height="36" rx="8" fill="#ffffff" stroke="{INK}" stroke-width="4"/>')
    svg.add(f'<polygon points="36,40 52,50 36,60" fill="{INK}"/>')
    return svg


def feature_frame():
    svg = Svg(150, 150)
    panel(svg, "#5a3a9a", stroke=7, radius=36)
    gloss(svg, 16, 0.14)
    return svg


def badge():
    svg = Svg(48, 48)
    svg.add(f'<circle cx="24" cy="24" r="20" fill="{svg.two_tone("#ff3d5a")}" stroke="{INK}" stroke-width="4"/>')
    svg.add('<rect x="21" y="11" width="6" height="16" rx="3" fill="#ffffff"/>')
    svg.add('<circle cx="24" cy="34" r="3.5" fill="#ffffff"/>')
    return svg


def badge_new():
    svg = Svg(110, 60)
    svg.add(f'<polygon points="{star(55, 30, 52, 30, 8, -90)}" fill="{svg.two_tone("#ff3d5a")}" '
            f'stroke="{INK}" stroke-width="4" stroke-linejoin="round" transform="scale(1 0.55) translate(0 24)"/>')
    svg.add(f'<rect x="14" y="16" width="82" height="28" rx="14" fill="#ffd23d" stroke="{INK}" stroke-width="4"/>')
    return svg


def icon_gift():
    svg = Svg(104, 104)
    svg.add(f'<rect x="14" y="44" width="76" height="52" rx="8" fill="{svg.two_tone("#ff4d8d")}" stroke="{INK}" stroke-width="5"/>')
    svg.add(f'<rect x="8" y="30" width="88" height="20" rx="6" fill="{svg.two_tone("#ff7aa8")}" stroke="{INK}" stroke-width="5"/>')
    svg.add(f'<rect x="44" y="30" width="16" height="66" fill="#ffd23d" stroke="{INK}" stroke-width="4"/>')
    svg.add(f'<path d="M52 30 C30 6 18 22 30 30 M52 30 C74 6 86 22 74 30" fill="none" stroke="{INK}" stroke-width="7"/>')
    svg.add('<path d="M52 30 C30 6 18 22 30 30 M52 30 C74 6 86 22 74 30" fill="none" stroke="#ffd23d" stroke-width="3"/>')
    return svg


def icon_wheel():
    svg = Svg(104, 104)
    colours = ["#ff7a3d", "#3dc7ff", "#7ae04a", "#ff4d8d", "#ffd23d", "#9b5cff"]
    for i, colour in enumerate(colours):
        a0, a1 = math.radians(i * 60 - 90), math.radians((i + 1) * 60 - 90)
        x0, y0 = 52 + 42 * math.cos(a0), 54 + 42 * math.sin(a0)
        x1, y1 = 52 + 42 * math.cos(a1), 54 + 42 * math.sin(a1)
        svg.add(f'<path d="M52 54 L{x0:.1f} {y0:.1f} A42 42 0 0 1 {x1:.1f} {y1:.1f} Z" fill="{colour}"/>')
    svg.add(f'<circle cx="52" cy="54" r="42" fill="none" stroke="{INK}" stroke-width="6"/>')
    svg.add(f'<circle cx="52" cy="54" r="9" fill="#ffffff" stroke="{INK}" stroke-width="4"/>')
    svg.add(f'<polygon points="44,4 60,4 52,20" fill="#ffffff" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')
    return svg


def icon_quest():
    svg = Svg(104, 104)
    svg.add(f'<rect x="18" y="10" width="68" height="86" rx="10" fill="{svg.two_tone("#f4ecd8")}" stroke="{INK}" stroke-width="5"/>')
    for i in range(3):
        y = 32 + i * 22
        svg.add(f'<path d="M28 {y} l6 6 l10 -12" fill="none" stroke="#3dae4a" stroke-width="5" stroke-linecap="round"/>')
        svg.add(f'<rect x="50" y="{y - 3}" width="26" height="7" rx="3" fill="{INK}" fill-opacity="0.5"/>')
    return svg


def icon_shop():
    svg = Svg(104, 104)
    svg.add(f'<path d="M22 40 L82 40 L76 96 L28 96 Z" fill="{svg.two_tone("#3dc7ff")}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>')
    svg.add(f'<path d="M36 44 C36 12 68 12 68 44" fill="none" stroke="{INK}" stroke-width="6"/>')
    svg.add(f'<polygon points="{star(52, 68, 16, 7)}" fill="#ffd23d" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
    return svg


def icon_setting():
    svg = Svg(62, 62)
    teeth = []
    for i in range(16):
        r = 28 if i % 2 == 0 else 21
        a = math.radians(i * 22.5)
        teeth.append(f"{31 + r * math.cos(a):.1f},{31 + r * math.sin(a):.1f}")
    svg.add(f'<polygon points="{" ".join(teeth)}" fill="{svg.two_tone("#d8d2f0")}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')
    svg.add(f'<circle cx="31" cy="31" r="9" fill="#4b3a86" stroke="{INK}" stroke-width="4"/>')
    return svg


def icon_rate():
    svg = Svg(62, 62)
    svg.add(f'<polygon points="{star(31, 33, 28, 12)}" fill="{svg.two_tone("#ffd23d")}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')
    return svg


def icon_more_games():
    svg = Svg(66, 66)
    for i, colour in enumerate(["#ff7a3d", "#3dc7ff", "#7ae04a", "#ff4d8d"]):
        x, y = 6 + (i % 2) * 30, 6 + (i // 2) * 30
        svg.add(f'<rect x="{x}" y="{y}" width="24" height="24" rx="7" fill="{colour}" stroke="{INK}" stroke-width="4"/>')
    return svg


def icon_games_list():
    """Three lines, each a small coloured tile and a bar: the list of the other games."""
    svg = Svg(48, 48)
    for i, colour in enumerate(["#ff7a3d", "#3dc7ff", "#7ae04a"]):
        y = 4 + i * 14
        svg.add(f'<rect x="4" y="{y}" width="12" height="12" rx="3" fill="{colour}" stroke="{INK}" stroke-width="3"/>')
        svg.add(f'<rect x="20" y="{y + 2}" width="24" height="8" rx="4" fill="#ffffff" stroke="{INK}" stroke-width="3"/>')
    return svg


def game_placeholder():
    """A game's tile before (or without) its own icon: a rounded card with a play mark."""
    svg = Svg(120, 120)
    svg.add(f'<rect x="6" y="6" width="108" height="108" rx="26" fill="{svg.two_tone("#6a55b8")}" '
            f'stroke="{INK}" stroke-width="6"/>')
    svg.add(f'<polygon points="46,36 84,60 46,84" fill="#ffffff" stroke="{INK}" stroke-width="5" '
            f'stroke-linejoin="round"/>')
    return svg


def icon_no_network():
    svg = Svg(170, 150)
    for i, r in enumerate((70, 48, 26)):
        svg.add(f'<path d="M{85 - r} {110 - r * 0.55} A{r} {r} 0 0 1 {85 + r} {110 - r * 0.55}" fill="none" '
                f'stroke="{INK}" stroke-width="18" stroke-linecap="round"/>')
        svg.add(f'<path d="M{85 - r} {110 - r * 0.55} A{r} {r} 0 0 1 {85 + r} {110 - r * 0.55}" fill="none" '
                f'stroke="#8a7eb0" stroke-width="9" stroke-linecap="round"/>')
    svg.add(f'<circle cx="85" cy="118" r="12" fill="#8a7eb0" stroke="{INK}" stroke-width="5"/>')
    svg.add(f'<path d="M30 20 L140 140" stroke="{INK}" stroke-width="20" stroke-linecap="round"/>')
    svg.add('<path d="M30 20 L140 140" stroke="#ff3d5a" stroke-width="10" stroke-linecap="round"/>')
    return svg


def popup_frame():
    svg = Svg(600, 620)
    panel(svg, "#4b3a86", stroke=8, radius=48)
    svg.add(f'<rect x="26" y="90" width="548" height="500" rx="30" fill="{INK}" fill-opacity="0.35"/>')
    gloss(svg, 22, 0.12)
    return svg


def currency_bar():
    svg = Svg(720, 95)
    svg.add(f'<path d="M0 0 L720 0 L720 70 Q360 104 0 70 Z" fill="{svg.two_tone("#2d2358")}" '
            f'stroke="{INK}" stroke-width="6"/>')
    for cx in (160, 560):
        svg.add(f'<rect x="{cx - 130}" y="12" width="260" height="58" rx="29" fill="{INK}" fill-opacity="0.55"/>')
    return svg


def light_beam():
    svg = Svg(220, 560)
    svg.add(f'<polygon points="96,0 124,0 220,560 0,560" fill="{svg.fade("#fff3b0", "#fff3b0", 0.55, 0.0)}"/>')
    return svg


def light_lamp():
    svg = Svg(70, 70)
    svg.add(f'<circle cx="35" cy="35" r="30" fill="#ffffff" stroke="{INK}" stroke-width="6"/>')
    svg.add('<circle cx="27" cy="27" r="9" fill="#ffffff" fill-opacity="0.7"/>')
    return svg


def shine():
    svg = Svg(470, 150)
    svg.add(f'<rect x="14" y="14" width="442" height="40" rx="20" fill="#ffffff" fill-opacity="0.28"/>')
    return svg


def unlock_burst():
    svg = Svg(170, 170)
    svg.add(f'<polygon points="{star(85, 85, 80, 34, 10)}" fill="#ffd23d" fill-opacity="0.85" stroke="{INK}" '
            f'stroke-width="4" stroke-linejoin="round"/>')
    svg.add('<circle cx="85" cy="85" r="26" fill="#ffffff" fill-opacity="0.9"/>')
    return svg


def lock_small():
    svg = Svg(30, 32)
    svg.add(f'<path d="M9 15 V10 A6 6 0 0 1 21 10 V15" fill="none" stroke="{INK}" stroke-width="4"/>')
    svg.add(f'<rect x="4" y="14" width="22" height="16" rx="4" fill="#ffd23d" stroke="{INK}" stroke-width="3"/>')
    return svg


def week_frame():
    svg = Svg(640, 980)
    panel(svg, "#3b2a6b", stroke=8, radius=56)
    svg.add(f'<circle cx="320" cy="420" r="210" fill="{svg.fade("#ff7a3d", "#ff7a3d", 0.25, 0.0)}"/>')
    svg.add(f'<rect x="80" y="520" width="480" height="170" rx="26" fill="{INK}" fill-opacity="0.45"/>')
    return svg


def carousel_button():
    svg = Svg(76, 150)
    svg.add(f'<rect x="4" y="4" width="68" height="142" rx="30" fill="{svg.two_tone("#4b3a86")}" '
            f'stroke="{INK}" stroke-width="6"/>')
    return svg


def mode_button(colour, icon):
    svg = button(colour, 470, 150, radius=48)
    if icon == "note":
        svg.add(f'<path d="M46 110 L46 44 L86 34 L86 96" fill="none" stroke="{INK}" stroke-width="8"/>')
        svg.add(f'<circle cx="38" cy="110" r="12" fill="#ffffff" stroke="{INK}" stroke-width="5"/>')
        svg.add(f'<circle cx="78" cy="98" r="12" fill="#ffffff" stroke="{INK}" stroke-width="5"/>')
    else:
        svg.add(f'<path d="M30 40 L62 48 L94 40 L94 110 L62 118 L30 110 Z" fill="#f4ecd8" stroke="{INK}" '
                f'stroke-width="6" stroke-linejoin="round"/>')
        svg.add(f'<path d="M62 48 L62 118" stroke="{INK}" stroke-width="5"/>')
    return svg


ART = {
    "hub_background": hub_background,
    "list_background": lambda: list_background("#3dc7ff"),
    "story_background": lambda: list_background("#ff7a3d"),
    "header": header,
    "footer": footer,
    "tab_bar": tab_bar,
    "tab_normal": lambda: tab("#e8e2ff", False),
    "tab_choose": lambda: tab("#ffd23d", True),
    "tab_hot": lambda: tab("#ffffff", False),
    "tab_hot_choose": lambda: tab_frame_hot(True),
    "tab_frame_hot": lambda: tab_frame_hot(False),
    "row_frame": row_frame,
    "score_frame": score_frame,
    "arrow_left": lambda: arrow("left"),
    "arrow_right": lambda: arrow("right"),
    "button_green": lambda: button("#4cc43a", 300, 100),
    "button_yellow": lambda: button("#ffb52e", 300, 100),
    "button_video": video_button,
    "button_plain": lambda: button("#6a55b8", 280, 88),
    "button_back": back_button,
    "button_close": close_button,
    "button_round": round_button,
    "button_mode_free": lambda: mode_button("#ff7a3d", "note"),
    "button_mode_story": lambda: mode_button("#3d8bff", "book"),
    "feature_frame": feature_frame,
    "badge": badge,
    "badge_new": badge_new,
    "icon_gift": icon_gift,
    "icon_wheel": icon_wheel,
    "icon_quest": icon_quest,
    "icon_shop": icon_shop,
    "icon_setting": icon_setting,
    "icon_rate": icon_rate,
    "icon_more_games": icon_more_games,
    "icon_games_list": icon_games_list,
    "game_placeholder": game_placeholder,
    "icon_no_network": icon_no_network,
    "popup_frame": popup_frame,
    "currency_bar": currency_bar,
    "light_beam": light_beam,
    "light_lamp": light_lamp,
    "shine": shine,
    "unlock_burst": unlock_burst,
    "lock_small": lock_small,
    "week_frame": week_frame,
    "carousel_button": carousel_button,
}


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else HERE
    os.makedirs(out_dir, exist_ok=True)
    for name, make in ART.items():
        with open(os.path.join(out_dir, name + ".svg"), "w", encoding="utf-8") as out:
            out.write(make().text())


if __name__ == "__main__":
    main()
