"""The faces and figures of the game's characters: the player's hero in every skin and the
opponents, drawn from a few parts (face, hair, eyes, mouth, outfit) so they share one look."""

from dataclasses import dataclass

from drawing import INK, Svg, darken, fmt, lighten, two_tone


@dataclass(frozen=True)
class Character:
    boss: str        # file name: the roster id of an opponent, or the skin name for the hero
    name: str        # display name
    skin: str
    hair: str
    hair_style: str  # spiky bun bob tophat long bolt horns mohawk
    eyes: str
    outfit: str
    accent: str
    accessory: str = ""  # headphones glasses earring star mustache moon goggles


HERO = Character("hero", "Hero", "#f2c39b", "#2f6bff", "spiky", "#2a2150", "#ff4d8d", "#ffd23d", "headphones")

CHARACTERS = [
    Character("Boss00", "Coach Lumi", "#ffd9b8", "#b26bff", "bun", "#3b2a6b", "#7ae04a", "#ffffff", "glasses"),
    Character("Boss01", "Rico Flint", "#c98b5e", "#ff7a3d", "spiky", "#2a2150", "#34304a", "#ff7a3d", "earring"),
    Character("Boss02", "Madame Vela", "#f7d0b0", "#ff4d8d", "bob", "#5b2a6b", "#b26bff", "#ffd23d", "star"),
    Character("Boss03", "Baron Brassby", "#e8b48c", "#8a5a2b", "tophat", "#2a2150", "#d94d3d", "#ffd23d", "mustache"),
    Character("Boss04", "Nyx", "#e9d6c4", "#2e2566", "long", "#3dc7ff", "#5b4bd6", "#fff0b8", "moon"),
    Character("Boss05", "Voltina", "#ffe0c2", "#3dc7ff", "bolt", "#1f6f9a", "#ffd23d", "#3dc7ff", ""),
    Character("Boss06", "Grimbolt", "#d8a47f", "#6b6f86", "horns", "#8a1f2e", "#4a4a5e", "#ff7a3d", ""),
    Character("Boss07", "Dash Volley", "#b07850", "#ff3d5a", "mohawk", "#2a2150", "#7ae04a", "#ff3d5a", "goggles"),
]

# The hero's outfits sold in the shop; `boss` holds the skin name.
SKINS = [
    Character("Classic", "Classic", HERO.skin, HERO.hair, "spiky", HERO.eyes, HERO.outfit, HERO.accent, "headphones"),
    Character("Sunset", "Sunset", HERO.skin, "#ff7a3d", "spiky", HERO.eyes, "#ffd23d", "#ff4d8d", "headphones"),
    Character("Neon", "Neon", HERO.skin, "#7ae04a", "spiky", HERO.eyes, "#2a2150", "#7ae04a", "goggles"),
    Character("Frost", "Frost", HERO.skin, "#dff4ff", "spiky", "#1f6f9a", "#3dc7ff", "#ffffff", "headphones"),
    Character("Royal", "Royal", HERO.skin, "#ffd23d", "spiky", HERO.eyes, "#7a3dff", "#ffd23d", "star"),
]


def _shape(svg, d, colour, width=6):
    fill = svg.gradient(two_tone(lighten(colour, 0.3), colour))
    svg.add(f'<path d="{d}" fill="url(#{fill})" stroke="{INK}" stroke-width="{width}" stroke-linejoin="round"/>')


def _hair_back(svg, c):
    if c.hair_style == "bun":
        _shape(svg, "M58 30 A22 22 0 1 1 102 30 A22 22 0 1 1 58 30 Z", c.hair)
    elif c.hair_style == "bob":
        _shape(svg, "M26 90 Q22 36 80 34 Q138 36 134 90 L134 126 Q120 136 106 126 L54 126 Q40 136 26 126 Z", c.hair)
    elif c.hair_style == "long":
        _shape(svg, "M24 90 Q20 30 80 30 Q140 30 136 90 L140 154 L20 154 Z", c.hair)


