// SPDX-License-Identifier: GPL-3.0-or-later
// Turns Num Lock on or off at the X server itself, as a user's keyboard light does before
// our window opens (the virtual server's keymap has no lock action on its Num Lock key).
// usage: pc_host_xlock on|off
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 2 || (std::strcmp(argv[1], "on") != 0 && std::strcmp(argv[1], "off") != 0)) {
    std::fprintf(stderr, "usage: pc_host_xlock on|off\n");
    return 2;
  }
  Display* d = XOpenDisplay(nullptr);
  if (!d) return 1;
  const unsigned numLock = XkbKeysymToModifiers(d, XStringToKeysym("Num_Lock"));
  const bool on = std::strcmp(argv[1], "on") == 0;
  XkbLockModifiers(d, XkbUseCoreKbd, numLock, on ? numLock : 0);
  XkbStateRec state;
  XkbGetState(d, XkbUseCoreKbd, &state);
  XCloseDisplay(d);
  return ((state.locked_mods & numLock) != 0) == on && numLock != 0 ? 0 : 1;
}
