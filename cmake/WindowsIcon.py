#!/usr/bin/env python3
"""Packs PNG pictures into one Windows .ico (PNG entries, as Windows Vista and later read them).

    WindowsIcon.py OUT.ico SIZE:PICTURE.png...
"""
import struct
import sys


def main(argv):
    out, entries = argv[1], []
    for arg in argv[2:]:
        size, path = arg.split(":", 1)
        with open(path, "rb") as f:
            data = f.read()
        if data[:8] != b"\x89PNG\r\n\x1a\n":
            sys.exit(f"{path}: not a PNG")
        entries.append((int(size), data))
    header = struct.pack("<HHH", 0, 1, len(entries))
    offset = len(header) + 16 * len(entries)
    directory, images = b"", b""
    for size, data in entries:
        side = 0 if size >= 256 else size  # 0 stands for 256 in an icon's directory
        directory += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        images += data
        offset += len(data)
    with open(out, "wb") as f:
        f.write(header + directory + images)


if __name__ == "__main__":
    main(sys.argv)
