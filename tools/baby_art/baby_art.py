#!/usr/bin/env python3
"""Writes the SVG sources of the baby figures' layers.

Every layer shares one 150 x 170 canvas, so the figure stacks them at one origin. The 24 bodies,
16 hairs, 4 mouths, 3 eyes and 3 freckles differ only in fills and a few shapes, so they come from
the templates here; edit this file and run it again rather than editing the SVGs by hand:

    python3 tools/baby_art/baby_art.py

Fills are the ones of docs/ART.md ("People and traits at a glance").
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "src", "game", "screens", "baby_match", "baby")
W, H = 150, 170

INK = "#3B2F2F"
PAPER = "#FFF8EA"
CREAM = "#F6EBD9"
WOOD = "#B8976A"
ROSE = "#E7A8A0"
HONEY = "#F2C46D"
MOUTH_INSIDE = "#9B4A44"

SKINS = {1: ("#F6D7C3", "#E9BDA4", "#B9785A"),   # fill, shadow, freckles
         2: ("#D9A178", "#C48A62", "#8A5434"),
         3: ("#8D5A3B", "#74472D", "#3A2012")}
HAIRS = {"black": ("#2E2624", "#5A4B46"), "brown": ("#7A5230", "#553820"),
         "blonde": ("#E9C46A", "#C29A3E"), "red": ("#C0603A", "#8E4428")}
EYES = {"brown": "#6B4226", "blue": "#4A78A8", "green": "#5E9468"}
CLOTHES = {"beige": "#EBD7B0", "green": "#B7D9A8", "blue": "#AFC8E4", "pink": "#F4B7C0"}

HEAD = (75.0, 56.0, 36.0)
EYE_AT = ((61.0, 57.0), (89.0, 57.0))


def svg(body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">\n'
            f'{body}</svg>\n')


def write(rel, text):
    path = os.path.join(OUT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def heart(x, y, s, fill):
    return (f'<path d="M{x} {y + s * 0.9} C{x - s * 1.6} {y - s * 0.1} {x - s * 0.7} {y - s * 1.2} {x} {y - s * 0.35} '
            f'C{x + s * 0.7} {y - s * 1.2} {x + s * 1.6} {y - s * 0.1} {x} {y + s * 0.9} Z" fill="{fill}"/>')


# The blanket's pattern tells the four clothes colours apart without their hue: plain beige with a
# stitched hem, green dots, blue stripes, pink hearts.
def pattern(colour):
    light = PAPER
    if colour == "beige":
        lines = "".join(f"M{x} 104 V150 " for x in range(22, 136, 10)) + "".join(f"M14 {y} H136 " for y in range(114, 150, 10))
        return f'<path d="{lines}" stroke="{INK}" stroke-opacity="0.28" stroke-width="1.6" fill="none"/>'
    if colour == "green":
        dots = [(30, 117), (50, 126), (70, 116), (90, 126), (110, 117), (124, 128), (40, 134), (80, 135), (60, 134), (100, 135), (120, 140), (28, 140)]
        return "".join(f'<circle cx="{x}" cy="{y}" r="3.6" fill="{light}" fill-opacity="0.9"/>' for x, y in dots)
    if colour == "blue":
        return "".join(f'<rect x="14" y="{y}" width="122" height="4.5" fill="{light}" fill-opacity="0.85"/>' for y in (115, 124, 133, 142))
    return "".join(heart(x, y, 3.6, light) for x, y in [(32, 118), (56, 126), (80, 117), (104, 126), (122, 116), (44, 135), (92, 136), (68, 136), (116, 136)])


def body(colour, skin, variant):
    cloth = CLOTHES[colour]
    fill, shadow, _ = SKINS[skin]
    cx, cy, r = HEAD
    parts = []
    # pillow
    parts.append(f'<rect x="16" y="24" width="118" height="76" rx="28" fill="{PAPER}" stroke="{INK}" stroke-width="2.5"/>')
    parts.append(f'<path d="M30 88 Q75 98 120 88" stroke="{INK}" stroke-opacity="0.18" stroke-width="2" fill="none"/>')
    if variant == 2:
        # arms up beside the pillow, as babies sleep
        for sx in (-1, 1):
            x0 = cx + sx * 30
            arm = f"M{x0} 108 Q{cx + sx * 54} 92 {cx + sx * 50} 44"
            parts.append(f'<path d="{arm}" stroke="{INK}" stroke-width="17" stroke-linecap="round" fill="none"/>')
            parts.append(f'<path d="{arm}" stroke="{cloth}" stroke-width="12" stroke-linecap="round" fill="none"/>')
            parts.append(f'<circle cx="{cx + sx * 50}" cy="38" r="8.5" fill="{fill}" stroke="{INK}" stroke-width="2.5"/>')
            parts.append(f'<path d="M{cx + sx * 50 - 3} 33 v4 M{cx + sx * 50 + 1} 32 v5" stroke="{shadow}" '
                         f'stroke-width="1.6" stroke-linecap="round"/>')
    # onesie
    parts.append(f'<path d="M32 140 C32 104 50 88 75 88 C100 88 118 104 118 140 Z" fill="{cloth}" stroke="{INK}" stroke-width="2.5"/>')
    parts.append(f'<path d="M63 91 Q75 100 87 91" fill="{PAPER}" stroke="{INK}" stroke-width="2"/>')
    # ears, head
    for sx in (-1, 1):
        parts.append(f'<circle cx="{cx + sx * 35}" cy="{cy + 4}" r="8" fill="{fill}" stroke="{INK}" stroke-width="2.5"/>')
        parts.append(f'<circle cx="{cx + sx * 35}" cy="{cy + 4}" r="3.5" fill="{shadow}"/>')
    parts.append(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" stroke="{INK}" stroke-width="3"/>')
    parts.append(f'<path d="M{cx - 22} {cy + 28} Q{cx} {cy + 38} {cx + 22} {cy + 28}" stroke="{shadow}" stroke-width="3" '
                 f'stroke-linecap="round" fill="none"/>')
    # blush and nose
    for sx in (-1, 1):
        parts.append(f'<ellipse cx="{cx + sx * 21}" cy="{cy + 13}" rx="7" ry="4.5" fill="{ROSE}" fill-opacity="0.55"/>')
    parts.append(f'<path d="M{cx - 3} {cy + 10} Q{cx} {cy + 13} {cx + 3} {cy + 10}" stroke="{shadow}" stroke-width="2.2" '
                 f'stroke-linecap="round" fill="none"/>')
    # blanket with its hem turned down, and the pattern of its colour
    parts.append('<clipPath id="blanket"><rect x="14" y="104" width="122" height="46" rx="13"/></clipPath>')
    parts.append(f'<rect x="14" y="104" width="122" height="46" rx="13" fill="{cloth}" stroke="{INK}" stroke-width="2.5"/>')
    parts.append(f'<g clip-path="url(#blanket)">{pattern(colour)}</g>')
    parts.append(f'<rect x="14" y="100" width="122" height="10" rx="5" fill="{PAPER}" stroke="{INK}" stroke-width="2.5"/>')
    if variant == 1:
        # hands resting on the hem
        for sx in (-1, 1):
            parts.append(f'<circle cx="{cx + sx * 24}" cy="101" r="8.5" fill="{fill}" stroke="{INK}" stroke-width="2.5"/>')
            parts.append(f'<path d="M{cx + sx * 24 - 4} 97 v5 M{cx + sx * 24} 96 v6 M{cx + sx * 24 + 4} 97 v5" '
                         f'stroke="{shadow}" stroke-width="1.6" stroke-linecap="round"/>')
    return svg("\n".join(parts) + "\n")


def eyes(colour):
    iris = EYES[colour]
    out = []
    for x, y in EYE_AT:
        out.append(f'<circle cx="{x}" cy="{y}" r="7.6" fill="{iris}" stroke="{INK}" stroke-width="1.8"/>')
        out.append(f'<circle cx="{x}" cy="{y + 0.5}" r="3.4" fill="{INK}"/>')
        out.append(f'<circle cx="{x + 2.6}" cy="{y - 2.8}" r="2.1" fill="{PAPER}"/>')
    return svg("\n".join(out) + "\n")


def closed_eyes():
    out = []
    for x, y in EYE_AT:
        out.append(f'<path d="M{x - 7.5} {y} Q{x} {y + 6.5} {x + 7.5} {y}" stroke="{INK}" stroke-width="2.6" '
                   f'stroke-linecap="round" fill="none"/>')
        for dx in (-4.5, 0, 4.5):
            out.append(f'<path d="M{x + dx} {y + 3.6} l{dx * 0.25} 3" stroke="{INK}" stroke-width="1.6" stroke-linecap="round"/>')
    return svg("\n".join(out) + "\n")


def freckles(skin):
    dot = SKINS[skin][2]
    at = [(50, 67), (55, 71), (58, 65), (45, 71), (92, 65), (95, 71), (100, 67), (105, 71), (71, 63), (79, 63)]
    return svg("".join(f'<circle cx="{x}" cy="{y}" r="2.1" fill="{dot}"/>' for x, y in at) + "\n")


def mouth(n):
    x, y = 75, 75
    if n == 1:  # smile
        d = f'<path d="M{x - 7} {y - 1} Q{x} {y + 7} {x + 7} {y - 1}" stroke="{INK}" stroke-width="2.6" stroke-linecap="round" fill="none"/>'
    elif n == 2:  # "o"
        d = f'<ellipse cx="{x}" cy="{y + 1.5}" rx="3.8" ry="4.6" fill="{MOUTH_INSIDE}" stroke="{INK}" stroke-width="2"/>'
    elif n == 3:  # laughing, tongue out
        d = (f'<path d="M{x - 8} {y - 2} Q{x} {y - 1} {x + 8} {y - 2} Q{x + 6} {y + 8} {x} {y + 8} Q{x - 6} {y + 8} {x - 8} {y - 2} Z" '
             f'fill="{MOUTH_INSIDE}" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>'
             f'<ellipse cx="{x}" cy="{y + 5}" rx="3.6" ry="2.2" fill="{ROSE}"/>')
    else:  # cat mouth
        d = (f'<path d="M{x - 7} {y} Q{x - 3.5} {y + 4.5} {x} {y} Q{x + 3.5} {y + 4.5} {x + 7} {y}" stroke="{INK}" '
             f'stroke-width="2.4" stroke-linecap="round" stroke-linejoin="round" fill="none"/>')
    return svg(d + "\n")


def arc_point(angle_deg, radius):
    cx, cy, _ = HEAD
    a = math.radians(angle_deg)
    return cx + radius * math.cos(a), cy - radius * math.sin(a)


def cap_path(rad, edge):
    """The hair's outer arc over the crown, from the left side to the right, closed by `edge` back."""
    lx, ly = arc_point(172, rad)
    rx, ry = arc_point(8, rad)
    return f'M{lx:.1f} {ly:.1f} A{rad} {rad} 0 0 1 {rx:.1f} {ry:.1f} {edge} Z'


