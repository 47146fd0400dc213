// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/host/window.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

#include "pc/host/headless.h"
#include "pc/host/keymap.h"
#include "pc/host/snapshot.h"
#include "pc/machine.h"
#include "pc/spawn.h"

namespace pc {
namespace {

constexpr int kWaitMs = 10;        // an idle point waits this long for host events
constexpr uint64_t kPollMs = 15;   // polls look at host events at most this often
constexpr int kToneAmplitude = 6000;
constexpr int kMinimumWidth = 320, kMinimumHeight = 240;
// A click this soon after the window got the keyboard is taken to be the click that gave it.
constexpr uint64_t kFocusClickMs = 300;
constexpr const char* kClockVariable = handover::Clock;

// Standard error sent to /dev/null for the object's lifetime.
class QuietStandardError {
 public:
  QuietStandardError() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ < 0 || null < 0 || dup2(null, STDERR_FILENO) < 0) restore();
    if (null >= 0) ::close(null);
  }
  ~QuietStandardError() { restore(); }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  void restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
  }
  int saved_ = -1;
};

// Waits up to `ms` for a host event. Not SDL_WaitEventTimeout: under X11 that wakes itself by
// a message sent to the window over a second server connection, and when the window closes
// that message can reach a destroyed window; Xlib's default error handler then ends the
// process with status 1 at SDL_Quit. Polling with short sleeps waits as well.
bool waitForEvent(SDL_Event& e, int ms) {
  const uint64_t end = SDL_GetTicks64() + uint64_t(std::max(ms, 0));
  for (;;) {
    if (SDL_PollEvent(&e)) return true;
    const uint64_t now = SDL_GetTicks64();
    if (now >= end) return false;
    SDL_Delay(Uint32(std::min<uint64_t>(end - now, 2)));
  }
}

bool parseGeometry(const char* text, int& x, int& y, int& w, int& h, int& full) {
  full = 0;
  int n = text ? std::sscanf(text, "%d,%d,%d,%d,%d", &x, &y, &w, &h, &full) : 0;
  return n >= 4 && w > 0 && h > 0;
}

}  // namespace

WindowHost::WindowHost(const Environment& env, std::string programName, WindowLook look)
    : program_(std::move(programName)), look_(std::move(look)), clock_(env.clock) {}

WindowHost::~WindowHost() { close(); }

WindowHost::Rect WindowHost::initialSize(int usableWidth, int usableHeight) {
  // Room for the frame a window manager puts around the window: title bar and borders.
  constexpr int kFrameRoom = 64;
  Rect r;
  int h = usableHeight - kFrameRoom;
  h = std::min<int>(h, int(int64_t(usableWidth - kFrameRoom / 2) * 3 / 4));
  if (usableWidth <= 0 || usableHeight <= 0) h = 480;   // the desktop did not say
  h = std::max(h, kMinimumHeight);
  h -= h % 3;
  r.h = h;
  r.w = h / 3 * 4;
  return r;
}

WindowHost::Rect WindowHost::pictureRect(int ww, int wh) {
  Rect r;
  if (int64_t(ww) * 3 >= int64_t(wh) * 4) {
    r.h = wh;
    r.w = int(int64_t(wh) * 4 / 3);
  } else {
    r.w = ww;
    r.h = int(int64_t(ww) * 3 / 4);
  }
  r.x = (ww - r.w) / 2;
  r.y = (wh - r.h) / 2;
  return r;
}

void WindowHost::begin(Machine& pc) {
  pc.clock.setVirtual(false);
  // A child goes on with its parent's clock rather than starting PC_CLOCK again.
  if (const char* handed = std::getenv(kClockVariable); handed && *handed) {
    auto micros = parseMicros(handed);
    if (!micros) {
      std::fprintf(stderr, "%s: %s: not seconds.micros\n", program_.c_str(), kClockVariable);
      throw Shutdown{kStatusBadEnvironment};
    }
    pc.clock.setEpochSeconds(double(*micros) / 1e6);
  } else if (!pc.clock.startAt(clock_)) {
    std::fprintf(stderr, "%s: PC_CLOCK: not YYYY-MM-DD HH:MM:SS: %s\n", program_.c_str(),
                 clock_.c_str());
    throw Shutdown{kStatusBadEnvironment};
  }
}

