// The backend: named events, and objects that hold counters, such as each level's plays, passes and failures. One
// client lives as long as the game. Every request returns at once and is answered exactly once, on a later frame. A
// caller that may be gone by then wraps its callback in `Scope::guard`; a callback may start further requests.
#pragma once

#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace ossivar {

class Parse {
 public:
  using Dimensions = std::map<std::string, std::string>;
  using Fields = std::map<std::string, int>;
  /// The fields that a query reads from each object it finds.
  using Counters = std::vector<std::string>;

  struct Object {
    /// A field that the object lacks counts as 0.
    int operator[](const std::string& field) const { return fields.contains(field) ? fields.at(field) : 0; }

    std::string objectId;  ///< The backend's own identifier.
    Fields fields;
  };

  struct Reply {
    bool ok() const { return error.empty(); }

    std::string error = {};            ///< Why the request failed; never holds a key or a token.
    std::vector<Object> results = {};  ///< What a query found.
    std::string objectId = {};         ///< What was created, or who was logged in.
  };
  /// May be empty, for a request that is sent and forgotten.
  using OnReply = std::function<void(const Reply&)>;

  /// Objects whose field equals the value.
  struct Where {
    std::string field;
    int equals = 0;
  };

  /// Atomic: no other player's update is lost to it.
  struct Increment {
    std::string field;
    int amount = 1;
  };

  struct FacebookAuth {
    std::string id, access_token;
    std::string expiration_date;  ///< ISO 8601.
  };

  /// A stored counter as the game keeps it: a whole number from 0 to the largest `int`. Nothing for anything else,
  /// which makes a backend's reply an error.
  static std::optional<int> counter(const nlohmann::json& value);

  virtual ~Parse() = default;

  virtual void init(const std::string& applicationId, const std::string& restKey) = 0;
  void appOpened(OnReply onReply = {}) { logEvent("AppOpened", {}, std::move(onReply)); }
  virtual void logEvent(const std::string& name, const Dimensions& dimensions, OnReply onReply) = 0;

  /// Each object found holds the `counters`, and nothing else: other fields, which other clients may add in any form,
  /// are not read. An object that lacks one of them, or holds one that is not a `counter`, makes the reply an error.
  virtual void getObjects(const std::string& className, const Where& where, const Counters& counters,
                          OnReply onReply) = 0;
  virtual void createObject(const std::string& className, const Fields& fields, OnReply onReply) = 0;
  virtual void updateObject(const std::string& className, const std::string& objectId, const Increment& increment,
                            OnReply onReply) = 0;

  virtual void loginUser(const FacebookAuth& authData, OnReply onReply) = 0;
};

}  // namespace ossivar
