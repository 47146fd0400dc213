// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window presenter: the emulated screen in an SDL2 window as a 4:3 picture of any size
// (sharp pixels, black bars beside it), the host keyboard through its own layout, the host
// pointer as the mouse (mickeys) while a program reads it, tones as a square wave, and the
// real clock.
#include <cstdint>
#include <string>
#include <vector>

#include "pc/host/host.h"
#include "pc/host/keymap.h"
#include "pc/host/scaler.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace pc {

struct Environment;

// Where a child's window opens: the parent's place and size, and whether it is full screen.
constexpr const char* kWindowVariable = "PC_WINDOW";   // "x,y,width,height,fullscreen"

class WindowHost : public Host {
 public:
  WindowHost(const Environment& env, std::string programName, WindowLook look = {});
  ~WindowHost() override;

  void begin(Machine& pc) override;
  void idle(Machine& pc) override;
  void poll(Machine& pc) override;
  void tone(Machine& pc, double hertz, double seconds) override;
  int runChild(Machine& pc, const std::vector<std::string>& argv) override;
  void finish(Machine& pc, int status) override;

  // The 4:3 picture inside a window of this size.
  struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
  };
  static Rect pictureRect(int windowWidth, int windowHeight);
  // A first window's size: the largest 4:3 window that fits the desktop's work area with
  // its frame around it.
  static Rect initialSize(int usableWidth, int usableHeight);

 private:
  void open(Machine& pc);
  void close();
  void pump(Machine& pc);
  void quitIfAsked();   // throws Shutdown on a quit event (a signal) waiting without a window
  void handle(Machine& pc, const SDL_Event& e);
  void present(Machine& pc);
  void updatePointer(Machine& pc);
  void openAudio();
  void showIcon();

  std::string program_;
  WindowLook look_;
  std::string clock_;
  SDL_Window* window_ = nullptr;
  SDL_Surface* staging_ = nullptr;
  PictureScaler scaler_;
  bool videoReady_ = false;
  uint64_t shownChanges_ = 0;
  bool dirty_ = true;
  uint64_t lastPump_ = 0;
  bool swallowEnter_ = false;       // the Enter of Alt+Enter stays with the window
  KeyTranslator keys_;
  // The pointer: the window has the keyboard; the pointer is the program's (captured);
  // Ctrl+F10 gave it back to the desktop; a button's release that is not the program's.
  bool focused_ = false, captured_ = false, pointerFreed_ = false;
  bool swallowButton_[2] = {false, false};
  uint64_t focusClickUntil_ = 0;
  int frameWidth_ = 640, frameHeight_ = 400;
  int64_t restX_ = 0, restY_ = 0;   // motion smaller than a mickey, carried over
  uint32_t audio_ = 0;
  bool audioTried_ = false;
  int audioRate_ = 0;
  double phase_ = 0;
};

}  // namespace pc
