#!/usr/bin/env python3
"""Builds every character's skeleton file and SVG parts in this folder.

Each character is a set of body-part pictures (one SVG per part) on a shared humanoid rig,
with the animations of the battle: idle, the four sing poses, the miss poses, win, lose and
the opponents' entrance. Run it from anywhere; it rewrites the character folders next to it.
The lock and the flame of the menus are built here too.
"""

import json
import math
import os
import shutil

HERE = os.path.dirname(os.path.abspath(__file__))
OUTLINE = "#1d1a2e"
STROKE = 3.5


# ---------------------------------------------------------------- colours

def rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return [int(h[i:i + 2], 16) for i in (0, 2, 4)]


def to_hex(channels):
    return "#" + "".join("%02x" % max(0, min(255, int(round(c)))) for c in channels)


def lighten(hex_colour, amount=0.28):
    return to_hex([c + (255 - c) * amount for c in rgb(hex_colour)])


def darken(hex_colour, amount=0.25):
    return to_hex([c * (1 - amount) for c in rgb(hex_colour)])


# ---------------------------------------------------------------- SVG pieces

def svg(width, height, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%g" height="%g" viewBox="0 0 %g %g">\n%s\n</svg>\n'
            % (width, height, width, height, "\n".join(body)))


def rrect(x, y, w, h, r, fill, stroke=True, width=STROKE):
    s = ' stroke="%s" stroke-width="%g"' % (OUTLINE, width) if stroke else ""
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" ry="%g" fill="%s"%s/>' % (x, y, w, h, r, r, fill, s)


def ellipse(cx, cy, rx, ry, fill, stroke=True, width=STROKE):
    s = ' stroke="%s" stroke-width="%g"' % (OUTLINE, width) if stroke else ""
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s"%s/>' % (cx, cy, rx, ry, fill, s)


def path(d, fill, stroke=True, width=STROKE, extra=""):
    s = ' stroke="%s" stroke-width="%g" stroke-linejoin="round" stroke-linecap="round"' % (OUTLINE, width) if stroke else ""
    return '<path d="%s" fill="%s"%s%s/>' % (d, fill, s, extra)


def line(d, width=STROKE, colour=OUTLINE):
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round" stroke-linejoin="round"/>'
            % (d, colour, width))


def capsule(length, thickness, colour):
    """A limb segment lying along +x, highlighted on its upper side."""
    w, h = length + thickness, thickness
    m = STROKE / 2
    return svg(w, h, [
        rrect(m, m, w - 2 * m, h - 2 * m, (h - 2 * m) / 2, colour),
        rrect(m + 3, m + 2, w - 2 * m - 6, (h - 2 * m) * 0.38, (h - 2 * m) * 0.19, lighten(colour), stroke=False),
    ]), w, h


def torso_svg(w, h, colour, trim, style):
    m = STROKE / 2
    body = [rrect(m, m, w - 2 * m, h - 2 * m, min(w, h) * 0.28, colour),
            rrect(m + 5, m + 4, w - 2 * m - 10, (h - 2 * m) * 0.34, min(w, h) * 0.16, lighten(colour), stroke=False)]
    if style == "stripe":
        body.append(rrect(m + 1.5, h * 0.52, w - 2 * m - 3, h * 0.13, 0, trim, stroke=False))
    elif style == "vest":
        body.append(path("M%g %g L%g %g L%g %g Z" % (w * 0.5, h * 0.12, w * 0.36, h * 0.95, w * 0.64, h * 0.95), trim, width=2.5))
    elif style == "star":
        cx, cy, r = w * 0.5, h * 0.5, min(w, h) * 0.2
        points = []
        for i in range(10):
            a = -math.pi / 2 + i * math.pi / 5
            rr = r if i % 2 == 0 else r * 0.45
            points.append("%g %g" % (cx + rr * math.cos(a), cy + rr * math.sin(a)))
        body.append(path("M" + " L".join(points) + " Z", trim, width=2.5))
    elif style == "zip":
        body.append(line("M%g %g L%g %g" % (w * 0.5, h * 0.1, w * 0.5, h * 0.92), 3, darken(colour, 0.45)))
        body.append(rrect(w * 0.1, h * 0.76, w * 0.8, h * 0.12, 5, trim, width=2.5))
    elif style == "armor":
        body.append(rrect(w * 0.14, h * 0.12, w * 0.72, h * 0.5, 10, trim, width=2.5))
        body.append(rrect(w * 0.22, h * 0.18, w * 0.56, h * 0.14, 6, lighten(trim), stroke=False))
    elif style == "bow":
        body.append(path("M%g %g L%g %g L%g %g Z M%g %g L%g %g L%g %g Z" % (
            w * 0.5, h * 0.2, w * 0.3, h * 0.1, w * 0.3, h * 0.32, w * 0.5, h * 0.2, w * 0.7, h * 0.1, w * 0.7, h * 0.32),
            trim, width=2.5))
    elif style == "dress":
        body = [path("M%g %g L%g %g Q%g %g %g %g L%g %g Q%g %g %g %g Z" % (
            w * 0.2, m, w * 0.8, m, w * 0.88, h * 0.5, w - m, h - m, m, h - m, w * 0.12, h * 0.5, w * 0.2, m), colour),
            path("M%g %g L%g %g L%g %g L%g %g Z" % (w * 0.26, m + 4, w * 0.74, m + 4, w * 0.8, h * 0.3, w * 0.2, h * 0.3),
                 lighten(colour), stroke=False),
            rrect(w * 0.14, h * 0.5, w * 0.72, h * 0.1, 4, trim, width=2.5)]
    return svg(w, h, body)


def head_svg(w, h, skin, shape, ears):
    m = STROKE / 2
    body = []
    if ears == "round":
        body += [ellipse(w * 0.09, h * 0.55, w * 0.08, h * 0.1, skin), ellipse(w * 0.91, h * 0.55, w * 0.08, h * 0.1, skin)]
    elif ears == "pointy":
        body += [path("M%g %g L%g %g L%g %g Z" % (w * 0.14, h * 0.42, -0 + m, h * 0.25, w * 0.16, h * 0.64), skin),
                 path("M%g %g L%g %g L%g %g Z" % (w * 0.86, h * 0.42, w - m, h * 0.25, w * 0.84, h * 0.64), skin)]
    if shape == "square":
        body.append(rrect(w * 0.1, m, w * 0.8, h - 2 * m, w * 0.2, skin))
        body.append(rrect(w * 0.16, m + 4, w * 0.68, h * 0.3, w * 0.14, lighten(skin, 0.22), stroke=False))
    elif shape == "tall":
        body.append(ellipse(w / 2, h / 2, w * 0.38, h / 2 - m, skin))
        body.append(ellipse(w / 2, h * 0.3, w * 0.26, h * 0.16, lighten(skin, 0.22), stroke=False))
    else:
        body.append(ellipse(w / 2, h / 2, w * 0.42, h / 2 - m, skin))
        body.append(ellipse(w / 2, h * 0.28, w * 0.3, h * 0.15, lighten(skin, 0.22), stroke=False))
    return svg(w, h, body)


