#include "completion/propose_completion.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "completion/child_process.h"
#include "completion/completion_test_support.h"

namespace dietix {
namespace {

using namespace dietix::testing;
using Status = ChildOutcome::Status;

CompletionRequest VitaminCShort() {
  CompletionRequest r = RequestCovering(100, {{kVitaminC, 0}});
  r.candidates = {Food(3, 500, {{kEnergy, 30}}), Food(4, 500, {{kVitaminC, 40}})};
  return r;
}

TEST(ProposeCompletionTest, SolvesInAChildAndShowsTheCoverageBeforeAndAfter) {
  const CompletionResult result = ProposeCompletion(VitaminCShort());
  ASSERT_TRUE(result.ok) << result.reason;
  EXPECT_EQ(result.proposal.items, (std::vector<ProposedItem>{{4, 250}}));
  EXPECT_TRUE(result.proposal.provenOptimal);
  EXPECT_EQ(result.proposal.coverageBefore[23], 0);  // line 23: vitamin C
  EXPECT_EQ(result.proposal.coverageAfter[23], 100);
  EXPECT_EQ(result.proposal.coverageAfter[1], 100);
}

TEST(ProposeCompletionTest, MissingSolverLibraryIsReportedNotACrash) {
  CompletionLimits limits;
  limits.library = "libglpk-not-installed.so.0";
  const CompletionResult result = ProposeCompletion(VitaminCShort(), limits);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.reason, SolverMissingMessage());
}

TEST(ChildProcessTest, HandsBackTheAnswerOrTellsHowTheChildEnded) {
  const auto soon = [] { return std::chrono::steady_clock::now() + std::chrono::seconds(30); };
  const ChildOutcome answered =
      RunInChild([] { return std::vector<std::uint8_t>(100000, 7); }, soon());
  EXPECT_EQ(answered.status, Status::kFinished);
  EXPECT_EQ(answered.bytes, std::vector<std::uint8_t>(100000, 7));

  const ChildOutcome crashed =
      RunInChild([]() -> std::vector<std::uint8_t> { std::abort(); }, soon());
  EXPECT_EQ(crashed.status, Status::kFailed);

  const ChildOutcome hung = RunInChild(
      [] {
        for (;;)
          pause();
        return std::vector<std::uint8_t>{};
      },
      std::chrono::steady_clock::now() + std::chrono::milliseconds(100));
  EXPECT_EQ(hung.status, Status::kTimedOut);
}

}  // namespace
}  // namespace dietix
