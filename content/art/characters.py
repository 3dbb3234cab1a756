"""The faces and figures of the game's characters for icons, menus and the skin shop: the
player's hero in every skin and the opponents. Their looks (colours, hair, hats) follow the
characters' skeletons, so an icon shows the same person as the one singing in the battle."""

from dataclasses import dataclass, replace

from drawing import INK, Svg, darken


@dataclass(frozen=True)
class Character:
    boss: str         # file name: the roster id of an opponent, or the skeleton's skin name
    name: str         # display name
    skin: str
    hair: str         # flat curly mohawk bob long spiky
    hair_colour: str
    shirt: str
    trim: str
    pants: str
    shoes: str
    hat: str = ""     # cap tophat bow crown antenna horns headphones bandana helmet
    hat_colour: str = "#ffd23d"
    head: str = "round"  # round square tall
    ears: str = ""       # pointy
    eyes: str = "open"   # open angry shades
    pupil: str = INK
    eye_white: str = "#ffffff"


HERO = Character("hero", "Hero", "#f2b48c", "curly", "#4a2c1c", "#ffd23d", "#7ae04a", "#3a4a8a", "#ff4d8d",
                 "headphones", "#3dc7ff")

# The hero's outfits sold in the shop, named as the skins of the player's skeleton.
SKINS = [
    replace(HERO, boss="Skin_Classic", name="Classic"),
    replace(HERO, boss="Skin_Neon", name="Neon", shirt="#ff4d8d", trim="#3dc7ff", pants="#221b45", shoes="#7ae04a",
            hair_colour="#7ae04a", hat_colour="#ff7a3d"),
    replace(HERO, boss="Skin_Pirate", name="Pirate", shirt="#f4f1ff", trim="#c92f3f", pants="#5a3a20",
            shoes="#2a1a10", hat="bandana", hat_colour="#e23a4a"),
    replace(HERO, boss="Skin_Space", name="Space", shirt="#e8ecff", trim="#ff7a3d", pants="#e8ecff", shoes="#8a94b8",
            hat="antenna", hat_colour="#ff7a3d"),
    replace(HERO, boss="Skin_Knight", name="Knight", shirt="#9aa3c0", trim="#ffd23d", pants="#6a7390",
            shoes="#4a5370", hat="helmet", hat_colour="#b8c0dc"),
]

CHARACTERS = [
    Character("Boss00", "Coach Remy", "#e0a070", "flat", "#2a2a3a", "#3a6ad8", "#ffffff", "#2a2a3a", "#ffffff",
              "cap", "#ff7a3d"),
    Character("Boss01", "Bramble", "#8fd07a", "mohawk", "#ff4d8d", "#221b45", "#ff4d8d", "#3a2f6a", "#ff7a3d",
              head="square", ears="pointy", eyes="angry", eye_white="#fff6a0"),
    Character("Boss02", "Madame Lilac", "#c9b8ff", "bob", "#ffffff", "#ff4d8d", "#ffd23d", "#c9b8ff", "#221b45",
              "bow", "#ffd23d"),
    Character("Boss03", "Baron Velvet", "#b06a48", "flat", "#111018", "#8a1f3a", "#ffd23d", "#221b45", "#111018",
              "tophat", "#221b45", eyes="shades"),
    Character("Boss04", "Queen Saffron", "#ffe0c0", "long", "#ff7a3d", "#7ae04a", "#221b45", "#221b45", "#7ae04a",
              "crown", "#ffd23d", head="tall"),
    Character("Boss05", "Clank", "#9aa6c8", "flat", "#5a6690", "#5a6690", "#3dc7ff", "#3a4466", "#221b45",
              "antenna", "#ff4d8d", head="square", pupil="#3dc7ff"),
    Character("Boss30", "Blaze", "#f0c090", "spiky", "#ff4d8d", "#ff4d8d", "#ffffff", "#221b45", "#ffffff",
              "horns", "#ffd23d", eyes="angry"),
    Character("Boss31", "Rift", "#f0c090", "spiky", "#3dc7ff", "#3dc7ff", "#ffffff", "#221b45", "#ffffff",
              "cap", "#221b45", eyes="shades"),
    Character("Boss32", "Jade", "#f0c090", "spiky", "#7ae04a", "#7ae04a", "#ffffff", "#221b45", "#ffffff",
              "crown", "#ffd23d"),
    Character("Boss39", "Echo", "#8a82b8", "curly", "#e8e4ff", "#221b45", "#ff4d8d", "#3a4a8a", "#221b45",
              "headphones", "#ff4d8d", eyes="angry"),
]


