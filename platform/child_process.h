// Runs a job in a short-lived child process. The child is made by fork, so it starts with
// this process's memory as it stands and needs no input passed; what it does with memory,
// with its output and when it crashes stays its own. It hands back bytes through a pipe.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace dietix::platform {

struct ChildOutcome {
  enum class Status {
    kFinished,    // the job returned and the child exited normally; bytes hold its answer
    kNotStarted,  // no pipe or no child could be made
    kFailed,      // the child died or exited with an error before answering in full
    kTimedOut,    // the child had not finished by the deadline and was killed
  };
  Status status = Status::kNotStarted;
  std::vector<std::uint8_t> bytes;
};

// In the child: every signal back to its default and unblocked (the program's handlers
// would act on the parent's behalf), standard input and output on /dev/null, the job run,
// its bytes written, and an exit without the parent's exit handlers. The parent waits until
// the child is done or `deadline` has passed.
ChildOutcome RunInChild(const std::function<std::vector<std::uint8_t>()>& job,
                        std::chrono::steady_clock::time_point deadline);

}  // namespace dietix::platform
