// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/diskio/diskopen.h"

#include <string>

#include "vespra/console/keyscan.h"
#include "vespra/console/support.h"
#include "vespra/state/state.h"

namespace vespra {

namespace {
bool floppyStart() {
  const std::string& path = programPaths.programPath;
  return !path.empty() && (path[0] == 'A' || path[0] == 'B');
}

// The failure report: on a floppy start the disk to insert and a retry; -1 for a retry.
int16_t reportFailure(const std::string& line1, const std::string& line2) {
  errorBeep();
  if (!floppyStart()) {
    messageBox(line1, "", "");
    return 0;
  }
  return messageBox(line1, line2, "Enter-try again, Esc-stop trying: ") == "\x1B" ? 0 : -1;
}

std::string writeError(std::string_view fileName) { return "Error writing file " + std::string(fileName); }
std::string writeDisk(std::string_view diskLabel) {
  return "Insert non-write-protected " + std::string(diskLabel);
}
}  // namespace

int16_t diskWriteFailed(std::string_view diskLabel, std::string_view fileName) {
  return reportFailure(writeError(fileName), writeDisk(diskLabel));
}

int16_t diskOpen(std::string_view diskLabel, std::string_view fileName, int16_t fileNumber,
                 int16_t mode) {
  Platform& p = platform();
  const bool writing = mode == 2 || mode == -2;
  std::string line1, line2;
  if (writing) {
    line1 = writeError(fileName);
    line2 = writeDisk(diskLabel);
  } else {
    line1 = "Error reading file " + std::string(fileName);
    line2 = "Insert " + std::string(diskLabel);
  }
  for (;;) {
    int16_t ok = -1;
    if (writing) {
      // Every file of the program is closed before a write. The output goes to a
      // temporary file that replaces the old one only when it is closed, so a trial
      // open that was closed at once would leave an empty file in its place: the one
      // open is the test.
      p.closeAll();
      if (!p.openOutput(fileNumber, fileName)) ok = 0;
    } else {
      if (!p.openInput(fileNumber, fileName)) ok = 0;
    }
    if (ok) {
      if (mode < 0) p.close(fileNumber);
      return -1;
    }

    if (!reportFailure(line1, line2)) return 0;
  }
}

}  // namespace vespra