void WindowHost::open(Machine& pc) {
  if (!videoReady_) {
    // The window's pixels go to the display as they are: SDL's accelerated path would load
    // a GL driver (tens of megabytes, a software renderer on most machines) for nothing.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      std::fprintf(stderr, "%s: cannot open a window: %s\n", program_.c_str(), SDL_GetError());
      throw Shutdown{kStatusNoWindow};
    }
    videoReady_ = true;
    // Without a reachable display SDL falls back to drivers that show nothing; a program
    // would then wait for keys no one can type.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
      std::fprintf(stderr, "%s: cannot open a window: no display (try PC_VIDEO=headless)\n",
                   program_.c_str());
      throw Shutdown{kStatusNoWindow};
    }
  }
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = 0, h = 0, full = 0;
  if (!parseGeometry(std::getenv(kWindowVariable), x, y, w, h, full)) {
    x = y = SDL_WINDOWPOS_CENTERED;
    SDL_Rect usable{0, 0, 0, 0};
    SDL_GetDisplayUsableBounds(0, &usable);
    const Rect size = initialSize(usable.w, usable.h);
    w = size.w;
    h = size.h;
  }
  std::string title = look_.title;
  if (title.empty()) {
    title = program_;
    for (char& c : title) c = char(std::toupper(static_cast<unsigned char>(c)));
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | (full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window_ = SDL_CreateWindow(title.c_str(), x, y, w, h, flags);
  if (!window_) {
    std::fprintf(stderr, "%s: cannot open a window: %s\n", program_.c_str(), SDL_GetError());
    throw Shutdown{kStatusNoWindow};
  }
  SDL_SetWindowMinimumSize(window_, kMinimumWidth, kMinimumHeight);
  showIcon();
  dirty_ = true;
  present(pc);
}

// The task bar and the window switcher show the program's own icon.
void WindowHost::showIcon() {
  if (look_.iconSize <= 0 || !look_.iconPixels) return;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(look_.iconPixels), look_.iconSize, look_.iconSize, 32,
      look_.iconSize * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!icon) return;   // a window without its icon still works
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

void WindowHost::close() {
  if (audio_) SDL_CloseAudioDevice(audio_);
  audio_ = 0;
  if (staging_) SDL_FreeSurface(staging_);
  staging_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (videoReady_ || audioTried_) SDL_Quit();
  videoReady_ = audioTried_ = false;
}

void WindowHost::idle(Machine& pc) {
  if (!window_) open(pc);
  pump(pc);
  present(pc);
  SDL_Event e;
  if (waitForEvent(e, kWaitMs)) {
    handle(pc, e);
    pump(pc);
  }
  lastPump_ = SDL_GetTicks64();
}

void WindowHost::poll(Machine& pc) {
  uint64_t now = SDL_GetTicks64();
  if (now - lastPump_ < kPollMs) return;
  lastPump_ = now;
  if (!window_) {
    quitIfAsked();
    return;
  }
  pump(pc);
  present(pc);
}

void WindowHost::quitIfAsked() {
  // Once SDL runs (the sound opens it before any window), it turns SIGTERM and SIGINT into
  // a quit event, which waits in its queue until someone looks.
  if (!videoReady_ && !audioTried_) return;
  SDL_PumpEvents();
  SDL_Event e;
  if (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT) > 0) throw Shutdown{0};
}

void WindowHost::pump(Machine& pc) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(pc, e);
  updatePointer(pc);   // the program may have started or stopped reading the mouse
}