def _shape(svg, d, colour, width=6):
    fill = svg.shaded(colour, 0.3)
    svg.add(f'<path d="{d}" fill="url(#{fill})" stroke="{INK}" stroke-width="{width}" stroke-linejoin="round"/>')


def _face(svg, c):
    fill = svg.shaded(c.skin, 0.25, split=0.5)
    if c.ears == "pointy":
        _shape(svg, "M34 86 L8 62 L32 104 Z", c.skin, 5)
        _shape(svg, "M126 86 L152 62 L128 104 Z", c.skin, 5)
    if c.head == "square":
        svg.add(f'<rect x="28" y="44" width="104" height="96" rx="26" fill="url(#{fill})" stroke="{INK}" stroke-width="6"/>')
    elif c.head == "tall":
        svg.add(f'<ellipse cx="80" cy="90" rx="48" ry="54" fill="url(#{fill})" stroke="{INK}" stroke-width="6"/>')
    else:
        svg.add(f'<ellipse cx="80" cy="92" rx="52" ry="48" fill="url(#{fill})" stroke="{INK}" stroke-width="6"/>')
    svg.add('<ellipse cx="52" cy="112" rx="8" ry="5" fill="#ff6b8a" fill-opacity="0.35"/>')
    svg.add('<ellipse cx="108" cy="112" rx="8" ry="5" fill="#ff6b8a" fill-opacity="0.35"/>')


def _hair_back(svg, c):
    if c.hair == "bob":
        _shape(svg, "M24 92 Q20 36 80 34 Q140 36 136 92 L136 128 Q120 138 106 128 L54 128 Q40 138 24 128 Z",
               c.hair_colour)
    elif c.hair == "long":
        _shape(svg, "M22 90 Q18 28 80 28 Q142 28 138 90 L144 156 L16 156 Z", c.hair_colour)


def _hair_front(svg, c):
    h, colour = c.hair, c.hair_colour
    if h == "flat":
        _shape(svg, "M30 74 Q30 42 80 42 Q130 42 130 74 Q104 64 80 64 Q56 64 30 74 Z", colour)
    elif h == "curly":
        _shape(svg, "M28 80 Q18 62 34 56 Q32 36 54 40 Q62 24 80 34 Q98 24 106 40 Q128 36 126 56 Q142 62 132 80 "
                    "Q120 66 104 70 Q92 60 80 68 Q68 60 56 70 Q40 66 28 80 Z", colour)
    elif h == "mohawk":
        _shape(svg, "M66 52 Q62 20 80 8 Q98 20 94 52 Z", colour)
    elif h in ("bob", "long"):
        _shape(svg, "M30 90 Q28 38 80 36 Q132 38 130 90 L118 72 L104 80 L90 66 L74 78 L58 68 L44 80 Z", colour)
    elif h == "spiky":
        _shape(svg, "M28 86 L20 54 L40 60 L38 30 L58 44 L66 14 L82 38 L100 16 L104 44 L124 32 L120 60 L140 56 "
                    "L132 86 Q118 64 80 64 Q42 64 28 86 Z", colour)


