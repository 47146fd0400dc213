// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The PC's time of day. Real time in the window (optionally started at PC_CLOCK);
// virtual time in the headless presenter, which advances only when told to.
#include <cstdint>
#include <string_view>

namespace pc {

struct DateTime {
  int year = 1980, month = 1, day = 1;      // local civil date
  int hour = 0, minute = 0, second = 0, hundredths = 0;
  int weekday = 0;                          // 0 Sunday
};

class Clock {
 public:
  Clock();                                   // real time, now
  // "YYYY-MM-DD HH:MM:SS"; empty text means the current local time. False on a bad text.
  bool startAt(std::string_view text);
  void setVirtual(bool isVirtual);           // virtual: time moves only through advance()
  bool isVirtual() const { return virtual_; }
  void advance(double seconds);              // virtual clocks only

  double secondsSinceMidnight() const;       // the TIMER value, with fractions
  uint32_t ticksSinceMidnight() const;       // BIOS ticks, 18.2 per second
  DateTime now() const;                      // DOS date and time (2Ah, 2Ch)
  double epochSeconds() const;               // local time as seconds since 1970-01-01 00:00
  void setEpochSeconds(double s);            // used to hand the virtual clock to a child

 private:
  // Time is kept in whole microseconds so that a virtual clock advanced in small steps
  // lands exactly on the hundredths and ticks a program counts.
  int64_t nowMicros() const;
  bool virtual_ = false;
  int64_t offsetMicros_ = 0;   // real clocks: local epoch time minus the host's steady time
  int64_t virtualMicros_ = 0;  // virtual clocks: local epoch time
};

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
int64_t daysFromCivil(int year, int month, int day);
void civilFromDays(int64_t days, int& year, int& month, int& day);

}  // namespace pc
