#!/usr/bin/env python3
"""Draws icon 1 of DVOLE417 (the frame's icon): a database server beside a framed view
sheet, at 32 x 32 and 16 x 16, 32-bit colour with an alpha channel and an AND mask.
Run it to redraw: python3 draw_server_icon.py"""
import struct

CLEAR = (0, 0, 0, 0)


def canvas(size):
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


def draw(size):
    s = size / 32.0
    p = lambda v: int(round(v * s))
    img = canvas(size)
    # The server: a grey tower with drive slots.
    rect(img, p(2), p(4), p(13), p(29), (170, 170, 180))
    frame(img, p(2), p(4), p(13), p(29), (40, 40, 50))
    for y in (9, 15, 21):
        rect(img, p(4), p(y), p(11), p(y) + max(1, p(1)), (70, 70, 90))
    rect(img, p(9), p(25), p(11), p(26), (0, 170, 0))
    # The view: a white sheet with a blue title bar and rows.
    rect(img, p(15), p(9), p(30), p(27), (255, 255, 255))
    frame(img, p(15), p(9), p(30), p(27), (0, 0, 110))
    rect(img, p(16), p(10), p(29), p(13), (0, 60, 170))
    for y in (17, 21, 25):
        rect(img, p(17), p(y), p(28), p(y), (130, 130, 130))
    rect(img, p(21), p(15), p(21), p(26), (130, 130, 130))
    return img


def icon_image(img):
    size = len(img)
    info = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b''.join(bytes((b, g, r, a)) for row in reversed(img) for (r, g, b, a) in row)
    mask_row = (size + 31) // 32 * 4
    mask = b''
    for row in reversed(img):
        bits = bytearray(mask_row)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(bits)
    return info + pixels + mask


def main():
    images = [icon_image(draw(32)), icon_image(draw(16))]
    sizes = [32, 16]
    header = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b''
    for size, data in zip(sizes, images):
        entries += struct.pack('<BBBBHHII', size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open('dvole417.ico', 'wb') as f:
        f.write(header + entries + b''.join(images))


if __name__ == '__main__':
    main()
