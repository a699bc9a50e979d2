"""The one PNG reader of the art checkers: size and alpha of the 8-bit RGBA PNGs rsvg-convert writes."""

import struct
import zlib


def png_size(data):
    """(width, height) of a PNG."""
    return struct.unpack(">II", data[16:24])


def png_alpha(data):
    """The alpha bytes of an 8-bit RGBA PNG, row by row."""
    w, h = png_size(data)
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        if kind == b"IDAT":
            idat += data[pos + 8:pos + 8 + length]
        pos += 12 + length
    raw, stride, rows, prev = zlib.decompress(idat), w * 4, [], bytearray(w * 4)
    for y in range(h):
        start = y * (stride + 1)
        ftype, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = row[i - 4] if i >= 4 else 0
            b, c = prev[i], (prev[i - 4] if i >= 4 else 0)
            if ftype == 1:
                row[i] = (row[i] + a) & 255
            elif ftype == 2:
                row[i] = (row[i] + b) & 255
            elif ftype == 3:
                row[i] = (row[i] + (a + b) // 2) & 255
            elif ftype == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else (b if pb <= pc else c))) & 255
        rows.append(bytes(row[3::4]))
        prev = row
    return rows


def png_alpha_box(data):
    """(x0, y0, x1, y1) of the pixels with any opacity in an 8-bit RGBA PNG, or None if empty."""
    box = None
    for y, alpha in enumerate(png_alpha(data)):
        if any(alpha):
            xs = [i for i, v in enumerate(alpha) if v]
            x0, x1 = xs[0], xs[-1] + 1
            box = (x0, y, x1, y + 1) if box is None else (min(box[0], x0), box[1], max(box[2], x1), y + 1)
    return box
