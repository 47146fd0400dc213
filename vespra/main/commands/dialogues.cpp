// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/main/commands/dialogues.h"

#include <cmath>
#include <string>

#include "vespra/astro/clocktime.h"
#include "vespra/console/keyscan.h"
#include "vespra/console/numberfield.h"
#include "vespra/console/support.h"
#include "vespra/main/chart/framedbox.h"
#include "vespra/main/chart/horizon.h"
#include "vespra/main/chart/solarsystem.h"
#include "vespra/main/commands/commands.h"
#include "vespra/main/commands/pickup.h"
#include "vespra/platform/basictext.h"
#include "vespra/state/state.h"

namespace vespra {

namespace {

const std::string kDegree(1, '\xF8');

// Scan codes of the keys the zoom answers.
namespace key {
constexpr int Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79, Down = 80, PgDn = 81;
}

}  // namespace

// The ranges differ by direction so that a width on a boundary retraces its steps: 30 widens by 15
// to 45 and 45 narrows by 15 to 30, yet 30 itself narrows by 5 to 25. They are written for whole
// degrees. The result is held to 1-270, so 270 cannot widen and 1 cannot narrow.
float zoomStep(float f, bool wider) {
  // Steps grow with the field, so that the widths stay on 1-10, 15-30 by 5, 45-90 by 15
  // and 120-270 by 30.
  float step = 0;
  if (wider) {
    if (f >= 90) step = 30;
    else if (f >= 30 && f <= 89) step = 15;
    else if (f >= 10 && f <= 29) step = 5;
    else if (f >= 1 && f <= 9) step = 1;
    return std::min(f + step, 270.0f);
  }
  if (f > 90) step = 30;
  else if (f >= 31 && f <= 90) step = 15;
  else if (f >= 11 && f <= 30) step = 5;
  else if (f >= 1 && f <= 10) step = 1;
  return std::max(f - step, 1.0f);
}

// The arrow keys change the view's width directly, and the old one is kept for Esc to restore.
// Returns 0 when the chart can stay as it is, or 1 when it must be drawn for a new width, perhaps
// with a new centre.
int16_t zoomField() {
  ViewState& v = viewState;
  FramedBox box;
  openFramedBox(box, 9, 11, 8, 38, 10);
  setColour(2, -1);
  printAt(9, 8, std::string("Current field is").append(numberText(v.fieldWidth)) + kDegree);
  printAt(9, 32, std::string(1, '\x11').append(5, '\xCD').append(1, '\x10'));
  printAt(10, 8, "New field:      " + numberText(v.fieldWidth) + kDegree);
  printAt(11, 8, "Use arrow keys, press Enter");
  const float old = v.fieldWidth;
  for (;;) {
    const std::string k = waitKey();
    if (k == "\x1B" || k == "\r") {
      if (k == "\x1B") v.fieldWidth = old;
      break;
    }
    switch (keyCode(k)) {
      case key::Left:
      case key::Down: v.fieldWidth = zoomStep(v.fieldWidth, false); break;
      case key::Right:
      case key::Up: v.fieldWidth = zoomStep(v.fieldWidth, true); break;
      case key::PgUp: v.fieldWidth = 270; break;
      case key::PgDn: v.fieldWidth = 5; break;
      case key::Home: v.fieldWidth = 180; break;
      case key::End: v.fieldWidth = 90; break;
      default: break;
    }
    setColour(10, -1);
    // The two blanks wipe what a longer number leaves behind: going from 270 to 5 shortens the
    // text by two characters.
    printAt(10, 24, numberText(v.fieldWidth) + kDegree + "  ");
  }
  displayOptions.lineStyle = v.fieldWidth >= 150 ? 0xAAAA : 0x8888;
  const float now = v.fieldWidth;
  // Also the way out after Esc, which has put the old width back. The chart stays on the screen,
  // so the pixels under the box must be restored.
  if (now == old) {
    closeFramedBox(box);
    return 0;
  }

  bool atCursor = false;
  ObjectData o;
  // Asked only when the cursor has left its home position and an object lies under it, as the new
  // centre is that object's place rather than the cursor's.
  if ((v.cursorX != v.homeX || v.cursorY != v.homeY) && objectAtCursor(o)) {
    printAt(11, 8, "Zoom in at cursor location? ");
    if (askYesNo()) {
      v.centreRA = o.ra;
      v.centreDec = o.dec;
      atCursor = true;
    }
  }
  // An outline makes sense only for a narrower field around the same centre; at a ratio of 37 or
  // more it would be a tiny mark.
  if (now < old && old / now < 37 && !atCursor) {
    // Outline the new field on the chart before it is drawn.
    closeFramedBox(box);
    // The menu closes after the dialogue box, in the reverse order of opening, because the box was
    // opened over it and its saved pixels may include parts of the menu.
    closeMenu();
    // The new field's share of the screen. With a scale factor of 1 and W of 640, going from 90 to
    // 45 degrees gives 0.5 and a half width of 160 pixels.
    const float t = now / (old * v.scaleFactor);
    const int hw = int(std::nearbyint(t * float(v.W) / 2));
    const int hh = int(std::nearbyint(t * float(v.H) / 2));
    platform().box(v.homeX - hw, v.homeY - hh, v.homeX + hw, v.homeY + hh, 4);
    printAt(24, 30, "New field - press Enter");
    waitKey();
  }
  return 1;
}

int16_t magnitudeFilter() {
  DisplayOptions& d = displayOptions;
  FramedBox box;
  openFramedBox(box, 9, 11, 8, 40, 10);
  const float current = float(d.magnitudeLimit) / 10.0f;
  setColour(2, -1);
  printAt(9, 8, "Current magnitude limit is" + numberText(current));
  setColour(3, -1);
  printAt(10, 8, " Bright \x11 0,1,..,19,20 \x10 Dim");
  setColour(2, -1);
  printAt(11, 8, "Enter new magnitude limit: ");
  std::string text;
  const float value = numberField(text, current, 3, 0, 20);
  // Tenths as the single-precision product gives them: 5.7 makes 57.
  const float tenths = value * 10.0f;
  // The floor works on a product already rounded to a float. In double precision the float nearest
  // 5.7 times ten is about 56.999998, which would floor to 56.
  const auto limit = int16_t(std::floor(tenths));
  // Esc and an unchanged limit both fall through to restoring the screen. A new limit leaves the
  // box open, since the 2 returned has the chart drawn again.
  if (text != "\x1B" && limit != d.magnitudeLimit) {
    d.magnitudeLimit = limit;
    return 2;
  }
  closeFramedBox(box);
  return 0;
}

void overheadViewCommand(int16_t& action) {
  ObserverSettings& o = observerSettings;
  FramedBox box;
  openFramedBox(box, 12, 13, 16, 52, 14);
  setColour(10, -1);
  printAt(12, 16, "Change to current DOS date and time? ");
  if (askYesNo()) {
    o.localTime = parseClockTime(platform().time());
    o.date = platform().date() + " ";
    // The old positions belong to the previous instant. With planets hidden they are only marked
    // as out of date, and the "P" command computes them when they are next switched on.
    if (displayOptions.showPlanets)
      computePlanets();
    else
      catalog.planetsComputed = 0;
  }
  setColour(10, -1);
  printAt(13, 16, "Change magnitude limit to" + numberText(5.5f) + "? ");
  if (askYesNo()) displayOptions.magnitudeLimit = 55;
  // Runs after the questions, so that the view is set for the date and time just chosen. Answering
  // no to both still recentres the chart.
  setOverheadView();
  action = 1;
  closeFramedBox(box);
}

}  // namespace vespra