# Four cuts, each with a silhouette of its own, all covering enough of the crown to show the colour.
def hair(colour, n):
    fill, strand = HAIRS[colour]
    shapes = []   # drawn with an ink rim underneath, so overlapping shapes read as one mass
    strands = []
    if n == 1:  # scalloped fringe and a curl on top
        shapes.append(cap_path(39, "Q106 30 96 38 Q86 28 75 36 Q64 28 54 38 Q44 30 36.4 50.6"))
        shapes.append("M72 22 C60 6 86 2 86 12 C86 20 76 20 77 14 C78 10 82 11 81 14 C80 22 70 22 72 22 Z")
        strands += ["M54 26 Q60 22 66 24", "M88 24 Q94 24 98 30"]
    elif n == 2:  # three tufts
        shapes.append(cap_path(38, "Q104 34 90 34 Q75 40 60 34 Q46 34 37.4 50.7"))
        for tx, ty, rr in ((58, 21, 9.5), (75, 14, 11), (92, 21, 9.5)):
            shapes.append(f"M{tx - rr} {ty + 8} Q{tx - rr * 0.4} {ty - rr * 1.3} {tx} {ty - rr} Q{tx + rr * 0.6} {ty - rr * 1.2} {tx + rr} {ty + 8} Z")
        strands += ["M66 30 Q70 22 74 28", "M80 28 Q84 22 88 30"]
    elif n == 3:  # side part sweeping to the left
        shapes.append(cap_path(39.5, "Q110 34 98 30 Q80 26 62 38 Q48 50 38 64 Q34 58 35.9 50.5"))
        strands += ["M96 30 Q80 30 66 40", "M90 22 Q72 22 56 36", "M104 40 Q102 32 96 30"]
    else:  # fluffy curls all round
        shapes.append(cap_path(38, "Q108 40 100 38 Q92 34 84 38 Q75 32 66 38 Q58 34 50 38 Q42 40 37.4 50.7"))
        for ang in range(172, 0, -22):
            x, y = arc_point(ang, 36)
            shapes.append(f"M{x + 9:.1f} {y:.1f} A9 9 0 1 1 {x - 9:.1f} {y:.1f} A9 9 0 1 1 {x + 9:.1f} {y:.1f} Z")
        strands += ["M60 28 q4 -4 8 0", "M80 26 q4 -4 8 0", "M70 20 q4 -4 8 0"]
    rim = "".join(f'<path d="{d}" fill="{INK}" stroke="{INK}" stroke-width="5.5" stroke-linejoin="round"/>' for d in shapes)
    mass = "".join(f'<path d="{d}" fill="{fill}"/>' for d in shapes)
    lines = "".join(f'<path d="{d}" stroke="{strand}" stroke-width="2.2" stroke-linecap="round" fill="none"/>' for d in strands)
    return svg(rim + "\n" + mass + "\n" + lines + "\n")