def hair_svgs(style, colour, w, h):
    """(back, front) pictures over a head box of w x h; either may be None."""
    hi = lighten(colour)
    back = front = None
    if style == "spiky":
        pts = []
        n = 7
        for i in range(n + 1):
            x = w * (0.08 + 0.84 * i / n)
            pts.append("%g %g" % (x, h * 0.34))
            if i < n:
                pts.append("%g %g" % (x + w * 0.06, h * (0.02 if i % 2 else 0.08)))
        front = svg(w, h * 0.5, [path("M%g %g L%s Q%g %g %g %g Z" % (w * 0.08, h * 0.42, " L".join(pts), w * 0.5, h * 0.2, w * 0.08, h * 0.42), colour),
                                 path("M%g %g Q%g %g %g %g" % (w * 0.25, h * 0.2, w * 0.5, h * 0.1, w * 0.72, h * 0.2), "none", width=0, extra=' stroke="%s" stroke-width="5"' % hi)])
    elif style == "curly":
        blobs = []
        for i in range(6):
            cx = w * (0.14 + 0.144 * i)
            cy = h * (0.2 + 0.05 * ((i + 1) % 2))
            blobs.append(ellipse(cx, cy, w * 0.12, h * 0.14, colour))
        blobs.append(ellipse(w * 0.5, h * 0.16, w * 0.3, h * 0.1, colour, stroke=False))
        blobs.append(ellipse(w * 0.38, h * 0.12, w * 0.1, h * 0.04, hi, stroke=False))
        front = svg(w, h * 0.5, blobs)
    elif style == "bob":
        back = svg(w, h, [rrect(w * 0.04, h * 0.06, w * 0.92, h * 0.86, w * 0.3, colour)])
        front = svg(w, h * 0.5, [path("M%g %g Q%g %g %g %g Q%g %g %g %g Q%g %g %g %g Q%g %g %g %g Z" % (
            w * 0.06, h * 0.46, w * 0.1, h * 0.02, w * 0.5, h * 0.03, w * 0.92, h * 0.02, w * 0.94, h * 0.46,
            w * 0.7, h * 0.3, w * 0.5, h * 0.22, w * 0.3, h * 0.3, w * 0.06, h * 0.46), colour),
            ellipse(w * 0.4, h * 0.1, w * 0.16, h * 0.03, hi, stroke=False)])
    elif style == "long":
        back = svg(w, h * 1.35, [rrect(w * 0.02, h * 0.05, w * 0.96, h * 1.25, w * 0.3, colour)])
        front = svg(w, h * 0.5, [path("M%g %g Q%g %g %g %g Q%g %g %g %g Q%g %g %g %g Z" % (
            w * 0.08, h * 0.44, w * 0.2, h * 0.0, w * 0.5, h * 0.03, w * 0.85, h * 0.0, w * 0.92, h * 0.44,
            w * 0.6, h * 0.18, w * 0.08, h * 0.44), colour),
            ellipse(w * 0.5, h * 0.09, w * 0.18, h * 0.03, hi, stroke=False)])
    elif style == "twintails":
        back = svg(w * 1.5, h, [ellipse(w * 0.18, h * 0.55, w * 0.16, h * 0.34, colour),
                                ellipse(w * 1.32, h * 0.55, w * 0.16, h * 0.34, colour)])
        front = svg(w, h * 0.5, [path("M%g %g Q%g %g %g %g Q%g %g %g %g Q%g %g %g %g Z" % (
            w * 0.08, h * 0.44, w * 0.15, h * 0.02, w * 0.5, h * 0.03, w * 0.85, h * 0.02, w * 0.92, h * 0.44,
            w * 0.5, h * 0.16, w * 0.08, h * 0.44), colour),
            ellipse(w * 0.56, h * 0.1, w * 0.16, h * 0.03, hi, stroke=False)])
    elif style == "mohawk":
        front = svg(w, h * 0.5, [path("M%g %g Q%g %g %g %g Q%g %g %g %g Z" % (
            w * 0.4, h * 0.48, w * 0.3, h * 0.0, w * 0.5, h * 0.01, w * 0.72, h * 0.05, w * 0.6, h * 0.48), colour),
            ellipse(w * 0.5, h * 0.1, w * 0.04, h * 0.05, hi, stroke=False)])
    elif style == "flat":
        front = svg(w, h * 0.5, [rrect(w * 0.1, h * 0.04, w * 0.8, h * 0.22, w * 0.08, colour),
                                 rrect(w * 0.16, h * 0.07, w * 0.5, h * 0.05, 3, hi, stroke=False)])
    return back, front


def eyes_svg(kind, w, h, colour="#ffffff", pupil=OUTLINE, look=(0.0, 0.0)):
    """Both eyes; `look` moves the pupils (fractions of an eye's half size, y down)."""
    body = []
    lx, rx, cy = w * 0.27, w * 0.73, h * 0.5
    px, py = look[0] * w * 0.08, look[1] * h * 0.18
    if kind == "open":
        for x in (lx, rx):
            body += [ellipse(x, cy, w * 0.16, h * 0.42, colour, width=2.5),
                     ellipse(x + 2 + px, cy + 1 + py, w * 0.07, h * 0.22, pupil, stroke=False),
                     ellipse(x + 4 + px, cy - 3 + py, w * 0.025, h * 0.07, "#ffffff", stroke=False)]
    elif kind == "closed":
        for x in (lx, rx):
            body.append(line("M%g %g Q%g %g %g %g" % (x - w * 0.14, cy, x, cy + h * 0.3, x + w * 0.14, cy), 3.5))
    elif kind == "happy":
        for x in (lx, rx):
            body.append(line("M%g %g Q%g %g %g %g" % (x - w * 0.14, cy + h * 0.15, x, cy - h * 0.4, x + w * 0.14, cy + h * 0.15), 3.5))
    elif kind == "sad":
        for x, s in ((lx, 1), (rx, -1)):
            body += [ellipse(x, cy + 3, w * 0.14, h * 0.3, colour, width=2.5), ellipse(x, cy + 5, w * 0.06, h * 0.16, pupil, stroke=False),
                     line("M%g %g L%g %g" % (x - w * 0.15, cy - h * 0.2 - s * 4, x + w * 0.15, cy - h * 0.2 + s * 4), 3)]
    elif kind == "angry":
        for x, s in ((lx, 1), (rx, -1)):
            body += [ellipse(x, cy + 2, w * 0.15, h * 0.34, colour, width=2.5),
                     ellipse(x + 1 + px, cy + 3 + py, w * 0.07, h * 0.2, pupil, stroke=False),
                     line("M%g %g L%g %g" % (x - w * 0.16, cy - h * 0.35 + s * -5, x + w * 0.16, cy - h * 0.35 + s * 5), 3.5)]
    elif kind == "shades":
        body += [rrect(w * 0.06, h * 0.2, w * 0.4, h * 0.6, 6, OUTLINE, width=2), rrect(w * 0.54, h * 0.2, w * 0.4, h * 0.6, 6, OUTLINE, width=2),
                 line("M%g %g L%g %g" % (w * 0.44, h * 0.38, w * 0.56, h * 0.38), 3),
                 rrect(w * 0.12, h * 0.28, w * 0.14, h * 0.12, 3, "#6a5fc4", stroke=False), rrect(w * 0.6, h * 0.28, w * 0.14, h * 0.12, 3, "#6a5fc4", stroke=False)]
    return svg(w, h, body)


def mouth_svg(kind, w, h):
    m = STROKE / 2
    if kind == "idle":
        body = [line("M%g %g Q%g %g %g %g" % (w * 0.2, h * 0.4, w * 0.5, h * 0.75, w * 0.8, h * 0.4), 3.5)]
    elif kind == "open":
        body = [ellipse(w / 2, h / 2, w * 0.34, h / 2 - m, "#6b1830", width=3),
                ellipse(w / 2, h * 0.72, w * 0.18, h * 0.14, "#ff5c7a", stroke=False),
                rrect(w * 0.32, h * 0.1, w * 0.36, h * 0.14, 3, "#ffffff", stroke=False)]
    elif kind == "smile":
        body = [path("M%g %g Q%g %g %g %g Z" % (w * 0.12, h * 0.25, w * 0.5, h * 1.15, w * 0.88, h * 0.25), "#6b1830", width=3),
                rrect(w * 0.2, h * 0.25, w * 0.6, h * 0.14, 3, "#ffffff", stroke=False)]
    elif kind == "sad":
        body = [line("M%g %g Q%g %g %g %g" % (w * 0.22, h * 0.7, w * 0.5, h * 0.25, w * 0.78, h * 0.7), 3.5)]
    elif kind == "o":
        body = [ellipse(w / 2, h / 2, w * 0.16, h * 0.34, "#6b1830", width=3)]
    elif kind == "grin":
        body = [rrect(w * 0.12, h * 0.2, w * 0.76, h * 0.55, 8, "#ffffff", width=3),
                line("M%g %g L%g %g" % (w * 0.14, h * 0.47, w * 0.86, h * 0.47), 2.5)]
    return svg(w, h, body)


