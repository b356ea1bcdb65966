#!/usr/bin/env python3
"""Writes the layer pictures of the parents' portraits as SVG sources.

Every layer of a portrait is a full-frame picture of the same size, so the portrait stacks them
without placing anything. The fills are the ward's trait colours (docs/ART.md), shared with the
babies: a red-haired mother, her red-haired baby and the red of the splash are one red.

    python3 tools/portraits/make_portraits.py

rewrites src/game/screens/baby_match/parent/portrait_object/{mother,father}_assets/. Run it after
changing this file and commit what it writes; the build bakes the SVGs like any other picture.
"""

import os
import sys

W, H = 144, 176
INK = "#3B2F2F"

SKINS = {  # index: (fill, shade, freckle dots)
    1: ("#F6D7C3", "#E9BDA4", "#B9785A"),
    2: ("#D9A178", "#C48A62", "#8A5434"),
    3: ("#8D5A3B", "#74472D", "#4A2A18"),
}
HAIR = {  # colour: (fill, shade for strands, brows)
    "black": ("#2E2624", "#5A4B46", "#2E2624"),
    "brown": ("#7A5230", "#553820", "#553820"),
    "blonde": ("#E9C46A", "#C29A3E", "#B58A38"),
    "red": ("#C0603A", "#8E4428", "#8E4428"),
}
EYES = {"brown": "#6B4226", "blue": "#4A78A8", "green": "#5E9468"}

# Parents' clothes keep clear of the four favourite colours, so nobody reads a hint into a shirt.
CLOTHES = {
    "ppm": ["#9C7BA8", "#5FA3A0", "#E0B25A", "#C97B5A"],
    "ppf": ["#4F5D80", "#8E9A5B", "#9A918A", "#9E4F5C"],
}
BACKDROPS = {"ppm": ("#F6DCD3", "#EBC2B6"), "ppf": ("#DCE6F0", "#BED0E2")}


def svg(body, defs=""):
    head = f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">\n'
    if defs:
        head += f"  <defs>{defs}</defs>\n"
    return head + body + "</svg>\n"


def group(inner, width=2.5):
    return (f'  <g stroke="{INK}" stroke-width="{width}" stroke-linecap="round" stroke-linejoin="round">\n'
            f"{inner}  </g>\n")


def path(d, fill="none", extra=""):
    return f'    <path d="{d}" fill="{fill}"{extra}/>\n'


# ---- background photo, face, eyes, mouth, freckles ----

def back(pp):
    light, dark = BACKDROPS[pp]
    defs = (f'<radialGradient id="pool" cx="0.5" cy="0.4" r="0.7">'
            f'<stop offset="0" stop-color="{light}"/><stop offset="1" stop-color="{dark}"/></radialGradient>')
    body = f'  <rect x="0" y="0" width="{W}" height="{H}" fill="url(#pool)"/>\n'
    # A studio backdrop's soft fold, so the photo is a place and not a colour card.
    body += f'  <path d="M 0 150 Q 72 136 144 150" fill="none" stroke="{dark}" stroke-width="3" opacity="0.8"/>\n'
    return svg(body, defs)


HEAD = "M 39 78 C 39 52 54 41 72 41 C 90 41 105 52 105 78 C 105 104 91 121 72 121 C 53 121 39 104 39 78 Z"


def face(pp, skin):
    fill, shade, _ = SKINS[skin]
    inner = path("M 61 104 L 61 168 L 83 168 L 83 104 Z", fill)
    inner += path("M 61 112 Q 72 124 83 112 L 83 120 Q 72 128 61 120 Z", shade, ' stroke="none"')
    inner += f'    <ellipse cx="39" cy="84" rx="6.5" ry="9.5" fill="{fill}"/>\n'
    inner += f'    <ellipse cx="105" cy="84" rx="6.5" ry="9.5" fill="{fill}"/>\n'
    inner += path("M 38 80 Q 41 84 38 89 M 106 80 Q 103 84 106 89", "none", f' stroke="{shade}" stroke-width="2"')
    inner += path(HEAD, fill)
    jaw = "M 60 117 Q 72 123 84 117" if pp == "ppf" else "M 64 118 Q 72 121 80 118"
    inner += path(jaw, "none", f' stroke="{shade}" stroke-width="2"')
    inner += path("M 70 85 Q 67 92 71 94 Q 73 95 75 93", "none", ' stroke-width="1.8" opacity="0.7"')
    blush = f'    <circle cx="52" cy="97" r="6" fill="#E7A8A0" opacity="0.55" stroke="none"/>\n'
    blush += f'    <circle cx="92" cy="97" r="6" fill="#E7A8A0" opacity="0.55" stroke="none"/>\n'
    return svg(group(inner + blush))


