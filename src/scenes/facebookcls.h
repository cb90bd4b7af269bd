// The player's Facebook login and friends, with a list in which to choose friends and invite them. The owner lends it a
// group. Its views are laid out for a small phone, and enlarged to fit the screen.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/widgets/spinner.h"
#include "engine/widgets/table_view.h"
#include "services/social_network.h"

namespace ossivar {

class fb {
 public:
  struct Friend {
    std::string id, name, last_name;
    bool selected = false;
  };

  /// Logs in at once.
  fb(Engine& engine, SocialNetwork& social, const Group& dspgrp, std::string app_id);
  ~fb() { destroy(); }

  void setuseraccesstoken(std::string accesstoken);
  void listener(const SocialNetwork::Event& event);
  /// Shows the requests view.
  void getrequests();
  /// Opens the network's own dialog for invitations.
  void invite();
  /// Shows `friendslist`, as it is now, to choose from.
  void sendrequests();
  /// These fade the friend list out and in.
  void disable() { scope.animate(fbDspgrp, {.alpha = 0}, 300ms); }
  void enable() { scope.animate(fbDspgrp, {.alpha = 1}, 300ms); }
  void destroy();

  std::string appId;
  std::string fbCommand = "login";  ///< What the awaited reply answers; "me/friends" makes it fill `friendslist`.
  bool fblogin = false;             ///< A login has been reported, or a token given.
  std::optional<std::string> userId, user_access_token, appaccess_token;
  std::vector<Friend> friendslist;  ///< By last name.
  int selectedcnt = 0;              ///< Friends selected in the list.
  Spinner spinner;

 private:
  void readReply(const std::string& reply);
  void readFriends(const nlohmann::json& data);
  void setBusy(bool busy);

  Text addTitle(const Group& parent, std::string_view title) const;
  void addSendControl();
  void drawRow(int row, const Group& cell) const;
  void toggleRow(int row);
  void sendInvites();

  Engine& engine;
  SocialNetwork& social;
  Scope scope;
  Size page;                   ///< The screen, in the views' units.
  Group fbDspgrp;              ///< The friend list's view.
  Group fbreqDspgrp;           ///< The requests view.
  Text invitetitle, giftstxt;  ///< Their titles.
  Image sendbtn;               ///< Sends the invitations.
  Text invitetxt;              ///< Its label.
  std::optional<TableView> tableView;
};

}  // namespace ossivar