def hand_svg(r, colour):
    return svg(2 * r, 2 * r, [ellipse(r, r, r - STROKE / 2, r - STROKE / 2, colour),
                              ellipse(r * 0.8, r * 0.7, r * 0.4, r * 0.25, lighten(colour), stroke=False)])


def foot_svg(w, h, colour):
    m = STROKE / 2
    return svg(w, h, [rrect(m, m, w - 2 * m, h - 2 * m, (h - 2 * m) * 0.45, colour),
                      rrect(m + 3, h * 0.62, w - 2 * m - 6, h * 0.22, 3, "#f4f1ff", stroke=False),
                      rrect(m + 6, m + 2, w * 0.4, h * 0.22, 3, lighten(colour), stroke=False)])


def accessory_svg(kind, w, colour):
    """Pictures worn on the head: (svg, width, height, pivotY) placed on the head top."""
    hi = lighten(colour)
    if kind == "horns":
        aw, ah = w * 1.05, w * 0.4
        return svg(aw, ah, [path("M%g %g Q%g %g %g %g Q%g %g %g %g Z" % (aw * 0.2, ah, aw * 0.02, ah * 0.5, aw * 0.08, ah * 0.04, aw * 0.2, ah * 0.5, aw * 0.32, ah * 0.9), colour),
                            path("M%g %g Q%g %g %g %g Q%g %g %g %g Z" % (aw * 0.8, ah, aw * 0.98, ah * 0.5, aw * 0.92, ah * 0.04, aw * 0.8, ah * 0.5, aw * 0.68, ah * 0.9), colour)]), aw, ah, 0.95
    if kind == "crown":
        aw, ah = w * 0.56, w * 0.34
        return svg(aw, ah, [path("M%g %g L%g %g L%g %g L%g %g L%g %g L%g %g L%g %g Z" % (
            aw * 0.06, ah * 0.94, aw * 0.04, ah * 0.2, aw * 0.3, ah * 0.55, aw * 0.5, ah * 0.05, aw * 0.7, ah * 0.55, aw * 0.96, ah * 0.2, aw * 0.94, ah * 0.94), colour),
            ellipse(aw * 0.5, ah * 0.7, aw * 0.07, ah * 0.1, "#ff4d8d", width=2)]), aw, ah, 0.9
    if kind == "antenna":
        aw, ah = w * 0.5, w * 0.45
        return svg(aw, ah, [line("M%g %g L%g %g M%g %g L%g %g" % (aw * 0.35, ah, aw * 0.18, ah * 0.25, aw * 0.65, ah, aw * 0.82, ah * 0.25), 4),
                            ellipse(aw * 0.16, ah * 0.18, aw * 0.1, aw * 0.1, colour), ellipse(aw * 0.84, ah * 0.18, aw * 0.1, aw * 0.1, colour)]), aw, ah, 0.95
    if kind == "tophat":
        aw, ah = w * 0.72, w * 0.5
        return svg(aw, ah, [rrect(aw * 0.2, ah * 0.04, aw * 0.6, ah * 0.78, 6, colour), rrect(aw * 0.2, ah * 0.55, aw * 0.6, ah * 0.13, 0, "#ff4d8d", stroke=False),
                            rrect(aw * 0.03, ah * 0.78, aw * 0.94, ah * 0.18, 6, colour), rrect(aw * 0.28, ah * 0.1, aw * 0.12, ah * 0.4, 4, hi, stroke=False)]), aw, ah, 0.9
    if kind == "cap":
        aw, ah = w * 0.95, w * 0.36
        return svg(aw, ah, [path("M%g %g Q%g %g %g %g Z" % (aw * 0.12, ah * 0.86, aw * 0.5, -ah * 0.5, aw * 0.88, ah * 0.86), colour),
                            rrect(aw * 0.02, ah * 0.72, aw * 0.96, ah * 0.22, 6, darken(colour, 0.15)),
                            ellipse(aw * 0.4, ah * 0.36, aw * 0.14, ah * 0.08, hi, stroke=False)]), aw, ah, 0.85
    if kind == "bandana":
        aw, ah = w * 0.9, w * 0.22
        return svg(aw, ah, [rrect(aw * 0.02, ah * 0.1, aw * 0.96, ah * 0.8, ah * 0.4, colour),
                            ellipse(aw * 0.3, ah * 0.5, 3, 3, "#ffffff", stroke=False), ellipse(aw * 0.6, ah * 0.45, 3, 3, "#ffffff", stroke=False)]), aw, ah, 0.5
    if kind == "bow":
        aw, ah = w * 0.5, w * 0.26
        return svg(aw, ah, [path("M%g %g L%g %g L%g %g Z" % (aw * 0.5, ah * 0.5, aw * 0.04, ah * 0.06, aw * 0.04, ah * 0.94), colour),
                            path("M%g %g L%g %g L%g %g Z" % (aw * 0.5, ah * 0.5, aw * 0.96, ah * 0.06, aw * 0.96, ah * 0.94), colour),
                            ellipse(aw * 0.5, ah * 0.5, aw * 0.1, ah * 0.2, hi)]), aw, ah, 0.7
    if kind == "helmet":
        aw, ah = w * 0.98, w * 0.6
        return svg(aw, ah, [path("M%g %g Q%g %g %g %g Z" % (aw * 0.04, ah * 0.96, aw * 0.5, -ah * 0.6, aw * 0.96, ah * 0.96), colour),
                            rrect(aw * 0.46, ah * 0.02, aw * 0.08, ah * 0.9, 3, darken(colour, 0.2), stroke=False),
                            ellipse(aw * 0.32, ah * 0.42, aw * 0.1, ah * 0.1, hi, stroke=False)]), aw, ah, 0.82
    if kind == "headphones":
        aw, ah = w * 1.02, w * 0.7
        return svg(aw, ah, [path("M%g %g Q%g %g %g %g" % (aw * 0.1, ah * 0.8, aw * 0.5, -ah * 0.25, aw * 0.9, ah * 0.8), "none", width=7),
                            rrect(aw * 0.0 + 2, ah * 0.6, aw * 0.16, ah * 0.38, 6, colour), rrect(aw * 0.84 - 2, ah * 0.6, aw * 0.16, ah * 0.38, 6, colour)]), aw, ah, 0.85
    if kind == "star":
        aw = ah = w * 0.3
        pts = []
        for i in range(10):
            a = -math.pi / 2 + i * math.pi / 5
            rr = aw * 0.46 if i % 2 == 0 else aw * 0.2
            pts.append("%g %g" % (aw / 2 + rr * math.cos(a), ah / 2 + rr * math.sin(a)))
        return svg(aw, ah, [path("M" + " L".join(pts) + " Z", colour, width=2.5)]), aw, ah, 0.5
    return None


def mic_svg():
    w, h = 20, 46
    return svg(w, h, [rrect(6, 16, 8, 28, 4, "#3a3550"), ellipse(10, 11, 8.5, 9, "#c8c4dc"),
                      ellipse(8, 8, 3, 2.5, "#ffffff", stroke=False)]), w, h


def glowstick_svg(colour):
    w, h = 14, 60
    return svg(w, h, [rrect(3, 2, 8, 40, 4, colour), rrect(4, 42, 6, 16, 3, "#3a3550"),
                      rrect(5, 5, 3, 30, 1.5, lighten(colour, 0.6), stroke=False)]), w, h


