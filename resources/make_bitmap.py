#!/usr/bin/env python3
"""Draws the menu picture "BITMAP0": a white "i" on a blue disc with a navy rim, on magenta, the
colour the menu draws transparent. Writes one 32 x 32 bitmap, 32 bits per pixel, as a .bmp."""

import struct
import sys

SIZE = 32
MAGENTA = (255, 0, 255)


def pixel(x, y):
    """The colour (r, g, b) at column x, row y counted from the top."""
    dx, dy = x + 0.5 - 16, y + 0.5 - 16
    d2 = dx * dx + dy * dy
    if d2 > 15 * 15:
        return MAGENTA
    if d2 > 13 * 13:
        return (0, 0, 128)  # navy rim
    # The letter: a dot above a stem with a foot.
    if (x - 15.5) ** 2 + (y - 8.5) ** 2 <= 2.3 ** 2:
        return (255, 255, 255)
    if 14 <= x <= 17 and 12 <= y <= 23 or 12 <= x <= 19 and 22 <= y <= 24:
        return (255, 255, 255)
    # The disc, lighter towards the top left.
    t = min(1.0, max(0.0, (dx + dy + 20) / 40))
    return tuple(round(a + (b - a) * t) for a, b in zip((120, 170, 240), (30, 80, 190)))


def bitmap():
    pixels = bytearray()
    for y in reversed(range(SIZE)):  # bitmaps are stored bottom-up
        for x in range(SIZE):
            r, g, b = pixel(x, y)
            pixels += bytes((b, g, r, 0))
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 32, 0, len(pixels), 2835, 2835, 0, 0)
    offset = 14 + len(info)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return header + info + bytes(pixels)


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as out:
        out.write(bitmap())
