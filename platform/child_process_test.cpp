#include "platform/child_process.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

namespace dietix::platform {
namespace {

using Status = ChildOutcome::Status;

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
}  // namespace dietix::platform