# ---------------------------------------------------------------- the rig

class Character:
    def __init__(self, name, scale=1.0, head=1.0, width=1.0):
        self.name = name
        self.folder = os.path.join(HERE, name)
        self.files = {}          # picture file name -> svg text
        self.skins = {"default": {}}
        self.bones = []
        self.slots = []
        self.events = []
        self.animations = []
        self.k = scale
        self.hk = head
        self.wk = width

    def picture(self, file_name, text):
        self.files[file_name] = text
        return file_name

    def bone(self, name, parent, x=0.0, y=0.0, rotation=0.0):
        entry = {"name": name}
        if parent:
            entry["parent"] = parent
        if x: entry["x"] = round(x, 2)
        if y: entry["y"] = round(y, 2)
        if rotation: entry["rotation"] = round(rotation, 2)
        self.bones.append(entry)

    def slot(self, name, bone, attachment=None):
        entry = {"name": name, "bone": bone}
        if attachment:
            entry["attachment"] = attachment
        self.slots.append(entry)

    def attach(self, skin, slot, name, image, width, height, x=0.0, y=0.0, pivot=(0.5, 0.5), rotation=0.0):
        entry = {"image": image, "width": round(width, 2), "height": round(height, 2)}
        if x: entry["x"] = round(x, 2)
        if y: entry["y"] = round(y, 2)
        if rotation: entry["rotation"] = round(rotation, 2)
        if tuple(pivot) != (0.5, 0.5): entry["pivot"] = [round(pivot[0], 3), round(pivot[1], 3)]
        self.skins.setdefault(skin, {}).setdefault(slot, {})[name] = entry

    def hide(self, skin, slot):
        """A skin that lacks a piece the default skin has shows nothing in that slot."""
        if skin != "default":
            self.skins.setdefault(skin, {}).setdefault(slot, {})[slot] = {"hidden": True}

    def write(self):
        if os.path.isdir(self.folder):
            shutil.rmtree(self.folder)
        os.makedirs(self.folder)
        for file_name, text in self.files.items():
            with open(os.path.join(self.folder, file_name), "w") as f:
                f.write(text)
        skins = [{"name": name, "attachments": attachments} for name, attachments in self.skins.items()]
        document = {"name": self.name, "bones": self.bones, "slots": self.slots, "skins": skins,
                    "events": self.events, "animations": self.animations}
        with open(os.path.join(self.folder, self.name + ".json"), "w") as f:
            json.dump(document, f, indent=1)
            f.write("\n")


# Limb lengths of the rig at scale 1 (skeleton units; the player is about 330 tall).
THIGH, SHIN, UPPER_ARM, FORE_ARM = 42.0, 40.0, 38.0, 34.0
TORSO_H, TORSO_W = 96.0, 92.0
HEAD_W, HEAD_H = 132.0, 122.0


def build_body(c, look, skin_name="default", rig=True):
    """Adds the rig (once) and one outfit's pictures under `skin_name`."""
    k, hk, wk = c.k, c.hk, c.wk
    thigh, shin, upper, fore = THIGH * k, SHIN * k, UPPER_ARM * k, FORE_ARM * k
    tw, th = TORSO_W * k * wk, TORSO_H * k
    hw, hh = HEAD_W * k * hk, HEAD_H * k * hk
    limb = 26 * k * max(1.0, wk * 0.9)
    hip_y = thigh + shin + 10 * k
    suffix = "" if skin_name == "default" else "_" + skin_name.lower()

    if rig:
        c.bone("root", None)
        c.bone("hip", "root", 0, hip_y)
        c.bone("torso", "hip", 0, 0)
        c.bone("chest", "torso", 0, th * 0.78)
        c.bone("head", "chest", 0, th * 0.22 + 4 * k)
        for side, sx in (("L", -1), ("R", 1)):
            c.bone("thigh" + side, "hip", sx * tw * 0.22, -4 * k, -90 + sx * 4)
            c.bone("shin" + side, "thigh" + side, thigh, 0, -sx * 4)
            c.bone("foot" + side, "shin" + side, shin, 0, 90)
            c.bone("upperArm" + side, "chest", sx * (tw * 0.5 - 6 * k), 6 * k, -90 + sx * 22)
            c.bone("foreArm" + side, "upperArm" + side, upper, 0, sx * 10)
            c.bone("hand" + side, "foreArm" + side, fore, 0, 0)
        # Back to front: the shadow on the ground first.
        c.slot("shadow", "root", "shadow")
        c.slot("hairBack", "head", "hairBack")
        for side in ("L", "R"):
            c.slot("thigh" + side, "thigh" + side, "thigh")
            c.slot("shin" + side, "shin" + side, "shin")
            c.slot("foot" + side, "foot" + side, "foot" + side)
        c.slot("torso", "torso", "torso")
        for side in ("L", "R"):
            c.slot("upperArm" + side, "upperArm" + side, "upperArm")
            c.slot("foreArm" + side, "foreArm" + side, "foreArm")
            c.slot("hand" + side, "hand" + side, "hand")
        c.slot("prop", "handR", "prop")
        c.slot("head", "head", "head")
        c.slot("eyes", "head", "eyes_open")
        c.slot("mouth", "head", "mouth_idle")
        c.slot("hairFront", "head", "hairFront")
        c.slot("hat", "head", "hat")

    if rig:
        sw, sh = tw * 1.5, 22 * k
        c.picture("shadow.svg", svg(sw, sh, ['<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#120e26" fill-opacity="0.45"/>'
                                             % (sw / 2, sh / 2, sw / 2 - 1, sh / 2 - 1)]))
        c.attach("default", "shadow", "shadow", "shadow.svg", sw, sh, y=-2 * k)
    pants, shirt, skin, shoes = look["pants"], look["shirt"], look["skin"], look["shoes"]
    sleeve = look.get("sleeve", shirt)
    picture = lambda base, text: c.picture(base + suffix + ".svg", text)

    text, w, h = capsule(thigh, limb * 1.05, pants)
    picture("thigh", text)
    for side in ("L", "R"):
        c.attach(skin_name, "thigh" + side, "thigh", "thigh" + suffix + ".svg", w, h, pivot=(limb * 0.525 / w, 0.5))
    text, w, h = capsule(shin, limb, look.get("socks", pants))
    picture("shin", text)
    for side in ("L", "R"):
        c.attach(skin_name, "shin" + side, "shin", "shin" + suffix + ".svg", w, h, pivot=(limb * 0.5 / w, 0.5))
    fw, fh = 44 * k, 20 * k
    picture("foot", foot_svg(fw, fh, shoes))
    # The foot bones' axes run along the ground; each shoe sticks out on its own side.
    c.attach(skin_name, "footL", "footL", "foot" + suffix + ".svg", fw, fh, x=-8 * k, y=-3 * k)
    c.attach(skin_name, "footR", "footR", "foot" + suffix + ".svg", fw, fh, x=8 * k, y=-3 * k)

    picture("torso", torso_svg(tw, th, shirt, look.get("trim", lighten(shirt, 0.5)), look.get("style", "plain")))
    c.attach(skin_name, "torso", "torso", "torso" + suffix + ".svg", tw, th, y=-6 * k, pivot=(0.5, 1.0))

    text, w, h = capsule(upper, limb, sleeve)
    picture("upperArm", text)
    for side in ("L", "R"):
        c.attach(skin_name, "upperArm" + side, "upperArm", "upperArm" + suffix + ".svg", w, h, pivot=(limb * 0.5 / w, 0.5))
    text, w, h = capsule(fore, limb * 0.9, look.get("forearm", skin))
    picture("foreArm", text)
    for side in ("L", "R"):
        c.attach(skin_name, "foreArm" + side, "foreArm", "foreArm" + suffix + ".svg", w, h, pivot=(limb * 0.45 / w, 0.5))
    r = 16 * k
    picture("hand", hand_svg(r, look.get("glove", skin)))
    for side in ("L", "R"):
        c.attach(skin_name, "hand" + side, "hand", "hand" + suffix + ".svg", 2 * r, 2 * r, x=4 * k)

    picture("head", head_svg(hw, hh, skin, look.get("head", "round"), look.get("ears", "none")))
    c.attach(skin_name, "head", "head", "head" + suffix + ".svg", hw, hh, pivot=(0.5, 0.92))
    back, front = hair_svgs(look.get("hair", "spiky"), look.get("hair_colour", "#3a2a1a"), hw, hh)
    if back:
        bw = hw * (1.5 if look.get("hair") == "twintails" else 1.0)
        bh = hh * (1.35 if look.get("hair") == "long" else 1.0)
        picture("hairBack", back)
        # Long hair hangs below the head; the others frame it.
        c.attach(skin_name, "hairBack", "hairBack", "hairBack" + suffix + ".svg", bw, bh, y=hh * 0.42 - (bh - hh) * 0.5)
    else:
        c.hide(skin_name, "hairBack")
    if front:
        picture("hairFront", front)
        c.attach(skin_name, "hairFront", "hairFront", "hairFront" + suffix + ".svg", hw, hh * 0.5, y=hh * 0.92 - hh * 0.25 + 2 * k)
    else:
        c.hide(skin_name, "hairFront")

    ew, eh = hw * 0.5, hh * 0.22
    eye_colour = look.get("eye_white", "#ffffff")
    for kind in ("open", "closed", "happy", "sad"):
        picture("eyes_" + kind, eyes_svg(look.get("eyes", "open") if kind == "open" else kind, ew, eh, eye_colour, look.get("pupil", OUTLINE)))
        c.attach(skin_name, "eyes", "eyes_" + kind, "eyes_" + kind + suffix + ".svg", ew, eh, y=hh * 0.42)
    # While singing, the eyes follow the direction.
    for direction, gaze in EYE_GAZE.items():
        name = "eyes_" + direction
        picture(name, eyes_svg(look.get("eyes", "open"), ew, eh, eye_colour, look.get("pupil", OUTLINE), gaze))
        c.attach(skin_name, "eyes", name, name + suffix + ".svg", ew, eh, y=hh * 0.42)
    mw, mh = hw * 0.3, hh * 0.2
    for kind in ("idle", "open", "smile", "sad"):
        picture("mouth_" + kind, mouth_svg(look.get("mouth", "idle") if kind == "idle" else kind, mw, mh))
        c.attach(skin_name, "mouth", "mouth_" + kind, "mouth_" + kind + suffix + ".svg", mw, mh, y=hh * 0.16)

    made = accessory_svg(look["hat"], hw, look.get("hat_colour", "#ffd23d")) if look.get("hat") else None
    if made:
        text, aw, ah, _ = made
        pivot_y, height_at, side = HAT_PLACES[look["hat"]]
        picture("hat", text)
        c.attach(skin_name, "hat", "hat", "hat" + suffix + ".svg", aw, ah, x=side * hw, y=height_at * hh, pivot=(0.5, pivot_y))
    else:
        c.hide(skin_name, "hat")
    if look.get("prop") in ("mic", "glowstick"):
        text, w, h = mic_svg() if look["prop"] == "mic" else glowstick_svg(look.get("prop_colour", "#7ae04a"))
        picture("prop", text)
        # Held across the hand: the picture's up runs perpendicular to the forearm.
        c.attach(skin_name, "prop", "prop", "prop" + suffix + ".svg", w * k * 1.5, h * k * 1.5, x=4 * k, pivot=(0.5, 0.78))
    else:
        c.hide(skin_name, "prop")