def eyes(pp, colour):
    iris = EYES[colour]
    inner = ""
    for cx in (58, 86):
        inner += f'    <ellipse cx="{cx}" cy="82" rx="7.5" ry="6.2" fill="#FFFDF8" stroke-width="1.6"/>\n'
        inner += f'    <circle cx="{cx}" cy="82.4" r="5" fill="{iris}" stroke-width="1.2"/>\n'
        inner += f'    <circle cx="{cx}" cy="82.4" r="1.9" fill="{INK}" stroke="none"/>\n'
        inner += f'    <circle cx="{cx + 1.6}" cy="80.8" r="1.2" fill="#FFFFFF" stroke="none"/>\n'
    if pp == "ppm":
        inner += path("M 51 79 L 48.5 76.5 M 52.5 77.5 L 51 74.5 M 93 79 L 95.5 76.5 M 91.5 77.5 L 93 74.5",
                      "none", ' stroke-width="1.5"')
    return svg(group(inner))


def mouth(pp):
    if pp == "ppm":
        inner = path("M 63 101 Q 72 111 81 101 Q 72 104.5 63 101 Z", "#C96A6A", ' stroke-width="1.8"')
    else:
        inner = path("M 62 102 Q 72 110 82 102", "none", ' stroke-width="2.2"')
    return svg(group(inner))


# Dots of one cheek, mirrored for the other; a few over the nose join them.
FRECKLE_DOTS = [(49, 91, 1.6), (54, 89, 1.4), (46, 96, 1.5), (52, 95, 1.7), (57, 93, 1.3), (49, 100, 1.3),
                (55, 99, 1.4)]
NOSE_DOTS = [(68, 89, 1.2), (76, 89, 1.2), (72, 87, 1.1)]


def freckles(pp, skin):
    dot = SKINS[skin][2]
    body = ""
    for x, y, r in FRECKLE_DOTS:
        body += f'  <circle cx="{x}" cy="{y}" r="{r + 0.2}" fill="{dot}"/>\n'
        body += f'  <circle cx="{144 - x}" cy="{y}" r="{r + 0.2}" fill="{dot}"/>\n'
    for x, y, r in NOSE_DOTS:
        body += f'  <circle cx="{x}" cy="{y}" r="{r}" fill="{dot}"/>\n'
    return svg(body)


# ---- clothes: four cuts per set, each with its own colour ----

SHOULDERS = "M 6 176 C 8 150 28 136 56 132 L 88 132 C 116 136 136 150 138 176 Z"


def darker(hex_colour, amount=0.8):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02X%02X%02X" % (int(r * amount), int(g * amount), int(b * amount))


