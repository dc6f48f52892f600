# Scratch helpers for painting palette-key pictures.
import math, random

class Img:
    def __init__(s, w, h, fill='.'):
        s.w, s.h = w, h
        s.p = [[fill] * w for _ in range(h)]
    def set(s, x, y, k):
        if 0 <= x < s.w and 0 <= y < s.h and k is not None:
            s.p[y][x] = k
    def get(s, x, y, out='.'):
        if 0 <= x < s.w and 0 <= y < s.h:
            return s.p[y][x]
        return out
    def rows(s):
        return [''.join(r) for r in s.p]
    def blit(s, o, x0, y0, transparent=True):
        for y in range(o.h):
            for x in range(o.w):
                k = o.p[y][x]
                if k != '.' or not transparent:
                    s.set(x0 + x, y0 + y, k)
    def crop(s, x0, y0, w, h):
        o = Img(w, h)
        for y in range(h):
            for x in range(w):
                o.p[y][x] = s.get(x0 + x, y0 + y)
        return o
    def flip_h(s):
        o = Img(s.w, s.h)
        for y in range(s.h):
            o.p[y] = list(reversed(s.p[y]))
        return o
    def flip_v(s):
        o = Img(s.w, s.h)
        o.p = [list(r) for r in reversed(s.p)]
        return o
    def rot90(s):  # clockwise
        o = Img(s.h, s.w)
        for y in range(s.h):
            for x in range(s.w):
                o.p[x][s.h - 1 - y] = s.p[y][x]
        return o
    def outline(s, key, inside=None):
        """Adds an outline of `key` around opaque pixels (4-neighbour)."""
        o = Img(s.w, s.h); o.p = [list(r) for r in s.p]
        for y in range(s.h):
            for x in range(s.w):
                if s.p[y][x] != '.':
                    continue
                for dx, dy in ((1,0),(-1,0),(0,1),(0,-1)):
                    if s.get(x+dx, y+dy) != '.':
                        o.p[y][x] = key; break
        return o

def hsh(*a):
    h = 2166136261
    for v in a:
        h ^= (v & 0xffffffff)
        h = (h * 16777619) & 0xffffffff
        h ^= h >> 13
        h = (h * 0x5bd1e995) & 0xffffffff
        h ^= h >> 15
    return h

def rnd(*a):
    return hsh(*a) / 4294967296.0

def block_text(name, img, comment=None):
    out = []
    if comment:
        for c in comment.split('\n'):
            out.append('# ' + c if c else '#')
    out.append('draw ' + name)
    out += img.rows()
    out.append('')
    return '\n'.join(out)
