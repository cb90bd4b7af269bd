// HTTP requests that never hold up a frame: transfers advance a little in every step, and each request is answered
// once, on a later frame. Whatever the server does, a request ends within its timeout and takes bounded memory.
// Certificates are verified and redirects are not followed, so a key goes to no host but the one it is meant for.
#pragma once

#include <chrono>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "services/reply_queue.h"

namespace ossivar {

class HttpClient {
 public:
  struct Request {
    std::string method, address;
    std::vector<std::string> headers;  ///< "Name: value".
    std::string body = {};
  };

  struct Response {
    std::string error = {};  ///< Empty for a whole reply with a status of success. Never quotes request or reply.
    std::string body = {};
  };
  using OnResponse = std::function<void(const Response&)>;

  /// Real time, as the network does not follow the game's clock.
  static constexpr std::chrono::milliseconds usualTimeout = 15s;

  /// Makes any text safe as one segment of a path, or as a value in a query.
  static std::string escaped(std::string_view text);
  /// Appends a path to a server's address, which may end in a slash.
  static std::string join(std::string_view server, std::string_view path);

  explicit HttpClient(Loop& loop, std::chrono::milliseconds timeout = usualTimeout);
  /// Gives the requests under way a moment to arrive. Their callbacks are not called.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  void send(const Request& request, OnResponse onResponse);

 private:
  struct Session;
  struct Transfer;

  void advance();

  std::chrono::milliseconds timeout;
  std::unique_ptr<Session> session;  ///< Made by the first request.
  std::list<Transfer> transfers;
  ReplyQueue replies;
  Scope scope;
};

}  // namespace ossivar
