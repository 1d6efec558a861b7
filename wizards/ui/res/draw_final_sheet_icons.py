#!/usr/bin/env python3
"""Draws the final sheet's icons: html_source.ico (the HTML source window: a page with the
angle brackets of markup) and saved_entry_menu.ico (the kept entries' menu button: a list
with a drop-down arrow), each 16 x 16 and 32 x 32, 32 bits with alpha.
Run it to redraw: python3 draw_final_sheet_icons.py"""
import struct

CLEAR = (0, 0, 0, 0)


def blank(size):
    return [[CLEAR for _ in range(size)] for _ in range(size)]


def rect(img, x0, y0, x1, y1, colour):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            img[y][x] = colour + (255,)


def frame(img, x0, y0, x1, y1, colour):
    for x in range(x0, x1 + 1):
        img[y0][x] = img[y1][x] = colour + (255,)
    for y in range(y0, y1 + 1):
        img[y][x0] = img[y][x1] = colour + (255,)


def html_page(size):
    s = size // 16
    img = blank(size)
    rect(img, 2 * s, 1 * s, 13 * s, 15 * s - 1, (255, 255, 255))
    frame(img, 2 * s, 1 * s, 13 * s, 15 * s - 1, (64, 64, 64))
    rect(img, 3 * s, 2 * s, 12 * s, 3 * s, (0, 70, 160))
    # "<" and ">" in red, a slash between them in blue, strokes of one pixel per 16.
    for t in range(3 * s):
        for dy in (-t, t):
            rect(img, 3 * s + t, 8 * s + dy, 4 * s + t - 1, 9 * s + dy - 1, (200, 0, 0))
            rect(img, 12 * s - t, 8 * s + dy, 13 * s - t - 1, 9 * s + dy - 1, (200, 0, 0))
    for t in range(8 * s):
        x = 7 * s + t // 4
        rect(img, x, 12 * s - t, x + s - 1, 12 * s - t, (0, 70, 160))
    return img


def entry_menu(size):
    s = size // 16
    img = blank(size)
    for row, y in enumerate((2, 6, 10)):
        rect(img, 1 * s, y * s, 3 * s - 1, (y + 2) * s - 1, (0, 110, 0))
        rect(img, 4 * s, y * s, 9 * s - 1, (y + 2) * s - 1, (40, 40, 40) if row else (0, 70, 160))
    # The drop-down arrow at the right.
    for i in range(4):
        rect(img, (10 + i) * s, (6 + i) * s, (16 - i) * s - 1, (7 + i) * s - 1, (0, 0, 0))
    return img


def icon_image(img):
    size = len(img)
    pixels = bytearray()
    for y in reversed(range(size)):
        for r, g, b, a in img[y]:
            pixels += bytes((b, g, r, a))
    mask_row = ((size + 31) // 32) * 4
    mask = bytearray()
    for y in reversed(range(size)):
        bits = bytearray(mask_row)
        for x in range(size):
            if img[y][x][3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    info = struct.pack('<IiiHHIIiiII', 40, size, 2 * size, 1, 32, 0, len(pixels) + len(mask),
                       0, 0, 0, 0)
    return info + pixels + mask


def write_ico(path, images):
    data = [icon_image(img) for img in images]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for img, blob in zip(images, data):
        size = len(img)
        out += struct.pack('<BBBBHHII', size, size, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
    with open(path, 'wb') as f:
        f.write(out + b''.join(data))


if __name__ == '__main__':
    write_ico('html_source.ico', [html_page(16), html_page(32)])
    write_ico('saved_entry_menu.ico', [entry_menu(16), entry_menu(32)])
