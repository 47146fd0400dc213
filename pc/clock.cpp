// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace pc {

namespace {

constexpr int64_t kMicrosPerSecond = 1000000;
// A day is 86400000000 microseconds, too many for 32 bits, so the constants and all sums made with
// them are 64-bit.
constexpr int64_t kMicrosPerDay = 86400 * kMicrosPerSecond;

// The steady clock has an arbitrary origin, so its value means something only together with
// offsetMicros_. In return it does not jump when the host's wall clock is set.
int64_t steadyMicros() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// The host's wall clock as local civil time, counted like epoch seconds.
int64_t localEpochMicrosNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const int64_t utcMicros = duration_cast<microseconds>(now.time_since_epoch()).count();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // tm_gmtoff is in seconds east of UTC, so a zone two hours ahead adds 7200 seconds. Both parts
  // come from the single reading in now.
  return utcMicros + int64_t(local.tm_gmtoff) * kMicrosPerSecond;
}

// C++ division rounds toward zero; this rounds down, so -1 divided by a day gives day -1. Times
// before 1970 then still have a time of day that is not negative.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Does not check the length: the caller must ensure that at + count lies within the text. Signs
// and spaces are refused.
bool digits(std::string_view text, size_t at, size_t count, int& value) {
  value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

int daysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

// Years are counted from March, which puts the leap day at the end, and grouped in 400-year eras
// of 146097 days. For 2000-03-01 the era is 5 and doe is 0, so the result is 730485 - 719468 =
// 11017.
int64_t daysFromCivil(int year, int month, int day) {
  const int64_t y = int64_t(year) - (month <= 2);
  const int64_t era = floorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t days, int& year, int& month, int& day) {
  const int64_t z = days + 719468;
  const int64_t era = floorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  // The corrections take out the leap days before dividing. On the last day of an era, 146096,
  // they give year 399, where a plain division by 365 would give 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = int(doy - (153 * mp + 2) / 5 + 1);
  month = int(mp < 10 ? mp + 3 : mp - 9);
  year = int(yoe + era * 400 + (month <= 2));
}

Clock::Clock() : offsetMicros_(localEpochMicrosNow() - steadyMicros()) {}

int64_t Clock::nowMicros() const {
  return virtual_ ? virtualMicros_ : steadyMicros() + offsetMicros_;
}

bool Clock::startAt(std::string_view text) {
  int64_t start = 0;
  if (text.empty()) {
    start = localEpochMicrosNow();
  } else {
    // "YYYY-MM-DD HH:MM:SS"
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':')
      return false;
    int y, mo, d, h, mi, s;
    if (!digits(text, 0, 4, y) || !digits(text, 5, 2, mo) || !digits(text, 8, 2, d) ||
        !digits(text, 11, 2, h) || !digits(text, 14, 2, mi) || !digits(text, 17, 2, s))
      return false;
    // The month is tested before daysInMonth() uses it as a table index.
    if (mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo) || h > 23 || mi > 59 || s > 59)
      return false;
    start = (daysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s) * kMicrosPerSecond;
  }
  if (virtual_)
    virtualMicros_ = start;
  else
    offsetMicros_ = start - steadyMicros();
  return true;
}

void Clock::setVirtual(bool isVirtual) {
  if (isVirtual == virtual_) return;
  // The time must be read before the flag changes, because nowMicros() chooses its source by that
  // flag. The clock then carries on from the same moment.
  const int64_t now = nowMicros();
  virtual_ = isVirtual;
  if (virtual_)
    virtualMicros_ = now;
  else
    offsetMicros_ = now - steadyMicros();
}

void Clock::advance(double seconds) {
  // Written as a negated comparison so that NaN is refused along with zero and negative steps.
  if (!virtual_ || !(seconds > 0)) return;
  virtualMicros_ += std::llround(seconds * double(kMicrosPerSecond));
}

double Clock::secondsSinceMidnight() const {
  const int64_t t = nowMicros();
  const int64_t inDay = t - floorDiv(t, kMicrosPerDay) * kMicrosPerDay;
  return double(inDay) / double(kMicrosPerSecond);
}

uint32_t Clock::ticksSinceMidnight() const {
  // The timer chip runs at 1193182 Hz and interrupts every 65536 counts.
  const int64_t t = nowMicros();
  const int64_t inDay = t - floorDiv(t, kMicrosPerDay) * kMicrosPerDay;
  // Multiplying first keeps the fraction, and a full day's product still fits in 64 bits. One
  // o'clock gives 65543 ticks.
  return uint32_t(inDay * 1193182 / (int64_t(65536) * kMicrosPerSecond));
}

DateTime Clock::now() const {
  const int64_t t = nowMicros();
  const int64_t days = floorDiv(t, kMicrosPerDay);
  const int64_t inDay = t - days * kMicrosPerDay;
  DateTime dt;
  civilFromDays(days, dt.year, dt.month, dt.day);
  const int64_t secs = inDay / kMicrosPerSecond;
  dt.hour = int(secs / 3600);
  dt.minute = int(secs / 60 % 60);
  dt.second = int(secs % 60);
  dt.hundredths = int(inDay % kMicrosPerSecond / 10000);
  // The remainder can be as low as -6, so 11 is added to keep it positive: day 0 gives 4, and day
  // -1 gives 3, a Wednesday.
  dt.weekday = int((days % 7 + 11) % 7);   // 1970-01-01 was a Thursday
  return dt;
}

double Clock::epochSeconds() const { return double(nowMicros()) / double(kMicrosPerSecond); }

void Clock::setEpochSeconds(double s) {
  const int64_t t = std::llround(s * double(kMicrosPerSecond));
  if (virtual_)
    virtualMicros_ = t;
  else
    offsetMicros_ = t - steadyMicros();
}

}  // namespace pc
