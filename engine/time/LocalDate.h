#pragma once
// The device's local calendar date, from the system clock or from a date that tests set.
#include <optional>

namespace engine {

struct Date {
  int year = 1970;
  int month = 1;  // 1-12
  int day = 1;    // 1-31
};

class LocalDate {
 public:
  static Date Today();
  // Fixes the date that Today returns; nothing goes back to the real clock.
  static void Set(std::optional<Date> date);
};

}  // namespace engine
