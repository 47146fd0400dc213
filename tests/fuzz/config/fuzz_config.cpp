// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes as VESPRA.CFG in the current folder, loaded as the "C" command
// and the start-up load it; every value must come out in its range, and saving what was
// loaded and loading it again must give the same settings back.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/common/fuzz_settings.h"
#include "tests/fuzz/common/fuzz_vespra.h"
#include "vespra/settings/config.h"

using namespace vespra;
using fuzzing::check;
using fuzzing::checkSettingRanges;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::VespraPc pc("");
  fuzzing::writeFile(pc.cwd / "VESPRA.CFG", std::string_view(reinterpret_cast<const char*>(data), size));
  ObserverSettings loaded;
  DisplayOptions options;
  bool read = false;
  pc.run([&](Platform&) { read = transferConfig(kReadConfig, loaded, options); });
  check(read);
  checkSettingRanges(loaded, options);

  bool saved = false;
  pc.run([&](Platform&) { saved = transferConfig(kWriteConfig, loaded, options); });
  check(saved);
  ObserverSettings again;
  DisplayOptions againOptions;
  pc.run([&](Platform&) { read = transferConfig(kReadConfig, again, againOptions); });
  check(read);
  checkSettingRanges(again, againOptions);
  check(again.city == loaded.city && again.zoneName == loaded.zoneName);
  // Numbers are saved in the standard text form, 7 significant digits.
  check(std::fabs(again.zoneOffset - loaded.zoneOffset) <= 1e-6f * std::fmax(1.0f, std::fabs(loaded.zoneOffset)));
  check(again.daylightTime == loaded.daylightTime);
  // The packed form keeps whole seconds of arc.
  check(std::fabs(again.latitude - loaded.latitude) <= 1.0f / 3600 + 1e-4f);
  check(std::fabs(again.longitude - loaded.longitude) <= 1.0f / 3600 + 1e-4f);
  check(againOptions.showLines == options.showLines && againOptions.showDeepSky == options.showDeepSky &&
        againOptions.showPlanets == options.showPlanets && againOptions.showTags == options.showTags &&
        againOptions.showLabels == options.showLabels && againOptions.printerType == options.printerType &&
        againOptions.lineColour == options.lineColour);
  return 0;
}