def hairpin():
    x, y = 104, 29
    return svg(f'<g stroke="{INK}" stroke-width="2.2" stroke-linejoin="round">'
               f'<path d="M{x} {y} L{x - 13} {y - 8} Q{x - 16} {y} {x - 13} {y + 8} Z" fill="{ROSE}"/>'
               f'<path d="M{x} {y} L{x + 13} {y - 8} Q{x + 16} {y} {x + 13} {y + 8} Z" fill="{ROSE}"/>'
               f'<circle cx="{x}" cy="{y}" r="4" fill="{PAPER}"/></g>\n')


def cot():
    slats = "".join(f'<path d="M{x} 152 V160" stroke="{INK}" stroke-opacity="0.35" stroke-width="2" stroke-linecap="round"/>'
                    for x in range(28, 124, 12))
    return svg(f'<path d="M24 162 V168 M126 162 V168" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
               f'<rect x="12" y="148" width="126" height="16" rx="6" fill="{CREAM}" stroke="{INK}" stroke-width="3"/>'
               f'{slats}'
               f'<rect x="6" y="140" width="138" height="12" rx="6" fill="{WOOD}" stroke="{INK}" stroke-width="3"/>'
               f'<path d="M14 144 H136" stroke="{PAPER}" stroke-opacity="0.5" stroke-width="2" stroke-linecap="round"/>'
               '\n')


