// The embedded backend reads its own file as warily as a server's reply: the file may be damaged or edited by hand.
#include <gmock/gmock.h>

#include "playtest/rig/rig.h"
#include "services/embedded_parse.h"

namespace ossivar {
namespace {

using testing::HasSubstr;

// Stores a level through the backend, then alters the file over a second connection, so that the
// backend reads back a value it would not have written itself.
class EmbeddedBackend : public testing::Test {
 protected:
  EmbeddedBackend() { parse.init("", ""); }

  /// Stores the level's play count as the SQL value given, beside a pass count of 4.
  void storePlays(const std::string& value) {
    std::optional<Parse::Reply> created;
    parse.createObject("Level", {{"LevelNo", 3}, {"PlayedCnt", 1}, {"PassedCnt", 4}},
                       [&](const Parse::Reply& reply) { created = reply; });
    while (!created) rig.step();
    ASSERT_EQ(created->error, "");
    const auto store = Database::open(file);
    // The value is pasted in as SQL, so it decides its own type: '12' with quotes is a text, 1.5 a
    // fraction. The update touches the play count of every stored object, so only one level should
    // exist at a time.
    ASSERT_TRUE(store->run("UPDATE fields SET value = " + value + " WHERE name = 'PlayedCnt'")) << store->lastError();
  }

  Parse::Reply findLevel() {
    std::optional<Parse::Reply> found;
    parse.getObjects("Level", {"LevelNo", 3}, {"PlayedCnt", "PassedCnt"},
                     [&](const Parse::Reply& reply) { found = reply; });
    while (!found) rig.step();
    return *found;
  }

  playtest::Rig rig;
  const std::filesystem::path file = rig.engine.documents / "backend.db";
  // Declared last because it is built from the rig's loop and the file, which must exist before
  // it.
  EmbeddedParse parse{rig.engine.loop, file};
};

TEST_F(EmbeddedBackend, ReadsEveryCountFromNoneToTheLargest) {
  // Covers both ends of the range, and a text that spells a whole number, which reads as 12.
  for (const auto& [stored, read] : {std::pair{"0", 0}, {"2147483647", 2147483647}, {"'12'", 12}}) {
    SCOPED_TRACE(stored);
    storePlays(stored);
    const Parse::Reply reply = findLevel();
    ASSERT_EQ(reply.error, "");
    ASSERT_EQ(reply.results.size(), 1);
    EXPECT_EQ(reply.results[0].fields, (Parse::Fields{{"PlayedCnt", read}, {"PassedCnt", 4}}));
    // Clears the level for the next round, which expects to find exactly one.
    ASSERT_TRUE(Database::open(file)->run("DELETE FROM objects"));
  }
}

TEST_F(EmbeddedBackend, AStoredCountThatIsNoCountIsAnError) {
  // Negative numbers, numbers from one above the largest int, a fraction, and texts that spell no
  // number.
  for (const std::string stored : {"-5", "-2147483648", "2147483648", "3000000000", "1.5", "'abc'", "''"}) {
    SCOPED_TRACE(stored);
    storePlays(stored);
    const Parse::Reply reply = findLevel();
    EXPECT_THAT(reply.error, HasSubstr("no sense"));
    // The pass count of 4 beside it is sound, but one bad count withholds the whole object.
    EXPECT_TRUE(reply.results.empty());
    ASSERT_TRUE(Database::open(file)->run("DELETE FROM objects"));
  }
}

}  // namespace
}  // namespace ossivar
