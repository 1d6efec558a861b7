#!/usr/bin/env python3
"""Draws the object browser's images: browser1.bmp (images 0-39) and browser2.bmp (40-79),
16 x 16 each, side by side, on the mask colour RGB(0, 128, 128). Odd images repeat the even
one before them (the selected look). Run it to redraw: python3 draw_browser_images.py"""
import struct

SIZE = 16
MASK = (0, 128, 128)
COUNT = 40


def blank():
    return [[MASK for _ in range(SIZE)] for _ in range(SIZE)]


def rect(img, x0, y0, x1, y1, colour):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            img[y][x] = colour


def frame(img, x0, y0, x1, y1, colour):
    for x in range(x0, x1 + 1):
        img[y0][x] = img[y1][x] = colour
    for y in range(y0, y1 + 1):
        img[y][x0] = img[y][x1] = colour


def application():
    img = blank()
    rect(img, 1, 2, 14, 13, (255, 255, 255))
    frame(img, 1, 2, 14, 13, (0, 0, 128))
    rect(img, 2, 3, 13, 4, (0, 0, 160))
    rect(img, 3, 7, 6, 10, (200, 0, 0))
    rect(img, 9, 7, 12, 10, (0, 150, 0))
    return img


def server(body, mark=None):
    img = blank()
    rect(img, 4, 2, 11, 13, body)
    frame(img, 4, 2, 11, 13, (40, 40, 40))
    for y in (5, 8, 11):
        rect(img, 5, y, 10, y, (90, 90, 90))
    if mark is not None:
        rect(img, 10, 10, 14, 14, mark)
        frame(img, 10, 10, 14, 14, (0, 0, 0))
    return img


def sheet(header):
    img = blank()
    rect(img, 2, 1, 13, 14, (255, 255, 255))
    frame(img, 2, 1, 13, 14, (64, 64, 64))
    rect(img, 3, 2, 12, 4, header)
    for y in (7, 9, 11):
        rect(img, 4, y, 11, y, (128, 128, 128))
    return img


def table(header):
    img = blank()
    rect(img, 1, 2, 14, 13, (255, 255, 255))
    frame(img, 1, 2, 14, 13, (0, 0, 0))
    rect(img, 2, 3, 13, 4, header)
    for x in (5, 10):
        rect(img, x, 3, x, 12, (0, 0, 0))
    for y in (5, 8, 11):
        rect(img, 2, y, 13, y, (0, 0, 0))
    return img


def cursor():
    img = table((0, 128, 0))
    for i in range(6):
        rect(img, 8 + i // 2, 7 + i, 8 + i, 7 + i, (200, 0, 0))
    return img


def folder(star=False):
    img = blank()
    rect(img, 1, 3, 6, 4, (230, 190, 40))
    rect(img, 1, 5, 14, 13, (250, 210, 60))
    frame(img, 1, 5, 14, 13, (150, 110, 0))
    if star:
        rect(img, 10, 1, 12, 3, (255, 0, 0))
        rect(img, 11, 0, 11, 4, (255, 0, 0))
    return img


def images():
    drawn = {
        0: application(),
        2: server((170, 170, 170)),
        4: server((80, 120, 220), (240, 220, 0)),
        6: server((60, 190, 60)),
        8: server((80, 120, 220)),
        10: server((80, 120, 220), (0, 200, 0)),
        12: sheet((0, 0, 160)),
        14: sheet((160, 0, 0)),
        16: sheet((0, 140, 0)),
        18: sheet((160, 0, 160)),
        20: sheet((200, 120, 0)),
        22: table((0, 0, 160)),
        24: table((160, 0, 0)),
        26: table((0, 140, 0)),
        28: cursor(),
        30: folder(),
        78: folder(star=True),
    }
    out = []
    for index in range(2 * COUNT):
        if index in drawn:
            out.append(drawn[index])
        elif index % 2 == 1 and index - 1 in drawn:
            out.append(drawn[index - 1])
        else:
            out.append(blank())
    return out


def write_bmp(path, strip):
    width = SIZE * len(strip)
    row_bytes = (width * 3 + 3) & ~3
    pixels = bytearray()
    for y in reversed(range(SIZE)):
        row = bytearray()
        for img in strip:
            for r, g, b in img[y]:
                row += bytes((b, g, r))
        row += bytes(row_bytes - len(row))
        pixels += row
    header = struct.pack('<2sIHHI', b'BM', 14 + 40 + len(pixels), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, width, SIZE, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, 'wb') as f:
        f.write(header + info + pixels)


if __name__ == '__main__':
    all_images = images()
    write_bmp('browser1.bmp', all_images[:COUNT])
    write_bmp('browser2.bmp', all_images[COUNT:])
