#!/usr/bin/env python3
"""Draws the window's pictures (icon, background, free/busy lamps) as PNG files.

Run once from this folder; the PNGs are kept in the repository and shipped
through frmMain.qrc. Plain Python, no imaging library needed.
"""
import struct
import zlib


def write_png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def coverage(inside, x, y, n=4):
    """Share of the pixel (x, y) for which inside(px, py) holds, by supersampling."""
    hits = 0
    for i in range(n):
        for j in range(n):
            if inside(x + (i + 0.5) / n, y + (j + 0.5) / n):
                hits += 1
    return hits / (n * n)


def blend(under, over, a):
    return tuple(round(u * (1 - a) + o * a) for u, o in zip(under, over))


def lamp(lit, glow):
    housing = (60, 60, 66, 255)
    def pixel(x, y):
        rgba = (0, 0, 0, 0)
        body = coverage(lambda px, py: 1 <= px <= 15 and 1 <= py <= 31, x, y)
        if body:
            rgba = blend(rgba, housing, 1) if body == 1 else (*housing[:3], round(255 * body))
        rim = coverage(lambda px, py: (px - 8) ** 2 + (py - 11) ** 2 <= 6.2 ** 2, x, y)
        if rim:
            d = ((x + 0.5 - 6.5) ** 2 + (y + 0.5 - 9) ** 2) ** 0.5
            shade = max(0.0, 1 - d / 9)
            colour = blend(lit, glow, shade) + (255,)
            rgba = blend(rgba, colour, rim)
        stem = coverage(lambda px, py: 6 <= px <= 10 and 20 <= py <= 29, x, y)
        if stem:
            rgba = blend(rgba, (140, 140, 148, 255), stem)
        return bytes(rgba)
    return pixel


def icon(x, y):
    rgba = (0, 0, 0, 0)
    def rounded(px, py):
        r = 6
        cx = min(max(px, 1 + r), 31 - r)
        cy = min(max(py, 1 + r), 31 - r)
        return (px - cx) ** 2 + (py - cy) ** 2 <= r * r
    a = coverage(rounded, x, y)
    if a:
        top, bottom = (40, 96, 168), (18, 52, 110)
        t = y / 31
        rgba = blend(rgba, blend(top, bottom, t) + (255,), a) if a < 1 else blend(top, bottom, t) + (255,)
    # a white ticket with a notch on each side
    def ticket(px, py):
        if not (6 <= px <= 26 and 10 <= py <= 22):
            return False
        return (px - 6) ** 2 + (py - 16) ** 2 > 4 and (px - 26) ** 2 + (py - 16) ** 2 > 4
    t = coverage(ticket, x, y)
    if t:
        rgba = blend(rgba, (250, 250, 245, 255), t)
    # perforation
    if x == 20 and 11 <= y <= 21 and y % 2 == 0:
        rgba = (40, 96, 168, 255)
    return bytes(rgba)


def background(x, y):
    t = y / 623
    base = blend((226, 232, 240), (246, 247, 250), t)
    if (x + y) % 24 < 2:
        base = blend(base, (255, 255, 255), 0.35)
    return bytes(base + (255,))


if __name__ == "__main__":
    write_png("imgFree.png", 16, 32, lamp((20, 150, 40), (170, 255, 170)))
    write_png("imgBusy.png", 16, 32, lamp((200, 30, 20), (255, 190, 120)))
    write_png("icon.png", 32, 32, icon)
    write_png("background.png", 562, 624, background)
