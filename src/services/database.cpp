#include "services/database.h"

#include <sqlite3.h>

namespace ossivar {
namespace {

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

}  // namespace

std::unique_ptr<Database> Database::open(const std::filesystem::path& file) {
  sqlite3* connection = nullptr;
  const int result = sqlite3_open(file.c_str(), &connection);
  auto database = std::make_unique<Database>(connection);  // even a failed open leaves something to close
  return result == SQLITE_OK ? std::move(database) : nullptr;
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

}  // namespace ossivar
