#include "vespra/diskio/diskopen.h"

#include <string>

#include "vespra/console/keyscan.h"
#include "vespra/console/state.h"
#include "vespra/console/support.h"

namespace vespra {

namespace {
bool floppyStart() {
  const std::string& path = programPaths.programPath;
  return !path.empty() && (path[0] == 'A' || path[0] == 'B');
}
}  // namespace

int16_t diskOpen(std::string_view diskLabel, std::string_view fileName, int16_t fileNumber,
                 int16_t mode) {
  Platform& p = platform();
  const bool writing = mode == 2 || mode == -2;
  std::string line1, line2;
  if (writing) {
    line1 = "Error writing file " + std::string(fileName);
    line2 = "Insert non-write-protected " + std::string(diskLabel);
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

    errorBeep();
    std::string k;
    if (floppyStart()) {
      k = messageBox(line1, line2, "Enter-try again, Esc-stop trying: ");
    } else {
      messageBox(line1, "", "");
      k.assign(1, '\x1B');
    }
    if (k == "\x1B") return 0;
  }
}

}  // namespace vespra
