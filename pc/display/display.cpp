// SPDX-License-Identifier: GPL-3.0-or-later
// Modes, memory decoding, I/O ports and the resident extended-mode driver.
#include <algorithm>
#include <cctype>
#include <string>

#include "pc/display/display.h"

namespace pc {
namespace {

// The adapter answers addresses A0000h to BFFFFh, with the end exclusive. In planar modes the
// first 64 KB go to the four planes through the latches; every other access in the window uses
// ram. Linear modes keep their pixels in a separate buffer.
constexpr uint32_t kVideoStart = 0xA0000, kVideoEnd = 0xC0000;
constexpr uint32_t kPlaneSize = 0x10000;
// A user may type any size; a frame beyond this is not something a card could show.
constexpr uint64_t kMaxLinearPixels = 4096ull * 4096ull;

// The driver's modes: numbers no standard BIOS mode uses, below 80h so that the
// keep-memory bit stays free.
constexpr ExtendedMode kDriverModes[] = {
    {0x5D, 640, 480, 256},
    {0x5E, 800, 600, 256},
    {0x62, 1024, 768, 256},
};
constexpr int kDefaultUserMode = 20;
constexpr ExtendedMode kDefaultUser{kDefaultUserMode, 640, 480, 256};

}  // namespace

Adapter adapterFromName(std::string_view name) {
  std::string n;
  // The cast is needed because tolower() is undefined for negative char values. Names are compared
  // in lower case, and an unknown or empty name gives a VGA.
  for (char c : name) n += char(std::tolower(static_cast<unsigned char>(c)));
  if (n == "ega") return Adapter::Ega;
  if (n == "ega64") return Adapter::Ega64;
  if (n == "mcga") return Adapter::Mcga;
  if (n == "cga") return Adapter::Cga;
  if (n == "herc") return Adapter::Hercules;
  return Adapter::Vga;
}

Display::Display(Adapter adapter, bool extendedDriver)
    : adapter_(adapter), driver_(extendedDriver && adapter == Adapter::Vga) {
  // The memory and the mode list must be ready before setMode() runs below, since it clears the
  // one and looks through the other.
  for (auto& p : planes) p.assign(kPlaneSize, 0);
  ram.assign(kVideoEnd - kVideoStart, 0);
  if (driver_) extModes.assign(std::begin(kDriverModes), std::end(kDriverModes));
  // Power-on: the colour text screen, or the monochrome one on a Hercules card.
  setMode(adapter == Adapter::Hercules ? 7 : 3);
}

// ---------------------------------------------------------------- modes

bool Display::standardMode(int m) const {
  auto in = [m](std::initializer_list<int> list) {
    return std::find(list.begin(), list.end(), m) != list.end();
  };
  switch (adapter_) {
    case Adapter::Vga:
      // extModes stays empty without the driver, so its mode numbers are then unknown here.
      return (m >= 0 && m <= 7) || (m >= 13 && m <= 19) || m == 64 || m == 66 ||
             std::any_of(extModes.begin(), extModes.end(),
                         [m](const ExtendedMode& e) { return e.mode == m; });
    case Adapter::Ega: return in({0, 1, 2, 3, 4, 5, 6, 13, 14, 15, 16});
    case Adapter::Ega64: return in({0, 1, 2, 3, 4, 5, 6, 13, 14});
    case Adapter::Mcga: return in({0, 1, 2, 3, 4, 5, 6, 17, 19});
    case Adapter::Cga: return in({0, 1, 2, 3, 4, 5, 6});
    case Adapter::Hercules: return m == 7;
  }
  return false;
}

// The pointer may lead into userModes, so it holds only until defineUserMode() adds to that list.
const ExtendedMode* Display::userMode(int m) const {
  if (adapter_ != Adapter::Vga || m < kDefaultUserMode) return nullptr;
  for (const auto& u : userModes)
    if (u.mode == m) return &u;
  // Reached only when the user has not defined mode 20, so a definition of that number replaces
  // the built-in one.
  return m == kDefaultUserMode ? &kDefaultUser : nullptr;
}

// The card's own modes win over a user's definition of the same number; bit 7 of a byte
// mode number asks to keep video memory.
bool Display::resolveMode(int requested, int* mode, bool* keep) const {
  *keep = false;
  *mode = requested;
  // The whole number is tried before bit 7 is taken off, so a mode that really has that number is
  // not mistaken for a keep-memory request.
  if (standardMode(requested)) return true;
  bool high = requested >= 0x80 && requested <= 0xFF;
  // A monochrome card has one text mode: its BIOS gives it for any colour text mode asked
  // for, so a program that sets mode 3 on it still gets a clean text screen.
  if (adapter_ == Adapter::Hercules && (requested & 0x7F) <= 3 && requested >= 0 && requested <= 0xFF) {
    *mode = 7;
    *keep = high;
    return true;
  }
  // For example 93h is no mode of the card, but without bit 7 it is 13h, so a VGA sets mode 19 and
  // keeps its memory.
  if (high && standardMode(requested & 0x7F)) {
    *mode = requested & 0x7F;
    *keep = true;
    return true;
  }
  if (userMode(requested)) return true;
  if (high && userMode(requested & 0x7F)) {
    *mode = requested & 0x7F;
    *keep = true;
    return true;
  }
  return false;
}

bool Display::supports(int mode) const {
  int m;
  bool keep;
  if (!resolveMode(mode, &m, &keep)) return false;
  // Only user modes need the size test. The product is made in 64 bits so that huge sizes cannot
  // wrap round to a small number and pass.
  if (const ExtendedMode* u = standardMode(m) ? nullptr : userMode(m))
    return u->columns > 0 && u->rows > 0 && uint64_t(u->columns) * u->rows <= kMaxLinearPixels;
  return true;
}

bool Display::setMode(int requested) {
  int m;
  bool keep;
  // A refused mode returns before anything is changed, so the current screen stays as it was.
  if (!supports(requested) || !resolveMode(requested, &m, &keep)) return false;

  // The geometry is built aside from its defaults and stored only when complete. Cases that set
  // just a few fields rely on those defaults for the rest.
  Geometry g;
  auto packed = [&](Layout l, int w, int h, int colours, int rowBytes) {
    g.layout = l;
    g.width = w;
    g.height = h;
    g.colours = colours;
    g.rowBytes = rowBytes;
  };
  const ExtendedMode* ext = nullptr;
  switch (m) {
    case 0: case 1: g.textColumns = 40; g.monitor = Monitor::Rgbi; break;
    case 2: case 3: g.monitor = Monitor::Rgbi; break;
    case 7: g.textBase = 0xB0000; g.colours = 2; g.monitor = Monitor::Mono; break;
    case 4: case 5: packed(Layout::Cga4, 320, 200, 4, 80); g.monitor = Monitor::Rgbi; break;
    case 6: packed(Layout::Cga2, 640, 200, 2, 80); g.monitor = Monitor::Rgbi; break;
    case 13: packed(Layout::Planar, 320, 200, 16, 40); g.monitor = Monitor::Rgbi; break;
    case 14: packed(Layout::Planar, 640, 200, 16, 80); g.monitor = Monitor::Rgbi; break;
    case 15:
      packed(Layout::Planar, 640, 350, 2, 80);
      g.colourMask = 0x05;   // video and intensity planes
      g.monitor = Monitor::Mono;
      break;
    case 16: packed(Layout::Planar, 640, 350, 16, 80); break;
    case 17: packed(Layout::Planar, 640, 480, 2, 80); g.colourMask = 0x01; break;
    case 18: packed(Layout::Planar, 640, 480, 16, 80); break;
    case 19: packed(Layout::Mcga, 320, 200, 256, 320); break;
    case 64: packed(Layout::Att2, 640, 400, 2, 80); break;
    case 66: packed(Layout::Att16, 640, 400, 16, 80); break;
    default:
      // The driver's modes are searched before the user's, the same precedence as in
      // resolveMode(). That function has already accepted m, so one of the two searches finds it.
      for (const auto& e : extModes)
        if (e.mode == m) ext = &e;
      if (!ext) ext = userMode(m);
      // A linear mode uses one byte per pixel even with 16 colours, so a row has as many bytes as
      // columns.
      packed(Layout::Linear, ext->columns, ext->rows, ext->colours == 16 ? 16 : 256,
             ext->columns);
      break;
  }
  // Text modes on a CGA are 200-line modes.
  if (g.layout == Layout::Text && m != 7 && adapter_ != Adapter::Cga) g.monitor = Monitor::Ega;

  mode_ = m;
  g_ = g;
  if (g.layout == Layout::Linear) {
    size_t size = size_t(g.width) * size_t(g.height);
    // With keep, resize() leaves the old bytes alone and zeroes only what is added.
    if (keep)
      linear.resize(size, 0);
    else
      linear.assign(size, 0);
  } else if (!keep) {
    linear.clear();
  }
  if (!keep) {
    for (auto& p : planes) std::fill(p.begin(), p.end(), 0);
    std::fill(ram.begin(), ram.end(), 0);
    // A cleared text screen is not all zeros: each of the 25 rows is filled with pairs of a space
    // and attribute 07h, light grey on black.
    if (g.layout == Layout::Text)
      for (int i = 0; i < 25 * g.textColumns; ++i) {
        ram[g.textBase - kVideoStart + 2 * i] = ' ';
        ram[g.textBase - kVideoStart + 2 * i + 1] = 0x07;
      }
  }
  // The graphics controller and sequencer as the BIOS leaves them.
  const uint8_t gcDefault[9] = {0, 0, 0, 0, 0, 0, uint8_t(g.layout == Layout::Planar ? 5 : 0x0E),
                                0x0F, 0xFF};
  // With these values a planar write passes straight through: write mode 0, no rotation or
  // function, all bits open in the mask and, from mapMask below, all four planes enabled.
  std::copy(std::begin(gcDefault), std::end(gcDefault), gc);
  gcIndex = 0;
  seqIndex = 0;
  mapMask = 0x0F;
  std::fill(std::begin(latch), std::end(latch), 0);
  if (m == 7) hercMode = 0x28;   // text, video on, blink
  loadDefaults(m);
  curRow_ = curCol_ = 0;
  ++changes_;
  return true;
}

void Display::clearVideoMemory() {
  for (auto& p : planes) std::fill(p.begin(), p.end(), 0);
  std::fill(ram.begin(), ram.end(), 0);
  std::fill(linear.begin(), linear.end(), 0);
  ++changes_;
}

void Display::updateHercules() {
  if (mode_ != 7) return;
  // Graphics need both the permission in bit 0 of the configuration port and the request in bit 1
  // of the mode port. Either one alone leaves the card in text.
  bool graphics = (hercConfig & 0x01) && (hercMode & 0x02);
  Geometry g;
  g.monitor = Monitor::Mono;
  if (graphics) {
    g.layout = Layout::Hercules;
    g.width = 720;
    g.height = 348;
    g.colours = 2;
    g.rowBytes = 90;
    g.textColumns = 80;
    g.textBase = 0xB0000;
  } else {
    g.textBase = 0xB0000;
    g.colours = 2;
  }
  g_ = g;
}

void Display::setHerculesGraphics(bool on, int page) {
  static constexpr uint8_t kGraphicsCrtc[] = {0x35, 0x2D, 0x2E, 0x07, 0x5B, 0x02,
                                              0x57, 0x57, 0x02, 0x03, 0x00, 0x00};
  static constexpr uint8_t kTextCrtc[] = {0x61, 0x50, 0x52, 0x0F, 0x19, 0x06,
                                          0x19, 0x19, 0x02, 0x0D, 0x0B, 0x0C};
  // The configuration is written first, as graphics must be allowed before they can be switched
  // on. The video is then turned off while the twelve CRTC registers are loaded, and the last
  // write turns it on in the new mode.
  out(0x3BF, on ? (page ? 0x03 : 0x01) : 0x00);
  out(0x3B8, 0x00);
  const uint8_t* regs = on ? kGraphicsCrtc : kTextCrtc;
  for (int r = 0; r < 12; ++r) {
    out(0x3B4, uint8_t(r));
    out(0x3B5, regs[r]);
  }
  // 0Ah is graphics with video on, and 80h added to it shows the second page. 28h is text with
  // video on and blinking.
  out(0x3B8, on ? uint8_t(0x0A | (page ? 0x80 : 0)) : 0x28);
}

int Display::textColumns() const {
  return g_.layout == Layout::Text ? g_.textColumns : g_.width / cellWidth();
}
int Display::width() const { return g_.width; }
int Display::height() const { return g_.height; }
int Display::colours() const { return g_.colours; }
bool Display::isText() const { return g_.layout == Layout::Text; }

// ---------------------------------------------------------------- memory and ports

uint8_t Display::read(uint32_t addr) {
  if (addr < kVideoStart || addr >= kVideoEnd) return 0xFF;
  if (g_.layout == Layout::Planar && addr < kVideoStart + kPlaneSize) {
    uint32_t off = addr - kVideoStart;
    // Every planar read fills all four latches, whatever it returns. planarWrite() takes the bits
    // it must preserve from them, so a program reads a byte before it writes part of it.
    for (int p = 0; p < 4; ++p) latch[p] = planes[p][off];
    if (gc[5] & 0x08) {
      // Colour compare: a bit is set where every plane not ignored matches.
      uint8_t result = 0xFF;
      for (int p = 0; p < 4; ++p) {
        if (!(gc[7] >> p & 1)) continue;
        uint8_t want = (gc[2] >> p & 1) ? 0xFF : 0x00;
        result &= uint8_t(~(latch[p] ^ want));
      }
      return result;
    }
    return latch[gc[4] & 3];
  }
  return ram[addr - kVideoStart];
}

void Display::planarWrite(uint32_t off, uint8_t value) {
  const uint8_t writeMode = gc[5] & 3;
  const uint8_t rotate = gc[3] & 7, function = (gc[3] >> 3) & 3;
  uint8_t mask = gc[8];
  // Rotates right within the byte: 81h by 1 gives C0h. The & 7 turns the left shift for a rotation
  // of 0 into 0, which leaves the value unchanged.
  uint8_t rotated = uint8_t((value >> rotate) | (value << ((8 - rotate) & 7)));
  // In write mode 3 the processor's byte only narrows the mask; the colour comes from the
  // set/reset register gc[0].
  if (writeMode == 3) mask &= rotated;
  for (int p = 0; p < 4; ++p) {
    if (!(mapMask >> p & 1)) continue;
    uint8_t data;
    switch (writeMode) {
      case 0:
        data = (gc[1] >> p & 1) ? ((gc[0] >> p & 1) ? 0xFF : 0x00) : rotated;
        break;
      case 1:
        // Write mode 1 copies the latches as they are, past the function and the mask, so one read
        // and one write move eight pixels in all enabled planes.
        planes[p][off] = latch[p];
        continue;
      case 2:
        // In write mode 2 the low four bits are a colour: 5 fills planes 0 and 2 with ones and
        // clears the other two before the mask applies.
        data = (value >> p & 1) ? 0xFF : 0x00;
        break;
      default:
        data = (gc[0] >> p & 1) ? 0xFF : 0x00;
        break;
    }
    switch (function) {
      case 1: data &= latch[p]; break;
      case 2: data |= latch[p]; break;
      case 3: data ^= latch[p]; break;
      default: break;
    }
    // Bits outside the mask come from the latch, not from memory. With mask F0h, data FFh and
    // latch 0Ah the plane receives FAh.
    planes[p][off] = uint8_t((data & mask) | (latch[p] & ~mask));
  }
}

void Display::write(uint32_t addr, uint8_t value) {
  if (addr < kVideoStart || addr >= kVideoEnd) return;
  if (g_.layout == Layout::Planar && addr < kVideoStart + kPlaneSize)
    planarWrite(addr - kVideoStart, value);
  else
    ram[addr - kVideoStart] = value;
  ++changes_;
}

void Display::out(uint16_t port, uint8_t value) {
  switch (port) {
    case 0x3C0:
      // Port 3C0h takes an index and a value in turn. Reading 3DAh makes the next write an index
      // again, so programs do that first when they cannot know the state.
      if (!attributeIsData_) {
        attributeIndex_ = value & 0x1F;
      } else if (attributeIndex_ < 0x10) {
        attributePalette[attributeIndex_] = value & 0x3F;
      } else if (attributeIndex_ == 0x10) {
        dacMode = value >> 7;
      } else if (attributeIndex_ == 0x11) {
        attributePalette[16] = value;
      } else if (attributeIndex_ == 0x12) {
        planeEnable_ = value & 0x0F;
      } else if (attributeIndex_ == 0x14) {
        colourSelect_ = value & 0x0F;
      }
      attributeIsData_ = !attributeIsData_;
      break;
    case 0x3C4: seqIndex = value; break;
    case 0x3C5:
      if (seqIndex == 2) mapMask = value & 0x0F;
      break;
    case 0x3C7: dacRead_ = value; dacComponent_ = 0; break;
    case 0x3C8: dacWrite_ = value; dacComponent_ = 0; break;
    case 0x3C9:
      dac[dacWrite_][dacComponent_] = value & 0x3F;
      // After red, green and blue the index moves on by itself and wraps from 255 to 0, so 768
      // writes load the whole table. The component counter is shared with reading.
      if (++dacComponent_ == 3) {
        dacComponent_ = 0;
        dacWrite_ = (dacWrite_ + 1) & 0xFF;
      }
      break;
    case 0x3CE: gcIndex = value & 0x0F; break;
    case 0x3CF:
      // The index can reach 15 but there are nine registers, so writes to the others are dropped.
      if (gcIndex < 9) gc[gcIndex] = value;
      break;
    case 0x3B4: case 0x3D4: crtcIndex = value & 0x1F; break;
    case 0x3B5: case 0x3D5: crtc[crtcIndex] = value; break;
    case 0x3B8: hercMode = value; updateHercules(); break;
    case 0x3BF: hercConfig = value; updateHercules(); break;
    // Unknown ports return here and leave the change count alone.
    default: return;
  }
  ++changes_;
}

uint8_t Display::in(uint16_t port) {
  switch (port) {
    case 0x3C0: return attributeIndex_;
    case 0x3C1:
      return attributeIndex_ < 0x10 ? attributePalette[attributeIndex_]
             : attributeIndex_ == 0x11 ? attributePalette[16]
             : attributeIndex_ == 0x12 ? planeEnable_
             : attributeIndex_ == 0x14 ? colourSelect_
             : attributeIndex_ == 0x10 ? uint8_t(dacMode << 7) : 0;
    case 0x3C4: return seqIndex;
    case 0x3C5: return seqIndex == 2 ? mapMask : 0;
    case 0x3C9: {
      uint8_t v = dac[dacRead_][dacComponent_];
      if (++dacComponent_ == 3) {
        dacComponent_ = 0;
        dacRead_ = (dacRead_ + 1) & 0xFF;
      }
      return v;
    }
    case 0x3CE: return gcIndex;
    case 0x3CF: return gcIndex < 9 ? gc[gcIndex] : 0xFF;
    case 0x3B4: case 0x3D4: return crtcIndex;
    case 0x3B5: case 0x3D5: return crtc[crtcIndex];
    case 0x3BA:
      // Hercules status: bit 7 follows vertical sync, which programs watch change.
      status_ ^= 0x89;
      return uint8_t(status_ & 0x89);
    case 0x3DA:
      // Input status: display enable and vertical retrace come and go; resets 3C0h.
      attributeIsData_ = false;
      // Bits 0 and 3 flip on each read, so a loop that waits for either state of the retrace ends
      // within two reads.
      status_ ^= 0x09;
      return uint8_t(status_ & 0x09);
    default: return 0xFF;
  }
}

// ---------------------------------------------------------------- extended-mode driver

const std::vector<ExtendedMode>& Display::driverModes() const { return extModes; }

void Display::driverDrawRow(int row, int first, int last, const uint8_t* pixels) {
  if (row < 0 || row >= g_.height || g_.layout == Layout::Text) return;
  // last is inclusive, and pixels[0] belongs to column first even when that is off the screen.
  // With first at -2 the copy starts at pixels[2] and column 0.
  int from = std::max(first, 0), to = std::min(last, g_.width - 1);
  if (to < from) return;
  if (g_.layout == Layout::Linear) {
    std::copy(pixels + (from - first), pixels + (to - first) + 1,
              linear.begin() + size_t(row) * size_t(g_.width) + size_t(from));
  } else {
    // The other graphics layouts pack their pixels in different ways, so each one goes through
    // plot().
    for (int x = from; x <= to; ++x) plot(x, row, pixels[x - first], false);
  }
  ++changes_;
}

void Display::defineUserMode(const ExtendedMode& m) {
  // Numbers below 20 are left to the card. The size is not tested here but in supports(), when the
  // mode is asked for.
  if (m.mode < kDefaultUserMode || (m.colours != 16 && m.colours != 256)) return;
  for (auto& u : userModes)
    if (u.mode == m.mode) {
      u = m;
      return;
    }
  userModes.push_back(m);
}

}  // namespace pc
