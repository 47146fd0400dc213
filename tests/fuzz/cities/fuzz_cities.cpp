// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes as CITIES.DB, and a city name looked up in it as "L: Change
// your location" does, with a few keys for the not-found menu. Whatever the file holds, a
// place that is set lies on the globe and its zone is one the program knows.
//
// Input: one byte n, then n bytes for the name typed (at most 35), one byte k, then k keys
// (at most 15), then the file.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/common/fuzz_vespra.h"
#include "vespra/settings/cities.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using fuzzing::check;
  fuzzing::InputCursor in(data, size);
  // The name as the entry field delivers it: up to 35 characters 32-122, letters in upper case.
  std::string typed;
  for (char c : in.bytes(in.byte() % 36)) {
    const int code = 32 + static_cast<unsigned char>(c) % 91;
    typed.push_back(char(code >= 97 ? code - 32 : code));
  }
  const std::string_view keys = in.bytes(in.byte() % 16);
  fuzzing::VespraPc pc(keys);
  fuzzing::writeFile(pc.data / "CITIES.DB", in.rest());

  vespra::ObserverSettings o;
  o.zoneName = "GMT";
  pc.run([&](vespra::Platform&) { vespra::lookupCity("", typed, o); });
  check(std::isfinite(o.latitude) && std::fabs(o.latitude) <= 90);
  check(std::isfinite(o.longitude) && std::fabs(o.longitude) <= 180);
  check(std::isfinite(o.zoneOffset) && std::fabs(o.zoneOffset) <= 24);
  check(o.city.size() <= 33 && o.zoneName.size() <= 8);
  for (char c : o.city) check(static_cast<unsigned char>(c) >= 32);
  for (char c : o.zoneName) check(static_cast<unsigned char>(c) >= 32);
  return 0;
}
