#!/usr/bin/env python3
"""Writes the battle art of Beatclash as SVG into assets/art/.

Usage: content/art/make_art.py [ASSETS_DIR]

One style for everything: flat shapes with rounded corners, a bold dark outline (#1d1a2e,
about 4 % of the shape's size), two-tone shading with the lighter tone on the upper part,
saturated colours on a deep indigo night. Only plain paths, circles, ellipses, rects,
polygons, gradients and strokes are used, so the game's SVG loader draws every file.
Words on pictures (ratings, grades) are drawn as strokes, never as text elements.
"""

import math
import os
import sys

from characters import CHARACTERS, HERO, SKINS, body_picture, head_icon
from drawing import (INK, NIGHT_DARK, NIGHT_LIGHT, Svg, darken, fmt, lighten, rounded_polygon,
                     two_tone, word_strokes, word_width)

LANES = [("left", "#ff7a3d", -90), ("down", "#3dc7ff", 180), ("up", "#7ae04a", 0), ("right", "#ff4d8d", 90)]
COIN_GOLD, COIN_RIM, HEART_RED = "#ffd23d", "#c9901a", "#ff3d5a"
OPPONENT_TINT = "#3b2a6b"

# The up arrow in a 128 box; the other directions are turned copies.
ARROW = [(64, 10), (118, 62), (88, 62), (88, 118), (40, 118), (40, 62), (10, 62)]


def turned(points, degrees, cx=64, cy=64):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in points]


def scaled(points, factor, cx=64, cy=64):
    return [(cx + (x - cx) * factor, cy + (y - cy) * factor) for x, y in points]


def arrow(colour, degrees):
    svg = Svg(128, 128)
    fill = svg.shaded(colour, 0.35)
    shape = rounded_polygon(turned(ARROW, degrees), 9)
    svg.add(f'<path d="{shape}" fill="url(#{fill})" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>')
    # A soft gloss on the upper left, under the outline's weight.
    gloss = rounded_polygon(turned(scaled(ARROW, 0.55, 64, 52), degrees), 5)
    svg.add(f'<path d="{gloss}" fill="#ffffff" fill-opacity="0.18"/>')
    return svg


def receptor(colour, degrees, pressed):
    svg = Svg(128, 128)
    if pressed:
        fill = svg.gradient(two_tone(lighten(colour, 0.6), lighten(colour, 0.3)))
        shape = rounded_polygon(turned(scaled(ARROW, 0.9), degrees), 9)
        svg.add(f'<path d="{shape}" fill="url(#{fill})" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>')
    else:
        shape = rounded_polygon(turned(ARROW, degrees), 9)
        svg.add(f'<path d="{shape}" fill="{INK}" fill-opacity="0.5" stroke="{INK}" stroke-width="10" '
                f'stroke-linejoin="round"/>')
        svg.add(f'<path d="{shape}" fill="none" stroke="{lighten(colour, 0.55)}" stroke-width="4" '
                f'stroke-linejoin="round"/>')
    return svg


def hold_body(colour):
    # One tile of a hold's tail: the game stretches it along the lane, so only the sides
    # carry the outline.
    svg = Svg(64, 64)
    fill = svg.shaded(colour, 0.35, vertical=False)
    svg.add(f'<rect x="13" y="0" width="38" height="64" fill="url(#{fill})"/>')
    svg.add(f'<rect x="9" y="0" width="5" height="64" fill="{INK}"/>')
    svg.add(f'<rect x="50" y="0" width="5" height="64" fill="{INK}"/>')
    return svg


def hold_end(colour):
    # The tail's far end: the body closed by a round cap.
    svg = Svg(64, 64)
    fill = svg.shaded(colour, 0.35, vertical=False)
    svg.add(f'<path d="M13 64 L13 31 A19 19 0 0 1 51 31 L51 64 Z" fill="url(#{fill})"/>')
    svg.add(f'<path d="M11.5 64 L11.5 31 A20.5 20.5 0 0 1 52.5 31 L52.5 64" fill="none" stroke="{INK}" '
            f'stroke-width="5"/>')
    return svg


