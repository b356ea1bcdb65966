#!/usr/bin/env python3
"""Turns an X window dump (xwd -root, a TrueColor screen) into a PNG, and tells how much of the
picture is more than one colour, so that a caller can tell a drawn window from an empty screen.

    xwd_to_png.py IN.xwd OUT.png    prints "<width>x<height> <share of pixels unlike the corner>"
"""
import struct
import sys
import zlib


def read_xwd(data):
    fields = struct.unpack(">25I", data[:100])
    header_size, version = fields[0], fields[1]
    if version != 7:
        sys.exit("not an X11 window dump")
    width, height = fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    masks = fields[14:17]
    colours = fields[19]
    if bits_per_pixel not in (24, 32):
        sys.exit(f"{bits_per_pixel} bits a pixel: only 24 and 32 are read")
    step = bits_per_pixel // 8
    start = header_size + 12 * colours
    order = "<" if byte_order == 0 else ">"
    shifts = [(m & -m).bit_length() - 1 for m in masks]
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + step * width]
        if step == 4:
            pixels = struct.unpack(f"{order}{width}I", line)
        else:
            pixels = [int.from_bytes(line[i:i + 3], "little" if order == "<" else "big")
                      for i in range(0, len(line), 3)]
        row = bytearray()
        for p in pixels:
            row += bytes(((p & m) >> s) & 0xFF for m, s in zip(masks, shifts))
        rows.append(bytes(row))
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\0" + r for r in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def main(argv):
    with open(argv[1], "rb") as f:
        width, height, rows = read_xwd(f.read())
    write_png(argv[2], width, height, rows)
    corner = rows[0][:3]
    unlike = sum(1 for r in rows[::4] for x in range(0, width, 4) if r[3 * x:3 * x + 3] != corner)
    sampled = len(rows[::4]) * len(range(0, width, 4))
    print(f"{width}x{height} {unlike / sampled:.3f}")


if __name__ == "__main__":
    main(sys.argv)
