// SPDX-License-Identifier: GPL-3.0-or-later
// Says whether the pointer shows where it is: "shown" when the cursor the X server draws
// there has a visible pixel, "hidden" when it has none.
// usage: pc_host_xcursor
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>

int main() {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return 1;
  int event = 0, error = 0;
  if (!XFixesQueryExtension(d, &event, &error)) return 1;
  XFixesCursorImage* image = XFixesGetCursorImage(d);
  if (!image) return 1;
  bool visible = false;
  for (int i = 0; i < image->width * image->height; ++i)
    if ((image->pixels[i] >> 24) & 0xFF) visible = true;
  std::printf("%s\n", visible ? "shown" : "hidden");
  XFree(image);
  XCloseDisplay(d);
  return 0;
}
