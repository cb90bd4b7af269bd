#include "services/database.h"

#include <fmt/core.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "services/own_files.h"
#include "services/set_aside.h"

namespace ossivar {
namespace {

namespace fs = std::filesystem;

bool bindValue(sqlite3_stmt* statement, int position, const Database::Value& value) {
  if (const auto* text = std::get_if<std::string>(&value))
    return sqlite3_bind_text64(statement, position, text->data(), text->size(), nullptr, SQLITE_UTF8) == SQLITE_OK;
  return sqlite3_bind_int64(statement, position, std::get<std::int64_t>(value)) == SQLITE_OK;
}

std::vector<std::string> currentRow(sqlite3_stmt* statement) {
  std::vector<std::string> row;
  for (int column = 0; column < sqlite3_column_count(statement); ++column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    row.emplace_back(text ? text : "");
  }
  return row;
}

constexpr std::array companions{"-wal", "-shm", "-journal"};

/// What stands in the place of the store or of one of its companions, which would make SQLite wait on a pipe or fail.
/// Empty when they are regular files or absent.
std::string standInsOf(const fs::path& file) {
  if (const std::string standIn = standInAt(file); !standIn.empty()) return standIn + " stands in its place";
  for (const char* companion : companions)
    if (const std::string standIn = standInAt(file.string() + companion); !standIn.empty())
      return fmt::format("{} stands in the place of its {} file", standIn, companion + 1);
  return "";
}

/// Why a file could not be made in the folder. SQLite reports only its last try, which opens an absent file to read,
/// and so says "No such file or directory" where the folder refused the file.
int creationFailure(const fs::path& file, int reported) {
  std::error_code unknown;
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  if (reported != ENOENT || exists(fs::symlink_status(file, unknown)) || !is_directory(folder, unknown))
    return reported;
  return access(folder.c_str(), W_OK) == 0 ? reported : errno;
}

/// Opens the file, or says why it could not.
std::unique_ptr<Database> connect(const fs::path& file, std::string& reason) {
  if (reason = standInsOf(file); !reason.empty()) return nullptr;
  sqlite3* connection = nullptr;
  const int result = sqlite3_open(file.c_str(), &connection);
  auto database = std::make_unique<Database>(connection);  // even a failed open leaves something to close
  if (result == SQLITE_OK) return database;

  // The library's own words would be only "unable to open database file".
  const int longest = sqlite3_vfs_find(nullptr)->mxPathname;
  std::error_code unknown;
  if (std::ssize(fs::absolute(file, unknown).string()) >= longest)
    reason = fmt::format("its path is longer than the {} characters that SQLite takes", longest);
  else if (const int error = sqlite3_system_errno(connection); error != 0)
    reason = std::error_code(creationFailure(file, error), std::generic_category()).message();
  else
    reason = database->lastError();
  return nullptr;
}

/// A store's own companions, which belong with the damaged file and would spoil the new one.
void setAsideCompanions(const fs::path& file, const fs::path& asideAs) {
  for (const char* companion : companions) {
    std::error_code absent;
    fs::rename(file.string() + companion, asideAs.string() + companion, absent);
  }
}

}  // namespace

std::unique_ptr<Database> Database::open(const fs::path& file) {
  std::string ignored;
  return connect(file, ignored);
}

Database::Store Database::openStore(const fs::path& file) {
  std::string reason, damage = standInsOf(file);
  std::unique_ptr<Database> database;
  if (damage.empty()) {
    database = connect(file, reason);
    if (!database) return {nullptr, fmt::format("{} could not be opened: {}", file.string(), reason)};
    damage = database->damage();
    if (damage.empty()) return {std::move(database), ""};
    database.reset();
  }

  std::error_code failure;
  const fs::path asideAs = setAside(file, failure);
  if (asideAs.empty())
    return {nullptr,
            fmt::format("{} is damaged ({}) and could not be set aside: {}", file.string(), damage, failure.message())};
  setAsideCompanions(file, asideAs);
  database = connect(file, reason);
  const std::string kept =
      fmt::format("{} was damaged ({}), and is kept as {}", file.string(), damage, asideAs.string());
  if (!database) return {nullptr, fmt::format("{}; a new one could not be opened: {}", kept, reason)};
  return {std::move(database), kept + "; a new one was started"};
}

std::string Database::quoted(std::string_view identifier) {
  std::string text = "\"";
  for (const char letter : identifier) text.append(letter == '"' ? 2 : 1, letter);
  return text + '"';
}

Database::~Database() { sqlite3_close(connection); }

std::optional<Database::Rows> Database::run(const std::string& statement, const std::vector<Value>& parameters) {
  sqlite3_stmt* prepared = nullptr;
  if (sqlite3_prepare_v2(connection, statement.c_str(), -1, &prepared, nullptr) != SQLITE_OK) return std::nullopt;
  const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> owner(prepared, sqlite3_finalize);

  int position = 0;
  for (const Value& value : parameters)
    if (!bindValue(prepared, ++position, value)) return std::nullopt;

  Rows rows;
  int result = sqlite3_step(prepared);
  for (; result == SQLITE_ROW; result = sqlite3_step(prepared)) rows.push_back(currentRow(prepared));
  if (result != SQLITE_DONE) return std::nullopt;
  return rows;
}

std::string Database::lastError() const { return sqlite3_errmsg(connection); }

std::string Database::damage() {
  const auto verdict = run("PRAGMA quick_check");
  if (verdict)
    return verdict->empty() || verdict->front() == std::vector<std::string>{"ok"} ? "" : verdict->at(0).at(0);
  const int code = sqlite3_errcode(connection) & 0xff;
  return code == SQLITE_NOTADB || code == SQLITE_CORRUPT ? lastError() : "";
}

}  // namespace ossivar
