// How long a search may still go on. The solver asks before each step and while it searches,
// and hands back its best answer once the time is up; tests give it a budget that runs out
// at a chosen point.
#pragma once

#include <chrono>

namespace dietix {

class SolveBudget {
 public:
  virtual ~SolveBudget() = default;
  virtual double SecondsLeft() = 0;
};

// Wall-clock time until a fixed moment of the monotonic clock (which a forked child shares).
class DeadlineBudget : public SolveBudget {
 public:
  explicit DeadlineBudget(std::chrono::steady_clock::time_point deadline) : deadline_(deadline) {}
  static DeadlineBudget After(double seconds) {
    return DeadlineBudget(std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(seconds)));
  }
  double SecondsLeft() override {
    return std::chrono::duration<double>(deadline_ - std::chrono::steady_clock::now()).count();
  }

 private:
  std::chrono::steady_clock::time_point deadline_;
};

}  // namespace dietix
