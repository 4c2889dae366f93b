/*
 * Chooses the time source by platform on each call: a Java static method on Android, a constant on
 * iPhone, the system clock elsewhere. Only the clock reading has a fraction and goes through the
 * rounding helper.
 */
#include "Aot/Device/LocalTimeLoader.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

#include "platform/host/HostApplication.h"

namespace velmora::game::aot {

LocalTimeLoader& LocalTimeLoader::Instance() {
  static LocalTimeLoader instance;
  return instance;
}

int64_t LocalTimeLoader::GetElapsedRealtime() const {
  switch (host::Application::Platform()) {
    case host::RuntimePlatform::Android:
      return TruncateMilliseconds(_jc.CallStatic("getElapsedRealtime").asLong());
    case host::RuntimePlatform::IPhone:
      return 0;
    default:
      break;
  }
  return RoundSeconds(LocalSecondsNow());
}

int64_t LocalTimeLoader::RoundSeconds(double seconds) {
  // NaN has no integer value to cast to, so it becomes 0.
  if (std::isnan(seconds)) return 0;
  // The default rounding mode sends halves to the even neighbour.
  const double whole = std::nearbyint(seconds);
  // The limit is 2^63, one above the largest int64_t, so equality must clamp too. Its negative
  // fits exactly, hence the strict comparison below.
  if (whole >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
  if (whole < -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(whole);
}

double LocalTimeLoader::LocalSecondsNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  long offset = 0;  // seconds east of UTC in force now
  // If the conversion fails, the offset stays 0 and the result is UTC.
  if (localtime_r(&t, &local) != nullptr) offset = local.tm_gmtoff;
  const int64_t ticks =
      duration_cast<duration<int64_t, std::ratio<1, 10000000>>>(now.time_since_epoch()).count() +
      static_cast<int64_t>(offset) * 10000000;
  return static_cast<double>(ticks) / 1e7;
}

}  // namespace velmora::game::aot
