"""A small SVG writer that emits only what the game's SVG loader (nanosvg) reads well.

Documents hold paths, rects, circles, ellipses, polygons, groups with transforms and
linear or radial gradients in <defs>; attributes are plain presentation attributes
(no CSS, filters, masks, clip paths, <use> or text). Numbers are written with at most
two decimals, so the files stay small and diff cleanly.
"""

import math


def num(v):
    """Formats a number compactly: 12, 12.5, -0.25."""
    if isinstance(v, bool):
        raise TypeError("bool is not a number")
    r = round(float(v), 2)
    if r == 0:
        r = 0.0
    s = f"{r:.2f}".rstrip("0").rstrip(".")
    return s if s != "-0" else "0"


def _coord(v):
    return num(v)


def _percent(v):
    # nanosvg scales only percentages by the shape's box; a bare 0.5 would mean 0.5 px.
    return num(v * 100) + "%"


def pts(points):
    """Formats a point list for polygon/polyline."""
    return " ".join(f"{num(x)},{num(y)}" for x, y in points)


def _attr_name(key):
    return key.rstrip("_").replace("_", "-")


def _attr_value(v):
    if isinstance(v, (int, float)) and not isinstance(v, bool):
        return num(v)
    return str(v)


class Path:
    """Builds path data with absolute commands."""

    def __init__(self):
        self._parts = []

    def M(self, x, y):
        self._parts.append(f"M{num(x)} {num(y)}")
        return self

    def L(self, x, y):
        self._parts.append(f"L{num(x)} {num(y)}")
        return self

    def Q(self, cx, cy, x, y):
        self._parts.append(f"Q{num(cx)} {num(cy)} {num(x)} {num(y)}")
        return self

    def C(self, c1x, c1y, c2x, c2y, x, y):
        self._parts.append(
            f"C{num(c1x)} {num(c1y)} {num(c2x)} {num(c2y)} {num(x)} {num(y)}")
        return self

    def A(self, rx, ry, rot, large, sweep, x, y):
        self._parts.append(
            f"A{num(rx)} {num(ry)} {num(rot)} {int(large)} {int(sweep)} {num(x)} {num(y)}")
        return self

    def Z(self):
        self._parts.append("Z")
        return self

    def poly(self, points, close=True):
        for i, (x, y) in enumerate(points):
            (self.M if i == 0 else self.L)(x, y)
        if close:
            self.Z()
        return self

    def __str__(self):
        return " ".join(self._parts)


class Svg:
    """One SVG document of a fixed pixel size (viewBox equals the size)."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self._defs = []
        self._body = []
        self._depth = 1
        self._next_id = 1

    # --- paint servers -------------------------------------------------------------

    def _new_id(self):
        gid = f"g{self._next_id}"
        self._next_id += 1
        return gid

    @staticmethod
    def _stops(stops):
        lines = []
        for stop in stops:
            offset, color = stop[0], stop[1]
            opacity = stop[2] if len(stop) > 2 else 1
            extra = f' stop-opacity="{num(opacity)}"' if opacity != 1 else ""
            lines.append(f'    <stop offset="{num(offset)}" stop-color="{color}"{extra}/>')
        return lines

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, user_space=False):
        """A linear gradient; returns the fill value "url(#id)". Coordinates are
        fractions of the shape's box (written as percentages) unless user_space is set."""
        gid = self._new_id()
        units = ' gradientUnits="userSpaceOnUse"' if user_space else ""
        c = _coord if user_space else _percent
        self._defs.append(
            f'  <linearGradient id="{gid}" x1="{c(x1)}" y1="{c(y1)}" '
            f'x2="{c(x2)}" y2="{c(y2)}"{units}>')
        self._defs.extend(self._stops(stops))
        self._defs.append("  </linearGradient>")
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, user_space=False):
        """A radial gradient; returns the fill value "url(#id)"."""
        gid = self._new_id()
        units = ' gradientUnits="userSpaceOnUse"' if user_space else ""
        c = _coord if user_space else _percent
        self._defs.append(
            f'  <radialGradient id="{gid}" cx="{c(cx)}" cy="{c(cy)}" r="{c(r)}"{units}>')
        self._defs.extend(self._stops(stops))
        self._defs.append("  </radialGradient>")
        return f"url(#{gid})"

    # --- shapes --------------------------------------------------------------------

    def _emit(self, tag, attrs):
        parts = [tag]
        for key, value in attrs.items():
            if value is None:
                continue
            parts.append(f'{_attr_name(key)}="{_attr_value(value)}"')
        self._body.append("  " * self._depth + "<" + " ".join(parts) + "/>")

    def rect(self, x, y, w, h, rx=0, **style):
        self._emit("rect", dict(x=x, y=y, width=w, height=h,
                                rx=rx if rx else None, **style))

    def circle(self, cx, cy, r, **style):
        self._emit("circle", dict(cx=cx, cy=cy, r=r, **style))

    def ellipse(self, cx, cy, rx, ry, **style):
        self._emit("ellipse", dict(cx=cx, cy=cy, rx=rx, ry=ry, **style))

    def polygon(self, points, **style):
        self._emit("polygon", dict(points=pts(points), **style))

    def path(self, d, **style):
        self._emit("path", dict(d=str(d), **style))

    def line(self, x1, y1, x2, y2, **style):
        self.path(Path().M(x1, y1).L(x2, y2), **style)

    # --- groups --------------------------------------------------------------------

    def group(self, transform=None, **style):
        """Context manager for a <g> with an optional transform and inherited style."""
        svg = self
        if not transform and not any(v is not None for v in style.values()):
            return _Plain(self)

        class _Group:
            def __enter__(self):
                parts = ["g"]
                if transform:
                    parts.append(f'transform="{transform}"')
                for key, value in style.items():
                    if value is not None:
                        parts.append(f'{_attr_name(key)}="{_attr_value(value)}"')
                svg._body.append("  " * svg._depth + "<" + " ".join(parts) + ">")
                svg._depth += 1
                return svg

            def __exit__(self, *exc):
                svg._depth -= 1
                svg._body.append("  " * svg._depth + "</g>")
                return False

        return _Group()

    def text(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{num(self.width)}" '
                f'height="{num(self.height)}" viewBox="0 0 {num(self.width)} {num(self.height)}">')
        lines = [head]
        if self._defs:
            lines.append(" <defs>")
            lines.extend(" " + d for d in self._defs)
            lines.append(" </defs>")
        lines.extend(_drop_empty_groups(self._body))
        lines.append("</svg>")
        return "\n".join(lines) + "\n"


