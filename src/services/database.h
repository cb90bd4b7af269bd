// An open SQLite database. Values reach a statement only as bound parameters.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace ossivar {

class Database {
 public:
  using Value = std::variant<std::int64_t, std::string>;
  /// Each row's columns as text; NULL reads as empty.
  using Rows = std::vector<std::vector<std::string>>;

  /// Creates the file when it is absent. Null when it cannot be opened; a damaged file shows only in `run`.
  static std::unique_ptr<Database> open(const std::filesystem::path& file);
  /// A table's or column's name, made safe to stand in a statement.
  static std::string quoted(std::string_view identifier);

  explicit Database(sqlite3* connection) : connection(connection) {}
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  /// Runs one statement. Nothing when it failed.
  std::optional<Rows> run(const std::string& statement, const std::vector<Value>& parameters = {});
  std::string lastError() const;

 private:
  sqlite3* connection;
};

}  // namespace ossivar
