#include "services/database.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <utility>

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

/// Every file that SQLite opens for a store goes through the door, and so never waits on a pipe or takes any other
/// stand-in. SQLite also opens the folder, to sync it, and the system's source of chance, only to read and following
/// links, which it never does with a store's own files; those opens are let through, though never to wait either.
int guardedOpen(const char* path, int flags, int mode) {
  if ((flags & O_ACCMODE) == O_RDONLY && (flags & (O_CREAT | O_NOFOLLOW)) == 0)
    return open(path, flags | O_NONBLOCK | O_NOCTTY, mode);  // NOLINT(cppcoreguidelines-pro-type-vararg)
  std::error_code failure;
  const int descriptor = openRegularFile(path, flags, failure, static_cast<mode_t>(mode));
  if (descriptor < 0) errno = failure == notRegularFile() ? ENXIO : failure.value();
  return descriptor;
}

/// SQLite opens files through a table of system calls that its unix file system layer keeps for the whole process,
/// which is the one place to guard them all. It is set once, before the first store opens, and what it is set to holds
/// no state: every game in the process shares it unchanged, as it shares the library.
void guardTheOpensOfSqlite() {
  static const bool guarded = [] {
    sqlite3_vfs* layer = sqlite3_vfs_find("unix");
    return layer && layer->iVersion >= 3 &&
           layer->xSetSystemCall(layer, "open", reinterpret_cast<sqlite3_syscall_ptr>(&guardedOpen)) == SQLITE_OK;
  }();
  (void)guarded;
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

/// A link at the name that leads to no file. SQLite makes the file that it leads to where it can, and the player may
/// keep the store there.
bool isDanglingLink(const fs::path& file) {
  std::error_code unknown;
  return is_symlink(symlink_status(file, unknown)) && status(file, unknown).type() == fs::file_type::not_found;
}

/// Whether an open that failed with the system's `error` was refused by a dangling link at the name, which then stands
/// in the store's place: no store can be made through it. Running out of descriptors or memory is no fault of the link.
bool refusedByADanglingLink(const fs::path& file, int error) {
  return error != EMFILE && error != ENFILE && error != ENOMEM && isDanglingLink(file);
}

/// Opens the file, or says why it could not: in `reason` for the log, and in `error` as the system gave it, if it did.
std::unique_ptr<Database> connect(const fs::path& file, std::string& reason, int& error) {
  guardTheOpensOfSqlite();
  sqlite3* connection = nullptr;
  const int result = sqlite3_open(file.c_str(), &connection);
  const char* opened = result == SQLITE_OK ? sqlite3_db_filename(connection, "main") : nullptr;
  // Even a failed open leaves something to close; a database in memory has no files to look after.
  auto database = std::make_unique<Database>(connection, opened && *opened ? file : fs::path());
  if (result == SQLITE_OK) return database;

  // The library's own words would be only "unable to open database file".
  const int longest = sqlite3_vfs_find(nullptr)->mxPathname;
  std::error_code unknown;
  error = sqlite3_system_errno(connection);
  if (const std::string standIn = standInAt(file); !standIn.empty())
    reason = standIn + " stands in its place";
  else if (std::ssize(fs::absolute(file, unknown).string()) >= longest)
    reason = fmt::format("its path is longer than the {} characters that SQLite takes", longest);
  else if (error != 0)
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

/// Tells of what stood in the store's place, and takes the store's companions along where it was set aside, as damage
/// does: they would spoil the new store. Answers whether the name is free for one.
bool setAsideWithCompanions(const StandInSetAside& standIn, const fs::path& file, std::vector<std::string>& troubles) {
  if (standIn.note.empty()) return true;
  troubles.push_back(standIn.note);
  if (standIn.asideAs.empty()) return false;
  setAsideCompanions(file, standIn.asideAs);
  return true;
}

}  // namespace

std::unique_ptr<Database> Database::open(const fs::path& file) {
  std::string reason;
  int error = 0;
  return connect(file, reason, error);
}

Database::Store Database::openStore(const fs::path& file) {
  Store store;
  if (!setAsideWithCompanions(setAsideStandIn(file), file, store.troubles)) return store;
  for (const char* companion : companions)
    if (StandInSetAside standIn = setAsideStandInOrLink(file.string() + companion); !standIn.note.empty())
      store.troubles.push_back(std::move(standIn.note));

  std::string reason;
  int error = 0;
  store.database = connect(file, reason, error);
  if (!store.database && refusedByADanglingLink(file, error)) {  // set aside with its companions, as any stand-in
    if (!setAsideWithCompanions(setAsideStandInOrLink(file), file, store.troubles)) return store;
    store.database = connect(file, reason, error);
  }
  if (!store.database) {
    store.troubles.push_back(fmt::format("{} could not be opened: {}", file.string(), reason));
    return store;
  }
  const std::string damage = store.database->damage();
  if (damage.empty()) return store;
  store.database.reset();

  std::error_code failure;
  const fs::path asideAs = setAside(file, failure);
  if (asideAs.empty()) {
    store.troubles.push_back(
        fmt::format("{} is damaged ({}) and could not be set aside: {}", file.string(), damage, failure.message()));
    return store;
  }
  setAsideCompanions(file, asideAs);
  store.database = connect(file, reason, error);
  const std::string kept =
      fmt::format("{} was damaged ({}), and is kept as {}", file.string(), damage, asideAs.string());
  store.troubles.push_back(store.database ? kept + "; a new one was started"
                                          : fmt::format("{}; a new one could not be opened: {}", kept, reason));
  return store;
}

std::string Database::quoted(std::string_view identifier) {
  std::string text = "\"";
  for (const char letter : identifier) text.append(letter == '"' ? 2 : 1, letter);
  return text + '"';
}

Database::~Database() {
  setAsideCompanionStandIns();
  if (somethingStandsInThePlaceOfTheStore()) saveAnew();
  close();
}

std::optional<Database::Rows> Database::run(const std::string& statement, const std::vector<Value>& parameters) {
  if (auto rows = runOnce(statement, parameters)) return rows;
  const bool storeTakenAway = sqlite3_extended_errcode(connection) == SQLITE_READONLY_DBMOVED;
  if (setAsideCompanionStandIns()) return runOnce(statement, parameters);
  if (!storeTakenAway || !saveAnew()) return std::nullopt;
  reconnect();
  return runOnce(statement, parameters);
}

void Database::setAsideStandIns() {
  setAsideCompanionStandIns();
  if (somethingStandsInThePlaceOfTheStore()) saveAnew();
}

bool Database::setAsideCompanionStandIns() {
  if (file.empty()) return false;
  bool setAsideAny = false;
  for (const char* companion : companions) {
    const StandInSetAside standIn = setAsideStandInOrLink(file.string() + companion);
    if (standIn.note.empty()) continue;
    setAsideAny = setAsideAny || !standIn.asideAs.empty();
    if (onTrouble) onTrouble(standIn.note);
  }
  return setAsideAny;
}

bool Database::somethingStandsInThePlaceOfTheStore() const {
  return !file.empty() && (!standInAt(file).empty() || isDanglingLink(file));
}

// SQLite goes on with the file that it opened, whatever comes to stand at its name, and in a rollback journal's mode
// writes to it no more once it has gone from there: only what the game holds of the store is left.
bool Database::saveAnew() {
  if (file.empty()) return false;
  StandInSetAside standIn = setAsideStandIn(file);
  std::error_code unknown;
  if (standIn.note.empty() && exists(status(file, unknown))) return false;  // someone else's store, or a link to one
  const auto nameFree = [&standIn] { return standIn.note.empty() || !standIn.asideAs.empty(); };
  // As at launch, a dangling link is saved through where SQLite can make the file it leads to, and set aside where not.
  bool saved = nameFree() && saveCopy();
  if (!saved && standIn.note.empty() && refusedByADanglingLink(file, sqlite3_system_errno(connection))) {
    standIn = setAsideStandInOrLink(file);
    saved = !standIn.asideAs.empty() && saveCopy();
  }
  std::string note = standIn.note.empty() ? file.string() + " was taken away while the game had it open" : standIn.note;
  if (saved)
    note += "; what the game held of it is saved anew in its place";
  else if (nameFree())
    note += "; what the game held of it could not be saved anew: " + lastError();
  savedAnew = saved;
  if (onTrouble) onTrouble(note);
  return saved;
}

bool Database::saveCopy() { return runOnce("VACUUM INTO ?", {file.string()}).has_value(); }

void Database::reconnect() {
  close();
  sqlite3_open(file.c_str(), &connection);
}

void Database::close() {
  sqlite3_close(connection);
  connection = nullptr;
  // The write-ahead log and its index at the name were those of the store that was taken away, and would be played
  // over the copy saved in its place.
  if (std::exchange(savedAnew, false))
    for (const char* companion : {"-wal", "-shm"})
      if (const fs::path name = file.string() + companion; standInOrLinkAt(name).empty()) {
        std::error_code absent;
        fs::remove(name, absent);
      }
}

std::optional<Database::Rows> Database::runOnce(const std::string& statement, const std::vector<Value>& parameters) {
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
