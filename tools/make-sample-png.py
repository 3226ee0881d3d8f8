#!/usr/bin/env python3
"""Writes samples/sample.png: a small floor plan (walls, a door swing, two rooms filled
in colour) as an 8-bit RGB PNG, made from nothing but the standard library."""
import math
import struct
import sys
import zlib
from pathlib import Path

WIDTH, HEIGHT = 96, 64
WHITE, BLACK = (255, 255, 255), (0, 0, 0)
ROOM_A, ROOM_B = (204, 229, 255), (255, 236, 204)


def plan():
    pixels = [[WHITE] * WIDTH for _ in range(HEIGHT)]

    def fill(x0, y0, x1, y1, colour):
        for y in range(y0, y1):
            for x in range(x0, x1):
                pixels[y][x] = colour

    fill(8, 8, 48, 56, ROOM_A)
    fill(48, 8, 88, 56, ROOM_B)
    # Outer walls and the wall between the rooms, two pixels thick.
    fill(6, 6, 90, 8, BLACK)
    fill(6, 56, 90, 58, BLACK)
    fill(6, 6, 8, 58, BLACK)
    fill(88, 6, 90, 58, BLACK)
    fill(47, 6, 49, 58, BLACK)
    # A door in the middle wall and its swing.
    fill(47, 26, 49, 38, ROOM_A)
    for step in range(0, 91, 3):
        a = math.radians(step)
        x = round(48 - 12 * math.sin(a))
        y = round(26 + 12 * math.cos(a))
        pixels[y][x] = BLACK
    return pixels


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(pixels):
    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in pixels)
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


if __name__ == "__main__":
    target = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "samples" / "sample.png"
    target.write_bytes(png(plan()))