def _hair_front(svg, c):
    style = c.hair_style
    if style == "spiky":
        _shape(svg, "M28 86 L22 58 L40 62 L38 34 L58 46 L66 18 L82 40 L100 20 L104 46 L124 36 L120 62 L138 60 "
                    "L132 86 Q118 64 80 64 Q42 64 28 86 Z", c.hair)
    elif style == "bun":
        _shape(svg, "M30 86 Q30 38 80 38 Q130 38 130 86 Q108 62 80 64 Q52 62 30 86 Z", c.hair)
    elif style in ("bob", "long"):
        _shape(svg, "M30 88 Q28 38 80 36 Q132 38 130 88 L118 72 L104 80 L90 66 L74 78 L58 68 L44 80 Z", c.hair)
    elif style == "tophat":
        _shape(svg, "M32 80 Q36 58 80 58 Q124 58 128 80 Q104 70 80 72 Q56 70 32 80 Z", c.hair)
        _shape(svg, "M52 4 L108 4 Q114 4 114 10 L114 54 L46 54 L46 10 Q46 4 52 4 Z", "#2e2a40")
        svg.add(f'<rect x="46" y="40" width="68" height="10" fill="{c.accent}"/>')
        _shape(svg, "M20 56 Q80 44 140 56 Q140 66 130 66 Q80 58 30 66 Q20 66 20 56 Z", "#2e2a40")
    elif style == "bolt":
        _shape(svg, "M28 86 L16 44 L42 56 L44 14 L66 40 L80 6 L94 40 L116 14 L118 56 L144 44 L132 86 "
                    "Q116 62 80 62 Q44 62 28 86 Z", c.hair)
        svg.add(f'<path d="M86 22 L74 46 L88 46 L76 68" fill="none" stroke="{c.accent}" stroke-width="5" '
                f'stroke-linejoin="round" stroke-linecap="round"/>')
    elif style == "horns":
        _shape(svg, "M40 56 Q18 40 14 8 Q34 30 54 40 Z", "#fff0d8")
        _shape(svg, "M120 56 Q142 40 146 8 Q126 30 106 40 Z", "#fff0d8")
        _shape(svg, "M26 86 Q24 32 80 30 Q136 32 134 86 Q110 70 80 70 Q50 70 26 86 Z", c.hair)
        svg.add(f'<path d="M80 32 L80 70" stroke="{INK}" stroke-width="5"/>')
    elif style == "mohawk":
        _shape(svg, "M34 84 Q36 60 80 58 Q124 60 126 84 Q104 72 80 72 Q56 72 34 84 Z", darken(c.hair, 0.3))
        _shape(svg, "M62 66 L56 30 L70 38 L72 6 L84 32 L96 12 L96 40 L108 34 L98 66 Z", c.hair)


def _eyes(svg, c, expression):
    def open_eye(x, pupil_dy=0, pupil_r=5.5):
        svg.add(f'<ellipse cx="{x}" cy="90" rx="9" ry="11" fill="#ffffff" stroke="{INK}" stroke-width="3.5"/>')
        svg.add(f'<circle cx="{x + 1}" cy="{91 + pupil_dy}" r="{pupil_r}" fill="{c.eyes}"/>')
        svg.add(f'<circle cx="{x + 3}" cy="{88 + pupil_dy}" r="1.8" fill="#ffffff"/>')

    if expression == "happy":
        for x in (62, 98):
            svg.add(f'<path d="M{x - 9} 94 Q{x} 80 {x + 9} 94" fill="none" stroke="{INK}" stroke-width="5" '
                    f'stroke-linecap="round"/>')
    elif expression == "defeated":
        for x in (62, 98):
            svg.add(f'<path d="M{x - 8} 82 L{x + 8} 98 M{x + 8} 82 L{x - 8} 98" stroke="{INK}" stroke-width="5" '
                    f'stroke-linecap="round"/>')
    else:
        dy = 3 if expression == "sad" else 0
        r = 4 if expression == "losing" else 5.5
        open_eye(62, dy, r)
        open_eye(98, dy, r)
    # Brows.
    if expression in ("losing", "sad", "defeated"):
        brows = "M50 74 Q58 70 70 66 M110 74 Q102 70 90 66"
    else:
        brows = "M52 70 Q62 64 72 70 M88 70 Q98 64 108 70"
    svg.add(f'<path d="{brows}" fill="none" stroke="{INK}" stroke-width="4.5" stroke-linecap="round"/>')


def _mouth(svg, expression):
    if expression == "happy":
        svg.add(f'<path d="M62 108 Q80 134 98 108 Z" fill="{INK}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')
        svg.add('<path d="M70 118 Q80 128 90 118 Q80 114 70 118 Z" fill="#ff6b8a"/>')
    elif expression == "sad":
        svg.add(f'<path d="M66 122 Q80 110 94 122" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>')
    elif expression in ("losing", "defeated"):
        svg.add(f'<path d="M64 118 Q72 111 80 118 Q88 125 96 118" fill="none" stroke="{INK}" stroke-width="5" '
                f'stroke-linecap="round"/>')
    else:
        svg.add(f'<path d="M66 112 Q80 124 94 112" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>')