class _Plain:
    """A group without transform or style: children go straight into the parent."""

    def __init__(self, svg):
        self._svg = svg

    def __enter__(self):
        return self._svg

    def __exit__(self, *exc):
        return False


def _drop_empty_groups(lines):
    out = []
    for line in lines:
        if line.strip() == "</g>" and out and out[-1].lstrip().startswith("<g") \
                and not out[-1].rstrip().endswith("/>"):
            out.pop()
            continue
        out.append(line)
    return out


# --- transform strings ------------------------------------------------------------

def translate(x, y):
    return f"translate({num(x)},{num(y)})"


def rotate(deg):
    return f"rotate({num(deg)})"


def scale(sx, sy=None):
    return f"scale({num(sx)},{num(sx if sy is None else sy)})"


def tf(*parts):
    return " ".join(p for p in parts if p)


# --- geometry helpers -------------------------------------------------------------

def star_points(cx, cy, r_out, r_in, n=5, start_deg=-90):
    """Corners of an n-pointed star, first point straight up by default."""
    points = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(start_deg + i * 180 / n)
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points


def rounded_star_path(cx, cy, r_out, r_in, n=5, round_frac=0.18, start_deg=-90):
    """A star whose points and valleys are softened with quadratic corners."""
    corners = star_points(cx, cy, r_out, r_in, n, start_deg)
    p = Path()
    count = len(corners)
    for i in range(count):
        prev = corners[i - 1]
        cur = corners[i]
        nxt = corners[(i + 1) % count]
        a = (cur[0] + (prev[0] - cur[0]) * round_frac, cur[1] + (prev[1] - cur[1]) * round_frac)
        b = (cur[0] + (nxt[0] - cur[0]) * round_frac, cur[1] + (nxt[1] - cur[1]) * round_frac)
        if i == 0:
            p.M(*a)
        else:
            p.L(*a)
        p.Q(cur[0], cur[1], *b)
    return p.Z()


def circle_band(r, y_top, y_bottom, cx=0, cy=0):
    """The part of a circle between two horizontal lines (y grows downwards).
    Lines outside the circle are clamped to it."""
    y_top = max(-r + 0.01, y_top)
    y_bottom = min(r - 0.01, y_bottom)
    xt = math.sqrt(max(0.0, r * r - y_top * y_top))
    xb = math.sqrt(max(0.0, r * r - y_bottom * y_bottom))
    p = Path().M(cx - xt, cy + y_top).L(cx + xt, cy + y_top)
    p.A(r, r, 0, 0, 1, cx + xb, cy + y_bottom).L(cx - xb, cy + y_bottom)
    p.A(r, r, 0, 0, 1, cx - xt, cy + y_top).Z()
    return p


def circle_cap(r, y_cut, cx=0, cy=0):
    """The part of a circle above the horizontal line y = y_cut (y grows downwards)."""
    x = math.sqrt(max(0.0, r * r - y_cut * y_cut))
    large = 1 if y_cut > 0 else 0
    return Path().M(cx - x, cy + y_cut).A(r, r, 0, large, 1, cx + x, cy + y_cut).Z()


def rounded_rect_path(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    p = Path().M(x + r, y).L(x + w - r, y).A(r, r, 0, 0, 1, x + w, y + r)
    p.L(x + w, y + h - r).A(r, r, 0, 0, 1, x + w - r, y + h)
    p.L(x + r, y + h).A(r, r, 0, 0, 1, x, y + h - r)
    p.L(x, y + r).A(r, r, 0, 0, 1, x + r, y).Z()
    return p
