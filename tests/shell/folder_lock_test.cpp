#include "shell/folder_lock.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <new>

#include "playtest/rig/rig.h"

namespace ossivar {
namespace {

namespace fs = std::filesystem;
using Claim = FolderLock::Claim;

constexpr int rounds = 2000;
constexpr int contenders = 2;

/// What the contenders share across their processes: a gate that lets them all through at once, and what each one's
/// claim came to in each round.
struct Race {
  static_assert(std::atomic<unsigned>::is_always_lock_free, "the gate is shared between processes");
  std::atomic<unsigned> waiting{0}, opened{0};
  std::array<std::array<Claim, contenders>, rounds> claims{};

  /// Waits until every contender has come to the gate. They spin rather than sleep, so that they leave it together.
  void meet() {
    const unsigned before = opened.load();
    if (waiting.fetch_add(1) + 1 == contenders) {
      waiting.store(0);
      opened.fetch_add(1);
      return;
    }
    while (opened.load() == before) sched_yield();
  }
};

/// One game's claim on the folder at the same moment as the others', kept until every one has claimed. Each round
/// starts on the folder as a new player's is, without a lock file.
void contend(Race& race, const fs::path& folder, int contender) {
  for (int round = 0; round < rounds; ++round) {
    race.meet();
    {
      const FolderLock lock(folder);
      race.claims.at(round).at(contender) = lock.claim();
      race.meet();
    }
    race.meet();
    if (contender == 0) remove(folder / FolderLock::lockFile);
  }
}

const char* nameOf(Claim claim) {
  switch (claim) {
    case Claim::Held: return "held";
    case Claim::HeldElsewhere: return "held elsewhere";
    case Claim::Impossible: return "impossible";
    case Claim::Absent: return "absent";
  }
  return "?";
}

TEST(FolderLock, OfTwoGamesStartedAtOnceExactlyOneHoldsTheFolder) {
  const playtest::TemporaryFolder folder;
  void* shared = mmap(nullptr, sizeof(Race), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(shared, MAP_FAILED);
  Race& race = *new (shared) Race;

  // Each game in a process of its own, as two windows opened at once; one left alone stops when the other has died.
  std::array<pid_t, contenders> games{};
  for (int contender = 0; contender < contenders; ++contender) {
    games.at(contender) = fork();
    if (games.at(contender) != 0) continue;
    alarm(60);
    contend(race, folder.path, contender);
    std::_Exit(EXIT_SUCCESS);
  }
  for (const pid_t game : games) {
    int status = 0;
    waitpid(game, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS) << "a game died, or waited";
  }

  int split = 0;
  std::string first;
  for (int round = 0; round < rounds; ++round) {
    const auto& claims = race.claims.at(round);
    const bool one = (claims[0] == Claim::Held && claims[1] == Claim::HeldElsewhere) ||
                     (claims[0] == Claim::HeldElsewhere && claims[1] == Claim::Held);
    if (one) continue;
    if (split++ == 0) first = fmt::format("round {}: {} and {}", round, nameOf(claims[0]), nameOf(claims[1]));
  }
  EXPECT_EQ(split, 0) << "rounds of " << rounds << " where not exactly one game held the folder, first " << first;
  munmap(shared, sizeof(Race));
}

}  // namespace
}  // namespace ossivar