def clothes(pp, n):
    fill = CLOTHES[pp][n - 1]
    shade = darker(fill)
    cream = "#F6EBD9"
    inner = ""
    if pp == "ppm":
        if n == 1:  # round-necked blouse with a little bow
            inner += path("M 6 176 C 8 150 28 136 56 132 Q 72 148 88 132 C 116 136 136 150 138 176 Z", fill)
            inner += path("M 72 146 L 65 141 L 65 151 Z M 72 146 L 79 141 L 79 151 Z", shade, ' stroke-width="1.8"')
        elif n == 2:  # wrap top with a deep V
            inner += path("M 6 176 C 8 150 28 136 56 132 L 72 162 L 88 132 C 116 136 136 150 138 176 Z", fill)
            inner += path("M 72 162 L 96 176", "none", ' stroke-width="2"')
        elif n == 3:  # dress with a round cream collar
            inner += path(SHOULDERS, fill)
            inner += path("M 56 132 Q 50 148 66 148 Q 72 146 72 140 Q 72 146 78 148 Q 94 148 88 132 Q 72 142 56 132 Z",
                          cream, ' stroke-width="2"')
            inner += f'    <circle cx="72" cy="158" r="2.5" fill="{shade}" stroke-width="1.5"/>\n'
        else:  # polo-neck jumper, ribbed
            inner += path(SHOULDERS, fill)
            inner += path("M 60 110 L 60 136 Q 72 140 84 136 L 84 110 Q 72 114 60 110 Z", fill)
            inner += path("M 65 116 V 134 M 72 117 V 136 M 79 116 V 134", "none", f' stroke="{shade}" stroke-width="2"')
    else:
        if n == 1:  # shirt with a pointed collar and a tie
            inner += path(SHOULDERS, fill)
            inner += path("M 66 134 L 72 150 L 78 134 Z", cream, ' stroke-width="1.8"')
            inner += path("M 69.5 142 L 74.5 142 L 77 172 L 72 176 L 67 172 Z", "#B04A3E", ' stroke-width="1.8"')
            inner += path("M 56 130 L 70 148 L 62 152 Z M 88 130 L 74 148 L 82 152 Z", cream, ' stroke-width="2"')
        elif n == 2:  # crew-neck T-shirt
            inner += path("M 6 176 C 8 150 28 136 56 132 Q 72 142 88 132 C 116 136 136 150 138 176 Z", fill)
            inner += path("M 57 135 Q 72 146 87 135", "none", f' stroke="{shade}" stroke-width="3"')
        elif n == 3:  # hoodie: the hood lies round the neck, two cords
            inner += path(SHOULDERS, fill)
            inner += path("M 50 134 Q 72 156 94 134 Q 96 128 88 126 Q 72 142 56 126 Q 48 128 50 134 Z", shade,
                          ' stroke-width="2"')
            inner += path("M 66 146 L 64 166 M 78 146 L 80 166", "none", f' stroke="{cream}" stroke-width="2.5"')
        else:  # V-neck jumper over a shirt collar
            inner += path("M 6 176 C 8 150 28 136 56 132 L 72 156 L 88 132 C 116 136 136 150 138 176 Z", fill)
            inner += path("M 58 130 L 66 144 L 72 134 L 78 144 L 86 130 L 72 132 Z", cream, ' stroke-width="1.8"')
            inner += path("M 60 136 L 72 156 L 84 136", "none", f' stroke="{shade}" stroke-width="2.5"')
    return svg(group(inner))


# ---- hair: four styles per set, a front (with the brows) and a back part behind the head ----

def brows(pp, colour):
    brow = HAIR[colour][2]
    width = "2.6" if pp == "ppm" else "3.6"
    d = "M 50 72 Q 57 67.5 65 71 M 79 71 Q 87 67.5 94 72" if pp == "ppm" else "M 49 72 Q 57 68 65 70.5 M 79 70.5 Q 87 68 95 72"
    return f'  <path d="{d}" fill="none" stroke="{brow}" stroke-width="{width}" stroke-linecap="round"/>\n'


def curls(circles, fill):
    return "".join(f'    <circle cx="{x}" cy="{y}" r="{r}" fill="{fill}"/>\n' for x, y, r in circles)


MOTHER_CURLS_BACK = [(34, 62, 15), (30, 86, 15), (32, 110, 14), (42, 128, 13), (46, 40, 15), (72, 30, 17),
                     (98, 40, 15), (110, 62, 15), (114, 86, 15), (112, 110, 14), (102, 128, 13)]
MOTHER_CURLS_FRONT = [(44, 56, 10), (54, 46, 11), (66, 42, 11), (78, 42, 11), (90, 46, 11), (100, 56, 10),
                      (40, 70, 8), (104, 70, 8)]
FATHER_CURLS_FRONT = [(44, 62, 9), (50, 50, 10), (62, 42, 11), (76, 40, 11), (89, 44, 10), (98, 54, 10),
                      (102, 66, 8), (41, 74, 6), (104, 76, 6)]


