#!/usr/bin/env python3
"""Worked values of the sixteen movement formulas, written independently of the C++ code.

Prints the rows of the table in tst_mtfield.cpp: type, x, y, rnd, then the point the formula
takes the pixel from (x1, y1). Python's round() sends halves to the even neighbour, like N().
"""
import math

PI = math.pi


def N(v):
    return round(v)


def ring(A, x, y):
    B = math.cos(PI * math.sqrt(x * x + y * y))
    return N(11 * (1 - 0.01 * A) * (0.96 + 0.05 * B))


def move(kind, x, y, rnd):
    x0, y0 = x, y
    d = math.sqrt(x * x + y * y)
    a = math.atan2(y, x)
    if kind in ("elMovement1", "elMovement3"):
        d = d * (0.96 + 0.05 * math.cos(PI * d)); a = a + 0.05 * (rnd - 0.5)
    elif kind == "elMovement2":
        d = d * (0.94 + 0.06 * math.cos(32 * rnd * (a - PI / 2))); a = a + 0.05 * (rnd - 0.5)
    elif kind == "elMovement4":
        t = math.trunc(11 * (1 - 0.03 * math.sin(7 * (x - PI / 2))) * (0.96 + 0.05 * math.cos(PI * y)))
        d = d * t / 11
        a = a + 0.04 + 0.03 * math.cos(10 * abs(y))
    elif kind == "elMovement5":
        a = a + 0.01 - 0.02 * d; d = 0.96 * d; x = d * math.cos(a) + 1 / 15 - 0.1 * (rnd - 0.5)
    elif kind == "elMovement6":
        A = math.sin(7 * (a - PI / 2)); c = d; e = d * (0.96 + 0.05 * math.cos(PI * d))
        g = ring(A, x, y); h = 1 - abs(x * y)
        d = e + (c * g / 11 - e) * h
        x = x + 0.01 * h * x * math.cos(18 * y)
        y = y + 0.01 * h * y * math.sin(14 * x)
        a = a - 0.005
    elif kind == "elMovement7":
        t = math.cos(PI * d / 2) + 0.1 * x * y; a = a - 0.1 * t ** 3
        x = x / (rnd + 0.9); y = y / (rnd + 0.9)
    elif kind == "elMovement8":
        x = x + 0.05 * rnd * math.cos(18 * y)
        y = y + (0.01 + 0.05 * rnd) * math.sin(14 * x)
    elif kind == "elMovement9":
        d = d * (0.9974 - 0.03 * (math.cos(min(PI * d, PI)) + rnd))
    elif kind == "elMovementmtLine":
        d = d * (0.8 + 0.5 * math.sin(PI * d)); a = a + 0.05 * (rnd - 0.5)
    elif kind == "elMovementmtCircle":
        d = d * (math.cos(PI * d) + 0.96 + 0.5 * math.sin(PI * d)); a = a + 0.05 * (rnd - 0.5)
    elif kind == "elMovementmtELine":
        d = d * (math.cos(PI * d) + 0.96 + 0.5 * math.sin(PI * d / 2)); a = a + 0.05 * (rnd - 0.5)
    elif kind == "elMovementmtPond":
        A = math.cos(7 * (a - PI / 20)); c = d; e = d * (0.96 + 0.05 * math.cos(PI * d))
        g = ring(A, x, y); h = 1 - abs(x * y); k = c * g / 11
        d = e + (k - e) * h
        x = x + h * (k - x)
        y = y + 0.01 * h * y * math.sin(14 * x)
        a = a - 0.005
    elif kind == "elMovementmtContour":
        A = math.cos(7 * (a - PI / 20)); g = ring(A, x, y); k = g * d / 11; h = 1 - abs(x * y)
        d = d + (k - d) * h
        x = x + h * (k - x)
        y = y + h * (k - y)
        a = a - 0.005
    elif kind == "elMovementmtMirrorBall":
        t = math.sin(PI * d / 2) + 0.1 * x * y; a = a - 0.1 * t ** 3
        x = x / (rnd + 0.5); y = y / (rnd + 0.5)
    elif kind == "elMovementmtSeaLine":
        a = a + 0.01 - 0.02 * d; d = 0.96 * d; x = d * math.sin(a) + 1 / 15 - 0.1 * (rnd - 0.5)
    else:
        raise ValueError(kind)
    return d * math.cos(a) + (x - x0), d * math.sin(a) + (y - y0)


KINDS = ["elMovement1", "elMovement2", "elMovement3", "elMovement4", "elMovement5",
         "elMovement6", "elMovement7", "elMovement8", "elMovement9", "elMovementmtLine",
         "elMovementmtCircle", "elMovementmtELine", "elMovementmtPond", "elMovementmtContour",
         "elMovementmtMirrorBall", "elMovementmtSeaLine"]
SAMPLES = [(0.5, 0.25, 0.3), (-0.75, 0.6, 0.85), (0.0, -1.0, 0.5)]
# Points where truncation and rounding decide the result: for elMovement4 the factor 11 * ...
# is 10.72 at (0.3, 0.5) and 9.71 at (0, 1), so Trunc gives 10 and 9 where rounding would give
# 11 and 10; the ring number at (-0.9, 0.3) is 9.95 (sine) and 9.92 (cosine), which N() makes
# 10 where truncation would give 9.
EXTRA = [("elMovement4", 0.3, 0.5, 0.5), ("elMovement4", 0.0, 1.0, 0.5),
         ("elMovement6", -0.9, 0.3, 0.5), ("elMovementmtPond", -0.9, 0.3, 0.5),
         ("elMovementmtContour", -0.9, 0.3, 0.5)]

if __name__ == "__main__":
    rows = [(k, x, y, r) for k in KINDS for (x, y, r) in SAMPLES] + EXTRA
    for k, x, y, r in rows:
        x1, y1 = move(k, x, y, r)
        print(f'    {{{k}, {x}, {y}, {r}, {x1:.15g}, {y1:.15g}}},')
