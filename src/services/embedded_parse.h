// The backend of a build that has no server: an SQLite file that keeps the objects and counts the events of this one
// device. It has no accounts, so a login fails. A damaged file is set aside for a new one; while the file cannot be
// used at all, every request gets an error.
#pragma once

#include "services/database.h"
#include "services/parse.h"
#include "services/reply_queue.h"

namespace ossivar {

class EmbeddedParse : public Parse {
 public:
  using OnTrouble = std::function<void(const std::string& why)>;

  /// `onTrouble` hears why the file could not be used as it was.
  EmbeddedParse(Loop& loop, std::filesystem::path file, OnTrouble onTrouble = {})
      : file(std::move(file)), onTrouble(std::move(onTrouble)), replies(loop) {}

  void init(const std::string& applicationId, const std::string& restKey) override;
  void logEvent(const std::string& name, const Dimensions& dimensions, OnReply onReply) override;
  void getObjects(const std::string& className, const Where& where, const Counters& counters, OnReply onReply) override;
  void createObject(const std::string& className, const Fields& fields, OnReply onReply) override;
  void updateObject(const std::string& className, const std::string& objectId, const Increment& increment,
                    OnReply onReply) override;
  void loginUser(const FacebookAuth& authData, OnReply onReply) override;

 private:
  /// Runs a request's work as one transaction, and posts what it answers, or the first statement's failure.
  void transact(OnReply onReply, const std::function<Reply()>& work);
  /// Inside `transact` only: a failure abandons the work.
  Database::Rows run(const std::string& statement, const std::vector<Database::Value>& parameters = {});
  void addToField(const std::string& objectId, const std::string& field, int amount);

  std::filesystem::path file;
  OnTrouble onTrouble;
  std::unique_ptr<Database> database;
  ReplyQueue replies;
};

}  // namespace ossivar