def _hat(svg, c):
    hat, colour = c.hat, c.hat_colour
    if hat == "cap":
        _shape(svg, "M30 66 Q32 26 80 26 Q128 26 130 66 Z", colour)
        _shape(svg, "M90 62 Q130 56 152 66 Q150 74 128 74 L90 72 Z", darken(colour, 0.25))
    elif hat == "tophat":
        _shape(svg, "M52 2 L108 2 Q114 2 114 8 L114 50 L46 50 L46 8 Q46 2 52 2 Z", colour)
        svg.add('<rect x="46" y="36" width="68" height="10" fill="#ff4d8d"/>')
        _shape(svg, "M18 54 Q80 42 142 54 Q142 64 132 64 Q80 56 28 64 Q18 64 18 54 Z", colour)
    elif hat == "bow":
        _shape(svg, "M80 40 L50 24 L48 56 Z M80 40 L110 24 L112 56 Z", colour, 4)
        svg.add(f'<circle cx="80" cy="40" r="8" fill="{colour}" stroke="{INK}" stroke-width="4"/>')
    elif hat == "crown":
        _shape(svg, "M42 52 L38 14 L60 32 L80 6 L100 32 L122 14 L118 52 Z", colour)
        svg.add(f'<circle cx="80" cy="38" r="6" fill="#ff4d8d" stroke="{INK}" stroke-width="3"/>')
    elif hat == "antenna":
        for x1, x2 in ((62, 50), (98, 110)):
            svg.add(f'<path d="M{x1} 48 L{x2} 12" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>')
            svg.add(f'<circle cx="{x2}" cy="12" r="8" fill="{colour}" stroke="{INK}" stroke-width="4"/>')
    elif hat == "horns":
        _shape(svg, "M42 58 Q20 44 22 10 Q38 36 58 46 Z", colour, 5)
        _shape(svg, "M118 58 Q140 44 138 10 Q122 36 102 46 Z", colour, 5)
    elif hat == "headphones":
        svg.add(f'<path d="M26 92 Q24 22 80 22 Q136 22 134 92" fill="none" stroke="{INK}" stroke-width="10" '
                f'stroke-linecap="round"/>')
        for x in (22, 138):
            _shape(svg, f"M{x - 10} 84 Q{x - 10} 76 {x} 76 Q{x + 10} 76 {x + 10} 84 L{x + 10} 106 "
                        f"Q{x + 10} 114 {x} 114 Q{x - 10} 114 {x - 10} 106 Z", colour, 4)
    elif hat == "bandana":
        _shape(svg, "M28 70 Q30 36 80 36 Q130 36 132 70 Q80 58 28 70 Z", colour)
        svg.add('<circle cx="64" cy="52" r="3" fill="#ffffff"/><circle cx="96" cy="52" r="3" fill="#ffffff"/>')
        _shape(svg, "M128 62 L152 54 L146 78 Z", colour, 4)
    elif hat == "helmet":
        _shape(svg, "M24 86 Q24 22 80 22 Q136 22 136 86 L118 86 Q112 60 80 60 Q48 60 42 86 Z", colour)
        svg.add(f'<path d="M80 24 L80 58" stroke="{INK}" stroke-width="5"/>')


def _eyes(svg, c, expression):
    def open_eye(x, dy=0, r=5.5):
        svg.add(f'<ellipse cx="{x}" cy="92" rx="9" ry="11" fill="{c.eye_white}" stroke="{INK}" stroke-width="3.5"/>')
        svg.add(f'<circle cx="{x + 1}" cy="{93 + dy}" r="{r}" fill="{c.pupil}"/>')
        svg.add(f'<circle cx="{x + 3}" cy="{90 + dy}" r="1.8" fill="#ffffff"/>')

    if expression == "happy":
        for x in (62, 98):
            svg.add(f'<path d="M{x - 9} 96 Q{x} 82 {x + 9} 96" fill="none" stroke="{INK}" stroke-width="5" '
                    f'stroke-linecap="round"/>')
    elif expression == "defeated":
        for x in (62, 98):
            svg.add(f'<path d="M{x - 8} 84 L{x + 8} 100 M{x + 8} 84 L{x - 8} 100" stroke="{INK}" stroke-width="5" '
                    f'stroke-linecap="round"/>')
    elif c.eyes == "shades" and expression == "normal":
        svg.add(f'<path d="M40 84 L120 84 L116 100 Q104 106 88 98 L80 92 L72 98 Q56 106 44 100 Z" fill="{INK}"/>')
        svg.add('<path d="M50 88 L62 88" stroke="#ffffff" stroke-opacity="0.5" stroke-width="3" stroke-linecap="round"/>')
    else:
        open_eye(62, 3 if expression == "sad" else 0, 4 if expression == "losing" else 5.5)
        open_eye(98, 3 if expression == "sad" else 0, 4 if expression == "losing" else 5.5)
    if expression in ("losing", "sad", "defeated"):
        brows = "M50 76 Q58 72 70 68 M110 76 Q102 72 90 68"
    elif c.eyes == "angry":
        brows = "M50 70 L72 80 M110 70 L88 80"
    else:
        brows = "M52 72 Q62 66 72 72 M88 72 Q98 66 108 72"
    if not (c.eyes == "shades" and expression == "normal"):
        svg.add(f'<path d="{brows}" fill="none" stroke="{INK}" stroke-width="4.5" stroke-linecap="round"/>')


