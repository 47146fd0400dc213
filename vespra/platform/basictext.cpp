// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/platform/basictext.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vespra {
namespace {

// BASIC's free-format output: fixed notation whenever it needs no more than `precision`
// digit positions, otherwise d.dddE+XX (letter E for singles, D for doubles).
std::string freeFormat(double value, int precision, char exponentLetter) {
  // Zero leaves early, which also gives a negative zero the blank instead of a minus sign.
  if (value == 0.0) return " 0 ";
  std::string text = value < 0 ? "-" : " ";
  char buf[64];
  // One digit before the point and precision - 1 after it make precision significant digits,
  // already rounded, so the exponent read below includes any carry.
  std::snprintf(buf, sizeof buf, "%.*e", precision - 1, std::fabs(value));
  // buf is "d.ddddddde+XX": collect the significant digits and the decimal exponent.
  std::string digits;
  const char* p = buf;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') digits += *p;
  const int exponent = std::atoi(p + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int n = static_cast<int>(digits.size());

  // 1234.5 has the digits 12345 and exponent 3, so four go before the point. 1200 has only 12 left
  // and gets its two zeros back.
  if (exponent >= 0 && exponent < precision) {
    const int whole = exponent + 1;
    if (n <= whole) {
      text += digits + std::string(whole - n, '0');
    } else {
      text += digits.substr(0, whole);
      text += '.';
      text += digits.substr(whole);
    }
  } else if (exponent < 0 && (-exponent - 1) + n <= precision) {
    // No zero stands before the point: 0.05 becomes ".05". With 7 digits, 1e-8 would need seven
    // zeros and a digit, one place too many, and takes the exponent form.
    text += '.';
    text.append(static_cast<size_t>(-exponent - 1), '0');
    text += digits;
  } else {
    text += digits.substr(0, 1);
    if (n > 1) {
      text += '.';
      text += digits.substr(1);
    }
    // buf can be reused because the digits are already copied out. Exponents have at least two
    // places, as in 1E+07, and three where needed.
    std::snprintf(buf, sizeof buf, "%c%c%02d", exponentLetter, exponent < 0 ? '-' : '+',
                  std::abs(exponent));
    text += buf;
  }
  return text + " ";
}

// Rounds |value| to `decimals` places, half away from zero, working on the exact decimal
// expansion of the double so that 2.5 goes to 3 and 0.125 to 0.13.
std::string roundedDigits(double magnitude, int decimals) {
  char buf[512];
  // The largest double has 309 whole digits, so with the point and 80 decimals it fits. decimals
  // must stay below 80, as the digit after the kept ones is looked at.
  std::snprintf(buf, sizeof buf, "%.80f", magnitude);
  std::string s = buf;
  const size_t point = s.find('.');
  std::string whole = s.substr(0, point);
  std::string frac = s.substr(point + 1);
  // The first dropped digit decides alone. 1.005 is stored slightly below that value, so two
  // decimals give 1.00.
  const bool up = frac[decimals] >= '5';
  std::string kept = whole + frac.substr(0, decimals);
  // The carry runs left through nines: 9.96 to one place keeps "99", turns it into "00" and gains
  // a 1 in front, giving 10.0.
  if (up) {
    int i = static_cast<int>(kept.size()) - 1;
    for (; i >= 0; --i) {
      if (kept[i] == '9') {
        kept[i] = '0';
      } else {
        ++kept[i];
        break;
      }
    }
    if (i < 0) kept.insert(kept.begin(), '1');
  }
  // Counted from the end, since a carry may have made the whole part one digit longer.
  const size_t wholeLen = kept.size() - decimals;
  std::string out = kept.substr(0, wholeLen);
  while (out.size() > 1 && out[0] == '0') out.erase(out.begin());
  if (decimals > 0) {
    out += '.';
    out += kept.substr(wholeLen);
  }
  return out;
}

}  // namespace

std::string numberText(float value) { return freeFormat(value, 7, 'E'); }

std::string numberText(double value) { return freeFormat(value, 16, 'D'); }

std::string digitsText(float value) {
  const std::string text = numberText(value);
  // freeFormat puts exactly one character on each side of the digits, so a fixed cut works: "-.5 "
  // gives ".5".
  return text.substr(1, text.size() - 2);
}

std::string usingText(std::string_view picture, double value) {
  const size_t point = picture.find('.');
  const bool hasPoint = point != std::string_view::npos;
  int before = 0, after = 0;
  for (size_t i = 0; i < picture.size(); ++i) {
    if (picture[i] != '#') continue;
    if (hasPoint && i > point)
      ++after;
    else
      ++before;
  }
  // Rounding comes before the width check, so 999.996 in "###.##" becomes 1000.00 and overflows.
  const std::string rounded = roundedDigits(std::fabs(value), after);
  const size_t dot = rounded.find('.');
  std::string whole = rounded.substr(0, dot);
  const std::string fraction = dot == std::string::npos ? "" : rounded.substr(dot);
  // The sign comes from the unrounded value: -0.001 in "###.##" shows as " -0.00".
  const std::string sign = value < 0 ? "-" : "";

  std::string field = sign + whole;
  // A leading zero gives way to the sign before the field counts as overflowing.
  if (static_cast<int>(field.size()) > before && whole == "0") field = sign;
  std::string tail = hasPoint ? (after > 0 ? fraction : std::string(".")) : std::string();
  std::string text;
  // An overflowing number keeps all its digits, so the result is wider than the picture: -12 in
  // "##" gives "%-12".
  if (static_cast<int>(field.size()) > before) {
    text.push_back('%');
    text += sign;
    text += whole;
  } else {
    text.assign(before - field.size(), ' ');
    text += field;
  }
  text += tail;
  return text;
}

double numberValue(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  // Only characters checked here reach strtod, which would otherwise take exponents, hexadecimal
  // and "inf" as well; "1E5" reads as 1.
  std::string accepted;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) accepted += text[i++];
  bool digits = false, point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      accepted += c;
      digits = true;
    } else if (c == '.' && !point) {
      accepted += c;
      point = true;
    } else {
      break;
    }
  }
  // A lone sign or point has been accepted by now but is no number.
  if (!digits) return 0.0;
  return std::strtod(accepted.c_str(), nullptr);
}

}  // namespace vespra
