// An HTTP server on this machine that remembers every request and answers as the test tells it to.
#pragma once

#include <httplib.h>

#include <mutex>
#include <thread>

namespace ossivar {

// The constructor returns only once the server is running, so a test may send its first request
// straight away. A request is remembered before it is answered, so whoever holds a reply already
// finds its request in `requests()`.
class LoopbackPeer {
 public:
  using Answer = std::function<void(httplib::Response&)>;

  static Answer saying(std::string body, int status = 200) {
    return [body = std::move(body), status](httplib::Response& response) {
      response.status = status;
      response.set_content(body, "application/json");
    };
  }

  /// `answer` runs on the server's threads.
  explicit LoopbackPeer(const Answer& answer = saying("{}"),
                        std::unique_ptr<httplib::Server> given = std::make_unique<httplib::Server>())
      : server(std::move(given)) {
    // Keeps a client that honours this variable from taking a proxy to 127.0.0.1. It stays set for
    // the whole process.
    setenv("no_proxy", "127.0.0.1", 1);
    const auto handler = [this, answer](const httplib::Request& request, httplib::Response& response) {
      remember(request);
      answer(response);
    };
    // Unlike `.`, this class matches line breaks too.
    const std::string anyPath = R"([\s\S]*)";
    server->Get(anyPath, handler).Post(anyPath, handler).Put(anyPath, handler).set_keep_alive_max_count(1);
    // Bound before the thread starts, so that `port` is set before anything reads it.
    port = server->bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server->listen_after_bind(); });
    while (!server->is_running()) std::this_thread::yield();
  }
  ~LoopbackPeer() {
    // The thread sits in its listening loop until the server stops; joining first would wait for
    // ever.
    server->stop();
    thread.join();
  }

  std::string address(const std::string& scheme = "http") const {
    return scheme + "://127.0.0.1:" + std::to_string(port);
  }
  // Hands out a copy made under the lock, as server threads may still be appending to `seen`.
  std::vector<httplib::Request> requests() const {
    const std::lock_guard lock(mutex);
    return seen;
  }

 private:
  void remember(const httplib::Request& request) {
    const std::lock_guard lock(mutex);
    seen.push_back(request);
  }

  std::unique_ptr<httplib::Server> server;
  int port = 0;
  std::thread thread;
  mutable std::mutex mutex;
  std::vector<httplib::Request> seen;
};

}  // namespace ossivar