def cot_shadow():
    return svg(f'<ellipse cx="75" cy="165" rx="70" ry="5" fill="{INK}" fill-opacity="0.14"/>'
               f'<rect x="12" y="26" width="126" height="116" rx="30" fill="{INK}" fill-opacity="0.08"/>\n')


def worn_tag():
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="48" height="34" viewBox="0 0 48 34">\n'
            f'<rect x="3" y="5" width="42" height="26" rx="6" fill="{INK}" fill-opacity="0.14"/>'
            f'<rect x="2" y="2" width="42" height="26" rx="6" fill="{PAPER}" stroke="{INK}" stroke-width="2.5"/>'
            f'<circle cx="9" cy="15" r="2.6" fill="{CREAM}" stroke="{INK}" stroke-width="1.6"/>'
            f'<path d="M16 11 H37 M16 19 H31" stroke="{INK}" stroke-opacity="0.55" stroke-width="2.2" stroke-linecap="round"/>\n'
            '</svg>\n')


def main():
    for colour in CLOTHES:
        for skin in SKINS:
            for variant in (1, 2):
                write(f"assets/baby_body/img_baby_{colour}_skin_{skin}_var_{variant}.svg", body(colour, skin, variant))
    for skin in SKINS:
        write(f"assets/freckles/img_baby_freckles_skin_{skin}.svg", freckles(skin))
    for colour in EYES:
        write(f"assets/baby_eyes/img_baby_eyes_{colour}.svg", eyes(colour))
    for n in range(1, 5):
        write(f"assets/baby_mouth/img_baby_mouth_{n}.svg", mouth(n))
    for colour in HAIRS:
        for n in range(1, 5):
            write(f"assets/baby_hair/img_baby_hair_{colour}_{n}.svg", hair(colour, n))
    write("img_baby_eyes_closed.svg", closed_eyes())
    write("img_baby_hairpin.svg", hairpin())
    write("img_baby_cot.svg", cot())
    write("img_baby_cot_shadow.svg", cot_shadow())
    write("img_baby_tag_worn.svg", worn_tag())


if __name__ == "__main__":
    main()
