/*
 * Checks that the first preferred locale follows LANG and drops its encoding suffix, so
 * zh_CN.UTF-8 gives zh_CN. Each variable is changed through a scope object that puts the old value
 * back.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "engine/platform/Locale.h"

using engine::Locale;

namespace {

// Sets an environment variable for as long as it lives.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : _name(name) {
    // Copied at once, because a later setenv may invalidate the pointer that getenv returned.
    if (const char* old = getenv(name)) _old = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { _old ? setenv(_name, _old->c_str(), 1) : unsetenv(_name); }

 private:
  const char* _name;
  std::optional<std::string> _old;
};

}  // namespace

TEST(Locale, UserLanguageComesFirstWithItsCountry) {
  ScopedEnv language("LANGUAGE", nullptr);
  {
    ScopedEnv lang("LANG", "zh_CN.UTF-8");
    ASSERT_FALSE(Locale::Preferred().empty());
    EXPECT_EQ(Locale::Preferred().front(), "zh_CN");
  }
  {
    ScopedEnv lang("LANG", "en_GB.UTF-8");
    ASSERT_FALSE(Locale::Preferred().empty());
    EXPECT_EQ(Locale::Preferred().front(), "en_GB");
  }
}