def rating(word, colour, width_units):
    unit = 14
    margin = 26
    width = int(width_units * unit + 2 * margin + 20)
    height = int(6 * unit + 2 * margin)
    svg = Svg(width, height)
    fill = svg.gradient(two_tone(lighten(colour, 0.45), colour), units="userSpaceOnUse",
                        span=(margin, margin + 6 * unit))
    paths = word_strokes(word, unit, margin + 10, margin)
    svg.add(f'<g transform="skewX(-8) translate({fmt(0.14 * height)} 0)">')
    svg.add(f'<path d="{paths}" fill="none" stroke="{INK}" stroke-width="34" stroke-linecap="round" '
            f'stroke-linejoin="round"/>')
    svg.add(f'<path d="{paths}" fill="none" stroke="url(#{fill})" stroke-width="20" stroke-linecap="round" '
            f'stroke-linejoin="round"/>')
    svg.add('</g>')
    return svg


def grade(letter, colour):
    svg = Svg(160, 160)
    fill = svg.shaded(colour, 0.35)
    svg.add(f'<circle cx="80" cy="80" r="70" fill="url(#{fill})" stroke="{INK}" stroke-width="7"/>')
    svg.add(f'<circle cx="80" cy="80" r="56" fill="none" stroke="#ffffff" stroke-opacity="0.35" stroke-width="4"/>')
    unit = 12
    paths = word_strokes(letter, unit, 80 - 2 * unit, 80 - 3 * unit)
    svg.add(f'<path d="{paths}" fill="none" stroke="{INK}" stroke-width="26" stroke-linecap="round" '
            f'stroke-linejoin="round"/>')
    svg.add(f'<path d="{paths}" fill="none" stroke="#fff6dc" stroke-width="14" stroke-linecap="round" '
            f'stroke-linejoin="round"/>')
    return svg


def health_bar_frame():
    svg = Svg(600, 48)
    svg.add(f'<rect x="3" y="3" width="594" height="42" rx="21" fill="{NIGHT_DARK}" stroke="{INK}" stroke-width="6"/>')
    svg.add(f'<rect x="10" y="9" width="580" height="30" rx="15" fill="none" stroke="{NIGHT_LIGHT}" stroke-width="3"/>')
    return svg


def health_bar_fill(colour):
    svg = Svg(600, 48)
    fill = svg.shaded(colour, 0.35)
    svg.add(f'<rect x="9" y="9" width="582" height="30" rx="15" fill="url(#{fill})"/>')
    return svg


def title_frame():
    # The song title's frame at the top of the battle: an indigo plate whose middle stays
    # plain for the title the game writes on it, with a lane-coloured gem at each end.
    w, h = 300, 52
    svg = Svg(w, h)
    fill = svg.gradient(two_tone(NIGHT_LIGHT, NIGHT_DARK, split=0.5))
    svg.add(f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="14" fill="url(#{fill})" fill-opacity="0.92" '
            f'stroke="{INK}" stroke-width="4"/>')
    svg.add(f'<rect x="7" y="7" width="{w - 14}" height="{h - 14}" rx="10" fill="none" '
            f'stroke="{lighten(NIGHT_LIGHT, 0.25)}" stroke-width="2"/>')
    for cx, (_, colour, _) in ((16, LANES[0]), (w - 16, LANES[3])):
        gem = [(cx, h / 2 - 7), (cx + 6, h / 2), (cx, h / 2 + 7), (cx - 6, h / 2)]
        svg.add(f'<polygon points="{" ".join(f"{fmt(x)},{fmt(y)}" for x, y in gem)}" fill="{colour}" '
                f'stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>')
    return svg


