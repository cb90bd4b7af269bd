// An open SQLite database. Values reach a statement only as bound parameters. The game keeps stores of its own in such
// files, and opens them with `openStore`, which replaces a damaged one.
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

  /// What came of opening a store.
  struct Store {
    std::unique_ptr<Database> database;  ///< Null when there is none to use.
    std::string trouble;  ///< Why the file could not be used as it was, for the log; empty when it could.
  };

  /// Creates the file when it is absent. Null when it cannot be opened; a damaged file shows only in `run`.
  static std::unique_ptr<Database> open(const std::filesystem::path& file);
  /// Opens the file as `open` does, and checks it. One that is damaged, or a folder that stands in its place, is set
  /// aside (see set_aside.h) and a new one made.
  static Store openStore(const std::filesystem::path& file);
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
  /// Why the file cannot be a store; empty when it can. Trouble other than damage, such as a lock that another game
  /// holds for a moment, does not count.
  std::string damage();

  sqlite3* connection;
};

}  // namespace ossivar
