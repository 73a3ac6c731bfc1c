/*
 * Returns the fixed date if one is set, else the system clock's local date.
 */
#include "engine/time/LocalDate.h"

#include <ctime>

namespace engine {
namespace {
std::optional<Date> gFixed;
}

Date LocalDate::Today() {
  if (gFixed) return *gFixed;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // std::tm counts years from 1900 and months from 0.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void LocalDate::Set(std::optional<Date> date) { gFixed = date; }

}  // namespace engine