def _accessory_front(svg, c):
    a = c.accessory
    if a == "glasses":
        for x in (62, 98):
            svg.add(f'<circle cx="{x}" cy="90" r="15" fill="#ffffff" fill-opacity="0.15" stroke="{INK}" stroke-width="4"/>')
        svg.add(f'<path d="M77 88 Q80 84 83 88" fill="none" stroke="{INK}" stroke-width="4"/>')
    elif a == "mustache":
        _shape(svg, "M80 106 Q70 98 58 104 Q52 110 46 104 Q52 118 66 114 Q76 112 80 108 Q84 112 94 114 "
                    "Q108 118 114 104 Q108 110 102 104 Q90 98 80 106 Z", c.hair, 3)
    elif a == "goggles":
        svg.add(f'<rect x="28" y="56" width="104" height="10" fill="{INK}"/>')
        for x in (62, 98):
            svg.add(f'<circle cx="{x}" cy="60" r="13" fill="#9fe8ff" stroke="{INK}" stroke-width="5"/>')
    elif a == "earring":
        svg.add(f'<circle cx="130" cy="112" r="6" fill="{c.accent}" stroke="{INK}" stroke-width="3"/>')
    elif a == "star":
        svg.add(f'<path d="M118 44 L123 56 L136 56 L126 64 L130 77 L118 69 L106 77 L110 64 L100 56 L113 56 Z" '
                f'fill="{c.accent}" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>')
    elif a == "moon":
        svg.add(f'<path d="M116 40 A16 16 0 1 0 134 62 A12 12 0 1 1 116 40 Z" fill="{c.accent}" stroke="{INK}" '
                f'stroke-width="3.5" stroke-linejoin="round"/>')
    elif a == "headphones":
        svg.add(f'<path d="M26 92 Q24 22 80 22 Q136 22 134 92" fill="none" stroke="{INK}" stroke-width="12" '
                f'stroke-linecap="round"/>')
        svg.add(f'<path d="M26 92 Q24 22 80 22 Q136 22 134 92" fill="none" stroke="{c.accent}" stroke-width="5" '
                f'stroke-linecap="round"/>')
        for x in (22, 138):
            _shape(svg, f"M{x - 10} 84 Q{x - 10} 76 {x} 76 Q{x + 10} 76 {x + 10} 84 L{x + 10} 106 "
                        f"Q{x + 10} 114 {x} 114 Q{x - 10} 114 {x - 10} 106 Z", c.outfit, 4)


def _head(svg, c, expression):
    _hair_back(svg, c)
    face = svg.gradient(two_tone(lighten(c.skin, 0.25), c.skin, split=0.5))
    svg.add(f'<ellipse cx="80" cy="92" rx="52" ry="48" fill="url(#{face})" stroke="{INK}" stroke-width="6"/>')
    svg.add('<ellipse cx="52" cy="110" rx="8" ry="5" fill="#ff6b8a" fill-opacity="0.35"/>')
    svg.add('<ellipse cx="108" cy="110" rx="8" ry="5" fill="#ff6b8a" fill-opacity="0.35"/>')
    _hair_front(svg, c)
    _eyes(svg, c, expression)
    _mouth(svg, expression)
    _accessory_front(svg, c)
    if expression == "losing":
        svg.add(f'<path d="M128 58 Q136 72 128 78 Q120 72 128 58 Z" fill="#9fe8ff" stroke="{INK}" stroke-width="3"/>')
    if expression == "sad":
        svg.add(f'<path d="M56 102 Q62 116 56 122 Q50 116 56 102 Z" fill="#9fe8ff" stroke="{INK}" stroke-width="3"/>')


def head_icon(c, expression):
    """A health-bar icon: the character's face in a 160 box."""
    svg = Svg(160, 160)
    _head(svg, c, expression)
    return svg


def body_picture(c):
    """The whole character holding a microphone, 256 x 400."""
    svg = Svg(256, 400)
    pants = darken(c.outfit, 0.55)
    for x in (92, 134):
        _shape(svg, f"M{x} 296 L{x + 30} 296 L{x + 30} 370 L{x} 370 Z", pants, 5)
        _shape(svg, f"M{x - 6} 372 Q{x - 6} 358 {x + 14} 358 Q{x + 40} 358 {x + 40} 372 Q{x + 40} 384 {x + 26} 384 "
                    f"L{x + 4} 384 Q{x - 6} 384 {x - 6} 372 Z", INK if c.accent == INK else c.accent, 4)
    # Arms: the left one down, the right one lifting the microphone.
    _shape(svg, "M72 210 Q52 232 56 278 Q64 288 74 280 Q74 244 88 222 Z", c.outfit, 5)
    svg.add(f'<circle cx="64" cy="286" r="12" fill="{c.skin}" stroke="{INK}" stroke-width="4"/>')
    _shape(svg, "M184 212 Q212 206 214 168 Q206 160 196 166 Q192 192 172 200 Z", c.outfit, 5)
    _shape(svg, "M70 198 Q70 186 90 186 L166 186 Q186 186 186 198 L186 302 L70 302 Z", c.outfit, 6)
    svg.add(f'<path d="M100 236 L156 236" stroke="{c.accent}" stroke-width="10" stroke-linecap="round"/>')
    svg.add(f'<path d="M100 262 L156 262" stroke="{c.accent}" stroke-width="10" stroke-linecap="round"/>')
    svg.add(f'<rect x="198" y="150" width="12" height="34" rx="5" fill="#34304a" stroke="{INK}" stroke-width="4"/>')
    svg.add(f'<circle cx="204" cy="146" r="13" fill="#b7b0d9" stroke="{INK}" stroke-width="4"/>')
    svg.add(f'<circle cx="205" cy="168" r="11" fill="{c.skin}" stroke="{INK}" stroke-width="4"/>')
    svg.add('<g transform="translate(48 24)">')
    _head(svg, c, "normal")
    svg.add("</g>")
    return svg
