#pragma once
// What the sqlite3 command-line tool prints for `sql` on the database file, errors included,
// last newline dropped: the store as another program sees it.
#include <cstdio>
#include <filesystem>
#include <string>

namespace testsupport {

inline std::string Sqlite3(const std::filesystem::path& db, const std::string& sql) {
  const std::string command = "sqlite3 '" + db.string() + "' \"" + sql + "\" 2>&1";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    pclose(pipe);
  }
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

}  // namespace testsupport