# Where each head piece sits: (pivot from the top, height on the head, sideways shift), in
# fractions of the picture and of the head.
HAT_PLACES = {"horns": (0.95, 0.86, 0), "crown": (0.9, 0.88, 0), "antenna": (0.95, 0.88, 0), "tophat": (0.9, 0.86, 0),
              "cap": (0.85, 0.8, 0), "bandana": (0.5, 0.62, 0), "bow": (0.7, 0.9, 0.2), "helmet": (0.82, 0.62, 0),
              "headphones": (0.79, 0.45, 0), "star": (0.5, 0.8, 0.3)}


# ---------------------------------------------------------------- animations

def key(time, curve=None, **values):
    entry = {"time": round(time, 3)}
    entry.update({name: round(value, 2) for name, value in values.items()})
    if curve:
        entry["curve"] = curve
    return entry


EASE = [0.33, 0.0, 0.67, 1.0]
SNAP = [0.1, 0.8, 0.3, 1.0]

# Pose offsets from the set-up pose: bone -> (rotation, dx, dy). Arms hang down-outwards in
# the set-up pose, so "up" swings them out and over the head, "down" pulls them in and the
# knees bend, and the sideways poses lean the body and point both arms that way.
POSES = {
    "up": {"upperArmL": (-118, 0, 0), "upperArmR": (118, 0, 0), "foreArmL": (-12, 0, 0), "foreArmR": (12, 0, 0),
           "hip": (0, 0, 8), "torso": (0, 0, 0), "head": (0, 0, 4), "chest": (0, 0, 3)},
    "down": {"upperArmL": (14, 0, 0), "upperArmR": (-14, 0, 0), "foreArmL": (-6, 0, 0), "foreArmR": (6, 0, 0),
             "hip": (0, 0, -16), "thighL": (-34, 0, 0), "thighR": (34, 0, 0), "shinL": (62, 0, 0), "shinR": (-62, 0, 0),
             "footL": (-28, 0, 0), "footR": (28, 0, 0), "head": (0, 0, -5), "chest": (0, 0, -4)},
    "left": {"upperArmL": (-78, 0, 0), "upperArmR": (-118, 0, 0), "foreArmL": (-8, 0, 0), "foreArmR": (8, 0, 0),
             "torso": (10, 0, 0), "head": (8, 0, 0), "hip": (0, -8, 0), "thighL": (-8, 0, 0), "thighR": (-8, 0, 0),
             "shinL": (10, 0, 0), "shinR": (10, 0, 0)},
    "right": {"upperArmR": (78, 0, 0), "upperArmL": (118, 0, 0), "foreArmR": (8, 0, 0), "foreArmL": (-8, 0, 0),
              "torso": (-10, 0, 0), "head": (-8, 0, 0), "hip": (0, 8, 0), "thighL": (8, 0, 0), "thighR": (8, 0, 0),
              "shinL": (-10, 0, 0), "shinR": (-10, 0, 0)},
}
DIRECTIONS = ["left", "down", "up", "right"]
EYE_GAZE = {"left": (-1.0, 0.0), "down": (0.0, 0.8), "up": (0.0, -1.0), "right": (1.0, 0.0)}


def pose_timelines(poses, k):
    """poses: list of (time, pose dict, scale of the pose, curve). Builds bone timelines."""
    bones = {}
    names = sorted({bone for _, pose, _, _ in poses for bone in pose})
    for bone in names:
        rotate, translate = [], []
        for time, pose, amount, curve in poses:
            r, dx, dy = pose.get(bone, (0, 0, 0))
            rotate.append(key(time, curve, angle=r * amount))
            translate.append(key(time, curve, x=dx * amount * k, y=dy * amount * k))
        entry = {}
        if any(abs(e["angle"]) > 0 for e in rotate):
            entry["rotate"] = rotate
        if any(abs(e["x"]) > 0 or abs(e["y"]) > 0 for e in translate):
            entry["translate"] = translate
        if entry:
            bones[bone] = entry
    return bones


