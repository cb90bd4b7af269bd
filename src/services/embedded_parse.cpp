/*
 * Answers backend requests from a local SQLite store of objects, their whole-number fields and
 * event counts. Requests that use the store run their statements inside `transact`, which makes
 * each request one transaction and turns a failed statement into an error reply. `init` opens the
 * store and must come first; without an open store those requests are still answered, but with an
 * error.
 */
#include "services/embedded_parse.h"

#include <fmt/core.h>

#include <map>
#include <utility>

#include "services/json_text.h"

namespace ossivar {
namespace {

// Thrown by `run` and caught in `transact`, so that the work between them can stop at any
// statement without checking each result.
struct StatementFailed {
  std::string reason;
};

// Run at every start, so each statement must leave existing data alone. The two paired primary
// keys are what the `ON CONFLICT` clauses below act on.
constexpr std::array schema{
    // With a write-ahead log a commit does not wait for the disk, and so does not hold up a frame.
    "PRAGMA journal_mode = WAL",
    "PRAGMA synchronous = NORMAL",
    "CREATE TABLE IF NOT EXISTS objects (id INTEGER PRIMARY KEY AUTOINCREMENT, class TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS fields (object INTEGER, name TEXT, value INTEGER NOT NULL, PRIMARY KEY (object, name))",
    "CREATE TABLE IF NOT EXISTS events (name TEXT, dimensions TEXT, count INTEGER, PRIMARY KEY (name, dimensions))",
};

}  // namespace

void EmbeddedParse::init(const std::string&, const std::string&) {
  Database::Store store = Database::openStore(file);
  database = std::move(store.database);
  std::vector<std::string> troubles = std::move(store.troubles);
  if (database) {
    // Gathers troubles in the local list for now, so that they are told in order after those from
    // opening the file.
    database->onTrouble = [&troubles](const std::string& why) { troubles.push_back(why); };
    bool ready = true;
    // A failure does not stop the later statements, but only the first is reported, as `exchange`
    // gives true just once.
    for (const char* statement : schema)
      if (!database->run(statement) && std::exchange(ready, false))
        troubles.push_back(fmt::format("{} could not be made ready: {}", file.string(), database->lastError()));
    // The listener above refers to a local list, so it must be replaced before this function
    // returns.
    database->onTrouble = onTrouble;
  }
  if (onTrouble)
    for (const std::string& trouble : troubles) onTrouble(trouble);
}

void EmbeddedParse::logEvent(const std::string& name, const Dimensions& dimensions, OnReply onReply) {
  transact(std::move(onReply), [&] {
    // The first event of its kind starts at 1. Later ones add to that row only if the text of
    // their dimensions is the same.
    run("INSERT INTO events VALUES (?, ?, 1) ON CONFLICT DO UPDATE SET count = count + 1",
        {name, jsonText(dimensions)});
    return Reply{};
  });
}

void EmbeddedParse::getObjects(const std::string& className, const Where& where, const Counters& counters,
                               OnReply onReply) {
  transact(std::move(onReply), [&] {
    Reply reply;
    // An object has at most one field of a given name, so the join finds it no more than once.
    for (const auto& found : run("SELECT id FROM objects JOIN fields ON object = id "
                                 "WHERE class = ? AND name = ? AND value = ? ORDER BY id",
                                 {className, where.field, where.equals})) {
      Object& object = reply.results.emplace_back(Object{found[0], {}});
      std::map<std::string, std::string> stored;
      for (const auto& field : run("SELECT name, value FROM fields WHERE object = ?", {object.objectId}))
        stored[field[0]] = field[1];
      for (const std::string& name : counters) {
        // SQLite keeps whatever a damaged or edited file holds, and gives it as text.
        const auto field = stored.find(name);
        // Text that is not JSON gives a discarded value here instead of an exception.
        const auto value =
            field == stored.end() ? std::nullopt : counter(nlohmann::json::parse(field->second, nullptr, false));
        // One missing or senseless count fails the whole request, and the objects gathered so far
        // are dropped.
        if (!value) return Reply{.error = "the store holds counts that make no sense"};
        object.fields[name] = *value;
      }
    }
    return reply;
  });
}

void EmbeddedParse::createObject(const std::string& className, const Fields& fields, OnReply onReply) {
  transact(std::move(onReply), [&] {
    const std::string objectId = run("INSERT INTO objects (class) VALUES (?) RETURNING id", {className}).at(0).at(0);
    for (const auto& [field, value] : fields) addToField(objectId, field, value);
    return Reply{.objectId = objectId};
  });
}

void EmbeddedParse::updateObject(const std::string& className, const std::string& objectId, const Increment& increment,
                                 OnReply onReply) {
  transact(std::move(onReply), [&] {
    // The `fields` table does not check its object ids, so without this an unknown id would gain
    // fields of its own.
    if (run("SELECT id FROM objects WHERE id = ? AND class = ?", {objectId, className}).empty())
      return Reply{.error = "there is no such object"};
    addToField(objectId, increment.field, increment.amount);
    return Reply{};
  });
}

void EmbeddedParse::loginUser(const FacebookAuth&, OnReply onReply) {
  replies.post(std::move(onReply), Reply{.error = "logging in needs a backend server"});
}

void EmbeddedParse::addToField(const std::string& objectId, const std::string& field, int amount) {
  // Adds to what is stored: 3 onto 5 gives 8, and a field not there yet starts at 3.
  run("INSERT INTO fields VALUES (?, ?, ?) ON CONFLICT DO UPDATE SET value = value + excluded.value",
      {objectId, field, amount});
}

void EmbeddedParse::transact(OnReply onReply, const std::function<Reply()>& work) {
  Reply reply;
  try {
    run("BEGIN");
    reply = work();
    run("COMMIT");
  } catch (const StatementFailed& failure) {
    // Goes round the throwing `run`, since a rollback fails when `BEGIN` itself did, and a throw
    // from here would leave the request without a reply.
    if (database) database->run("ROLLBACK");
    reply = {.error = failure.reason};
  }
  replies.post(std::move(onReply), std::move(reply));
}

Database::Rows EmbeddedParse::run(const std::string& statement, const std::vector<Database::Value>& parameters) {
  if (!database) throw StatementFailed{"the backend's file is not open"};
  auto rows = database->run(statement, parameters);
  if (!rows) throw StatementFailed{database->lastError()};
  return std::move(*rows);
}

}  // namespace ossivar
