#!/usr/bin/env python3
"""Draws the program's icon "ICON0": a gas header pipe with two boiler branches under a gas
flame. Writes one 32 x 32 image, 24 bits per pixel, with its transparency mask, as an .ico."""

import struct
import sys

SIZE = 32


def flame(x, y, cx, cy, radius, tip):
    """Inside a flame: a disc at (cx, cy) drawn up to a point at height `tip`."""
    dx = x + 0.5 - cx
    dy = y + 0.5 - cy
    if dx * dx + dy * dy <= radius * radius:
        return True
    return tip <= y + 0.5 < cy and abs(dx) <= radius * (y + 0.5 - tip) / (cy - tip)


def shade(top, bottom, t):
    return tuple(round(a + (b - a) * t) for a, b in zip(top, bottom))


def pixel(x, y):
    """The colour (r, g, b) at column x, row y counted from the top, or None where transparent."""
    steel_light, steel_dark = (205, 220, 235), (40, 70, 110)
    outline = (20, 35, 60)
    # Flanges at both ends of the header, a little taller than the pipe.
    if (x in (1, 2) or x in (29, 30)) and 14 <= y <= 26:
        return outline if y in (14, 26) or x in (1, 30) else shade(steel_light, steel_dark, (y - 14) / 12)
    # The header pipe, lit from above.
    if 3 <= x <= 28 and 16 <= y <= 24:
        return outline if y in (16, 24) else shade(steel_light, steel_dark, (y - 16) / 8)
    # The burner nozzle on top of the header.
    if 14 <= x <= 17 and 14 <= y <= 15:
        return outline if x in (14, 17) else steel_dark
    # Two branches down to the boilers.
    for left in (7, 21):
        if left <= x <= left + 3 and 25 <= y <= 31:
            return outline if x in (left, left + 3) else shade(steel_light, steel_dark, (x - left) / 3)
    # The gas flame above the header: blue at the root, yellow core, orange mantle.
    if flame(x, y, 16, 10, 5, 0):
        if y >= 12:
            return (40, 110, 230) if flame(x, y, 16, 11, 3.2, 4) else (25, 70, 190)
        if flame(x, y, 16, 10, 2.8, 4):
            return (255, 225, 70)
        return (245, 120, 20)
    return None


def icon():
    rows = [[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)]
    colour = bytearray()
    mask = bytearray()
    for row in reversed(rows):  # bitmaps are stored bottom-up
        for p in row:
            r, g, b = p if p is not None else (0, 0, 0)
            colour += bytes((b, g, r))
        bits = 0
        for x, p in enumerate(row):
            if p is None:
                bits |= 1 << (31 - x)
        mask += struct.pack(">I", bits)  # 32 pixels: one 4-byte row, already aligned
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 24, 0, len(colour) + len(mask),
                         0, 0, 0, 0)
    image = header + bytes(colour) + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 24, len(image), 6 + 16)
    return directory + entry + image


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as out:
        out.write(icon())