def hair_front(pp, n, colour):
    fill, shade, _ = HAIR[colour]
    s = f' stroke="{shade}" stroke-width="2"'
    inner = ""
    if pp == "ppm":
        if n == 1:  # long, parted in the middle
            inner += path("M 38 84 C 33 50 48 33 72 33 C 96 33 111 50 106 84 C 104 98 106 112 110 126 L 100 126 "
                          "C 96 106 98 82 95 62 C 86 58 78 52 72 45 C 66 52 58 58 49 62 C 46 82 48 106 44 126 "
                          "L 34 126 C 38 112 40 98 38 84 Z", fill)
            inner += path("M 72 45 L 72 35 M 62 40 Q 52 48 46 70 M 82 40 Q 92 48 98 70", "none", s)
        elif n == 2:  # bob with a straight fringe
            inner += path("M 35 86 C 33 48 50 34 72 34 C 94 34 111 48 109 86 L 111 116 L 100 118 C 100 96 100 78 98 64 "
                          "C 80 67 62 67 46 64 C 44 80 44 98 44 118 L 33 116 Z", fill)
            inner += path("M 56 50 L 55 64 M 66 46 L 66 65 M 78 46 L 78 65 M 88 50 L 89 64", "none", s)
        elif n == 3:  # bun on top, swept back
            inner += path("M 39 76 C 37 49 53 38 72 38 C 91 38 107 49 105 76 C 101 62 90 53 72 53 C 54 53 43 62 39 76 Z", fill)
            inner += path("M 60 54 Q 62 46 68 40 M 84 54 Q 82 46 76 40 M 72 53 L 72 39", "none", s)
        else:  # curls
            inner += curls(MOTHER_CURLS_FRONT, fill)
            inner += path("M 50 50 q 4 -4 8 0 M 70 40 q 4 -4 8 0 M 88 48 q 4 -4 8 0", "none", s)
    else:
        if n == 1:  # short crop with sideburns
            inner += path("M 39 76 C 37 46 53 36 72 36 C 91 36 107 46 105 76 C 103 66 100 59 96 55 C 82 59 62 59 48 55 "
                          "C 44 59 41 66 39 76 Z", fill)
            inner += path("M 39 74 L 39 88 L 43 88 L 44 70 Z M 105 74 L 105 88 L 101 88 L 100 70 Z", fill)
            inner += path("M 56 46 L 58 56 M 72 42 L 72 57 M 88 46 L 86 56", "none", s)
        elif n == 2:  # side parting with a quiff
            inner += path("M 38 78 C 33 42 52 29 78 29 C 98 29 111 42 106 78 C 104 64 100 57 96 54 C 84 51 70 55 58 63 "
                          "C 56 57 52 55 48 57 C 44 61 40 68 38 78 Z", fill)
            inner += path("M 52 44 Q 66 36 88 36 M 58 52 Q 72 44 94 44", "none", s)
        elif n == 3:  # short curls
            inner += curls(FATHER_CURLS_FRONT, fill)
            inner += path("M 56 44 q 4 -4 8 0 M 74 38 q 4 -4 8 0 M 90 48 q 4 -4 8 0", "none", s)
        else:  # shaggy, over the ears
            inner += path("M 35 84 C 32 46 51 33 72 33 C 93 33 112 46 109 84 L 104 80 C 102 72 100 66 97 61 L 89 67 "
                          "L 83 59 L 75 67 L 67 59 L 59 67 L 50 61 C 46 67 43 74 40 82 Z", fill)
            inner += path("M 35 80 L 33 98 L 42 96 Z M 109 80 L 111 98 L 102 96 Z", fill)
            inner += path("M 58 42 Q 54 50 53 58 M 72 38 L 72 56 M 86 42 Q 90 50 91 58", "none", s)
    return svg(group(inner) + brows(pp, colour))


def hair_back(pp, n, colour):
    fill, shade, _ = HAIR[colour]
    inner = ""
    if pp == "ppm":
        if n == 1:
            inner += path("M 34 72 C 31 40 50 30 72 30 C 94 30 113 40 110 72 L 116 152 C 100 160 44 160 28 152 Z", fill)
            inner += path("M 40 100 L 36 146 M 104 100 L 108 146", "none", f' stroke="{shade}" stroke-width="2"')
        elif n == 2:
            inner += path("M 32 80 C 30 42 50 32 72 32 C 94 32 114 42 112 80 L 114 120 C 104 126 40 126 30 120 Z", fill)
        elif n == 3:
            inner += f'    <circle cx="72" cy="30" r="15" fill="{fill}"/>\n'
            inner += path("M 62 24 Q 72 18 82 24 M 60 34 Q 72 42 84 34", "none", f' stroke="{shade}" stroke-width="2"')
            inner += path("M 38 74 C 36 46 52 36 72 36 C 92 36 108 46 106 74 Z", fill)
        else:
            inner += curls(MOTHER_CURLS_BACK, fill)
    else:
        if n == 1:
            inner += path("M 40 70 C 40 50 52 40 72 40 C 92 40 104 50 104 70 Z", fill, ' stroke="none"')
        elif n == 2:
            inner += path("M 40 74 C 38 48 52 36 72 36 C 92 36 106 48 104 74 Z", fill)
        elif n == 3:
            inner += curls([(40, 70, 9), (104, 70, 9), (46, 50, 10), (98, 50, 10)], fill)
        else:
            inner += path("M 34 80 C 32 44 50 32 72 32 C 94 32 112 44 110 80 L 110 102 C 100 106 44 106 34 102 Z", fill)
    return svg(group(inner))