def _mouth(svg, expression):
    if expression == "happy":
        svg.add(f'<path d="M62 110 Q80 136 98 110 Z" fill="{INK}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')
        svg.add('<path d="M70 120 Q80 130 90 120 Q80 116 70 120 Z" fill="#ff6b8a"/>')
    elif expression == "sad":
        svg.add(f'<path d="M66 124 Q80 112 94 124" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>')
    elif expression in ("losing", "defeated"):
        svg.add(f'<path d="M64 120 Q72 113 80 120 Q88 127 96 120" fill="none" stroke="{INK}" stroke-width="5" '
                f'stroke-linecap="round"/>')
    else:
        svg.add(f'<path d="M66 114 Q80 126 94 114" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>')


def _head(svg, c, expression):
    _hair_back(svg, c)
    _face(svg, c)
    _hair_front(svg, c)
    _hat(svg, c)
    _eyes(svg, c, expression)
    _mouth(svg, expression)
    if expression == "losing":
        svg.add(f'<path d="M130 58 Q138 72 130 78 Q122 72 130 58 Z" fill="#9fe8ff" stroke="{INK}" stroke-width="3"/>')
    if expression == "sad":
        svg.add(f'<path d="M56 104 Q62 118 56 124 Q50 118 56 104 Z" fill="#9fe8ff" stroke="{INK}" stroke-width="3"/>')


def head_icon(c, expression):
    """A health-bar icon: the character's face in a 160 box."""
    svg = Svg(160, 160)
    _head(svg, c, expression)
    return svg


def body_picture(c):
    """The whole character holding a microphone, 256 x 400."""
    svg = Svg(256, 400)
    for x in (92, 134):
        _shape(svg, f"M{x} 296 L{x + 30} 296 L{x + 30} 368 L{x} 368 Z", c.pants, 5)
        _shape(svg, f"M{x - 6} 372 Q{x - 6} 358 {x + 14} 358 Q{x + 40} 358 {x + 40} 372 Q{x + 40} 384 {x + 26} 384 "
                    f"L{x + 4} 384 Q{x - 6} 384 {x - 6} 372 Z", c.shoes, 4)
    # Arms: the left one down, the right one lifting the microphone.
    _shape(svg, "M72 210 Q52 232 56 278 Q64 288 74 280 Q74 244 88 222 Z", c.shirt, 5)
    svg.add(f'<circle cx="64" cy="286" r="12" fill="{c.skin}" stroke="{INK}" stroke-width="4"/>')
    _shape(svg, "M184 212 Q212 206 214 168 Q206 160 196 166 Q192 192 172 200 Z", c.shirt, 5)
    _shape(svg, "M70 198 Q70 186 90 186 L166 186 Q186 186 186 198 L186 302 L70 302 Z", c.shirt, 6)
    svg.add(f'<path d="M74 250 L182 250" stroke="{c.trim}" stroke-width="14"/>')
    svg.add(f'<rect x="198" y="150" width="12" height="34" rx="5" fill="#34304a" stroke="{INK}" stroke-width="4"/>')
    svg.add(f'<circle cx="204" cy="146" r="13" fill="#b7b0d9" stroke="{INK}" stroke-width="4"/>')
    svg.add(f'<circle cx="205" cy="168" r="11" fill="{c.skin}" stroke="{INK}" stroke-width="4"/>')
    svg.add('<g transform="translate(48 24)">')
    _head(svg, c, "normal")
    svg.add("</g>")
    return svg