def combine(*poses):
    out = {}
    for pose in poses:
        for bone, (r, dx, dy) in pose.items():
            pr, px, py = out.get(bone, (0, 0, 0))
            out[bone] = (pr + r, px + dx, py + dy)
    return out


BODY_SLOTS = ["thighL", "thighR", "shinL", "shinR", "footL", "footR", "torso", "upperArmL", "upperArmR",
              "foreArmL", "foreArmR", "handL", "handR", "head", "hairFront", "hairBack", "hat", "prop"]


def tint(times_colours):
    return {slot: {"color": [key(t, None, **{}) | {"color": colour} for t, colour in times_colours]} for slot in BODY_SLOTS}


def add_animations(c, player=False, opponent=False):
    k = c.k
    idle_bob = {"hip": (0, 0, -5), "thighL": (-4, 0, 0), "thighR": (4, 0, 0), "shinL": (7, 0, 0), "shinR": (-7, 0, 0),
                "upperArmL": (5, 0, 0), "upperArmR": (-5, 0, 0), "head": (-2, 0, -1), "chest": (0, 0, -1)}
    rest = {}
    c.animations.append({"name": "idle", "bones": pose_timelines(
        [(0, rest, 1, EASE), (0.5, idle_bob, 1, EASE), (1.0, rest, 1, None)], k),
        "slots": {"eyes": {"attachment": [key(0) | {"name": "eyes_open"}, key(0.82) | {"name": "eyes_closed"},
                                          key(0.92) | {"name": "eyes_open"}]},
                  "mouth": {"attachment": [key(0) | {"name": "mouth_idle"}]}}})
    for direction in DIRECTIONS:
        pose = POSES[direction]
        bounce = combine(pose, {"hip": (0, 0, -3), "head": (0, 0, -1)})
        c.animations.append({"name": direction, "bones": pose_timelines(
            [(0, pose, 1.12, SNAP), (0.1, pose, 1.0, EASE), (0.3, bounce, 1.0, EASE), (0.5, pose, 1.0, None)], k),
            "slots": {"mouth": {"attachment": [key(0) | {"name": "mouth_open"}, key(0.42) | {"name": "mouth_smile"}]},
                      "eyes": {"attachment": [key(0) | {"name": "eyes_" + direction}]}}})
        if player:
            flinch = combine({bone: (r * 0.55, dx * 0.55, dy * 0.55) for bone, (r, dx, dy) in pose.items()},
                             {"head": (0, 0, 3), "torso": (0, 0, -2), "chest": (0, 0, -2)})
            shake = combine(flinch, {"hip": (0, 4, 0), "head": (6, 0, 0)})
            shake2 = combine(flinch, {"hip": (0, -4, 0), "head": (-6, 0, 0)})
            slots = tint([(0, "#ffffffff"), (0.08, "#9c8cffff"), (0.5, "#b3a8ffff")])
            slots["eyes"] = {"attachment": [key(0) | {"name": "eyes_sad"}], "color": [key(0) | {"color": "#b3a8ffff"}]}
            slots["mouth"] = {"attachment": [key(0) | {"name": "mouth_sad"}]}
            c.animations.append({"name": "miss_" + direction, "bones": pose_timelines(
                [(0, flinch, 1.0, SNAP), (0.08, shake, 1.0, EASE), (0.16, shake2, 1.0, EASE), (0.26, flinch, 1.0, EASE),
                 (0.5, flinch, 1.0, None)], k), "slots": slots})

    cheer = combine(POSES["up"], {"foreArmL": (20, 0, 0), "foreArmR": (-20, 0, 0)})
    jump = combine(cheer, {"hip": (0, 0, 22), "thighL": (-10, 0, 0), "thighR": (10, 0, 0), "shinL": (18, 0, 0), "shinR": (-18, 0, 0)})
    c.animations.append({"name": "win", "bones": pose_timelines(
        [(0, cheer, 1.0, EASE), (0.2, jump, 1.0, EASE), (0.4, cheer, 1.0, EASE), (0.6, jump, 0.6, EASE), (0.8, cheer, 1.0, None)], k),
        "slots": {"eyes": {"attachment": [key(0) | {"name": "eyes_happy"}]},
                  "mouth": {"attachment": [key(0) | {"name": "mouth_smile"}, key(0.2) | {"name": "mouth_open"}, key(0.4) | {"name": "mouth_smile"}]}}})

    slump = {"hip": (0, 0, -38), "thighL": (-55, 0, 0), "thighR": (55, 0, 0), "shinL": (100, 0, 0), "shinR": (-100, 0, 0),
             "footL": (-45, 0, 0), "footR": (45, 0, 0), "torso": (0, 0, -2), "chest": (0, 0, -6), "head": (-14, 0, -8),
             "upperArmL": (12, 0, 0), "upperArmR": (-12, 0, 0), "foreArmL": (10, 0, 0), "foreArmR": (-10, 0, 0)}
    sag = combine(slump, {"head": (4, 0, -2)})
    lose_slots = tint([(0, "#ffffffff"), (0.6, "#8a86a8ff"), (1.6, "#77739aff")])
    lose_slots["eyes"] = {"attachment": [key(0) | {"name": "eyes_sad"}, key(0.7) | {"name": "eyes_closed"}],
                          "color": [key(0) | {"color": "#ffffffff"}, key(0.6) | {"color": "#8a86a8ff"}]}
    lose_slots["mouth"] = {"attachment": [key(0) | {"name": "mouth_sad"}]}
    c.animations.append({"name": "lose", "bones": pose_timelines(
        [(0, {"head": (0, 0, 4), "hip": (0, 0, 4)}, 1.0, EASE), (0.15, {"head": (0, 0, 6), "hip": (0, 0, 6),
                                                                      "upperArmL": (-40, 0, 0), "upperArmR": (40, 0, 0)}, 1.0, [0.5, 0, 0.9, 0.6]),
         (0.7, slump, 1.0, EASE), (1.1, sag, 1.0, EASE), (1.6, slump, 1.0, None)], k), "slots": lose_slots})

    if opponent:
        wave_up = {"upperArmR": (150, 0, 0), "foreArmR": (30, 0, 0), "hip": (0, 0, 4), "head": (-6, 0, 0), "torso": (-4, 0, 0)}
        wave_out = combine(wave_up, {"foreArmR": (-55, 0, 0), "hip": (0, 0, -6)})
        c.animations.append({"name": "idle_win", "bones": pose_timelines(
            [(0, wave_up, 1.0, EASE), (0.3, wave_out, 1.0, EASE), (0.6, wave_up, 1.0, EASE), (0.9, wave_out, 1.0, EASE),
             (1.2, wave_up, 1.0, None)], k),
            "slots": {"eyes": {"attachment": [key(0) | {"name": "eyes_happy"}]},
                      "mouth": {"attachment": [key(0) | {"name": "mouth_smile"}]}}})


# ---------------------------------------------------------------- the cast

def make_player(skins):
    c = Character("boy", scale=1.0)
    first = True
    for skin_name, look in skins:
        build_body(c, look, skin_name, rig=first)
        first = False
    add_animations(c, player=True)
    return c


def make_simple(name, looks, scale=1.0, head=1.0, width=1.0, opponent=True, player=False):
    c = Character(name, scale=scale, head=head, width=width)
    first = True
    for skin_name, look in looks:
        build_body(c, look, skin_name, rig=first)
        first = False
    add_animations(c, player=player, opponent=opponent)
    return c


PLAYER_BASE = {"skin": "#f2b48c", "hair": "curly", "hair_colour": "#4a2c1c", "shirt": "#ffd23d", "trim": "#7ae04a",
               "style": "stripe", "pants": "#3a4a8a", "shoes": "#ff4d8d", "prop": "mic", "hat": "headphones",
               "hat_colour": "#3dc7ff"}

