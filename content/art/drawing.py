"""Small drawing helpers shared by the art scripts: an SVG builder, colours, rounded shapes
and a stroke alphabet for the few words drawn on pictures."""

import math

INK = "#1d1a2e"          # every outline
NIGHT_DARK = "#221b45"   # background gradient, top
NIGHT_LIGHT = "#3b2a6b"  # background gradient, bottom


def fmt(value):
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def _rgb(colour):
    colour = colour.lstrip("#")
    return [int(colour[i:i + 2], 16) for i in (0, 2, 4)]


def _hex(rgb):
    return "#" + "".join(f"{max(0, min(255, round(c))):02x}" for c in rgb)


def mix(a, b, amount):
    return _hex([x + (y - x) * amount for x, y in zip(_rgb(a), _rgb(b))])


def lighten(colour, amount):
    return mix(colour, "#ffffff", amount)


def darken(colour, amount, towards=INK):
    return mix(colour, towards, amount)


def two_tone(light, base, split=0.46, vertical=True):
    """Stops of a hard-edged gradient: the lighter tone on the upper (or left) part."""
    return {"stops": [(0, light), (split, light), (split, base), (1, base)], "vertical": vertical}


class Svg:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.defs, self.body = [], []

    def gradient(self, spec, units=None, span=None):
        if isinstance(spec, list):
            spec = {"stops": spec, "vertical": True}
        # Bounding-box coordinates are written as percentages: the game's SVG loader reads a
        # bare "1" as one user unit.
        name = f"g{len(self.defs)}"
        if units == "userSpaceOnUse":
            y1, y2 = span
            coords = f'x1="0" y1="{fmt(y1)}" x2="0" y2="{fmt(y2)}" gradientUnits="userSpaceOnUse"'
        elif spec["vertical"]:
            coords = 'x1="0%" y1="0%" x2="0%" y2="100%"'
        else:
            coords = 'x1="0%" y1="0%" x2="100%" y2="0%"'
        stops = "".join(f'<stop offset="{fmt(offset)}" stop-color="{colour}"/>' for offset, colour in spec["stops"])
        self.defs.append(f'<linearGradient id="{name}" {coords}>{stops}</linearGradient>')
        return name

    def shaded(self, colour, share, **layout):
        """The id of a two-tone gradient of `colour`, its upper part `share` lighter
        (`layout`: two_tone's split and direction)."""
        return self.gradient(two_tone(lighten(colour, share), colour, **layout))

    def add(self, element):
        self.body.append(element)

    def text(self):
        lines = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
                 f'viewBox="0 0 {self.width} {self.height}">']
        if self.defs:
            lines.append("<defs>")
            lines.extend(self.defs)
            lines.append("</defs>")
        lines.extend(self.body)
        lines.append("</svg>")
        return "\n".join(lines) + "\n"


def rounded_polygon(points, radius):
    """A closed path through the points with each corner rounded."""
    parts = []
    count = len(points)
    for i in range(count):
        px, py = points[i - 1]
        vx, vy = points[i]
        nx, ny = points[(i + 1) % count]
        d1 = math.hypot(px - vx, py - vy)
        d2 = math.hypot(nx - vx, ny - vy)
        r = min(radius, d1 / 2, d2 / 2)
        ax, ay = vx + (px - vx) * r / d1, vy + (py - vy) * r / d1
        bx, by = vx + (nx - vx) * r / d2, vy + (ny - vy) * r / d2
        parts.append(("M" if i == 0 else "L") + f"{fmt(ax)} {fmt(ay)} Q{fmt(vx)} {fmt(vy)} {fmt(bx)} {fmt(by)}")
    return " ".join(parts) + " Z"


# A stroke alphabet on a 4 x 6 grid (y down); each letter is a list of strokes.
GLYPHS = {
    "A": [[(0, 6), (0, 1.6), (1.4, 0), (2.6, 0), (4, 1.6), (4, 6)], [(0, 3.7), (4, 3.7)]],
    "B": [[(0, 3), (3, 3), (3.8, 2.2), (3.8, 0.8), (3, 0), (0, 0), (0, 6), (3.1, 6), (4, 5.1), (4, 3.9), (3, 3)]],
    "C": [[(4, 0.9), (3.1, 0), (0.9, 0), (0, 0.9), (0, 5.1), (0.9, 6), (3.1, 6), (4, 5.1)]],
    "D": [[(0, 0), (2.6, 0), (4, 1.4), (4, 4.6), (2.6, 6), (0, 6), (0, 0)]],
    "F": [[(4, 0), (0, 0), (0, 6)], [(0, 3), (3, 3)]],
    "G": [[(4, 0.9), (3.1, 0), (0.9, 0), (0, 0.9), (0, 5.1), (0.9, 6), (3.1, 6), (4, 5.1), (4, 3.3), (2.2, 3.3)]],
    "I": [[(2, 0), (2, 6)]],
    "K": [[(0, 0), (0, 6)], [(4, 0), (0.4, 3.4)], [(1.5, 2.5), (4, 6)]],
    "O": [[(0.9, 0), (3.1, 0), (4, 0.9), (4, 5.1), (3.1, 6), (0.9, 6), (0, 5.1), (0, 0.9), (0.9, 0)]],
    "P": [[(0, 6), (0, 0), (3.1, 0), (4, 0.9), (4, 2.4), (3.1, 3.3), (0, 3.3)]],
    "R": [[(0, 6), (0, 0), (3.1, 0), (4, 0.9), (4, 2.4), (3.1, 3.3), (0, 3.3)], [(2.2, 3.3), (4, 6)]],
    "S": [[(4, 0.9), (3.1, 0), (0.9, 0), (0, 0.9), (0, 2.1), (0.9, 3), (3.1, 3), (4, 3.9), (4, 5.1), (3.1, 6),
           (0.9, 6), (0, 5.1)]],
    "!": [[(2, 0), (2, 4.1)], [(2, 5.9), (2, 6)]],
}
ADVANCE = {"I": 2.6, "!": 2.6}


def word_strokes(word, unit, left, top):
    """One path of every stroke of `word`, each letter unit-scaled from (left, top)."""
    parts = []
    x = left
    for letter in word:
        shift = -1 if letter in ADVANCE else 0
        for stroke in GLYPHS[letter]:
            points = [(x + (gx + shift) * unit, top + gy * unit) for gx, gy in stroke]
            parts.append("M" + " L".join(f"{fmt(px)} {fmt(py)}" for px, py in points))
        x += ADVANCE.get(letter, 5.4) * unit
    return " ".join(parts)


def word_width(word):
    """Width of `word` in grid units, as word_strokes lays it out."""
    return sum(ADVANCE.get(letter, 5.4) for letter in word) - 1.4
