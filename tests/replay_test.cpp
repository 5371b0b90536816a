// Random sessions of what a person does, replayed on this body and
// recorded step by step. The native run writes the memory body's records;
// the run under Wine writes the real controls' and compares them with
// those, line by line: the first difference fails with its seed, its step
// and both records.
//
// VARNEL_REPLAY_DIR    where the records go (scripts/test.sh sets it;
//                      without it the sessions run unrecorded)
// VARNEL_REPLAY_SEEDS  how many seeds (default 150), from VARNEL_REPLAY_FIRST (default 1)
// VARNEL_REPLAY_STEPS  steps per session (default 40)
// VARNEL_REPLAY_PRINT  print each record as it is made, at once: a run the
//                      platform ended (an X error under Wine) shows its
//                      last step
//
// A step during which the driver waited past its deadline (a box, dialog
// or menu nobody could answer, a press never released) fails with its
// seed and step on either body.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "primitives/driver.h"
#include "scratch_folder.h"
#include "session/session.h"

namespace {

int Setting(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::atoi(value) : fallback;
}

#ifdef _WIN32
const char* const kThisBody = "win32";
const char* const kOtherBody = "memory";
#else
const char* const kThisBody = "memory";
const char* const kOtherBody = "";
#endif

// "seed 12 step 3" or "seed 12 start": what a record is the record of.
std::string StepOf(const std::string& record) {
  const std::size_t step = record.find(" step ");
  if (step == std::string::npos) return record.substr(0, record.find(" start") + 6);
  return record.substr(0, record.find(' ', step + 6));
}

// Fails the test for each wait of the driver that ran past its deadline
// during `when` ("seed 12 step 3 click row 2").
void ExpectNoWaitTooLong(const std::string& when) {
  for (const Text& wait : session::TakeWaitsTooLong()) ADD_FAILURE() << when << ": " << wait;
}

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void Print(const std::string& record) {
  if (!std::getenv("VARNEL_REPLAY_PRINT")) return;
  std::printf("%s\n", record.c_str());
  std::fflush(stdout);
}

TEST(Replay, SessionsLeaveTheSameRecordOnBothBodies) {
  const int first = Setting("VARNEL_REPLAY_FIRST", 1);
  const int seeds = Setting("VARNEL_REPLAY_SEEDS", 150);
  const int steps = Setting("VARNEL_REPLAY_STEPS", 40);
  const char* dir = std::getenv("VARNEL_REPLAY_DIR");
  ScratchFolder scratch;
  const Text folder = scratch.PathOf("");
  session::Place place{folder.substr(0, folder.size() - 1), folder.substr(folder.size() - 1)};

  std::vector<std::string> records;
  records.push_back("seeds " + std::to_string(first) + ".." + std::to_string(first + seeds - 1) + ", " +
                    std::to_string(steps) + " steps");
  int taken = 0;
  for (int seed = first; seed < first + seeds; ++seed) {
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(place.folder))) {
      std::filesystem::remove(entry.path());
    }
    place.made = 0;
    session::SeededChoices choices(static_cast<std::uint64_t>(seed));
    session::Begin();
    ExpectNoWaitTooLong("seed " + std::to_string(seed) + " start");
    records.push_back("seed " + std::to_string(seed) + " start | " + session::Record(place));
    Print(records.back());
    for (int step = 1; step <= steps && session::Running(); ++step) {
      const session::Done done = session::Step(place, choices);
      ExpectNoWaitTooLong("seed " + std::to_string(seed) + " step " + std::to_string(step) + " " + done.what);
      records.push_back("seed " + std::to_string(seed) + " step " + std::to_string(step) + " " + done.what + " | " +
                        session::Record(place));
      Print(records.back());
      ASSERT_EQ(records.back().find_first_of("\r\n"), std::string::npos) << "a record is one line: " << records.back();
      ++taken;
    }
    session::End();
    ExpectNoWaitTooLong("seed " + std::to_string(seed) + " end");
  }
  std::printf("replayed %d seeds, %d steps on the %s body\n", seeds, taken, kThisBody);
  if (!dir) {
    std::printf("VARNEL_REPLAY_DIR is not set: nothing recorded or compared\n");
    return;
  }
  std::filesystem::create_directories(std::filesystem::path(dir));
  {
    std::ofstream out(std::filesystem::path(dir) / (std::string(kThisBody) + ".txt"), std::ios::binary);
    for (const std::string& line : records) out << line << '\n';
  }
  if (*kOtherBody == '\0') return;
  const std::filesystem::path other = std::filesystem::path(dir) / (std::string(kOtherBody) + ".txt");
  if (!std::filesystem::exists(other)) {
    GTEST_SKIP() << "no records of the " << kOtherBody << " body in " << dir << " to compare with";
  }
  const std::vector<std::string> theirs = ReadLines(other);
  ASSERT_EQ(theirs.empty() ? std::string() : theirs[0], records[0]) << "the two runs replayed different seeds";
  // Records are matched by seed and step: a session one body ended early
  // (Exit, Esc, the close box) does not shift the others.
  std::map<std::string, std::string> byStep;
  for (std::size_t i = 1; i < theirs.size(); ++i) byStep.emplace(StepOf(theirs[i]), theirs[i]);
  // The first difference of each seed, a few seeds at most: later steps of
  // a seed that went apart differ anyway.
  int compared = 0;
  int differing = 0;
  std::string lastSeed;
  for (std::size_t i = 1; i < records.size() && differing < 5; ++i, ++compared) {
    const std::string step = StepOf(records[i]);
    const auto match = byStep.find(step);
    const std::string their = match == byStep.end() ? std::string("(no such step)") : match->second;
    if (match != byStep.end()) byStep.erase(match);
    if (records[i] == their) continue;
    const std::string seed = step.substr(0, step.find(' ', 5));
    if (seed == lastSeed) continue;
    lastSeed = seed;
    ++differing;
    ADD_FAILURE() << "the bodies differ at " << records[i].substr(0, records[i].find(" | ")) << "\n"
                  << kThisBody << ": " << records[i] << "\n"
                  << kOtherBody << ": " << their
                  << "\n(scripts/replay.sh " << seed.substr(5) << " shows the seed's records side by side)";
  }
  if (differing > 0) return;
  EXPECT_TRUE(byStep.empty()) << "the " << kOtherBody << " body went on longer: " << byStep.begin()->second;
  std::printf("compared %d records with the %s body's: no difference\n", compared, kOtherBody);
}

}  // namespace
