// SPDX-License-Identifier: GPL-3.0-or-later
// The printed star map: the byte streams in every display mode on both printers, the
// built-in printer giving the screen back from them, the confirmation, Esc while printing
// and a printer that is not ready.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../pc_devices/temp_folder.h"
#include "pc/png.h"
#include "pc/printer_page.h"
#include "tests/support/scripted_host.h"
#include "tests/support/screen.h"
#include "tests/support/sky.h"
#include "vespra/diskio/printmap/printmap.h"

namespace {

namespace fs = std::filesystem;
using namespace vespra;
using pctest::readFile;
using pctest::TempFolder;

struct Geometry {
  int mode;
  const char* adapter;
  int maxY, maxX, lineSpacing;
  bool doubled;
};
constexpr Geometry kModes[] = {
    {12, "vga", 479, 639, 24, false}, {9, "ega", 349, 639, 22, false}, {8, "ega64", 199, 639, 24, true},
    {2, "cga", 199, 639, 24, true},   {3, "herc", 347, 719, 18, false},
};

// The dot-matrix strips: (first column, columns) across the screen.
std::vector<std::pair<int, int>> strips(const Geometry& g) {
  std::vector<std::pair<int, int>> out;
  for (int x = 0; x < g.maxX;) {
    const int w = g.mode == 3 && x >= 344 ? 6 : 8;
    out.emplace_back(x, w);
    x += w;
  }
  return out;
}

const std::string kHeadingRule(27, '-');

class PrintMap : public ::testing::Test {
 protected:
  // The real catalog in a display mode; the printer port at `printer` (default: a file).
  void start(const Geometry& g, int16_t printerType, const std::string& printer = "") {
    pc::Environment env;
    env.adapter = g.adapter;
    env.data = std::string(STELLARO_SOURCE_DIR) + "/data";
    env.video = "headless";
    env.printer = printer.empty() ? prn.string() : printer;
    machine = std::make_unique<pc::Machine>(env);
    machine->attach(&host);
    platform = std::make_unique<Platform>(*machine);
    ASSERT_TRUE(skytest::loadSky(*platform, g.mode));
    displayOptions.printerType = printerType;
    observerSettings.city = "DENVER, CO   ";
  }
  void drawChart() {
    int16_t action = newProjections;
    vespra::drawChart(action);
  }
  // printMap as the "D" command calls it, with these keys typed.
  void print(const std::string& keys) {
    host.steps.clear();
    host.type(keys);
    const ObserverSettings& o = observerSettings;
    try {
      printMap(o.city, o.date, o.localTime, o.zoneName);
    } catch (const pc::Shutdown&) {
      FAIL() << "the map waited for more keys than were typed";
    }
  }
  std::vector<uint8_t> screen() const {
    std::vector<uint8_t> s;
    for (int y = 0; y < platform->height(); ++y)
      for (int x = 0; x < platform->width(); ++x) s.push_back(uint8_t(platform->point(x, y)));
    return s;
  }
  bool set(int x, int y) const { return platform->point(x, y) > 0; }
  std::string heading(const std::string& date = "12-22-2026 ") const {
    return kHeadingRule + " Stellaro 3.0 SkyPlot " + kHeadingRule + "\r\nDENVER, CO " + date +
           "21:30:00 MST\r\n\r\n\r\n";
  }
  void TearDown() override {
    if (machine) machine->attach(nullptr);
  }

  // One key at each idle point, every text row shown there kept; with escAtPoll set, Esc
  // is typed at that many keyboard polls after the last key. Nobody answers after the keys.
  PrintMap() {
    host.whenDone = testsupport::ScriptedHost::WhenDone::End;
    host.patience = 0;
    host.onIdle = [this](pc::Machine& m) {
      for (std::string& row : testsupport::shownRows(m)) shown.push_back(std::move(row));
      if (!m.keyboard.available() && !host.steps.empty()) polls = 0;   // a key goes in now
    };
    host.onPoll = [this](pc::Machine& m) {
      if (escAtPoll && ++polls == escAtPoll) m.keyboard.typeCharacter('\x1B');
    };
  }
  bool showed(const std::string& text) const {
    for (const std::string& row : shown)
      if (row.find(text) != std::string::npos) return true;
    return false;
  }

