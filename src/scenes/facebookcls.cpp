/*
 * Turns the social network's events into login state and a sorted friend list, and lets the player
 * pick friends to invite. Every event comes in through `listener`, which hands good replies to
 * `readReply`; `fbCommand` decides whether a reply's data is taken as friends. The list on show
 * refers to `friendslist` by row number, so a new friend list rebuilds it. `selectedcnt` follows
 * the `selected` flags and governs whether the send button can be seen.
 */
#include "scenes/facebookcls.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "interface/theme.h"

namespace ossivar {
namespace {

constexpr Size smallPhone{325, 480};
constexpr Size titleBox{250, 50}, listSize{325, 350};
constexpr double listTop = 70;

/// A text or a number, as text; nothing for a key that is missing or holds anything else.
std::optional<std::string> textAt(const nlohmann::json& object, const char* key) {
  // On a value that is not an object `find` gives `end()`, so such a value counts as lacking the
  // key.
  const auto found = object.find(key);
  if (found == object.end()) return std::nullopt;
  if (found->is_string()) return found->get<std::string>();
  return found->is_number() ? std::optional(found->dump()) : std::nullopt;
}

/// The token of a reply such as {"FACEBOOK_NON_JSON_RESULT":"access_token=TOKEN"}.
std::optional<std::string> wrappedToken(const std::string& reply) {
  constexpr std::size_t closing = 2;  // the wrapper's quote and brace
  // If "access_token" is absent, the inner search gives `npos`, and a search from there finds
  // nothing either, so one test below covers both cases.
  const std::size_t equals = reply.find('=', reply.find("access_token"));
  // The size test keeps the unsigned subtraction below from wrapping round. In the example above
  // the equals sign is at index 41 of 49 characters, so the token starts at 42 and has 49 - 2 - 41
  // - 1 = 5 characters.
  if (equals == std::string::npos || equals + 1 + closing > reply.size()) return std::nullopt;
  return reply.substr(equals + 1, reply.size() - closing - equals - 1);
}

}  // namespace

fb::fb(Engine& engine, SocialNetwork& social, const Group& dspgrp, std::string app_id)
    : appId(std::move(app_id)), spinner(engine, dspgrp), engine(engine), social(social), scope(engine) {
  const Rect screen = engine.screen.visible();
  // The smaller ratio lets the whole layout fit. A screen of 650 by 1200 gives min(2, 2.5) = 2,
  // and so a page of 325 by 600.
  const double zoom = std::min(screen.width() / smallPhone.width, screen.height() / smallPhone.height);
  page = {screen.width() / zoom, screen.height() / zoom};
  spinner.view.at(screen.centre());
  for (Group* view : {&fbDspgrp, &fbreqDspgrp}) *view = dspgrp.addGroup().at(screen.left, screen.top).scaled(zoom);
  // Set before the login starts, because `listener` clears it; the other way round, an immediate
  // answer would leave the spinner turning.
  setBusy(true);
  social.login(appId, scope.guard([this](const SocialNetwork::Event& event) { listener(event); }),
               {"publish_actions", "user_games_activity"});
}

void fb::destroy() {
  // The destructor calls this as well, so it runs again after an owner's own call. The table goes
  // before the group it was built in.
  scope.end();
  tableView.reset();
  spinner.stop();
  for (const Group& view : {fbDspgrp, fbreqDspgrp, spinner.view}) view.remove();
}

void fb::setuseraccesstoken(std::string accesstoken) {
  user_access_token = std::move(accesstoken);
  fblogin = true;
}

void fb::listener(const SocialNetwork::Event& event) {
  using Type = SocialNetwork::Event::Type;
  if (event.type == Type::Session && event.phase == "login") setuseraccesstoken(event.token);
  if (event.type == Type::Request && event.isError)
    engine.alerts.show({"Error Occured", "Facebook request failed", {"OK"}});
  if (event.type == Type::Request && !event.isError) readReply(event.response);
  // Any event ends the wait, whether it brought success, an error or another session phase.
  setBusy(false);
}

void fb::readReply(const std::string& reply) {
  if (reply.find("FACEBOOK_NON_JSON_RESULT") != std::string::npos) {
    // A reply without a readable token leaves the earlier one in place.
    if (const auto token = wrappedToken(reply)) appaccess_token = token;
    return;
  }
  // With exceptions switched off, malformed text yields a discarded value, which the next line
  // turns away as no object.
  const nlohmann::json decoded = nlohmann::json::parse(reply, nullptr, false);
  if (!decoded.is_object()) return;
  if (const auto id = textAt(decoded, "id")) userId = id;
  // The key is checked first, since reading a missing key from a const object is undefined.
  if (fbCommand == "me/friends" && decoded.contains("data")) readFriends(decoded["data"]);
}

void fb::readFriends(const nlohmann::json& data) {
  // Anything but an array keeps the old friends; an empty array clears them.
  if (!data.is_array()) return;
  friendslist.clear();
  for (const nlohmann::json& entry : data) {
    // An entry without an id is dropped, as `sendInvites` addresses friends by id. Missing names
    // just become empty.
    if (const auto id = textAt(entry, "id"))
      friendslist.push_back({*id, textAt(entry, "name").value_or(""), textAt(entry, "last_name").value_or("")});
  }
  // Friends who share a last name keep the reply's order, and those without one come first.
  std::ranges::stable_sort(friendslist, {}, &Friend::last_name);
  // Rows that are on show would stand for other friends now.
  if (tableView) sendrequests();
}

void fb::setBusy(bool busy) {
  spinner.view->visible = busy;
  busy ? spinner.start() : spinner.stop();
}

void fb::getrequests() {
  giftstxt.remove();
  giftstxt = addTitle(fbreqDspgrp, "Gifts");
}

void fb::invite() {
  setBusy(true);
  social.showDialog(SocialNetwork::Dialog::AppRequests,
                    {{"message", "Ossivar is awesome! You should play it."}, {"title", "Invite Friends"}});
}

void fb::sendrequests() {
  // The old table goes before its rows' group is emptied. Flags and counter are then reset
  // together, so that they agree when the new rows are drawn.
  tableView.reset();
  for (const Node& earlier : fbDspgrp.children()) earlier.remove();
  for (Friend& entry : friendslist) entry.selected = false;
  selectedcnt = 0;

  invitetitle = addTitle(fbDspgrp, "Earn extra health by inviting friends to play Ossivar");
  addSendControl();
  // The frame is given by its edges: 0, 70, 325 and 420.
  tableView.emplace(engine, fbDspgrp,
                    TableView::Options{.frame = {0, listTop, listSize.width, listTop + listSize.height},
                                       .rowCount = static_cast<int>(friendslist.size()),
                                       .rowHeight = 35,
                                       .pressedColor = Color::hex(0x666666),
                                       .onRowRender = [this](int row, const Group& cell) { drawRow(row, cell); },
                                       .onRowRelease = [this](int row) { toggleRow(row); }});
  tableView->view().setMask("images/mask.png");
}

Text fb::addTitle(const Group& parent, std::string_view title) const {
  return parent.addText(title, theme::paragraph(18, titleBox.width, titleBox.height, theme::brass))
      .at(page.width / 2, listTop / 2);
}

void fb::addSendControl() {
  const Point place{page.width / 2, page.height - 30};
  // Both start transparent; `toggleRow` shows them with the first friend selected.
  sendbtn = fbDspgrp.addImage("images/storebtn.png", {150, 35}).at(place).withAlpha(0);
  invitetxt = fbDspgrp.addText("Send Invites", theme::text(18, theme::bone, 135)).at(place).withAlpha(0);
  scope.onTap(sendbtn, [this](const Touch&) {
    sendbtn->blend = Blend::Multiply;
    // The short delay lets the darkened button be seen before `sendInvites` restores its blend and
    // opens the dialog.
    scope.after(50ms, [this] { sendInvites(); });
    return true;
  });
}

void fb::drawRow(int row, const Group& cell) const {
  constexpr double inset = 25;
  const Friend& entry = friendslist.at(row);
  cell.addText(entry.name, theme::text(14, entry.selected ? white : theme::blood, listSize.width - 2 * inset))
      .anchored(0, 0.5)
      .at(inset, 0);
}

void fb::toggleRow(int row) {
  Friend& entry = friendslist.at(row);
  entry.selected = !entry.selected;
  // Redrawn after the flag has changed, because `drawRow` takes the text colour from it.
  tableView->reloadRow(row);
  selectedcnt += entry.selected ? 1 : -1;
  sendbtn->alpha = invitetxt->alpha = selectedcnt > 0 ? 1 : 0;
  invitetxt.setText("Send Invites " + std::to_string(selectedcnt));
}

void fb::sendInvites() {
  sendbtn->blend = Blend::Normal;
  std::string recipients;
  // Ids are joined by commas with none in front: 12 and 34 give "12,34".
  for (const Friend& entry : friendslist)
    if (entry.selected) recipients += (recipients.empty() ? "" : ",") + entry.id;
  social.showDialog(SocialNetwork::Dialog::AppRequests,
                    {{"message", "Help Needed!"},
                     {"title", "Give me money!!"},
                     {"data", "{time=" + std::to_string(engine.calendarSeconds()) + "}"},
                     {"to", recipients}});
}

}  // namespace ossivar
