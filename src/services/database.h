// An open SQLite database. Values reach a statement only as bound parameters. The game keeps stores of its own in such
// files, and opens them with `openStore`, which replaces a damaged one.
//
// SQLite opens the store and its companions (the rollback journal, the write-ahead log and its shared-memory index)
// itself, whenever it needs them. Every such open goes through the door of own_files.h, so a pipe or any other stand-in
// at one of those names is refused at once, never waited on; the store then sets it aside and goes on. SQLite opens the
// companions without following links, so that any link at one of their names is refused as well, and set aside alike.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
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
    std::vector<std::string> troubles;   ///< What was set aside, or why the file could not be used, for the log.
  };

  /// Creates the file when it is absent. Null when it cannot be opened; a damaged file shows only in `run`.
  static std::unique_ptr<Database> open(const std::filesystem::path& file);
  /// Opens the file as `open` does, and checks it. One that is damaged, or a stand-in in its place, is set aside with
  /// its companions (see set_aside.h) and a new one made. A link that leads to no file is a stand-in only where no
  /// store can be made through it. A stand-in at a companion, any link among them, is set aside alone.
  static Store openStore(const std::filesystem::path& file);
  /// A table's or column's name, made safe to stand in a statement.
  static std::string quoted(std::string_view identifier);

  Database(sqlite3* connection, std::filesystem::path file) : connection(connection), file(std::move(file)) {}
  /// Sets aside what stands in the place of the store's files by now, so that SQLite, which removes its companions as
  /// it closes, never removes a stand-in; what the game held of a store that was replaced is saved anew at its name.
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  /// Runs one statement. Nothing when it failed. A statement that fails because something stands in the place of a
  /// companion sets the stand-in aside and runs once more; one that fails because the store was taken away from its
  /// name saves the store anew there, goes on with the copy, and runs once more.
  std::optional<Rows> run(const std::string& statement, const std::vector<Value>& parameters = {});
  std::string lastError() const;

  /// Sets aside whatever stands in the place of the store or of its companions by now, and tells `onTrouble`.
  void setAsideStandIns();

  /// Hears what was set aside while the store was open, for the log.
  std::function<void(const std::string&)> onTrouble;

 private:
  std::optional<Rows> runOnce(const std::string& statement, const std::vector<Value>& parameters);
  /// Sets aside what stands in the place of the companions, and answers whether anything was.
  bool setAsideCompanionStandIns();
  /// Whether a stand-in, or a link that leads to no file, has taken the store's name.
  bool somethingStandsInThePlaceOfTheStore() const;
  /// Saves what the game holds of the store at its name, where a stand-in (which it sets aside) or nothing stands, and
  /// tells `onTrouble`. Answers whether it saved.
  bool saveAnew();
  /// Copies the store to its name, where nothing stands, or through a link there that leads to no file yet. Answers
  /// whether it could.
  bool saveCopy();
  /// Goes on with the copy that `saveAnew` left at the store's name, in place of the file that was taken away.
  void reconnect();
  void close();
  /// Why the file cannot be a store; empty when it can. Trouble other than damage, such as a lock that another game
  /// holds for a moment, does not count.
  std::string damage();

  sqlite3* connection;
  std::filesystem::path file;  ///< Empty for a database in memory.
  bool savedAnew = false;      ///< The companions at the file's name belong to the store that was taken away.
};

}  // namespace ossivar
