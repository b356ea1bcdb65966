// Xlib's macros (None, Bool, Status) would clash with the game's names: it is kept to this file.
#include "ScreenPixels.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdint>

namespace desktop_test {

namespace {

std::uint8_t channel(unsigned long pixel, unsigned long mask) {
  if (!mask) return 0;
  while (!(mask & 1)) {
    mask >>= 1;
    pixel >>= 1;
  }
  return static_cast<std::uint8_t>((pixel & mask) * 255 / mask);
}

}  // namespace

eng::Image screen_pixels(SDL_Window* window) {
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return {};
  Display* display = wm.info.x11.display;
  XSync(display, False);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, wm.info.x11.window, &attributes) || attributes.map_state != IsViewable) return {};
  // The screen's own pixels where the window lies (on screen: a window partly off it cannot be
  // read, and neither can its hidden part be seen).
  int left = 0, top = 0;
  ::Window child = 0;
  XTranslateCoordinates(display, wm.info.x11.window, attributes.root, 0, 0, &left, &top, &child);
  const int right = std::min(left + attributes.width, WidthOfScreen(attributes.screen));
  const int bottom = std::min(top + attributes.height, HeightOfScreen(attributes.screen));
  left = std::max(left, 0);
  top = std::max(top, 0);
  if (right <= left || bottom <= top) return {};
  const int width = right - left, height = bottom - top;
  XImage* x = XGetImage(display, attributes.root, left, top, width, height, AllPlanes, ZPixmap);
  if (!x) return {};
  eng::Image image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int column = 0; column < width; ++column) {
      const unsigned long p = XGetPixel(x, column, y);
      std::uint8_t* out = &image.pixels()[(static_cast<std::size_t>(y) * width + column) * 4];
      out[0] = channel(p, x->red_mask);
      out[1] = channel(p, x->green_mask);
      out[2] = channel(p, x->blue_mask);
      out[3] = 255;
    }
  }
  XDestroyImage(x);
  return image;
}

bool window_manager_runs(double seconds) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  for (double waited = 0; waited <= seconds; waited += 0.05) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType, &type,
                                          &format, &items, &after, &data) == Success &&
                       items > 0;
    if (data) XFree(data);
    if (found) {
      XCloseDisplay(display);
      // It says so early in its own start-up; a window mapped before that is done may never be
      // answered (and SDL waits for the answer).
      SDL_Delay(1000);
      return true;
    }
    SDL_Delay(50);
  }
  XCloseDisplay(display);
  return false;
}

}  // namespace desktop_test
