// SPDX-License-Identifier: GPL-3.0-or-later
// The window presenter's pure parts: where the 4:3 picture goes, and the key map.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "pc/machine.h"

#include "pc/host/keymap.h"
#include "pc/host/window.h"

namespace pc {
namespace {

TEST(WindowPicture, IsTheLargestCentred4To3Rectangle) {
  const struct {
    int ww, wh, x, y, w, h;
  } cases[] = {
      {1280, 960, 0, 0, 1280, 960},    {640, 480, 0, 0, 640, 480},
      {1920, 1080, 240, 0, 1440, 1080}, {1280, 1024, 0, 32, 1280, 960},
      {1281, 960, 0, 0, 1280, 960},    {0, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    auto r = WindowHost::pictureRect(c.ww, c.wh);
    EXPECT_EQ((std::vector<int>{r.x, r.y, r.w, r.h}), (std::vector<int>{c.x, c.y, c.w, c.h}))
        << c.ww << "x" << c.wh;
  }
}

TEST(WindowKeys, HostKeysMapToPcMakeCodesWithTheGreyKeysApart) {
  const struct {
    SDL_Scancode sdl;
    int scanCode;
    bool extended;
  } cases[] = {
      {SDL_SCANCODE_KP_5, 0x4C, false},    {SDL_SCANCODE_KP_8, 0x48, false},
      {SDL_SCANCODE_UP, 0x48, true},       {SDL_SCANCODE_KP_2, 0x50, false},
      {SDL_SCANCODE_DOWN, 0x50, true},     {SDL_SCANCODE_LEFT, 0x4B, true},
      {SDL_SCANCODE_KP_4, 0x4B, false},    {SDL_SCANCODE_RIGHT, 0x4D, true},
      {SDL_SCANCODE_DELETE, 0x53, true},   {SDL_SCANCODE_KP_PERIOD, 0x53, false},
      {SDL_SCANCODE_F1, 0x3B, false},      {SDL_SCANCODE_F11, 0x57, false},
      {SDL_SCANCODE_RETURN, 0x1C, false},  {SDL_SCANCODE_KP_ENTER, 0x1C, true},
      {SDL_SCANCODE_LCTRL, 0x1D, false},   {SDL_SCANCODE_RCTRL, 0x1D, true},
      {SDL_SCANCODE_LSHIFT, 0x2A, false},  {SDL_SCANCODE_RSHIFT, 0x36, false},
      {SDL_SCANCODE_LALT, 0x38, false},    {SDL_SCANCODE_RALT, 0x38, true},
      {SDL_SCANCODE_A, 0x1E, false},       {SDL_SCANCODE_Q, 0x10, false},
      {SDL_SCANCODE_M, 0x32, false},       {SDL_SCANCODE_0, 0x0B, false},
      {SDL_SCANCODE_ESCAPE, 0x01, false},  {SDL_SCANCODE_NUMLOCKCLEAR, 0x45, false},
  };
  for (const auto& c : cases) {
    PcKey k;
    ASSERT_TRUE(pcKeyOfSdlScancode(c.sdl, k)) << SDL_GetScancodeName(c.sdl);
    EXPECT_EQ(k.scanCode, c.scanCode) << SDL_GetScancodeName(c.sdl);
    EXPECT_EQ(k.extended, c.extended) << SDL_GetScancodeName(c.sdl);
  }
  PcKey k;
  EXPECT_FALSE(pcKeyOfSdlScancode(SDL_SCANCODE_F13, k));
  EXPECT_FALSE(pcKeyOfSdlScancode(SDL_SCANCODE_UNKNOWN, k));
}

// SDL's disk driver stands in for a sound card: what reaches it is a square wave of the
// tone's pitch; with no device at all the tone still lasts its time.
TEST(WindowTone, PlaysASquareWaveOrAtLeastTakesItsTime) {
  auto raw = std::filesystem::temp_directory_path() / ("pc_host_tone_" + std::to_string(getpid()));
  for (const char* driver : {"disk", "no-such-driver"}) {
    setenv("SDL_AUDIODRIVER", driver, 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    std::filesystem::remove(raw);
    Environment env;
    env.video = "window";
    Machine m(env);
    WindowHost host(env, "probe");
    m.attach(&host);
    auto t0 = std::chrono::steady_clock::now();
    m.tone(441, 0.3);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    host.finish(m, 0);
    EXPECT_GE(seconds, 0.3) << driver;
    if (std::string(driver) != "disk") continue;
    std::ifstream f(raw, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(f)), {});
    ASSERT_GE(bytes.size(), 2u * 4410u) << "the disk driver got " << bytes.size() << " bytes";
    // The device runs from the moment it opens, so on a busy machine it may write silence
    // before the tone's samples are queued; the tone follows as one unbroken wave.
    const auto* all = reinterpret_cast<const int16_t*>(bytes.data());
    size_t total = bytes.size() / 2, lead = 0;
    while (lead < total && all[lead] == 0) ++lead;
    ASSERT_GE(total - lead, 4410u) << "only silence in the first " << lead << " samples";
    // 441 Hz at 44100 samples a second: 50 samples up, 50 down, for 0.3 s (13230 samples;
    // the device may not have taken them all yet when it closes).
    const int16_t* samples = all + lead;
    size_t n = std::min<size_t>(total - lead, 13230), changes = 0;
    for (size_t i = 0; i < n; ++i) {
      ASSERT_EQ(samples[i], (i / 50) % 2 == 0 ? 6000 : -6000) << "sample " << i;
      if (i > 0 && samples[i] != samples[i - 1]) ++changes;
    }
    EXPECT_GE(changes, 80u);
  }
  std::filesystem::remove(raw);
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace pc
