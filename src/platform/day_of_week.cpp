#include "platform/day_of_week.h"

size_t GetDayOfWeek(const EFI_TIME& time) {
  // Gauss's rule counts years from March, which puts the leap day last. The calendar repeats every
  // 400 years; adding them keeps January of the year 0 from going negative.
  const bool before_march = time.Month <= 2;
  const size_t month = before_march ? time.Month + 10 : time.Month - 2;
  const size_t year = time.Year + 400 - (before_march ? 1 : 0);
  const size_t century = year / 100;
  const size_t in_century = year % 100;
  return (time.Day + (13 * month - 1) / 5 + in_century + in_century / 4 + century / 4 +
          5 * century) %
         7;
}
