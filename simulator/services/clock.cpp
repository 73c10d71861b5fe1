/*
 * Derives the time of day from the processor's virtual time plus one stored offset, so nothing has
 * to tick. Setting the clock only recomputes that offset, and reading it adds the current virtual
 * time back. The alarm is stored and reported but does not act on anything here.
 */
#include "simulator/services/clock.h"

namespace sim {
namespace {

namespace chrono = std::chrono;

constexpr EFI_TIME kFirstTime = {2026, 3, 14, 9, 26, 53};
constexpr uint16_t kFirstYear = 1998;
constexpr uint16_t kLastYear = 2099;
constexpr Duration kReadCost = 100us;

chrono::year_month_day DateOf(const EFI_TIME& time) {
  return chrono::year(time.Year) / time.Month / time.Day;
}

// The null check must come first, as the rest reads through the pointer. The calendar check
// refuses dates such as 30 February; both year limits are themselves allowed.
bool Exists(const EFI_TIME* time) {
  return time && time->Year >= kFirstYear && time->Year <= kLastYear && DateOf(*time).ok() &&
         time->Hour < 24 && time->Minute < 60 && time->Second < 60;
}

}  // namespace

Clock::Clock(EFI_RUNTIME_SERVICES& table) : alarm_(kFirstTime) {
  table.GetTime = kService<&Clock::Read>;
  table.SetTime = kService<&Clock::Set>;
  table.GetWakeupTime = kService<&Clock::ReadAlarm>;
  table.SetWakeupTime = kService<&Clock::SetAlarm>;
  Set(&kFirstTime);
}

EFI_TIME Clock::Now() const {
  const chrono::sys_time<Duration> now(at_virtual_zero_ + Processor::Get().now());
  // Splits the instant into whole days, which give the date, and the rest, which gives the time.
  // Fractions of a second are dropped.
  const auto midnight = chrono::floor<chrono::days>(now);
  const chrono::year_month_day date(midnight);
  const chrono::hh_mm_ss time(now - midnight);
  EFI_TIME result{.TimeZone = EFI_UNSPECIFIED_TIMEZONE};
  result.Year = static_cast<int>(date.year());
  result.Month = static_cast<unsigned>(date.month());
  result.Day = static_cast<unsigned>(date.day());
  result.Hour = time.hours().count();
  result.Minute = time.minutes().count();
  result.Second = time.seconds().count();
  return result;
}

EFI_STATUS Clock::Set(const EFI_TIME* time) {
  if (!Exists(time)) return EFI_INVALID_PARAMETER;
  // Set to 12:00:00 at virtual second 5, the offset stands for 11:59:55, so at virtual second 15
  // the clock reads 12:00:10.
  at_virtual_zero_ = chrono::sys_days(DateOf(*time)).time_since_epoch() +
                     chrono::hours(time->Hour) + chrono::minutes(time->Minute) +
                     chrono::seconds(time->Second) - Processor::Get().now();
  return EFI_SUCCESS;
}

EFI_STATUS Clock::Read(EFI_TIME* time, EFI_TIME_CAPABILITIES* capabilities) {
  if (!time) return EFI_INVALID_PARAMETER;
  // The wait comes before the time is taken, so the result already includes the cost of reading.
  Processor::Get().Wait(kReadCost);
  *time = Now();
  if (capabilities) *capabilities = {.Resolution = 1};
  return EFI_SUCCESS;
}

EFI_STATUS Clock::ReadAlarm(bool* enabled, bool* pending, EFI_TIME* time) {
  if (!enabled || !pending || !time) return EFI_INVALID_PARAMETER;
  *enabled = alarm_enabled_;
  *pending = false;
  *time = alarm_;
  return EFI_SUCCESS;
}

EFI_STATUS Clock::SetAlarm(bool enable, const EFI_TIME* time) {
  if (enable && !Exists(time)) return EFI_INVALID_PARAMETER;
  // Disabling accepts a null time and leaves the stored alarm time as it was.
  if (enable) alarm_ = *time;
  alarm_enabled_ = enable;
  return EFI_SUCCESS;
}

}  // namespace sim