void WindowHost::handle(Machine& pc, const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      throw Shutdown{0};
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          throw Shutdown{0};
        case SDL_WINDOWEVENT_FOCUS_LOST:
          keys_.releaseAll(pc.keyboard);
          focused_ = false;
          updatePointer(pc);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: {
          // The lock keys may have changed while another window had the keyboard.
          const SDL_Keymod mod = SDL_GetModState();
          pc.keyboard.setLocks(mod & KMOD_NUM, mod & KMOD_CAPS);
          focused_ = true;
          focusClickUntil_ = SDL_GetTicks64() + kFocusClickMs;
          updatePointer(pc);
          break;
        }
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          dirty_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      SDL_Scancode sc = e.key.keysym.scancode;
      bool enter = sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER;
      if (e.type == SDL_KEYDOWN && enter && (e.key.keysym.mod & KMOD_ALT)) {
        if (!e.key.repeat) {
          bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
          SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
          dirty_ = true;
        }
        swallowEnter_ = true;
        break;
      }
      if (e.type == SDL_KEYUP && enter && swallowEnter_) {
        swallowEnter_ = false;
        break;
      }
      // Ctrl+F10 hands the pointer back to the desktop while the program reads the mouse.
      if (sc == SDL_SCANCODE_F10 && (e.key.keysym.mod & KMOD_CTRL)) {
        if (e.type == SDL_KEYDOWN && !e.key.repeat) {
          pointerFreed_ = captured_;
          updatePointer(pc);
        }
        break;
      }
      if (e.type == SDL_KEYDOWN)
        keys_.keyDown(pc.keyboard, e.key);
      else
        keys_.keyUp(pc.keyboard, e.key);
      break;
    }
    case SDL_TEXTINPUT:
      keys_.text(pc.keyboard, e.text.text);
      break;
    case SDL_MOUSEMOTION: {
      if (!captured_) break;   // the pointer is the desktop's
      // One mickey per pixel of the emulated screen.
      int ww = 0, wh = 0;
      SDL_GetWindowSize(window_, &ww, &wh);
      Rect r = pictureRect(ww, wh);
      if (r.w <= 0 || r.h <= 0) break;
      restX_ += int64_t(e.motion.xrel) * frameWidth_;
      restY_ += int64_t(e.motion.yrel) * frameHeight_;
      int64_t dx = restX_ / r.w, dy = restY_ / r.h;
      restX_ -= dx * r.w;
      restY_ -= dy * r.h;
      if (dx || dy) pc.mouse.move(int(dx), int(dy));
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT) break;
      const int which = e.button.button == SDL_BUTTON_LEFT ? 0 : 1;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // The click that gives the window the keyboard, or takes the pointer back after
      // Ctrl+F10, is the desktop's, and so is its release.
      if (down && !captured_ && pc.mouse.inUse()) {
        swallowButton_[which] = true;
        pointerFreed_ = false;
        updatePointer(pc);
        break;
      }
      if (down && SDL_GetTicks64() < focusClickUntil_) {
        swallowButton_[which] = true;
        break;
      }
      if (!down && swallowButton_[which]) {
        swallowButton_[which] = false;
        break;
      }
      pc.mouse.button(which, down);
      break;
    }
    default:
      break;
  }
}

// While the program reads the mouse and the window has the keyboard, the pointer is the
// program's: hidden, and held in the window so that motion never stops at its edge, with
// the program's own cursor the one pointer over the window. Otherwise, and after Ctrl+F10,
// it is the desktop's.
void WindowHost::updatePointer(Machine& pc) {
  const bool want = window_ && focused_ && pc.mouse.inUse() && !pointerFreed_;
  if (want == captured_) return;
  // Where the pointer cannot be held (a desktop that refuses), it is hidden over the window.
  if (want && SDL_SetRelativeMouseMode(SDL_TRUE) != 0) SDL_ShowCursor(SDL_DISABLE);
  if (!want) {
    SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_ShowCursor(SDL_ENABLE);
  }
  captured_ = want;
  restX_ = restY_ = 0;
}

void WindowHost::present(Machine& pc) {
  if (!window_) return;
  uint64_t changes = pc.display.changes();
  if (!dirty_ && changes == shownChanges_) return;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  if (!staging_ || staging_->w != surface->w || staging_->h != surface->h) {
    if (staging_) SDL_FreeSurface(staging_);
    staging_ = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32,
                                              SDL_PIXELFORMAT_RGB888);
    if (!staging_) return;
  }
  Frame frame = pc.display.scanOut();
  SDL_FillRect(staging_, nullptr, 0);
  Rect r = pictureRect(staging_->w, staging_->h);
  if (frame.width > 0 && frame.height > 0 && r.w > 0 && r.h > 0 &&
      frame.rgb.size() >= size_t(frame.width) * size_t(frame.height)) {
    frameWidth_ = frame.width;
    frameHeight_ = frame.height;
    SDL_LockSurface(staging_);
    const size_t pitch = size_t(staging_->pitch) / sizeof(uint32_t);
    auto* origin = static_cast<uint32_t*>(staging_->pixels) + size_t(r.y) * pitch + size_t(r.x);
    scaler_.scale(frame.rgb.data(), frame.width, frame.height, origin, pitch, r.w, r.h);
    SDL_UnlockSurface(staging_);
  }
  SDL_BlitSurface(staging_, nullptr, surface, nullptr);
  SDL_UpdateWindowSurface(window_);
  shownChanges_ = changes;
  dirty_ = false;
}

