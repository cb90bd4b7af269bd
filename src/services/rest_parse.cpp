/*
 * Turns backend calls into HTTP requests and their JSON replies into a `Reply`, which holds either
 * what was asked for or an error. Each call builds a path and a body and names a reader; `send`
 * puts the request out and runs that reader once the answer is there. The readers check the form
 * of a reply before taking anything from it. `init` has to come before the first request, since
 * the headers it sets go out with each one.
 */
#include "services/rest_parse.h"

#include <optional>

#include "services/json_text.h"

namespace ossivar {
namespace {

using nlohmann::json;
using Reply = Parse::Reply;

Reply malformed() { return {.error = "the server's reply makes no sense"}; }

/// Empty when the object has no such text.
std::string textIn(const json& object, const char* key) {
  // The order matters: indexing a const JSON object by a key that it lacks is undefined, so
  // `contains` has to come first.
  return object.contains(key) && object[key].is_string() ? object[key].get<std::string>() : "";
}

/// Only the counters asked for: a class may have columns of other clients, in any form. Every object of the game's
/// holds all of them, so one that lacks any is not to be read as if it held 0.
std::optional<Parse::Object> readObject(const json& stored, const Parse::Counters& counters) {
  Parse::Object object{textIn(stored, "objectId"), {}};
  if (object.objectId.empty()) return std::nullopt;
  for (const std::string& counter : counters) {
    const auto value = stored.contains(counter) ? Parse::counter(stored[counter]) : std::nullopt;
    if (!value) return std::nullopt;
    object.fields[counter] = *value;
  }
  return object;
}

// One unreadable object spoils the whole reply, so a listener never gets part of a list. An empty
// `results` array is no error: it yields a reply without objects.
Reply readResults(const json& answer, const Parse::Counters& counters) {
  if (!answer.contains("results") || !answer["results"].is_array()) return malformed();
  Reply reply;
  for (const json& stored : answer["results"]) {
    auto object = readObject(stored, counters);
    if (!object) return malformed();
    reply.results.push_back(std::move(*object));
  }
  return reply;
}

Reply readObjectId(const json& answer) {
  const std::string objectId = textIn(answer, "objectId");
  return objectId.empty() ? malformed() : Reply{.objectId = objectId};
}

// The time itself is dropped; its presence is the sign that the update took place.
Reply readUpdate(const json& answer) { return textIn(answer, "updatedAt").empty() ? malformed() : Reply{}; }

// Any object without an `error` member counts as success, even `{}`.
Reply readAcknowledgement(const json& answer) { return answer.contains("error") ? malformed() : Reply{}; }

std::string classPath(const std::string& className) { return "classes/" + HttpClient::escaped(className); }

}  // namespace

void RestParse::init(const std::string& applicationId, const std::string& restKey) {
  headers = {"X-Parse-Application-Id: " + applicationId, "X-Parse-REST-API-Key: " + restKey,
             "Content-Type: application/json"};
}

void RestParse::logEvent(const std::string& name, const Dimensions& dimensions, OnReply onReply) {
  // `json::object()` is written as `{}`, where a default-constructed value would be written as
  // `null`.
  const json event = dimensions.empty() ? json::object() : json{{"dimensions", dimensions}};
  send("POST", "events/" + HttpClient::escaped(name), jsonText(event), readAcknowledgement, std::move(onReply));
}

void RestParse::getObjects(const std::string& className, const Where& where, const Counters& counters,
                           OnReply onReply) {
  const std::string query = "?where=" + HttpClient::escaped(jsonText({{where.field, where.equals}}));
  // The counters are captured by value, because the answer arrives after this call has returned
  // and the caller's set may be gone.
  send(
      "GET", classPath(className) + query, "", [counters](const json& answer) { return readResults(answer, counters); },
      std::move(onReply));
}

void RestParse::createObject(const std::string& className, const Fields& fields, OnReply onReply) {
  send("POST", classPath(className), jsonText(fields), readObjectId, std::move(onReply));
}

void RestParse::updateObject(const std::string& className, const std::string& objectId, const Increment& increment,
                             OnReply onReply) {
  // The server does the adding, so increments from two devices both count. An amount of 3 for
  // `coins` is sent as `{"coins":{"__op":"Increment","amount":3}}`.
  const json change{{increment.field, {{"__op", "Increment"}, {"amount", increment.amount}}}};
  send("PUT", classPath(className) + "/" + HttpClient::escaped(objectId), jsonText(change), readUpdate,
       std::move(onReply));
}

void RestParse::loginUser(const FacebookAuth& authData, OnReply onReply) {
  json user;
  user["authData"]["facebook"] = {
      {"id", authData.id}, {"access_token", authData.access_token}, {"expiration_date", authData.expiration_date}};
  send("POST", "users", jsonText(user), readObjectId, std::move(onReply));
}

void RestParse::send(const std::string& method, const std::string& path, std::string body, Reader read,
                     OnReply onReply) {
  http.send({method, HttpClient::join(server, path), headers, std::move(body)},
            [read = std::move(read), onReply = std::move(onReply)](const HttpClient::Response& response) {
              // Without a listener the reply is dropped unread, failures included.
              if (!onReply) return;
              if (!response.error.empty()) return onReply({.error = response.error});
              const json answer = parsedReply(response.body);
              // Readers look up members by key, so an array, a plain value or an unreadable body
              // is turned away here.
              onReply(answer.is_object() ? read(answer) : malformed());
            });
}

}  // namespace ossivar
