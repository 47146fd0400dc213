// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/main/chartcli/output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "pc/host/snapshot.h"
#include "pc/printer_page.h"
#include "pc/savefile.h"
#include "vespra/diskio/printmap/printmap.h"
#include "vespra/main/chart/plotloop.h"
#include "vespra/main/chartcli/settings.h"
#include "vespra/main/commands/pickup.h"
#include "vespra/main/panel/panel.h"
#include "vespra/state/state.h"

namespace vespra {

namespace {

namespace fs = std::filesystem;

// A single write may take only part of the bytes, so the rest is offered again until nothing is
// left. A result of zero counts as failure like a negative one, which keeps the loop from running
// forever. Empty input succeeds without any write.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n <= 0) return false;
    bytes.remove_prefix(size_t(n));
  }
  return true;
}

// A file is saved whole through a temporary and a rename; what is not a plain file (a device,
// a pipe, /dev/stdout) is written into as it is, and a symbolic link's target is saved, so
// that neither is ever replaced by a file of its own name.
bool writeFile(const std::string& path, std::string_view bytes) {
  std::error_code ec;
  const fs::file_status target = fs::status(path, ec);
  if (fs::exists(target) && !fs::is_regular_file(target)) {
    // Opened without O_CREAT, since the path has just been seen to exist and must not come into
    // being here as a plain file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = writeAll(fd, bytes);
    // The descriptor is closed even after a failed write, and a failing close also makes the
    // result false, since an error can first be reported there.
    return ::close(fd) == 0 && ok;
  }
  fs::path saved = path;
  // Links are followed one at a time, so that the rename lands on the final target and leaves the
  // links in place. A relative target counts from the folder of the link that holds it, and the
  // limit of 40 ends a ring of links.
  for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(saved, ec)); ++hops) {
    const fs::path to = fs::read_symlink(saved, ec);
    if (ec) return false;
    saved = to.is_absolute() ? to : saved.parent_path() / to;
  }
  return pc::saveFile(saved, bytes);
}

bool writeBytes(const std::string& path, const std::vector<unsigned char>& png, std::string& error) {
  const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
  if (path == "-" ? writeAll(1, bytes) : writeFile(path, bytes)) return true;
  error = "cannot write " + (path == "-" ? std::string("the standard output") : path);
  return false;
}

// The first vespra-chart-NNN.png not yet in the current folder.
std::string newChartName() {
  // Numbers start at 001 and the first gap is taken, so a deleted chart's name is used again.
  // After 999 the number simply grows to four digits.
  std::error_code ec;
  for (int n = 1;; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "vespra-chart-%03d.png", n);
    if (!fs::exists(name, ec)) return name;
  }
}

// Sheet n (from 2) of a print goes beside the first: map.png, map-2.png ...
std::string sheetName(const std::string& first, size_t n) {
  if (n == 1 || first == "-") return first;
  // The number goes between stem and extension and the folder is kept: sheet 2 of out/map.png is
  // out/map-2.png, and sheet 2 of a plain map is map-2.
  const fs::path p(first);
  return (p.parent_path() / (p.stem().string() + "-" + std::to_string(n) + p.extension().string())).string();
}

std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

void drawOneChart() {
  platform().graphicsMode(viewState.configuredMode);
  int16_t action = newProjections;
  drawChart(action);
}

bool writeScreen(pc::Machine& machine, const std::optional<std::string>& path, std::string& error) {
  const std::string target = path ? *path : newChartName();
  // The name is reported only after the file is written, and only when it was chosen here; a
  // caller who gave a path knows it already.
  if (!writeBytes(target, pc::encodePng(machine.display.scanOut()), error)) return false;
  if (!path) std::fprintf(stderr, "Chart: %s\n", target.c_str());
  return true;
}

bool printChart(const std::optional<std::string>& path, std::string& error) {
  const ObserverSettings& o = observerSettings;
  auto never = [] { return false; };
  if (!path) {
    if (sendStarMap(o.city, o.date, o.localTime, o.zoneName, never)) return true;
    error = "Printer not ready.";
    return false;
  }
  // The whole job is gathered in memory first, because the page renderer takes it as one string
  // and splits it into sheets itself.
  std::string job;
  composeStarMap(
      o.city, o.date, o.localTime, o.zoneName,
      [&](const std::string& bytes) {
        job += bytes;
        return true;
      },
      never);
  const std::vector<pc::PrintedPage> sheets = pc::printJob(job);
  // Stops at the first sheet that cannot be written; the sheets before it stay on disk.
  for (size_t i = 0; i < sheets.size(); ++i)
    if (!writeBytes(sheetName(*path, i + 1), pc::pagePng(sheets[i]), error)) return false;
  return true;
}

bool objectPanelText(const std::string& name, std::string& text, std::string& error) {
  FoundObject f;
  if (!findNamed("--info", name, f, error)) return false;
  ObjectData d;
  objectData(f.index, true, d);
  const PanelText panel = objectInfoText(d.name, d.ra, d.dec, d.magnitude, d.kind, d.objectClass);
  text.clear();
  // Rows that hold only blanks are dropped and trailing blanks cut, while leading blanks stay as
  // the panel's indentation. The rows are in code page 437, so each is converted before it joins
  // the text.
  for (const std::string& row : panel.rows)
    if (!trimmed(row).empty()) text += pc::utf8FromCp437(trimmed(row)) + "\n";
  return true;
}

}  // namespace vespra
