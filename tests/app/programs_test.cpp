// The two programs, run as a user runs them.
#include <gmock/gmock.h>
#include <sys/wait.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "playtest/rig/rig.h"

namespace ossivar {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Each test hands a shell command to `run` and judges the programs by what this holds: the exit
// status and the lines written to each stream. `run` sends both streams to files in the test's
// folder, and `linesOf` reads them back once the shell has ended. The folder lasts as long as the
// test, so a picture that one command leaves there is at hand for the next.
struct Outcome {
  int status;
  std::vector<std::string> output, errors;
};

class Programs : public testing::Test {
 protected:
  /// Runs a shell command in a fresh folder with no display. `$game` and `$playtest` name the programs.
  Outcome run(const std::string& command) const {
    // With the display variables unset, a command has a video driver only if it names one itself.
    // The redirections cover the whole command and empty both files first, so a second run shows
    // nothing of the first.
    const std::string line = "cd '" + folder.path.string() +
                             "' && unset DISPLAY WAYLAND_DISPLAY XDG_RUNTIME_DIR SDL_VIDEODRIVER && "
                             "export XDG_DATA_HOME=\"$PWD\" SDL_AUDIODRIVER=dummy && "
                             "game='" OSSIVAR_TEST_GAME "' playtest='" OSSIVAR_TEST_PLAYTEST "' && (" +
                             command + ") >output 2>errors";
    const int status = std::system(line.c_str());
    return {WEXITSTATUS(status), linesOf("output"), linesOf("errors")};
  }

  std::vector<std::string> linesOf(const char* file) const {
    std::vector<std::string> lines;
    std::ifstream in(folder.path / file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  playtest::TemporaryFolder folder;
};

TEST_F(Programs, BadSurroundingsGiveOneLineAndAFailure) {
  struct Case {
    const char* command;
    int status;
    const char* named;
  };
  for (const Case& bad : std::initializer_list<Case>{
           {R"("$game" --size 540)", 2, "--size"},
           {R"("$game" --size 0x960)", 2, "0x960"},
           {R"("$game" --size 540x960x2)", 2, "540x960x2"},
           {R"("$game" --fullscreen)", 2, "--fullscreen"},
           {R"(SDL_VIDEODRIVER=x11 "$game")", 1, "no display"},
           {R"(SDL_VIDEODRIVER=dummy "$game")", 1, "OpenGL"},
           {R"(cp "$game" lonely && ./lonely)", 1, "assets"},
           {R"("$playtest" script missing.txt)", 2, "missing.txt"},
       }) {
    const Outcome outcome = run(bad.command);
    EXPECT_EQ(outcome.status, bad.status) << bad.command;
    EXPECT_THAT(outcome.errors, ElementsAre(HasSubstr(bad.named))) << bad.command;
    EXPECT_THAT(outcome.output, IsEmpty()) << bad.command;
  }
}

TEST_F(Programs, HelpAndVersionNeedNoDisplay) {
  const Outcome outcome = run(R"("$game" --version && "$game" --help)");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_THAT(outcome.output,
              testing::IsSupersetOf({HasSubstr("Ossivar 1."), HasSubstr("--size"), HasSubstr("--data")}));
}

TEST_F(Programs, TheGameKeepsItsFilesInTheUsersDataFolderAndEndsCleanlyWhenAsked) {
  // `wait $!` passes on the game's own status: 0 if it ended by itself on SIGTERM, where one
  // killed by the signal would give 143 (128 + 15). The loop gives the settings up to a minute to
  // appear, 600 times 0.1 s.
  const Outcome outcome = run(R"(
    SDL_VIDEODRIVER=offscreen "$game" --size 90x160 &
    for try in $(seq 600); do [ -f ossivar/settings.json ] || sleep 0.1; done
    sleep 0.3; kill $!; wait $!)");
  EXPECT_EQ(outcome.status, 0) << testing::PrintToString(outcome.errors);
  EXPECT_TRUE(exists(folder.path / "ossivar/settings.json"));
}

TEST_F(Programs, AScriptIsAnsweredLineByLineAndTheSameEveryTime) {
  // Six lines but four answers, as the blank line and the remark give none.
  std::ofstream(folder.path / "script") << "wait 1000\n\n# a remark\nswipe 5 600 5 640 200\ngoto home 3\nshot a.png\n";
  const Outcome outcome = run(R"("$playtest" script script --size 90x160 --seed 7 --data kept)");
  ASSERT_EQ(outcome.status, 0) << testing::PrintToString(outcome.errors);
  ASSERT_EQ(outcome.output.size(), 4);
  const auto waited = nlohmann::json::parse(outcome.output[0]), swiped = nlohmann::json::parse(outcome.output[1]);
  EXPECT_EQ(waited["scene"], "home");
  EXPECT_NEAR(swiped["ms"].get<int>() - waited["ms"].get<int>(), 200, 20);
  for (const char* key : {"faults", "texts", "sounds", "live", "menu", "hud", "board"})
    EXPECT_TRUE(waited.contains(key)) << key;
  EXPECT_EQ(Assets(folder.path).pictureSize("a.png"), Size(90, 160));
  EXPECT_TRUE(exists(folder.path / "kept/settings.json"));

  // The first picture is moved away so that `cmp` compares it with one that this run made. The
  // script now comes from standard input and no data folder is named, yet the answers must be the
  // same.
  EXPECT_EQ(run(R"(mv a.png b.png; "$playtest" --seed 7 --size 90x160 script <script)").output, outcome.output);
  EXPECT_EQ(run("cmp a.png b.png").status, 0);
}

TEST_F(Programs, ABadCommandEndsTheScript) {
  for (const std::string bad : {"dance", "tap 1", "tap 1 2 3", "wait soon", "wait -5", "goto nowhere"}) {
    // A pipe's status is that of its last command, here the playtest. One line of output means
    // that the script stopped before its third line.
    const Outcome outcome = run("printf 'wait 0\\n" + bad + "\\nwait 0\\n' | \"$playtest\" script");
    EXPECT_EQ(outcome.status, 2) << bad;
    EXPECT_EQ(outcome.output.size(), 1) << bad;
    EXPECT_THAT(outcome.errors, testing::Contains(HasSubstr("line 2"))) << bad;
  }
}

}  // namespace
}  // namespace ossivar
