#!/usr/bin/env python3
"""Draws the navigation tree's icons (32 x 32, 32-bit ICO) into this folder.

Run it from anywhere: python3 resources/pic/make_icons.py
"""
import math
import os
import struct

SIZE = 32
HERE = os.path.dirname(os.path.abspath(__file__))


class Canvas:
    def __init__(self):
        self.px = [[(0, 0, 0, 0)] * SIZE for _ in range(SIZE)]

    def put(self, x, y, c):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.put(x, y0, c)
            self.put(x, y1, c)
        for y in range(y0, y1 + 1):
            self.put(x0, y, c)
            self.put(x1, y, c)

    def disc(self, cx, cy, r, c):
        for y in range(SIZE):
            for x in range(SIZE):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.put(x, y, c)

    def line(self, x0, y0, x1, y1, c, w=1):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            x = round(x0 + (x1 - x0) * i / n)
            y = round(y0 + (y1 - y0) * i / n)
            self.rect(x, y, x + w - 1, y + w - 1, c)


DARK = (60, 60, 60, 255)
GREY = (128, 128, 128, 255)
LIGHT = (200, 200, 200, 255)
WHITE = (250, 250, 250, 255)
BLUE = (70, 130, 220, 255)
GREEN = (80, 170, 90, 255)
ORANGE = (230, 150, 40, 255)
RED = (200, 60, 50, 255)


def portable(screen, keys=True, has_screen=True):
    c = Canvas()
    c.rect(19, 1, 21, 9, DARK)            # antenna
    c.rect(9, 8, 23, 30, DARK)            # body
    c.frame(9, 8, 23, 30, (30, 30, 30, 255))
    c.rect(13, 6, 15, 8, GREY)            # knob
    if has_screen:
        c.rect(11, 11, 21, 17, screen)
    else:
        c.rect(11, 11, 21, 13, GREY)      # speaker grille
        c.rect(11, 15, 21, 15, GREY)
        c.rect(11, 17, 21, 17, GREY)
    if keys:
        for row in range(3):
            for col in range(3):
                c.rect(11 + col * 4, 20 + row * 3, 12 + col * 4, 21 + row * 3, LIGHT)
    return c


def mobile():
    c = Canvas()
    c.rect(2, 10, 29, 24, DARK)
    c.frame(2, 10, 29, 24, (30, 30, 30, 255))
    c.rect(5, 13, 17, 18, BLUE)
    c.disc(23, 17, 3, GREY)
    for col in range(4):
        c.rect(5 + col * 4, 20, 7 + col * 4, 22, LIGHT)
    c.line(27, 10, 29, 3, DARK, 2)
    return c


def gear():
    c = Canvas()
    for k in range(8):
        a = k * math.pi / 4
        x = 16 + math.cos(a) * 11
        y = 16 + math.sin(a) * 11
        c.disc(x, y, 3, GREY)
    c.disc(16, 16, 10, GREY)
    c.disc(16, 16, 4, WHITE)
    return c


def menu():
    c = Canvas()
    c.rect(4, 4, 27, 27, LIGHT)
    c.frame(4, 4, 27, 27, GREY)
    for y in (9, 15, 21):
        c.rect(8, y, 23, y + 2, DARK)
    return c


def envelope():
    c = Canvas()
    c.rect(3, 8, 28, 24, WHITE)
    c.frame(3, 8, 28, 24, GREY)
    c.line(3, 8, 15, 17, GREY)
    c.line(28, 8, 16, 17, GREY)
    return c


def buttons():
    c = Canvas()
    for row in range(3):
        for col in range(3):
            x = 4 + col * 9
            y = 4 + row * 9
            c.rect(x, y, x + 6, y + 6, GREY)
            c.frame(x, y, x + 6, y + 6, DARK)
    return c


