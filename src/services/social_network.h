// The social network. All that comes of a login, a request or a dialog reaches the listener of the latest login, on a
// later frame. The client lives as long as the game, so a scene wraps its listener in `Scope::guard`.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ossivar {

class SocialNetwork {
 public:
  using Parameters = std::map<std::string, std::string>;

  enum class Dialog { Feed, Friends, AppRequests };

  struct Event {
    enum class Type { Session, Request, Dialog };

    Type type = Type::Session;
    std::string phase = {};     ///< Session: "login", "loginFailed", "loginCancelled" or "logout".
    std::string token = {};     ///< Session: the user's access token, with the phase "login".
    bool isError = false;       ///< The login, request or dialog failed.
    std::string response = {};  ///< Request: the reply's text.
    bool didComplete = false;   ///< Dialog: the player saw it through, and did not cancel.
  };
  using Listener = std::function<void(const Event&)>;

  virtual ~SocialNetwork() = default;

  virtual void login(const std::string& appId, Listener listener, const std::vector<std::string>& permissions) = 0;
  /// A graph request.
  virtual void request(const std::string& path, const std::string& method, const Parameters& parameters) = 0;
  virtual void showDialog(Dialog dialog, const Parameters& parameters) = 0;
};

}  // namespace ossivar
