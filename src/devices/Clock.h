#pragma once

#include <string>

namespace lm {

// The time of day and the calendar date. Every call reads the clock anew;
// tests hand the game a fixed clock.
class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since midnight with hundredths, rounded to the nearest float.
  virtual float secondsSinceMidnight() = 0;
  // Today as "mm-dd-yyyy".
  virtual std::string dateText() = 0;
};

// ((hours * 60 + minutes) * 60 + seconds) * 100 + hundredths, over 100, as the
// nearest float: 10:30:00.55 gives 37800.55078125.
float secondsFromTimeOfDay(int hours, int minutes, int seconds, int hundredths);

// "mm-dd-yyyy" with leading zeros: the 5th of March 1998 gives "03-05-1998".
// Always 10 characters: a year past 9999 shows as 9999, one before 0 as 0000.
std::string dateFromCalendar(int year, int month, int day);

}  // namespace lm
