// The backend on a Parse server, reached through its REST interface. Nothing in a reply is trusted: one that does not
// have the expected form is an error.
#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>

#include "services/http_client.h"
#include "services/parse.h"

namespace ossivar {

class RestParse : public Parse {
 public:
  /// `server` is the address up to the mount point, such as "https://example.org/parse".
  RestParse(Loop& loop, std::string server, std::chrono::milliseconds timeout = HttpClient::usualTimeout)
      : server(std::move(server)), http(loop, timeout) {}

  void init(const std::string& applicationId, const std::string& restKey) override;
  void logEvent(const std::string& name, const Dimensions& dimensions, OnReply onReply) override;
  void getObjects(const std::string& className, const Where& where, const Counters& counters, OnReply onReply) override;
  void createObject(const std::string& className, const Fields& fields, OnReply onReply) override;
  void updateObject(const std::string& className, const std::string& objectId, const Increment& increment,
                    OnReply onReply) override;
  void loginUser(const FacebookAuth& authData, OnReply onReply) override;

 private:
  /// Reads the JSON object that a request was answered with.
  using Reader = std::function<Reply(const nlohmann::json&)>;

  void send(const std::string& method, const std::string& path, std::string body, Reader read, OnReply onReply);

  std::string server;
  std::vector<std::string> headers;
  HttpClient http;
};

}  // namespace ossivar
