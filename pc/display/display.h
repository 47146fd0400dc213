// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The display adapter: video modes with their real video-memory layouts, the EGA
// attribute palette, the VGA DAC, the Hercules and graphics-controller ports, the text
// buffer, the resident extended-mode driver, and the scan-out of any mode to RGB.
//
// Video memory is reached through read()/write() at linear addresses A0000h-BFFFFh:
//   modes 4, 5, 6     CGA, B800h, two banks of 2000h (even/odd rows)
//   mode 64           AT&T 640 x 400 two-colour, B800h, four banks of 2000h
//   mode 66           AT&T 640 x 400 16-colour, four banks of 2000h in each of the four
//                     planes A000:0, A000:8000, B000:0, B000:8000 (bit p of a colour in plane p)
//   mode 7            text B000h; with Hercules graphics enabled (ports 3BFh/3B8h),
//                     720 x 348, B000h, four banks of 2000h, 90 bytes a row
//   modes 13-18       EGA/VGA, A000h, four planes behind the graphics controller (3CEh/3CFh:
//                     set/reset, enable set/reset, rotate/function, read map, mode with write
//                     modes 0-3, bit mask) and the sequencer map mask (3C4h/3C5h index 2)
//   mode 19           MCGA, A000h, one byte a pixel
//   modes 0-3         text B800h, character and attribute bytes (0, 1: 40 columns)
//   extended modes    linear frame of one byte a pixel, drawn through writePixel() or the
//                     driver's row call: the driver's 5Dh 640 x 480, 5Eh 800 x 600 and
//                     62h 1024 x 768 (256 colours, VGA only), and user-defined modes
//
// Colours: palette register values are read as a monitor of the mode's line count reads
// them (200-line modes as CGA RGBI, 350 lines and more as the 64 EGA colours, modes 7 and
// 15 as video + intensity); a VGA or MCGA shows the colour register they select (the BIOS
// loads those 64 colours into registers 0-63 at each mode set, and the standard 256-colour
// set elsewhere), an EGA or CGA the colour itself.
#include <cstdint>
#include <string_view>
#include <vector>

namespace pc {

enum class Adapter { Vga, Ega, Ega64, Mcga, Cga, Hercules };
// "vga", "ega", "ega64", "mcga", "cga", "herc" (any case); unknown names give Vga.
Adapter adapterFromName(std::string_view name);

struct ExtendedMode {
  uint16_t mode = 0, columns = 0, rows = 0, colours = 0;
};

// How a monochrome card (MDA, Hercules) shows a text attribute: light text on black, bright
// with the intensity bit, underlined for foreground 1, dark on light only for background 7
// with foreground 0 (reverse video), and nothing at all for 00h, 08h, 80h and 88h; the
// other background colours show as black. Bit 7 is the blink bit.
struct MonochromeCell {
  int foreground = 0;     // 0 none (the cell's background), 1 normal, 2 bright
  bool reverse = false;
  bool underline = false;
};
MonochromeCell monochromeCell(uint8_t attribute);

struct Frame {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;   // 0x00RRGGBB, row by row
};

// The packaged VGA console fonts: 256 glyphs of code page 437, one byte a row, bit 7 left.
struct Font {
  int height = 16;
  const uint8_t* glyphs = nullptr;   // 256 * height bytes
  const uint8_t* glyph(uint8_t ch) const { return glyphs + ch * height; }
};
const Font& font8x8();
const Font& font8x14();
const Font& font8x16();
// The Unicode character of a code-page-437 byte (for snapshots and terminals).
char32_t cp437ToUnicode(uint8_t ch);

class Display {
 public:
  explicit Display(Adapter adapter = Adapter::Vga, bool extendedDriver = true);

  Adapter adapter() const { return adapter_; }
  // Whether this adapter can show a BIOS mode (text modes 3 and 7 by adapter, graphics
  // modes as the adapter allows, extended modes with the driver or as user-defined modes).
  bool supports(int mode) const;

