// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes as VESPRA.CFG in the current folder, loaded as the "C" command
// and the start-up load it; every value must come out in its range, and saving what was
// loaded and loading it again must give the same settings back.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/common/fuzz_vespra.h"
#include "vespra/settings/config.h"

namespace {

using namespace vespra;
using fuzzing::check;

void checkRanges(const ObserverSettings& o, const DisplayOptions& d) {
  check(std::isfinite(o.latitude) && std::fabs(o.latitude) <= 90);
  check(std::isfinite(o.longitude) && std::fabs(o.longitude) <= 180);
  check(std::isfinite(o.zoneOffset) && std::fabs(o.zoneOffset) <= 24);
  check(o.city.size() <= 33 && o.zoneName.size() <= 8);
  for (const std::string* s : {&o.city, &o.zoneName})
    for (char c : *s) check(static_cast<unsigned char>(c) >= 32);
  for (int16_t f : {d.showLines, d.showDeepSky, d.showPlanets, d.showTags, d.showLabels, o.daylightTime})
    check(f == 0 || f == -1);
  check(d.printerType == 1 || d.printerType == 2);
  check(d.lineColour >= 1 && d.lineColour <= 8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::VespraPc pc("");
  fuzzing::writeFile(pc.cwd / "VESPRA.CFG", std::string_view(reinterpret_cast<const char*>(data), size));
  ObserverSettings loaded;
  DisplayOptions options;
  bool read = false;
  pc.run([&](Platform&) { read = transferConfig(kReadConfig, loaded, options); });
  check(read);
  checkRanges(loaded, options);

  bool saved = false;
  pc.run([&](Platform&) { saved = transferConfig(kWriteConfig, loaded, options); });
  check(saved);
  ObserverSettings again;
  DisplayOptions againOptions;
  pc.run([&](Platform&) { read = transferConfig(kReadConfig, again, againOptions); });
  check(read);
  checkRanges(again, againOptions);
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
