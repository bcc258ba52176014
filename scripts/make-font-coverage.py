#!/usr/bin/env python3
"""Writes content/text/font_coverage.inc, the ranges of code points that
both faces names are drawn in (DejaVu Sans and DejaVu Sans Bold, from
Debian's fonts-dejavu-core) have a glyph for, read from the fonts' cmap
tables. A name keeps only characters in these ranges, so it never shows a
replacement mark."""
import os
import struct
import sys

FONTS = "/usr/share/fonts/truetype/dejavu"
FACES = ["DejaVuSans.ttf", "DejaVuSans-Bold.ttf"]
OUT = os.path.join(os.path.dirname(__file__), "..", "content", "text", "font_coverage.inc")


def cmap_points(path):
    data = open(path, "rb").read()
    num_tables = struct.unpack(">H", data[4:6])[0]
    cmap = None
    for i in range(num_tables):
        tag, _, offset, _ = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
        if tag == b"cmap":
            cmap = offset
    count = struct.unpack(">H", data[cmap + 2:cmap + 4])[0]
    subtables = {}
    for i in range(count):
        platform, encoding, offset = struct.unpack(">HHI", data[cmap + 4 + 8 * i:cmap + 12 + 8 * i])
        fmt = struct.unpack(">H", data[cmap + offset:cmap + offset + 2])[0]
        subtables[(platform, encoding, fmt)] = cmap + offset
    points = set()
    for key, at in subtables.items():
        fmt = key[2]
        if fmt == 12:
            groups = struct.unpack(">I", data[at + 12:at + 16])[0]
            for g in range(groups):
                lo, hi, glyph = struct.unpack(">III", data[at + 16 + 12 * g:at + 28 + 12 * g])
                for cp in range(lo, hi + 1):
                    if glyph + cp - lo:
                        points.add(cp)
        elif fmt == 4:
            segs = struct.unpack(">H", data[at + 6:at + 8])[0] // 2
            ends = struct.unpack(">%dH" % segs, data[at + 14:at + 14 + 2 * segs])
            base = at + 16 + 2 * segs
            starts = struct.unpack(">%dH" % segs, data[base:base + 2 * segs])
            deltas = struct.unpack(">%dh" % segs, data[base + 2 * segs:base + 4 * segs])
            ro_at = base + 4 * segs
            offsets = struct.unpack(">%dH" % segs, data[ro_at:ro_at + 2 * segs])
            for s in range(segs):
                for cp in range(starts[s], ends[s] + 1):
                    if cp == 0xFFFF:
                        continue
                    if offsets[s] == 0:
                        glyph = (cp + deltas[s]) & 0xFFFF
                    else:
                        where = ro_at + 2 * s + offsets[s] + 2 * (cp - starts[s])
                        glyph = struct.unpack(">H", data[where:where + 2])[0]
                        if glyph:
                            glyph = (glyph + deltas[s]) & 0xFFFF
                    if glyph:
                        points.add(cp)
    return points


def main():
    common = None
    for face in FACES:
        points = cmap_points(os.path.join(FONTS, face))
        common = points if common is None else common & points
    ranges = []
    for cp in sorted(common):
        if ranges and ranges[-1][1] == cp - 1:
            ranges[-1][1] = cp
        else:
            ranges.append([cp, cp])
    with open(OUT, "w") as out:
        out.write("// Made by scripts/make-font-coverage.py from %s; do not edit.\n" % ", ".join(FACES))
        for lo, hi in ranges:
            out.write("{0x%04X, 0x%04X},\n" % (lo, hi))
    print("%d code points in %d ranges" % (len(common), len(ranges)), file=sys.stderr)


main()