  // ---- BIOS video service, int 10h
  bool setMode(int mode);                 // 00h; bit 7 keeps video memory. False: not shown.
  int mode() const { return mode_; }      // 0Fh AL
  int textColumns() const;                // 0Fh AH
  int width() const;                      // pixels of the current mode (text: 640 x 400)
  int height() const;
  int colours() const;                    // 2, 4, 16 or 256
  bool isText() const;
  void writePixel(int x, int y, uint8_t colour);  // 0Ch, page 0; bit 7 XORs below 256 colours
  uint8_t readPixel(int x, int y) const;          // 0Dh
  // Drawing loops in the planar modes write through a pen: the four planes as plain
  // pointers that the loop keeps in registers, each pixel written as writePixel writes a
  // colour below 80h (off-screen pixels are ignored). A pen is good until the mode
  // changes; penWrote() then counts what it wrote as one change.
  struct PlanarPen {
    uint8_t* plane[4];
    uint32_t rowBytes, width, height;
    uint8_t set[4];   // each plane's byte for the colour: all ones or all zeros
    bool put(int x, int y) const {
      if (unsigned(x) >= width || unsigned(y) >= height) return false;
      const uint32_t offset = uint32_t(y) * rowBytes + uint32_t(x >> 3);
      const auto bit = uint8_t(0x80 >> (x & 7));
      for (int i = 0; i < 4; ++i) plane[i][offset] = uint8_t((plane[i][offset] & ~bit) | (set[i] & bit));
      return true;
    }
  };
  // False outside the planar modes and for colours from 80h (exclusive or).
  bool planarPen(uint8_t colour, PlanarPen& pen);
  void penWrote() { ++changes_; }
  // A row of n pixels from (x, y) in one colour, as n calls of writePixel would leave it
  // (clipped to the screen), written a byte at a time where the layout allows.
  void writeRun(int x, int y, int n, uint8_t colour);
  void setCursor(int row, int column);            // 02h, 0-based
  int cursorRow() const { return curRow_; }       // 03h
  int cursorColumn() const { return curCol_; }
  // 0Eh: writes at the cursor and advances; CR, LF, backspace; the bell is reported
  // through bellRung(); scrolls at the bottom. colour: foreground in graphics modes.
  void teletype(uint8_t ch, uint8_t colour = 7);
  bool bellRung();                                // true once after each BEL written
  void setPaletteRegister(uint8_t reg, uint8_t value);     // 1000h (BL reg, BH value)
  void setOverscan(uint8_t value);                         // 1001h
  void setAllPaletteRegisters(const uint8_t* regs17);      // 1002h, 16 + overscan
  void setDacRegisters(int first, int count, const uint8_t* rgb6);  // 1012h
  void setDacRegister(int index, uint8_t r, uint8_t g, uint8_t b);  // 1010h
  void dacPaging(uint16_t bx);                    // 1013h: BL 0 selects mode BH, BL 1 page BH
  void setDebPalette(const uint8_t* table);       // 0B01h BX 0, ES:SI (AT&T board: 257 bytes)

  // ---- text buffer of the text modes (0-based cells)
  void putCell(int row, int column, uint8_t ch, uint8_t attribute);
  uint8_t cellChar(int row, int column) const;
  uint8_t cellAttribute(int row, int column) const;
  // The font of the graphics text cells of the current mode (8x8, 8x14 or 8x16).
  const Font& cellFont() const;
  // The cell grid of teletype() and visibleText(): 8 pixels wide (9 in Hercules graphics,
  // 80 cells of 720 pixels), the font's height tall; text modes 25 rows.
  int cellWidth() const;
  int textRows() const;

  // ---- memory and ports
  uint8_t read(uint32_t linear);          // planar modes load the latches
  void write(uint32_t linear, uint8_t value);
  void out(uint16_t port, uint8_t value);
  uint8_t in(uint16_t port);

  // ---- the resident extended-mode driver
  bool driverPresent() const { return driver_; }
  const std::vector<ExtendedMode>& driverModes() const;   // what functions 2 and 3 report
  void driverDrawRow(int row, int firstColumn, int lastColumn, const uint8_t* pixels);
  // A BIOS mode number (20 and above) the user has defined with its size and colours;
  // setMode() then shows it as a linear extended mode.
  void defineUserMode(const ExtendedMode& m);

  // Every byte of video memory to 0, as a mode set without the keep bit leaves it, but with
  // the mode, palettes and controller registers untouched: a whole graphics screen in
  // colour 0 at once.
  void clearVideoMemory();

  // ---- what the screen shows
  Frame scanOut() const;
  // Changes to anything that can alter the picture (memory, registers, mode) bump this.
  uint64_t changes() const { return changes_; }
  // The characters visible in each text cell: the text buffer in text modes; in graphics
  // modes, the cells whose pixels show exactly one glyph of the mode's font (any colour
  // on colour 0), blanks elsewhere. 25 rows in text modes, H / cell height otherwise.
  std::vector<std::vector<uint8_t>> visibleText() const;

