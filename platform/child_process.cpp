#include "platform/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace dietix::platform {

namespace {

// Entered with every signal blocked, so that none reaches the parent's handlers here.
[[noreturn]] void RunChild(const std::function<std::vector<std::uint8_t>()>& job, int output) {
  for (int s = 1; s < NSIG; ++s)
    std::signal(s, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  pthread_sigmask(SIG_SETMASK, &none, nullptr);
  const int null = open("/dev/null", O_RDWR);
  if (null >= 0) {
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
  }
  std::vector<std::uint8_t> bytes;
  try {
    bytes = job();
  } catch (...) {  // an answer cut short tells the parent that the job failed
    _exit(1);
  }
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(output, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      _exit(1);
    written += static_cast<std::size_t>(n);
  }
  _exit(0);
}

int MillisecondsUntil(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  return left.count() <= 0 ? 0 : static_cast<int>(left.count());
}

// Reads the child's answer to its end; false when the deadline passed first.
bool ReadAnswer(int input, std::chrono::steady_clock::time_point deadline,
                std::vector<std::uint8_t>& bytes) {
  std::uint8_t buffer[4096];
  for (;;) {
    pollfd ready{input, POLLIN, 0};
    const int polled = poll(&ready, 1, MillisecondsUntil(deadline));
    if (polled < 0 && errno == EINTR)
      continue;  // a resize or another signal of the program
    if (polled == 0)
      return false;
    const ssize_t n = read(input, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return true;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
}

// The child's exit status; a parent that ignores SIGCHLD gets no status, and then an
// answer read to its end counts as given.
bool ExitedCleanly(pid_t child) {
  int status = 0;
  pid_t waited;
  do {
    waited = waitpid(child, &status, 0);
  } while (waited < 0 && errno == EINTR);
  if (waited < 0)
    return errno == ECHILD;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

ChildOutcome RunInChild(const std::function<std::vector<std::uint8_t>()>& job,
                        std::chrono::steady_clock::time_point deadline) {
  ChildOutcome outcome;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0)
    return outcome;
  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    RunChild(job, fds[1]);
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  close(fds[1]);
  if (child < 0) {
    close(fds[0]);
    return outcome;
  }
  const bool answered = ReadAnswer(fds[0], deadline, outcome.bytes);
  close(fds[0]);
  if (!answered) {
    kill(child, SIGKILL);
    ExitedCleanly(child);
    outcome.status = ChildOutcome::Status::kTimedOut;
    outcome.bytes.clear();
    return outcome;
  }
  outcome.status =
      ExitedCleanly(child) ? ChildOutcome::Status::kFinished : ChildOutcome::Status::kFailed;
  if (outcome.status != ChildOutcome::Status::kFinished)
    outcome.bytes.clear();
  return outcome;
}

}  // namespace dietix::platform