PLAYER_SKINS = [
    ("default", PLAYER_BASE),
    ("Skin_Classic", PLAYER_BASE),
    ("Skin_AfterTheWeek", dict(PLAYER_BASE, shirt="#5a4a9a", trim="#ffd23d", style="zip", pants="#2a2a3a", shoes="#ffffff",
                               hat=None, sleeve="#5a4a9a", forearm="#5a4a9a")),
    ("Skin_Neon", dict(PLAYER_BASE, shirt="#ff4d8d", trim="#3dc7ff", style="star", pants="#221b45", shoes="#7ae04a",
                       hair_colour="#7ae04a", hat="headphones", hat_colour="#ff7a3d")),
    ("Skin_Pirate", dict(PLAYER_BASE, shirt="#f4f1ff", trim="#c92f3f", style="vest", pants="#5a3a20", shoes="#2a1a10",
                         hat="bandana", hat_colour="#e23a4a", sleeve="#f4f1ff")),
    ("Skin_Space", dict(PLAYER_BASE, shirt="#e8ecff", trim="#ff7a3d", style="armor", pants="#e8ecff", shoes="#8a94b8",
                        hat="antenna", hat_colour="#ff7a3d", sleeve="#e8ecff", glove="#8a94b8")),
    ("Skin_Knight", dict(PLAYER_BASE, shirt="#9aa3c0", trim="#ffd23d", style="armor", pants="#6a7390", shoes="#4a5370",
                         hat="helmet", hat_colour="#b8c0dc", sleeve="#9aa3c0", glove="#6a7390", prop="mic")),
]

GIRL_BASE = {"skin": "#ffd1b0", "hair": "twintails", "hair_colour": "#b05cff", "shirt": "#3dc7ff", "trim": "#ffffff",
             "style": "dress", "pants": "#ffd1b0", "socks": "#ffffff", "shoes": "#ff7a3d", "prop": "glowstick",
             "prop_colour": "#7ae04a", "hat": "star", "hat_colour": "#ffd23d", "sleeve": "#3dc7ff", "mouth": "idle"}
GIRL_SKINS = [
    ("default", GIRL_BASE),
    ("Skin_AfterTheWeek", dict(GIRL_BASE, shirt="#ff7a3d", trim="#221b45", style="zip", pants="#3a2f6a", socks="#3a2f6a",
                               shoes="#ffffff", hat="bow", hat_colour="#ff4d8d", sleeve="#ff7a3d", prop_colour="#ff4d8d")),
]

# Opponents: the roster members the catalogue uses, each with its own look.
OPPONENTS = {
    "Boss00": dict(scale=1.05, looks=[
        ("default", {"skin": "#e0a070", "hair": "flat", "hair_colour": "#2a2a3a", "shirt": "#3a6ad8", "trim": "#ffffff",
                     "style": "zip", "pants": "#2a2a3a", "shoes": "#ffffff", "hat": "cap", "hat_colour": "#ff7a3d",
                     "eyes": "open", "mouth": "grin"}),
        ("Skin_AfterTheWeek", {"skin": "#e0a070", "hair": "flat", "hair_colour": "#2a2a3a", "shirt": "#7ae04a", "trim": "#221b45",
                               "style": "stripe", "pants": "#5a4a9a", "shoes": "#ff4d8d", "eyes": "open", "mouth": "smile",
                               "hat": "headphones", "hat_colour": "#ff4d8d"})]),
    "Boss01": dict(scale=1.1, width=1.2, looks=[
        ("default", {"skin": "#8fd07a", "head": "square", "ears": "pointy", "hair": "mohawk", "hair_colour": "#ff4d8d",
                     "shirt": "#221b45", "trim": "#ff4d8d", "style": "star", "pants": "#3a2f6a", "shoes": "#ff7a3d",
                     "eyes": "angry", "mouth": "grin", "eye_white": "#fff6a0"})]),
    "Boss02": dict(scale=0.95, head=1.1, looks=[
        ("default", {"skin": "#c9b8ff", "hair": "bob", "hair_colour": "#ffffff", "shirt": "#ff4d8d", "trim": "#ffd23d",
                     "style": "dress", "pants": "#c9b8ff", "socks": "#221b45", "shoes": "#221b45", "eyes": "open",
                     "mouth": "o", "hat": "bow", "hat_colour": "#ffd23d", "sleeve": "#ff4d8d"})]),
    "Boss03": dict(scale=1.15, width=1.1, looks=[
        ("default", {"skin": "#b06a48", "hair": "flat", "hair_colour": "#111018", "shirt": "#8a1f3a", "trim": "#ffd23d",
                     "style": "vest", "pants": "#221b45", "shoes": "#111018", "eyes": "shades", "mouth": "grin",
                     "hat": "tophat", "hat_colour": "#221b45"}),
        ("Normal", {"skin": "#b06a48", "hair": "flat", "hair_colour": "#111018", "shirt": "#3dc7ff", "trim": "#ffffff",
                    "style": "vest", "pants": "#2a3a6a", "shoes": "#ffffff", "eyes": "open", "mouth": "smile"})]),
    "Boss04": dict(scale=1.0, head=1.05, looks=[
        ("default", {"skin": "#ffe0c0", "head": "tall", "ears": "round", "hair": "long", "hair_colour": "#ff7a3d",
                     "shirt": "#7ae04a", "trim": "#221b45", "style": "bow", "pants": "#221b45", "shoes": "#7ae04a",
                     "eyes": "open", "mouth": "idle", "hat": "crown", "hat_colour": "#ffd23d"}),
        ("Skin_AfterTheWeek", {"skin": "#ffe0c0", "head": "tall", "ears": "round", "hair": "long", "hair_colour": "#ff7a3d",
                               "shirt": "#221b45", "trim": "#ffd23d", "style": "star", "pants": "#5a4a9a", "shoes": "#ffd23d",
                               "eyes": "open", "mouth": "smile", "hat": "bow", "hat_colour": "#3dc7ff"})]),
    "Boss05": dict(scale=1.2, width=1.25, looks=[
        ("default", {"skin": "#9aa6c8", "head": "square", "hair": "flat", "hair_colour": "#5a6690", "shirt": "#5a6690",
                     "trim": "#3dc7ff", "style": "armor", "pants": "#3a4466", "shoes": "#221b45", "eyes": "open",
                     "pupil": "#3dc7ff", "mouth": "grin", "hat": "antenna", "hat_colour": "#ff4d8d", "glove": "#5a6690",
                     "forearm": "#5a6690"})]),
    "Boss30": dict(scale=1.0, looks=[
        ("default", {"skin": "#f0c090", "hair": "spiky", "hair_colour": "#ff4d8d", "shirt": "#ff4d8d", "trim": "#ffffff",
                     "style": "stripe", "pants": "#221b45", "shoes": "#ffffff", "eyes": "angry", "mouth": "grin"}),
        ("Boss30", {"skin": "#f0c090", "hair": "spiky", "hair_colour": "#ff4d8d", "shirt": "#ff4d8d", "trim": "#ffffff",
                    "style": "stripe", "pants": "#221b45", "shoes": "#ffffff", "eyes": "angry", "mouth": "grin",
                    "hat": "horns", "hat_colour": "#ffd23d"})]),
    "Boss31": dict(scale=1.0, looks=[
        ("default", {"skin": "#f0c090", "hair": "spiky", "hair_colour": "#3dc7ff", "shirt": "#3dc7ff", "trim": "#ffffff",
                     "style": "stripe", "pants": "#221b45", "shoes": "#ffffff", "eyes": "open", "mouth": "grin"}),
        ("Boss31", {"skin": "#f0c090", "hair": "spiky", "hair_colour": "#3dc7ff", "shirt": "#3dc7ff", "trim": "#ffffff",
                    "style": "stripe", "pants": "#221b45", "shoes": "#ffffff", "eyes": "shades", "mouth": "grin",
                    "hat": "cap", "hat_colour": "#221b45"})]),
    "Boss32": dict(scale=1.0, looks=[
        ("default", {"skin": "#f0c090", "hair": "spiky", "hair_colour": "#7ae04a", "shirt": "#7ae04a", "trim": "#ffffff",
                     "style": "stripe", "pants": "#221b45", "shoes": "#ffffff", "eyes": "open", "mouth": "o"}),
        ("Boss32", {"skin": "#f0c090", "hair": "spiky", "hair_colour": "#7ae04a", "shirt": "#7ae04a", "trim": "#ffffff",
                    "style": "stripe", "pants": "#221b45", "shoes": "#ffffff", "eyes": "happy", "mouth": "smile",
                    "hat": "crown", "hat_colour": "#ffd23d"})]),
    "Boss39": dict(scale=1.0, looks=[
        ("default", PLAYER_BASE | {"shirt": "#221b45", "trim": "#ff4d8d", "hair_colour": "#e8e4ff", "eyes": "angry",
                                   "shoes": "#221b45", "hat": None, "prop": None}),
        ("Skin_Shadow", PLAYER_BASE | {"shirt": "#221b45", "trim": "#ff4d8d", "hair_colour": "#e8e4ff", "eyes": "angry",
                                       "shoes": "#221b45", "skin": "#8a82b8", "hat": "headphones", "hat_colour": "#ff4d8d",
                                       "prop": None})]),
}


