# Reads the 8-bit RGB/RGBA PNG files the game writes and compares them, for the e2e tests.
import struct
import zlib


def read_png(path):
    """(width, height, channels, bytes of the unfiltered rows)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise ValueError(f"{path}: only 8-bit RGB/RGBA without interlace is read here")
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    out = bytearray(stride * height)
    previous = bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = row[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 1:
                row[x] = (row[x] + left) & 255
            elif kind == 2:
                row[x] = (row[x] + up) & 255
            elif kind == 3:
                row[x] = (row[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                row[x] = (row[x] + pred) & 255
        out[y * stride:(y + 1) * stride] = row
        previous = row
    return width, height, channels, bytes(out)


def mean_difference(path_a, path_b, step=3):
    """Mean absolute difference of the RGB channels (0-255), sampling every step-th pixel."""
    wa, ha, ca, a = read_png(path_a)
    wb, hb, cb, b = read_png(path_b)
    if (wa, ha) != (wb, hb):
        raise ValueError(f"sizes differ: {wa}x{ha} and {wb}x{hb}")
    total, count = 0, 0
    for y in range(0, ha, step):
        for x in range(0, wa, step):
            ia, ib = (y * wa + x) * ca, (y * wb + x) * cb
            total += sum(abs(a[ia + k] - b[ib + k]) for k in range(3))
            count += 3
    return total / count


def region_difference(path_a, path_b, box):
    """Mean absolute RGB difference (0-255) inside box = (left, top, right, bottom)."""
    wa, _, ca, a = read_png(path_a)
    wb, _, cb, b = read_png(path_b)
    left, top, right, bottom = box
    total, count = 0, 0
    for y in range(top, bottom, 2):
        for x in range(left, right, 2):
            ia, ib = (y * wa + x) * ca, (y * wb + x) * cb
            total += sum(abs(a[ia + k] - b[ib + k]) for k in range(3))
            count += 3
    return total / count
