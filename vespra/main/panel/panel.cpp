// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/main/panel/panel.h"

#include <cctype>

#include "vespra/astro/angles.h"
#include "vespra/astro/calendar.h"
#include "vespra/astro/clocktime.h"
#include "vespra/astro/constants.h"
#include "vespra/astro/horizontal.h"
#include "vespra/astro/precession.h"
#include "vespra/astro/sidereal.h"
#include "vespra/console/keyscan.h"
#include "vespra/console/names.h"
#include "vespra/console/support.h"
#include "vespra/main/chart/framedbox.h"
#include "vespra/main/panel/risetimes.h"
#include "vespra/platform/basictext.h"
#include "vespra/startup/designation.h"
#include "vespra/state/state.h"

namespace vespra {

namespace {

// The rows must match PanelText::rows. Thirteen columns hold a padded name of 10 characters with
// its 3-letter constellation, and the fixed texts "Mag     -26.5" and "(1.00 = Full)".
constexpr int16_t kPanelRows = 9, kPanelColumns = 13;

// The proper name of the name list that belongs to a designation name, or "".
std::string properNameOf(const std::string& name) {
  // A shorter name would make name.size() - 3 wrap round to a huge unsigned offset, and substr
  // would throw.
  if (name.size() < 3) return {};
  // The name list keeps the designation as typed in the catalog and the constellation in
  // capitals: "Alpha   CMA".
  std::string key = name.substr(0, 8) + name.substr(name.size() - 3);
  // Only the constellation part, from position 8 on, is put in capitals: "Alpha     CMa" loses two
  // padding blanks, becomes "Alpha   CMa" and then "Alpha   CMA".
  for (size_t i = 8; i < key.size(); ++i) key[i] = char(std::toupper(static_cast<unsigned char>(key[i])));
  for (const NameRecord& n : catalog.names)
    if (n.designationText == key) return n.properName;
  return {};
}

std::string classText(int16_t kind, int16_t objectClass) {
  if (kind < 5) return "Star";
  if (kind > 8) return "Solar System";
  // The class is used as an index only within 1 to 7. For another value the text is empty and
  // showObjectInfo leaves the row blank.
  if (objectClass < 1 || objectClass > 7) return {};
  return nameTables().deepSkyClassNames[size_t(objectClass)];
}

}  // namespace

// Cells count from 1, while the cursor is in pixels. A cursor below or right of home puts the
// panel above or left of it; one exactly at home gets it below and to the right. With height 9,
// cursor row 20 gives rows 10 to 18 and row 5 gives rows 7 to 15. With width 13, column 50 gives
// columns 33 to 45 and column 10 gives 14 to 26.
PanelPlace panelPlacement(int16_t height, int16_t width) {
  const ViewState& v = viewState;
  const int row = v.cursorY / v.cellHeight + 1;
  const int column = v.cursorX / v.cellWidth + 1;
  PanelPlace p;
  if (v.cursorY > v.homeY) {
    p.top = int16_t(row - height - 1);
    p.bottom = int16_t(row - 2);
  } else {
    p.top = int16_t(row + 2);
    p.bottom = int16_t(row + height + 1);
  }
  if (v.cursorX > v.homeX) {
    p.left = int16_t(column - width - 4);
    p.right = int16_t(column - 5);
  } else {
    p.left = int16_t(column + 4);
    p.right = int16_t(column + width + 3);
  }
  return p;
}

PanelText objectInfoText(const std::string& name, float ra, float dec, int16_t magnitude,
                         int16_t kind, int16_t objectClass) {
  const ObserverSettings& o = observerSettings;
  const CatalogTables& c = catalog;
  PanelText t;
  t.rows[0] = name;
  const std::string proper = properNameOf(name);
  t.rows[1] = proper.empty() ? classText(kind, objectClass) : proper;
  if (kind == kindSun)
    t.rows[2] = "Mag     -26.5";
  else if (kind != kindMoon)
    t.rows[2] = "Mag     " + (magnitude == 0 ? std::string("  Unk") : usingText("###.#", float(magnitude) / 10.0f));

  // The instant: n and t universal, d0 the day number of the local date.
  const CalendarDate date = parseDate(o.date);
  // localToUniversal rewrites n and ut and may move them to another day, so d0 keeps the local day
  // that riseSetTexts needs.
  const double d0 = dayNumberFromDate(date.day, date.month, date.year);
  double n = d0;
  float ut = o.localTime;
  localToUniversal(ut, n, o.zoneOffset);

  // Stars and deep-sky objects are precessed to the date; the bodies were computed for it.
  Equatorial place;
  if (kind < 10) {
    place = precessEquatorial(o.catalogEpoch, n, ra, dec);
  } else {
    // Body kinds start at 11, so kind - 10 gives the body number that Find also uses, from 1 up.
    place.rightAscension = c.raOfDate[kind - 10];
    place.declination = c.decOfDate[kind - 10];
  }
  const float gst = greenwichSiderealTime(n, date.year, ut);
  // The right ascension goes in as hours and the hour angle comes back in hours, hence the
  // conversion to radians before the horizontal place is found.
  const SiderealAndHourAngle s =
      localSiderealAndHourAngle(o.longitude, gst, place.rightAscension / kRadiansPerHour);
  t.rows[3] = "RA   " + formatClockTime(place.rightAscension / kRadiansPerHour);
  t.rows[4] = "Dec " + formatAngle(place.declination / kRadiansPerDegree, 2);
  const Horizontal h = equatorialToHorizontal(o.latitude, s.hourAngle * kRadiansPerHour, place.declination);
  t.rows[5] = "Alt    " + usingText("###.##", h.altitude / kRadiansPerDegree);
  t.rows[6] = "Azm    " + usingText("###.##", h.azimuth / kRadiansPerDegree);

  // For the Moon the last two rows hold the phase in place of rising and setting: a code of 57
  // prints as 0.57.
  if (kind == kindMoon) {
    t.rows[7] = "Phase    " + usingText("#.##", float(magnitude) / 100.0f);
    t.rows[8] = "(1.00 = Full)";
  } else {
    const RiseSetTexts r = riseSetTexts(place, kind == kindSun, d0, date.year);
    t.rows[7] = "Rises  " + r.rise;
    t.rows[8] = "Sets   " + r.set;
  }
  return t;
}

void showObjectInfo(const std::string& name, float ra, float dec, int16_t magnitude, int16_t kind,
                    int16_t objectClass) {
  Platform& p = platform();
  const PanelPlace at = panelPlacement(kPanelRows, kPanelColumns);
  FramedBox box;
  openFramedBox(box, at.top, at.bottom, at.left, at.right, 10);
  setColour(14, -1);
  const PanelText t = objectInfoText(name, ra, dec, magnitude, kind, objectClass);
  for (int i = 0; i < kPanelRows; ++i) {
    // Rows are placed by their index, so skipping an empty one leaves a gap and does not move the
    // rows after it.
    if (t.rows[i].empty()) continue;
    p.locate(at.top + i, at.left);
    p.print(t.rows[i]);
  }
  // The key only ends the panel; its value is dropped.
  waitKey();
  closeFramedBox(box);
}

}  // namespace vespra