def gps():
    c = Canvas()
    c.disc(16, 11, 8, RED)
    for y in range(17, 29):
        half = max(0, (29 - y) // 2)
        c.rect(16 - half, y, 16 + half, y, RED)
    c.disc(16, 11, 3, WHITE)
    return c


def man_down():
    c = Canvas()
    c.rect(2, 26, 29, 27, GREY)
    c.disc(6, 21, 3, ORANGE)
    c.line(9, 22, 22, 22, DARK, 2)
    c.line(13, 22, 16, 17, DARK, 2)
    c.line(22, 22, 27, 19, DARK, 2)
    c.line(22, 22, 27, 24, DARK, 2)
    return c


def folder():
    c = Canvas()
    c.rect(3, 7, 13, 10, GREY)
    c.rect(3, 10, 28, 26, LIGHT)
    c.frame(3, 10, 28, 26, GREY)
    return c


YELLOW = (250, 210, 60, 255)


def channel(kind, active):
    """A channel: a sine wave (analog), blocks (digital) or both (mixed) on a
    card; the active channel's card is yellow."""
    c = Canvas()
    c.rect(2, 5, 29, 26, YELLOW if active else WHITE)
    c.frame(2, 5, 29, 26, DARK if active else GREY)
    if kind in ("analog", "mix"):
        top = 9 if kind == "mix" else 11
        amp = 3 if kind == "mix" else 5
        prev = None
        for x in range(5, 27):
            y = round(top + amp - amp * math.sin((x - 5) * math.pi / 5.5))
            if prev is not None:
                c.line(x - 1, prev, x, y, GREEN, 2)
            prev = y
    if kind in ("digital", "mix"):
        y0 = 18 if kind == "mix" else 12
        for k, h in enumerate((1, 0, 1, 1, 0, 1)):
            x = 5 + k * 4
            c.rect(x, y0 + (0 if h else 4), x + 2, y0 + 6, BLUE)
    return c


def write_ico(canvas, name):
    rows = b""
    for y in range(SIZE - 1, -1, -1):
        for x in range(SIZE):
            r, g, b, a = canvas.px[y][x]
            rows += bytes((b, g, r, a))
    mask = b"\x00" * (SIZE * 4)   # 32 pixels a row: 4 bytes, already a multiple of 4
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, len(rows) + len(mask), 0, 0, 0, 0)
    image = header + rows + mask
    icon = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 22)
    path = os.path.join(HERE, name)
    with open(path + ".tmp", "wb") as f:
        f.write(icon + image)
    os.replace(path + ".tmp", path)


ICONS = {
    "one_radio_l.ico": portable(BLUE),
    "one_radio_z.ico": portable(GREEN),
    "one_radio_n.ico": portable(BLUE, has_screen=False),
    "one_radio_m.ico": mobile(),
    "grey_general_settings.ico": gear(),
    "grey_menu.ico": menu(),
    "grey_messages.ico": envelope(),
    "grey_buttons.ico": buttons(),
    "grey_gps.ico": gps(),
    "grey_man_down.ico": man_down(),
    "grey_folder.ico": folder(),
}
# The test mode's icon buttons: idle (1409), active (1419); the busy
# indicator (1515) alternates between the two.
def lamp(colour):
    c = Canvas()
    c.disc(15.5, 15.5, 13, DARK)
    c.disc(15.5, 15.5, 11, colour)
    c.disc(11, 11, 3, WHITE)
    return c


ICONS["test_idle.ico"] = lamp(GREY)
ICONS["test_active.ico"] = lamp(RED)

# The repeater's channel icons: the device tree's and the channel list's.
for _kind in ("analog", "digital", "mix"):
    for _state, _active in (("def", False), ("hl", True)):
        ICONS["%s_chn_%s.ico" % (_kind, _state)] = channel(_kind, _active)
        ICONS["%s_chn_%s_32.ico" % (_kind, _state)] = channel(_kind, _active)

if __name__ == "__main__":
    for file_name, drawing in ICONS.items():
        write_ico(drawing, file_name)