void WindowHost::openAudio() {
  audioTried_ = true;
  // A machine without a sound card is no fault: the sound libraries SDL tries in turn
  // would each say otherwise on the terminal, so they speak to no one meanwhile, and the
  // tones are silent.
  QuietStandardError quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{}, have{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!audio_) return;   // no sound device: tones only take their time
  audioRate_ = have.freq;
  SDL_PauseAudioDevice(audio_, 0);
}

void WindowHost::tone(Machine& pc, double hertz, double seconds) {
  if (!(seconds > 0)) return;
  if (!audioTried_) openAudio();
  if (audio_) {
    size_t n = size_t(std::llround(seconds * audioRate_));
    std::vector<int16_t> samples(n, 0);
    // Beyond hearing (DOS programs sound 32767 Hz as a pause) the speaker stays quiet.
    if (hertz >= 20 && hertz <= 20000) {
      double step = hertz / audioRate_;
      for (auto& s : samples) {
        s = int16_t(phase_ < 0.5 ? kToneAmplitude : -kToneAmplitude);
        phase_ += step;
        if (phase_ >= 1) phase_ -= 1;
      }
    }
    SDL_QueueAudio(audio_, samples.data(), Uint32(samples.size() * sizeof(int16_t)));
  }
  // The tone lasts: the program waits meanwhile, the window stays alive.
  using Steady = std::chrono::steady_clock;
  const Steady::time_point deadline =
      Steady::now() + std::chrono::microseconds(std::llround(seconds * 1e6));
  for (Steady::time_point now = Steady::now(); now < deadline; now = Steady::now()) {
    auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - now).count();
    int slice = int(std::min<int64_t>(kWaitMs, (left + 999) / 1000));
    if (!window_) {
      // Before the first idle point there is no window, but a quit must still be heard.
      SDL_Delay(Uint32(slice));
      quitIfAsked();
      continue;
    }
    pump(pc);
    present(pc);
    SDL_Event e;
    if (waitForEvent(e, slice)) handle(pc, e);
  }
}

int WindowHost::runChild(Machine& pc, const std::vector<std::string>& argv) {
  EnvironmentChanges changes = {{"PC_VIDEO", "window"}};
  if (!clock_.empty() || std::getenv(kClockVariable))
    changes.push_back({kClockVariable, formatMicros(std::llround(pc.clock.epochSeconds() * 1e6))});
  if (window_) {
    int x = 0, y = 0, w = 0, h = 0, top = 0, left = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &w, &h);
    // A window manager places a new window's frame where it is asked to: the child is
    // asked for this frame's place, so that its picture opens where this one's is.
    if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) == 0) {
      x -= left;
      y -= top;
    }
    bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    char geometry[80];
    std::snprintf(geometry, sizeof geometry, "%d,%d,%d,%d,%d", x, y, w, h, full ? 1 : 0);
    changes.push_back({kWindowVariable, std::string(geometry)});
    // The child shows its own window in this one's place, and has the pointer.
    keys_.releaseAll(pc.keyboard);
    focused_ = false;
    updatePointer(pc);
    SDL_HideWindow(window_);
    SDL_PumpEvents();
  }
  // A quit (a signal, or the end of the session) while the child runs ends the child, and
  // then this program: the quit event stays queued for the next look at the events.
  bool quit = false;
  int status = spawnAndWait(argv, changes, [&] {
    if (!videoReady_ && !audioTried_) return false;
    SDL_PumpEvents();
    quit = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0;
    return quit;
  });
  if (quit) throw Shutdown{0};
  if (window_) {
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    SDL_PumpEvents();
    // What was typed into the child's window is not this program's.
    SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEWHEEL);
    restX_ = restY_ = 0;
    dirty_ = true;
    present(pc);
    lastPump_ = SDL_GetTicks64();
  }
  return status;
}

void WindowHost::finish(Machine& pc, int status) {
  (void)status;
  if (!window_) {
    std::fputs(screenTextForTerminal(pc.display).c_str(), stdout);
    std::fflush(stdout);
  }
  close();
}

}  // namespace pc
