"""Just enough of SDL2, SDL2_image and SDL2_ttf through ctypes to rasterise SVG files
with the same loader the game uses (SDL_image's nanosvg), compare them with another
rasteriser's output and lay them out on a contact sheet PNG."""

import ctypes
import ctypes.util

ARGB8888 = 0x16362004
BLEND = 1


class Rect(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("w", ctypes.c_int), ("h", ctypes.c_int)]


class Color(ctypes.Structure):
    _fields_ = [("r", ctypes.c_uint8), ("g", ctypes.c_uint8), ("b", ctypes.c_uint8),
                ("a", ctypes.c_uint8)]


class Surface(ctypes.Structure):
    _fields_ = [("flags", ctypes.c_uint32), ("format", ctypes.c_void_p), ("w", ctypes.c_int),
                ("h", ctypes.c_int), ("pitch", ctypes.c_int), ("pixels", ctypes.c_void_p)]


def _lib(name, fallback):
    path = ctypes.util.find_library(name) or fallback
    return ctypes.CDLL(path)


_sdl = _lib("SDL2-2.0", "libSDL2-2.0.so.0")
_img = _lib("SDL2_image-2.0", "libSDL2_image-2.0.so.0")
try:
    _ttf = _lib("SDL2_ttf-2.0", "libSDL2_ttf-2.0.so.0")
except OSError:
    _ttf = None

SP = ctypes.POINTER(Surface)

_sdl.SDL_CreateRGBSurfaceWithFormat.restype = SP
_sdl.SDL_CreateRGBSurfaceWithFormat.argtypes = [ctypes.c_uint32, ctypes.c_int, ctypes.c_int,
                                                ctypes.c_int, ctypes.c_uint32]
_sdl.SDL_ConvertSurfaceFormat.restype = SP
_sdl.SDL_ConvertSurfaceFormat.argtypes = [SP, ctypes.c_uint32, ctypes.c_uint32]
_sdl.SDL_FreeSurface.argtypes = [SP]
_sdl.SDL_FillRect.argtypes = [SP, ctypes.POINTER(Rect), ctypes.c_uint32]
_sdl.SDL_UpperBlit.argtypes = [SP, ctypes.POINTER(Rect), SP, ctypes.POINTER(Rect)]
_sdl.SDL_UpperBlitScaled.argtypes = [SP, ctypes.POINTER(Rect), SP, ctypes.POINTER(Rect)]
_sdl.SDL_SetSurfaceBlendMode.argtypes = [SP, ctypes.c_int]
_sdl.SDL_SetSurfaceColorMod.argtypes = [SP, ctypes.c_uint8, ctypes.c_uint8, ctypes.c_uint8]
_sdl.SDL_SetSurfaceAlphaMod.argtypes = [SP, ctypes.c_uint8]
_sdl.SDL_GetError.restype = ctypes.c_char_p
_sdl.SDL_RWFromFile.restype = ctypes.c_void_p
_sdl.SDL_RWFromFile.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
_sdl.SDL_RWclose.argtypes = [ctypes.c_void_p]
_img.IMG_Load.restype = SP
_img.IMG_Load.argtypes = [ctypes.c_char_p]
_img.IMG_LoadSizedSVG_RW.restype = SP
_img.IMG_LoadSizedSVG_RW.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
_img.IMG_SavePNG.argtypes = [SP, ctypes.c_char_p]
if _ttf:
    _ttf.TTF_OpenFont.restype = ctypes.c_void_p
    _ttf.TTF_OpenFont.argtypes = [ctypes.c_char_p, ctypes.c_int]
    _ttf.TTF_RenderUTF8_Blended.restype = SP
    _ttf.TTF_RenderUTF8_Blended.argtypes = [ctypes.c_void_p, ctypes.c_char_p, Color]


def error():
    return _sdl.SDL_GetError().decode(errors="replace")


def _argb(surface):
    if not surface:
        raise RuntimeError(error())
    conv = _sdl.SDL_ConvertSurfaceFormat(surface, ARGB8888, 0)
    _sdl.SDL_FreeSurface(surface)
    return conv


def load(path, size=None):
    """Loads a picture as an ARGB surface; SVGs rasterised at size (w, h) if given."""
    if size is None:
        return _argb(_img.IMG_Load(path.encode()))
    rw = _sdl.SDL_RWFromFile(path.encode(), b"rb")
    if not rw:
        raise RuntimeError(error())
    surface = _img.IMG_LoadSizedSVG_RW(rw, int(size[0]), int(size[1]))
    _sdl.SDL_RWclose(rw)
    return _argb(surface)


def size_of(surface):
    return surface.contents.w, surface.contents.h


def free(surface):
    _sdl.SDL_FreeSurface(surface)


def new(w, h, rgba=(0, 0, 0, 0)):
    surface = _sdl.SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, ARGB8888)
    fill(surface, (0, 0, w, h), rgba)
    return surface


def fill(surface, rect, rgba):
    r, g, b, a = rgba
    _sdl.SDL_FillRect(surface, ctypes.byref(Rect(*rect)), (a << 24) | (r << 16) | (g << 8) | b)


def tint(surface, rgb, alpha):
    """Multiplies the surface's colour by rgb and its alpha by alpha (0..255) when blitted."""
    _sdl.SDL_SetSurfaceColorMod(surface, *rgb)
    _sdl.SDL_SetSurfaceAlphaMod(surface, alpha)


def blit(src, dst, x, y):
    _sdl.SDL_SetSurfaceBlendMode(src, BLEND)
    w, h = size_of(src)
    _sdl.SDL_UpperBlit(src, None, dst, ctypes.byref(Rect(x, y, w, h)))


def blit_scaled(src, dst, x, y, w, h):
    """Blits src stretched to w x h at (x, y)."""
    _sdl.SDL_SetSurfaceBlendMode(src, BLEND)
    _sdl.SDL_UpperBlitScaled(src, None, dst, ctypes.byref(Rect(x, y, w, h)))


def save_png(surface, path):
    if _img.IMG_SavePNG(surface, path.encode()) != 0:
        raise RuntimeError(error())


def pixels(surface):
    """Bytes of an ARGB surface, row by row without padding (B, G, R, A per pixel)."""
    w, h = size_of(surface)
    pitch = surface.contents.pitch
    raw = ctypes.string_at(surface.contents.pixels, pitch * h)
    if pitch == w * 4:
        return raw
    return b"".join(raw[y * pitch:y * pitch + w * 4] for y in range(h))


class Font:
    def __init__(self, path, size):
        self._font = None
        if _ttf and _ttf.TTF_Init() == 0:
            self._font = _ttf.TTF_OpenFont(path.encode(), size)

    def render(self, text, rgb=(30, 34, 60)):
        if not self._font:
            return None
        surface = _ttf.TTF_RenderUTF8_Blended(self._font, text.encode(), Color(*rgb, 255))
        return _argb(surface) if surface else None