def make_lock():
    """A padlock whose shackle springs open, raising "Effect" as it pops."""
    c = Character("lock")
    c.bone("root", None)
    c.bone("body", "root", 0, 40)
    c.bone("shackle", "body", 0, 34)
    c.slot("shackle", "shackle", "shackle")
    c.slot("body", "body", "body")
    c.slot("shine", "body", "shine")
    w, h = 56, 52
    c.picture("shackle.svg", svg(w, h, [path("M%g %g L%g %g A%g %g 0 0 1 %g %g L%g %g" % (
        10, h, 10, 24, 18, 18, w - 10, 24, w - 10, h), "none", width=10),
        path("M%g %g L%g %g A%g %g 0 0 1 %g %g L%g %g" % (10, h, 10, 24, 18, 18, w - 10, 24, w - 10, h), "none",
             width=0, extra=' stroke="#c8c4dc" stroke-width="5"')]))
    c.attach("default", "shackle", "shackle", "shackle.svg", w, h, pivot=(0.5, 1.0), y=2)
    bw, bh = 72, 60
    c.picture("body.svg", svg(bw, bh, [rrect(2, 2, bw - 4, bh - 4, 12, "#ffd23d"),
                                       rrect(7, 6, bw - 14, 16, 8, lighten("#ffd23d", 0.4), stroke=False),
                                       ellipse(bw / 2, bh * 0.52, 7, 7, OUTLINE, stroke=False),
                                       rrect(bw / 2 - 3, bh * 0.52, 6, 14, 3, OUTLINE, stroke=False)]))
    c.attach("default", "body", "body", "body.svg", bw, bh)
    c.picture("shine.svg", svg(24, 24, [path("M12 0 L15 9 L24 12 L15 15 L12 24 L9 15 L0 12 L9 9 Z", "#ffffff", stroke=False)]))
    c.attach("default", "shine", "shine", "shine.svg", 24, 24, x=22, y=18)
    c.events.append({"name": "Effect"})
    c.animations.append({"name": "idle", "bones": {"body": {"rotate": [key(0, EASE, angle=-4), key(0.8, EASE, angle=4), key(1.6, None, angle=-4)]}},
                         "slots": {"shine": {"color": [key(0, EASE) | {"color": "#ffffff00"}, key(0.8, EASE) | {"color": "#ffffffff"},
                                                       key(1.6) | {"color": "#ffffff00"}]}}})
    c.animations.append({"name": "animUnLock",
                         "bones": {"body": {"rotate": [key(0, None, angle=0), key(0.08, None, angle=-10), key(0.16, None, angle=10),
                                                       key(0.24, None, angle=-8), key(0.32, None, angle=0)],
                                            "scale": [key(0, None, x=1, y=1), key(0.35, SNAP, x=1, y=1), key(0.45, EASE, x=1.15, y=0.9),
                                                      key(0.6, EASE, x=1.3, y=1.3), key(0.9, None, x=1.6, y=1.6)]},
                                   "shackle": {"translate": [key(0, None, x=0, y=0), key(0.35, SNAP, x=0, y=0), key(0.45, EASE, x=0, y=20)],
                                               "rotate": [key(0, None, angle=0), key(0.35, SNAP, angle=0), key(0.5, EASE, angle=35)]}},
                         "slots": {"body": {"color": [key(0) | {"color": "#ffffffff"}, key(0.6, EASE) | {"color": "#ffffffff"}, key(0.9) | {"color": "#ffffff00"}]},
                                   "shackle": {"color": [key(0) | {"color": "#ffffffff"}, key(0.6, EASE) | {"color": "#ffffffff"}, key(0.9) | {"color": "#ffffff00"}]},
                                   "shine": {"attachment": [key(0) | {"name": None}]}},
                         "events": [{"time": 0.45, "name": "Effect"}]})
    return c


def flame_svg(w, h, outer, inner):
    """A flame tongue, wide at its base, pointed at its top."""
    body = "M%g %g C%g %g %g %g %g %g C%g %g %g %g %g %g Z" % (
        w * 0.5, h - 2, w * 0.02, h - 2, w * 0.02, h * 0.55, w * 0.5, 2,
        w * 0.98, h * 0.55, w * 0.98, h - 2, w * 0.5, h - 2)
    core = "M%g %g C%g %g %g %g %g %g C%g %g %g %g %g %g Z" % (
        w * 0.5, h - 6, w * 0.24, h - 6, w * 0.26, h * 0.7, w * 0.5, h * 0.36,
        w * 0.74, h * 0.7, w * 0.76, h - 6, w * 0.5, h - 6)
    return svg(w, h, [path(body, outer, width=2.2), path(core, inner, stroke=False)])


def make_fire():
    """The flame on the featured tab of the song list: three tongues flickering in a loop."""
    c = Character("fire")
    c.bone("root", None)
    tongues = [("flameLeft", -16, 0.7, 12), ("flameRight", 16, 0.75, -10), ("flameMiddle", 0, 1.0, 0)]
    for name, x, size, lean in tongues:
        c.bone(name, "root", x, 0, lean)
        c.slot(name, name, name)
        w, h = 40 * size, 64 * size
        c.picture(name + ".svg", flame_svg(w, h, "#ff7a3d", "#ffd23d"))
        c.attach("default", name, name, name + ".svg", w, h, pivot=(0.5, 1.0))
    bones = {}
    for i, (name, _, _, _) in enumerate(tongues):
        phase = i * 0.1
        bones[name] = {
            "scale": [key(0, EASE, x=1, y=1), key(0.2 + phase, EASE, x=0.92, y=1.12), key(0.6, None, x=1, y=1)],
            "rotate": [key(0, EASE, angle=0), key(0.3, EASE, angle=6 if i % 2 else -6), key(0.6, None, angle=0)],
        }
    c.animations.append({"name": "idle", "bones": bones})
    return c


def main():
    characters = [make_player(PLAYER_SKINS), make_simple("girl", GIRL_SKINS, scale=0.92, opponent=False), make_lock(),
                  make_fire()]
    for name, spec in OPPONENTS.items():
        characters.append(make_simple(name, spec["looks"], scale=spec.get("scale", 1.0), head=spec.get("head", 1.0),
                                      width=spec.get("width", 1.0)))
    for character in characters:
        character.write()
    print("wrote", ", ".join(c.name for c in characters))


if __name__ == "__main__":
    main()