def hold_highlight(colour):
    # The glowing bar under a lane's button while the player holds a long note there.
    w, h = 110, 14
    svg = Svg(w, h)
    fill = svg.shaded(colour, 0.45)
    svg.add(f'<rect x="1" y="1" width="{w - 2}" height="{h - 2}" rx="6" fill="url(#{fill})" stroke="{INK}" '
            f'stroke-width="2"/>')
    svg.add(f'<rect x="8" y="3.5" width="{w - 16}" height="2.5" rx="1.25" fill="#ffffff" fill-opacity="0.45"/>')
    return svg


def star_points(cx, cy, outer, inner, count=5, turn=-90):
    points = []
    for i in range(count * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + 180 * i / count)
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points


def particle(colour):
    svg = Svg(64, 64)
    fill = svg.shaded(colour, 0.55)
    shape = rounded_polygon(star_points(32, 32, 29, 11, 4, -90), 3)
    svg.add(f'<path d="{shape}" fill="url(#{fill})" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
    svg.add('<circle cx="32" cy="32" r="5" fill="#ffffff" fill-opacity="0.8"/>')
    return svg


def coin():
    svg = Svg(128, 128)
    body = svg.shaded(COIN_GOLD, 0.35)
    svg.add(f'<circle cx="64" cy="64" r="58" fill="{COIN_RIM}" stroke="{INK}" stroke-width="5"/>')
    svg.add(f'<circle cx="64" cy="64" r="46" fill="url(#{body})"/>')
    # An eighth note stamped in the middle.
    svg.add(f'<path d="M58 40 L58 78" stroke="{COIN_RIM}" stroke-width="8" stroke-linecap="round"/>')
    svg.add(f'<path d="M58 40 Q72 44 76 56" fill="none" stroke="{COIN_RIM}" stroke-width="7" stroke-linecap="round"/>')
    svg.add(f'<ellipse cx="50" cy="80" rx="12" ry="9" fill="{COIN_RIM}"/>')
    return svg


HEART = "M64 112 C20 82 8 58 12 40 C16 20 40 10 64 34 C88 10 112 20 116 40 C120 58 108 82 64 112 Z"


def heart():
    svg = Svg(128, 128)
    fill = svg.shaded(HEART_RED, 0.35)
    svg.add(f'<path d="{HEART}" fill="url(#{fill})" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>')
    svg.add('<ellipse cx="38" cy="40" rx="10" ry="7" fill="#ffffff" fill-opacity="0.45" transform="rotate(-30 38 40)"/>')
    return svg


def coin_pile():
    svg = Svg(160, 128)
    body = svg.shaded(COIN_GOLD, 0.35)
    for i, (x, y) in enumerate([(46, 96), (114, 96), (80, 100), (62, 74), (98, 74), (80, 50)]):
        svg.add(f'<ellipse cx="{x}" cy="{y}" rx="34" ry="14" fill="{COIN_RIM}" stroke="{INK}" stroke-width="5"/>')
        svg.add(f'<ellipse cx="{x}" cy="{y - 3}" rx="26" ry="9" fill="url(#{body})"/>')
    return svg


# -- Backgrounds (portrait, 720 x 1280) ------------------------------------------------------

def night(svg, top=NIGHT_DARK, bottom=NIGHT_LIGHT):
    sky = svg.gradient([(0, top), (1, bottom)])
    svg.add(f'<rect width="720" height="1280" fill="url(#{sky})"/>')


def stage_floor(svg, colour="#2a2150"):
    fill = svg.shaded(colour, 0.15)
    svg.add(f'<path d="M0 980 L720 980 L720 1280 L0 1280 Z" fill="url(#{fill})"/>')
    svg.add(f'<path d="M0 980 L720 980" stroke="{INK}" stroke-width="10"/>')
    for x in range(-200, 920, 120):
        svg.add(f'<path d="M360 980 L{x} 1280" stroke="{INK}" stroke-opacity="0.35" stroke-width="4"/>')


def stars(svg, count, seed, top=0, bottom=900):
    state = seed
    for _ in range(count):
        state = (state * 1103515245 + 12345) % 2147483648
        x = state % 720
        state = (state * 1103515245 + 12345) % 2147483648
        y = top + state % (bottom - top)
        r = 1.5 + (state % 3)
        svg.add(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#fff6dc" fill-opacity="0.8"/>')


def background_plain():
    svg = Svg(720, 1280)
    night(svg)
    stage_floor(svg)
    return svg


def background_city():
    svg = Svg(720, 1280)
    night(svg, "#1a1438", "#4a2f7a")
    stars(svg, 40, 7, 0, 500)
    svg.add(f'<circle cx="560" cy="220" r="70" fill="#fff0b8" stroke="{INK}" stroke-width="6"/>')
    x = 0
    heights = [420, 520, 360, 610, 470, 540, 390]
    widths = [110, 90, 120, 100, 95, 115, 100]
    for i, (h, w) in enumerate(zip(heights, widths)):
        fill = svg.shaded("#2e2560", 0.12)
        svg.add(f'<rect x="{x}" y="{980 - h}" width="{w}" height="{h + 20}" rx="10" fill="url(#{fill})" '
                f'stroke="{INK}" stroke-width="6"/>')
        for row in range(980 - h + 30, 960, 56):
            for col in range(x + 18, x + w - 24, 34):
                lit = (row // 56 + col // 34 + i) % 3 == 0
                colour = COIN_GOLD if lit else "#3b2a6b"
                svg.add(f'<rect x="{col}" y="{row}" width="16" height="24" rx="4" fill="{colour}"/>')
        x += w
    stage_floor(svg, "#241c4c")
    return svg


def background_hills():
    svg = Svg(720, 1280)
    night(svg, "#1b1640", "#3b2a6b")
    stars(svg, 90, 19, 0, 700)
    svg.add(f'<circle cx="170" cy="250" r="80" fill="#fff6dc" stroke="{INK}" stroke-width="6"/>')
    svg.add('<circle cx="200" cy="230" r="72" fill="#1f1946"/>')
    for colour, top, bump in (("#3a2d78", 700, 140), ("#2c2260", 800, 110), ("#231b4e", 900, 90)):
        fill = svg.shaded(colour, 0.15)
        d = f"M0 {top} Q180 {top - bump} 360 {top} T720 {top} L720 1280 L0 1280 Z"
        svg.add(f'<path d="{d}" fill="url(#{fill})" stroke="{INK}" stroke-width="6"/>')
    stage_floor(svg, "#221a48")
    return svg


def background_spotlights():
    svg = Svg(720, 1280)
    night(svg, "#150f30", "#33245f")
    for x, colour in ((120, "#3dc7ff"), (360, "#ff4d8d"), (600, "#7ae04a")):
        svg.add(f'<path d="M{x - 30} 0 L{x + 30} 0 L{x + 170} 980 L{x - 170} 980 Z" fill="{colour}" fill-opacity="0.16"/>')
        svg.add(f'<rect x="{x - 40}" y="-10" width="80" height="60" rx="14" fill="{NIGHT_LIGHT}" stroke="{INK}" stroke-width="6"/>')
    for x in (40, 560):
        fill = svg.gradient(two_tone("#4a3a80", "#33275f"))
        svg.add(f'<rect x="{x}" y="720" width="120" height="260" rx="16" fill="url(#{fill})" stroke="{INK}" stroke-width="6"/>')
        for cy, r in ((790, 34), (900, 44)):
            svg.add(f'<circle cx="{x + 60}" cy="{cy}" r="{r}" fill="{INK}"/>')
            svg.add(f'<circle cx="{x + 60}" cy="{cy}" r="{r * 0.45}" fill="#5a4a96"/>')
    stage_floor(svg, "#2a1f55")
    return svg


def background_storm():
    # Blaze's stage: a thunderstorm.
    svg = Svg(720, 1280)
    night(svg, "#0f1a3a", "#26306e")
    for cx, cy, r in ((120, 180, 120), (300, 140, 140), (520, 190, 130), (680, 150, 110)):
        svg.add(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#2b3676" stroke="{INK}" stroke-width="6"/>')
    for points in ([(250, 260), (200, 470), (260, 470), (190, 720)], [(540, 300), (500, 500), (560, 500), (470, 760)]):
        d = "M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in points)
        svg.add(f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="26" stroke-linejoin="round" stroke-linecap="round"/>')
        svg.add(f'<path d="{d}" fill="none" stroke="#3dc7ff" stroke-width="14" stroke-linejoin="round" stroke-linecap="round"/>')
        svg.add(f'<path d="{d}" fill="none" stroke="#e6f8ff" stroke-width="5" stroke-linejoin="round" stroke-linecap="round"/>')
    stage_floor(svg, "#1d2452")
    return svg


def background_cavern():
    # Rift's stage: a rock cavern lit by glowing cracks, hail falling.
    svg = Svg(720, 1280)
    night(svg, "#1c1030", "#45224f")
    for d in ("M0 0 L200 0 L150 160 L60 260 L0 240 Z", "M720 0 L520 0 L560 200 L660 300 L720 280 Z"):
        fill = svg.gradient(two_tone("#4b3560", "#34244a"))
        svg.add(f'<path d="{d}" fill="url(#{fill})" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>')
    for x, y in ((120, 400), (260, 520), (420, 360), (560, 560), (330, 700), (620, 420), (80, 640)):
        svg.add(f'<circle cx="{x}" cy="{y}" r="12" fill="#dff4ff" stroke="{INK}" stroke-width="4"/>')
        svg.add(f'<path d="M{x} {y - 14} L{x - 6} {y - 60}" stroke="#dff4ff" stroke-opacity="0.45" stroke-width="5" stroke-linecap="round"/>')
    fill = svg.gradient(two_tone("#5a3a58", "#3e2740"))
    svg.add(f'<path d="M0 980 L120 860 L260 940 L380 820 L520 930 L640 850 L720 900 L720 1280 L0 1280 Z" '
            f'fill="url(#{fill})" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>')
    for d in ("M120 860 L150 990", "M380 820 L360 1000", "M640 850 L610 990"):
        svg.add(f'<path d="{d}" stroke="#ff7a3d" stroke-width="8" stroke-linecap="round"/>')
    stage_floor(svg, "#33213d")
    return svg


def background_highway():
    # Jade's stage: a neon highway running into the night.
    svg = Svg(720, 1280)
    night(svg, "#1a0f36", "#4b2366")
    svg.add(f'<circle cx="360" cy="640" r="190" fill="#ff4d8d" stroke="{INK}" stroke-width="6"/>')
    for i, y in enumerate(range(560, 800, 40)):
        svg.add(f'<rect x="150" y="{y}" width="420" height="{14 - i}" fill="#2a1750"/>')
    fill = svg.gradient(two_tone("#2e2058", "#221845"))
    svg.add(f'<path d="M0 800 L720 800 L720 1280 L0 1280 Z" fill="url(#{fill})"/>')
    svg.add(f'<path d="M320 800 L400 800 L720 1280 L0 1280 Z" fill="#191233" stroke="{INK}" stroke-width="6"/>')
    for y1, y2 in ((830, 880), (920, 1000), (1060, 1180)):
        w1, w2 = 4 + (y1 - 800) / 30, 4 + (y2 - 800) / 30
        svg.add(f'<path d="M{360 - w1} {y1} L{360 + w1} {y1} L{360 + w2} {y2} L{360 - w2} {y2} Z" fill="{COIN_GOLD}"/>')
    for side in (1, -1):
        d = f"M{360 + side * 40} 800 L{360 + side * 360} 1280"
        svg.add(f'<path d="{d}" stroke="#3dc7ff" stroke-width="8"/>')
    svg.add(f'<path d="M0 800 L720 800" stroke="{INK}" stroke-width="8"/>')
    return svg


def write(svg, assets, relative):
    path = os.path.join(assets, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = svg.text()
    old = None
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            old = f.read()
    if old != text:
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    art = "art"
    for name, colour, degrees in LANES:
        write(arrow(colour, degrees), assets, f"{art}/notes/arrow_{name}.svg")
        opponent = darken(colour, 0.35, OPPONENT_TINT)
        write(arrow(opponent, degrees), assets, f"{art}/notes/arrow_{name}_opponent.svg")
        write(receptor(colour, degrees, False), assets, f"{art}/notes/receptor_{name}.svg")
        write(receptor(colour, degrees, True), assets, f"{art}/notes/receptor_{name}_pressed.svg")
        write(hold_body(colour), assets, f"{art}/notes/hold_{name}.svg")
        write(hold_end(colour), assets, f"{art}/notes/hold_end_{name}.svg")
        write(hold_body(lighten(colour, 0.45)), assets, f"{art}/notes/hold_{name}_pressed.svg")
        write(hold_end(lighten(colour, 0.45)), assets, f"{art}/notes/hold_end_{name}_pressed.svg")
        write(particle(colour), assets, f"{art}/effects/hit_{name}.svg")
        write(hold_highlight(colour), assets, f"{art}/hud/hold_highlight_{name}.svg")
    write(hold_body("#b9a6ff"), assets, f"{art}/notes/hold_opponent.svg")
    write(hold_end("#b9a6ff"), assets, f"{art}/notes/hold_end_opponent.svg")
    write(particle("#fff6dc"), assets, f"{art}/effects/hit.svg")

    # The four ratings; the worst is spelled POOR on screen.
    for name, word, colour in (("sick", "SICK!", "#3dc7ff"), ("good", "GOOD", "#7ae04a"),
                               ("bad", "BAD", "#ff7a3d"), ("shit", "POOR", "#9a8fc8")):
        write(rating(word, colour, word_width(word)), assets, f"{art}/ratings/{name}.svg")
    for letter, colour in (("S", COIN_GOLD), ("A", "#ff4d8d"), ("B", "#3dc7ff"), ("C", "#7ae04a"),
                           ("D", "#ff7a3d"), ("F", "#8a80b8")):
        write(grade(letter, colour), assets, f"{art}/grades/{letter}.svg")

    write(health_bar_frame(), assets, f"{art}/hud/health_bar.svg")
    write(health_bar_fill("#7ae04a"), assets, f"{art}/hud/health_bar_player.svg")
    write(health_bar_fill(HEART_RED), assets, f"{art}/hud/health_bar_opponent.svg")
    write(title_frame(), assets, f"{art}/hud/title_frame.svg")
    write(coin(), assets, f"{art}/icons/coin.svg")
    write(heart(), assets, f"{art}/icons/heart.svg")
    write(coin_pile(), assets, f"{art}/icons/coin_pile.svg")

    for expression in ("normal", "losing", "happy", "sad"):
        write(head_icon(HERO, expression), assets, f"{art}/icons/player_{expression}.svg")
    for character in CHARACTERS:
        base = f"{art}/boss/{character.boss}"
        write(head_icon(character, "normal"), assets, f"{base}/icon.svg")
        write(head_icon(character, "defeated"), assets, f"{base}/icon_defeated.svg")
        write(body_picture(character), assets, f"{base}/body.svg")
    for skin in SKINS:
        write(body_picture(skin), assets, f"{art}/skins/{skin.boss}.svg")
        write(head_icon(skin, "normal"), assets, f"{art}/skins/{skin.boss}_icon.svg")

    write(background_plain(), assets, f"{art}/backgrounds/plain.svg")
    write(background_city(), assets, f"{art}/backgrounds/random_1.svg")
    write(background_hills(), assets, f"{art}/backgrounds/random_2.svg")
    write(background_spotlights(), assets, f"{art}/backgrounds/random_3.svg")
    write(background_storm(), assets, f"{art}/backgrounds/BG_Boss30.svg")
    write(background_cavern(), assets, f"{art}/backgrounds/BG_Boss31.svg")
    write(background_highway(), assets, f"{art}/backgrounds/BG_Boss32.svg")


if __name__ == "__main__":
    main()