 private:
  // How video memory becomes pixels in the current mode.
  enum class Layout : uint8_t { Text, Cga4, Cga2, Hercules, Planar, Mcga, Att2, Att16, Linear };
  // How an EGA-class monitor reads a 6-bit attribute value: 200-line modes as CGA RGBI,
  // 350-line and better as the 64 EGA colours, the monochrome modes as video + intensity.
  enum class Monitor : uint8_t { Rgbi, Ega, Mono };
  struct Geometry {
    Layout layout = Layout::Text;
    int width = 640, height = 400, colours = 16;
    int textColumns = 80;
    int rowBytes = 80;           // bytes of one pixel row (packed and planar modes)
    uint8_t colourMask = 0x0F;   // planes a pixel value is kept in (planar)
    Monitor monitor = Monitor::Ega;
    uint32_t textBase = 0xB8000;
  };
  bool resolveMode(int requested, int* mode, bool* keep) const;
  bool standardMode(int mode) const;
  const ExtendedMode* userMode(int mode) const;
  void loadDefaults(int mode);
  void updateHercules();
  void plot(int x, int y, uint8_t colour, bool exclusiveOr);
  uint8_t pixelAt(int x, int y) const;
  void writePixelSlow(int x, int y, uint8_t colour);
  // A planar pixel at a byte offset and bit: each plane takes its bit of the value.
  void planarPixel(uint32_t offset, uint8_t bit, uint8_t value) {
    for (int i = 0; i < 4; ++i) {
      uint8_t& b = planes[i][offset];
      b = uint8_t((b & ~bit) | (((value >> i) & 1) ? bit : 0));
    }
  }
  void planarWrite(uint32_t offset, uint8_t value);
  uint32_t attributeColour(uint8_t value) const;
  uint32_t dacColour(int index) const;
  int dacIndex(uint8_t attribute) const;
  void scrollUp(int column);
  void drawGlyph(int row, int column, uint8_t ch, uint8_t colour);

  Adapter adapter_;
  bool driver_;
  int mode_ = 3;
  int curRow_ = 0, curCol_ = 0;
  uint64_t changes_ = 0;
  Geometry g_;
  uint8_t colourSelect_ = 0, planeEnable_ = 0x0F;
  bool attributeIsData_ = false;   // the 3C0h flip-flop
  uint8_t attributeIndex_ = 0;
  int dacWrite_ = 0, dacRead_ = 0, dacComponent_ = 0;
  uint8_t status_ = 0;             // retrace bits, toggled by each status read

 public:
  // The Hercules graphics switch as programs do it through ports 3BFh, 3B8h and the CRTC
  // (the BIOS data area is the caller's); takes effect in mode 7. Page 1 is B800h.
  void setHerculesGraphics(bool on, int page = 0);
  // Storage is public to the pc layer's own code and tests; programs use the calls above.
  std::vector<uint8_t> planes[4];   // EGA/VGA planes, 64 KiB each
  std::vector<uint8_t> ram;         // A0000h-BFFFFh as plain memory (CGA, Hercules, MCGA, text, AT&T)
  std::vector<uint8_t> linear;      // extended modes
  uint8_t latch[4] = {0, 0, 0, 0};
  uint8_t gc[9] = {0, 0, 0, 0, 0, 0, 5, 0x0F, 0xFF};   // graphics controller registers
  uint8_t gcIndex = 0;
  uint8_t seqIndex = 0, mapMask = 0x0F;
  uint8_t attributePalette[17] = {};   // 16 palette registers + overscan
  uint8_t dac[256][3] = {};            // 6-bit values
  uint8_t dacMode = 0, dacPage = 0;
  uint8_t debTable[257] = {};
  uint8_t hercConfig = 0, hercMode = 0, crtcIndex = 0, crtc[32] = {};
  bool bell_ = false;
  std::vector<ExtendedMode> extModes, userModes;
};

// The planar modes, where nearly all drawing happens, write and read inline.
inline void Display::writePixel(int x, int y, uint8_t colour) {
  if (unsigned(x) >= unsigned(g_.width) || unsigned(y) >= unsigned(g_.height)) return;
  if (g_.layout == Layout::Planar && colour < 0x80) {
    planarPixel(uint32_t(y * g_.rowBytes + (x >> 3)), uint8_t(0x80 >> (x & 7)),
                uint8_t(colour & g_.colourMask));
    ++changes_;
    return;
  }
  writePixelSlow(x, y, colour);
}

inline uint8_t Display::readPixel(int x, int y) const {
  if (unsigned(x) >= unsigned(g_.width) || unsigned(y) >= unsigned(g_.height)) return 0;
  return pixelAt(x, y);
}

}  // namespace pc