  TempFolder tmp;
  fs::path prn = tmp / "lpt1.prn";
  testsupport::ScriptedHost host;
  int escAtPoll = 0, polls = 0;
  std::vector<std::string> shown;
  std::unique_ptr<pc::Machine> machine;
  std::unique_ptr<Platform> platform;
};

constexpr uint8_t kWeight[8] = {128, 64, 32, 16, 8, 4, 2, 1};

// ---- the streams, byte for byte, from a screen made to show the edge cases

// A test screen: the first dot-matrix strip shows the group value i at the i-th row from
// the bottom (all 256 values, 11, 12 and 13 among them); on the Hercules screen the first
// six-column strip does the same; each of the first five screen columns holds raster
// bytes of every value, bottom row first.
uint8_t groupValue(int i) { return uint8_t(i % 256); }
uint8_t rasterValue(int x, int j, bool doubled) { return uint8_t(doubled ? (x * 50 + j) % 16 : (x * 60 + j) % 256); }

void drawEdgeCases(Platform& p, const Geometry& g, bool laser) {
  p.clearScreen();
  if (!laser) {
    for (int i = 0; i <= g.maxY; ++i)
      for (int k = 0; k < 8; ++k) {
        if (groupValue(i) & kWeight[k]) p.pset(k, g.maxY - i, 15);
        if (g.mode == 3 && k < 6 && (groupValue(i) & kWeight[k])) p.pset(344 + k, g.maxY - i, 15);
      }
    return;
  }
  const int perByte = g.doubled ? 4 : 8;
  for (int x = 0; x < 5; ++x)
    for (int j = 0; j * perByte <= g.maxY; ++j)
      for (int k = 0; k < perByte; ++k)
        if (rasterValue(x, j, g.doubled) & (1 << (perByte - 1 - k))) p.pset(x, g.maxY - j * perByte - k, 15);
}

std::string expectedStream(const Geometry& g, bool laser, const std::string& heading) {
  std::string s = heading + "\x1b" "3" + char(g.lineSpacing);
  if (!laser) {
    const int count = (g.maxY + 1) * (g.doubled ? 2 : 1);
    for (const auto& [x, w] : strips(g)) {
      s += std::string("\x1bK") + char(count % 256) + char(count / 256);
      for (int i = 0; i <= g.maxY; ++i) {
        uint8_t b = 0;
        if (x == 0) b = groupValue(i);
        if (g.mode == 3 && x == 344) b = groupValue(i) & 0xFC;   // the top six pins
        if (b == 11 || b == 12 || b == 13) b = 10;
        s += char(b);
        if (g.doubled) s += char(b);
      }
      s += "\r\n";
    }
    return s + "\f";
  }
  const int perByte = g.doubled ? 4 : 8;
  for (int x = 0; x <= g.maxX; ++x) {
    std::string row(8, '\0');
    for (int j = 0; j * perByte <= g.maxY; ++j) {
      uint8_t b = 0;
      if (x < 5) {
        const uint8_t v = rasterValue(x, j, g.doubled);
        for (int k = 0; k < perByte; ++k) {
          if (!(v & (1 << (perByte - 1 - k))) || g.maxY - j * perByte - k < 0) continue;   // off the screen
          b = uint8_t(b | (g.doubled ? 0xC0 >> (2 * k) : 0x80 >> k));
        }
      }
      row += char(b);
    }
    s += "\x1b*t75R\x1b*rA\x1b*b" + std::to_string(row.size()) + "W" + row;
  }
  return s + "\x1b*rB\f";
}

size_t firstDifference(const std::string& a, const std::string& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return i;
}

TEST_F(PrintMap, StreamsByteForByteInEveryModeOnBothPrinters) {
  const size_t laserRowBytes[] = {68, 52, 58, 58, 52};
  for (size_t m = 0; m < std::size(kModes); ++m) {
    const Geometry& g = kModes[m];
    for (const bool laser : {false, true}) {
      SCOPED_TRACE(std::to_string(g.mode) + (laser ? " LaserJet" : " Epson/IBM"));
      fs::remove(prn);
      start(g, laser ? 2 : 1);
      // A B.C. date: its "B" runs straight into the time.
      const std::string date = laser && g.mode == 12 ? "03-15-0044B" : "12-22-2026 ";
      observerSettings.date = date;
      drawEdgeCases(*platform, g, laser);
      const std::vector<uint8_t> before = screen();
      print("\r\r");
      const std::string got = readFile(prn), want = expectedStream(g, laser, heading(date));
      EXPECT_EQ(got.size(), want.size());
      EXPECT_EQ(firstDifference(got, want), want.size()) << "the streams part at this byte";
      if (laser) {
        EXPECT_NE(got.find("\x1b*b" + std::to_string(laserRowBytes[m]) + "W"), std::string::npos);
      }
      EXPECT_TRUE(showed("Star map done."));
      EXPECT_FALSE(showed("Printer not ready."));
      EXPECT_EQ(screen(), before) << "the plot is as it was";
    }
  }
}

// ---- the built-in printer gives the chart back, turned a quarter clockwise

TEST_F(PrintMap, TheBuiltInPrinterPrintsTheScreensPixels) {
  for (const Geometry& g : kModes) {
    for (const bool laser : {false, true}) {
      SCOPED_TRACE(std::to_string(g.mode) + (laser ? " LaserJet" : " Epson/IBM"));
      fs::remove(prn);
      start(g, laser ? 2 : 1);
      drawChart();
      print("\r\r");
      const std::vector<pc::PrintedPage> pages = pc::printJob(readFile(prn));
      ASSERT_EQ(pages.size(), 1u);
      const pc::PrintedPage& page = pages[0];
      const int widths = g.doubled ? 2 : 1;   // paper dots per screen row
      size_t setPixels = 0, mismatches = 0;

      if (laser) {
        // Raster row r is screen column r; dot 64 + (maxY - y) is screen row y.
        using namespace pc::pcl;
        const int top = kTopMargin + 4 * kLineHeight;
        for (int x = 0; x <= g.maxX; ++x)
          for (int y = 0; y <= g.maxY; ++y) {
            setPixels += set(x, y);
            for (int w = 0; w < widths; ++w) {
              const int dot = 64 + (g.maxY - y) * widths + w;
              mismatches += page.at(kPageLeft + 4 * dot + 2, top + 4 * x + 2) != set(x, y);
            }
          }
        size_t graphicsInk = 0;
        for (int y = top; y < page.height; ++y)
          for (int x = 0; x < page.width; ++x) graphicsInk += page.at(x, y);
        EXPECT_EQ(graphicsInk, setPixels * size_t(widths) * 16) << "no ink beside the dots";
      } else {
        // Strip s starts n/216 inch below the one before; pin k of it is screen column
        // x + k; print column (maxY - y) is screen row y. Where strips overlap (the EGA's 22
        // and the first Hercules strips' 18), the paper holds the ink of both; groups that
        // give 11, 12 or 13 print as 10.
        using namespace pc::escp;
        const int top = kTopOfForm + 4 * kDefaultLineSpacing;
        const auto list = strips(g);
        auto pins = [&](size_t s, int y) {
          int b = 0;
          for (int k = 0; k < list[s].second; ++k) b += set(list[s].first + k, y) ? kWeight[k] : 0;
          return b == 11 || b == 12 || b == 13 ? 10 : b;
        };
        auto inked = [&](size_t s, int y, int row) {   // does strip s ink this paper row?
          const int k = row - (top + int(s) * g.lineSpacing);
          return k >= 0 && k < 8 * kPinPitch && (pins(s, y) & kWeight[k / kPinPitch]);
        };
        for (size_t s = 0; s < list.size(); ++s)
          for (int k = 0; k < list[s].second; ++k)
            for (int y = 0; y <= g.maxY; ++y) {
              setPixels += set(list[s].first + k, y);
              const int row = top + int(s) * g.lineSpacing + k * kPinPitch + 1;
              bool want = inked(s, y, row) || (s > 0 && inked(s - 1, y, row)) ||
                          (s + 1 < list.size() && inked(s + 1, y, row));
              for (int w = 0; w < widths; ++w) {
                const int c = (g.maxY - y) * widths + w;
                mismatches += page.at((columnLeft(c) + columnLeft(c + 1)) / 2, row) != want;
              }
            }
      }
      EXPECT_GT(setPixels, 1000u) << "a chart is on the screen";
      EXPECT_EQ(mismatches, 0u);
    }
  }
}

// ---- the confirmation, Esc, and a printer that is not ready

TEST_F(PrintMap, EscAtTheConfirmationSendsNothing) {
  start(kModes[0], 1);
  drawChart();
  const std::vector<uint8_t> before = screen();
  print("X\x1B");   // any other key asks again
  EXPECT_FALSE(fs::exists(prn)) << "the printer was not even opened";
  EXPECT_TRUE(host.steps.empty());
  EXPECT_FALSE(showed("Star map done."));
  EXPECT_EQ(screen(), before);
}

TEST_F(PrintMap, EscWhilePrintingEndsTheMapAfterTheStripOrRowAndEjectsThePage) {
  for (const bool laser : {false, true}) {
    SCOPED_TRACE(laser ? "LaserJet" : "Epson/IBM");
    fs::remove(prn);
    start(kModes[0], laser ? 2 : 1);
    drawChart();
    escAtPoll = 7;   // the key that confirmed is read at the first poll; then five go out
    print("\r\r");
    const std::string got = readFile(prn);
    const std::string body = got.substr(heading().size() + 3);
    if (laser) {
      EXPECT_EQ(body.size(), 5 * (10 + 6 + 68) + 4 + 1u);
      EXPECT_EQ(body.substr(body.size() - 5), "\x1b*rB\f");
    } else {
      EXPECT_EQ(body.size(), 5 * (4 + 480 + 2) + 1u);
      EXPECT_EQ(body.back(), '\f');
    }
    EXPECT_TRUE(showed("Star map done."));
  }
}

TEST_F(PrintMap, APrinterThatIsNotReadyGivesNote7) {
  const std::string reader = PRINT_READER;
  struct Case {
    const char* what;
    std::string target;
    const char* take;   // the reader stops reading after this many bytes
    const char* exit;   // its exit status
  } cases[] = {
      {"no such folder", (tmp / "no/such/lpt1").string(), nullptr, nullptr},
      {"a device that takes nothing", "/dev/full", nullptr, nullptr},
      {"no such program", "|/no/such/print-program", nullptr, nullptr},
      {"a command that takes it all and fails", "|" + reader, nullptr, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pctest::ScopedVariable out("PRINT_READER_OUT", (tmp / "read").c_str()), take("PRINT_READER_TAKE", c.take),
        fail("PRINT_READER_EXIT", c.exit);
    start(kModes[0], 1, c.target);
    drawChart();
    const std::vector<uint8_t> before = screen();
    print("\r\r");
    EXPECT_TRUE(showed("Printer not ready."));
    EXPECT_FALSE(showed("Star map done."));
    EXPECT_TRUE(host.steps.empty()) << "the note waited for its key";
    EXPECT_EQ(screen(), before);
  }
}

// A reader that leaves early, made certain: the pipe holds one page of bytes, far less than
// the map, and the reader goes after 100 of them, so the port is still writing when it does.
TEST_F(PrintMap, AReaderThatLeavesEarlyGivesNote7) {
  const std::filesystem::path fifo = tmp / "lpt1";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int in = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(in, 0);
  ASSERT_GT(::fcntl(in, F_SETPIPE_SZ, 4096), 0);
  std::thread reader([in] {
    char bytes[100];
    size_t got = 0;
    while (got < sizeof bytes) {
      pollfd p{in, POLLIN, 0};
      if (::poll(&p, 1, 10000) <= 0) break;
      const ssize_t n = ::read(in, bytes + got, sizeof bytes - got);
      if (n > 0) got += size_t(n);
    }
    ::close(in);
  });
  start(kModes[0], 1, fifo.string());
  drawChart();
  const std::vector<uint8_t> before = screen();
  print("\r\r");
  reader.join();
  EXPECT_TRUE(showed("Printer not ready."));
  EXPECT_FALSE(showed("Star map done."));
  EXPECT_EQ(screen(), before);
}

// ---- a chart answering "D", headless, as a user runs it

struct ProbeRun {
  int status = -1;
  std::string errors;
};

// Runs a program in a folder with these variables added; its status and standard error.
ProbeRun runIn(const fs::path& dir, const std::vector<std::string>& env, const std::vector<std::string>& argv) {
  const std::string errors = (dir / "stderr.txt").string();
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(120);
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    if (!freopen(errors.c_str(), "w", stderr)) _exit(121);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(122);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(errors)};
}

ProbeRun runProbe(const fs::path& dir, const std::vector<std::string>& env, const std::string& mode,
                  const std::string& printerType) {
  return runIn(dir, env, {PRINTMAP_PROBE, mode, printerType});
}

TEST(PrintMapRun, DOnTheChartGivesAPageToLookAt) {
  TempFolder tmp;
  const fs::path shots = tmp.folder("shots");
  const std::vector<std::string> env = {"PC_VIDEO=headless", "PC_KEYS=D{ENTER}{SHOT}{ENTER}{ESC}",
                                        "PC_SHOTS=" + shots.string(), "PC_PRINTER=", "PC_CLOCK=2026-12-22 21:30:00"};
  const ProbeRun run = runProbe(tmp.path(), env, "12", "1");
  EXPECT_EQ(run.status, 0) << run.errors;
  const fs::path page = fs::canonical(tmp.path()) / "vespra-print-001.png";
  EXPECT_NE(run.errors.find("Printed page: " + page.string() + "\n"), std::string::npos) << run.errors;
  const std::string file = readFile(page);
  pc::PngImage image;
  ASSERT_TRUE(pc::decodePng(std::vector<unsigned char>(file.begin(), file.end()), image));
  EXPECT_EQ(image.dotsPerInch, 216);
  EXPECT_EQ(image.width, pc::escp::kSheetWidth);
  EXPECT_EQ(image.height, pc::escp::kSheetHeight);
  EXPECT_NE(readFile(shots / "vespra-001.txt").find("Star map done."), std::string::npos);
  EXPECT_FALSE(fs::exists(tmp / "vespra-print-002.png"));

  // The LaserJet stream, raw, into a file.
  const std::vector<std::string> raw = {"PC_VIDEO=headless", "PC_KEYS=D{ENTER}{ENTER}{ESC}", "PC_PRINTER=map.prn"};
  EXPECT_EQ(runProbe(tmp.path(), raw, "12", "2").status, 0);
  const std::string stream = readFile(tmp / "map.prn");
  EXPECT_EQ(stream.substr(0, 28), std::string(27, '-') + " ");
  size_t rows = 0;
  for (size_t at = stream.find("\x1b*b68W"); at != std::string::npos; at = stream.find("\x1b*b68W", at + 74)) ++rows;
  EXPECT_EQ(rows, 640u);
  EXPECT_EQ(stream.substr(stream.size() - 5), "\x1b*rB\f");

  // The captured stream, printed afterwards: the next free page name.
  const ProbeRun rendered = runIn(tmp.path(), {}, {VESPRA, "--render-print", "map.prn"});
  EXPECT_EQ(rendered.status, 0) << rendered.errors;
  const std::string second = readFile(tmp / "vespra-print-002.png");
  const std::vector<unsigned char> want = pc::pagePng(pc::printJob(stream).at(0));
  EXPECT_EQ(std::vector<unsigned char>(second.begin(), second.end()), want);
  EXPECT_EQ(readFile(page), file) << "the first page is kept";
  EXPECT_EQ(runIn(tmp.path(), {}, {VESPRA, "--render-print"}).status, 2);
  EXPECT_EQ(runIn(tmp.path(), {}, {VESPRA, "--render-print", "missing.prn"}).status, 1);
}

}  // namespace