# ---- the father's moustaches and beards ----

def moustache(m, colour):
    fill, shade, _ = HAIR[colour]
    if m == 1:  # a full brush over the lip
        inner = path("M 57 102 Q 60 93 72 95.5 Q 84 93 87 102 Q 80 100 72 101 Q 64 100 57 102 Z", fill, ' stroke-width="2"')
        inner += path("M 64 97 L 63 100 M 72 97 L 72 100 M 80 97 L 81 100", "none", f' stroke="{shade}" stroke-width="1.5"')
    else:  # handlebar with curled ends
        inner = path("M 72 96 C 64 92 58 96 54 101 C 60 102.5 66 101.5 72 99.5 C 78 101.5 84 102.5 90 101 "
                     "C 86 96 80 92 72 96 Z", fill, ' stroke-width="2"')
        inner += path("M 54 101 C 49 101 47 97 50 94.5 M 90 101 C 95 101 97 97 94 94.5", "none",
                      f' stroke="{fill}" stroke-width="4"')
        inner += path("M 54 101 C 49 101 47 97 50 94.5 M 90 101 C 95 101 97 97 94 94.5", "none", ' stroke-width="1.5"')
    return svg(group(inner))


def beard(m, colour):
    fill, shade, _ = HAIR[colour]
    if m == 1:  # full beard along the jaw, open round the mouth
        inner = path("M 40 84 C 41 112 56 130 72 130 C 88 130 103 112 104 84 C 101 98 95 106 86 110 "
                     "C 80 106 64 106 58 110 C 49 106 43 98 40 84 Z", fill)
        inner += path("M 52 114 q 2 4 5 5 M 72 122 l 0 5 M 87 119 q 3 -1 5 -5", "none", f' stroke="{shade}" stroke-width="1.8"')
    else:  # goatee on the chin
        inner = path("M 58 109 C 57 123 64 132 72 132 C 80 132 87 123 86 109 C 80 113 64 113 58 109 Z", fill)
        inner += path("M 66 118 Q 68 124 70 127 M 78 118 Q 76 124 74 127", "none", f' stroke="{shade}" stroke-width="1.8"')
    return svg(group(inner))


def write(root, rel, text):
    out = os.path.join(root, rel)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.join(here, "..", "..", "src", "game", "screens", "baby_match", "parent", "portrait_object")
    written = 0
    for pp, folder in (("ppm", "mother_assets"), ("ppf", "father_assets")):
        base = os.path.join(root, folder)
        files = {
            f"img_{pp}_back.svg": back(pp),
            f"img_{pp}_mouth.svg": mouth(pp),
        }
        for skin in SKINS:
            files[f"faces/img_{pp}_face_{skin}.svg"] = face(pp, skin)
            files[f"freckles/img_{pp}_freckles_{skin}.svg"] = freckles(pp, skin)
        for colour in EYES:
            files[f"eyes/img_{pp}_{colour}_eyes.svg"] = eyes(pp, colour)
        for n in range(1, 5):
            files[f"clothes/img_{pp}_clothes_{n}.svg"] = clothes(pp, n)
            for colour in HAIR:
                files[f"hair_{n}/img_{pp}_hair_{n}_{colour}.svg"] = hair_front(pp, n, colour)
                files[f"hair_{n}/img_{pp}_hair_{n}_{colour}_back.svg"] = hair_back(pp, n, colour)
        if pp == "ppf":
            for m in (1, 2):
                for colour in HAIR:
                    files[f"moustache_{m}/img_ppf_moustache_{m}_{colour}.svg"] = moustache(m, colour)
                    files[f"beard_{m}/img_ppf_beard_{m}_{colour}.svg"] = beard(m, colour)
        for rel, text in files.items():
            write(base, rel, text)
        written += len(files)
    print(f"{written} pictures written", file=sys.stderr)


if __name__ == "__main__":
    main()
