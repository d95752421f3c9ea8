// Start-up and the run of the program: the checks before the terminal is taken over, loading
// the database, the title screen, the settings, the restore of the ration, the command loop,
// and the orderly shut-down (also when the terminal is closed or the program terminated).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/own_executable.h"
#include "state/program_state.h"

namespace dietix {

// What stands for "the program's own executable file" (read for the integrity check, and for the
// settings block when it is the "dietix.exe" of the current directory).
struct StartupOptions {
  std::function<std::optional<platform::OwnExecutable>()> readOwnExecutable;
};

// The checks made before the screen is used: "product.dat" must open for reading and writing
// and memory must suffice. Returns the message to print (UTF-8, with its line end) and the
// number of error tones before it, or nothing when the program can start.
struct PreflightFailure {
  std::string message;
  int tones = 1;
};
std::optional<PreflightFailure> CheckBeforeStart(platform::FileSystem& files);

// Runs the program from the title screen to the shut-down; returns the exit code (0).
int RunProgram(ProgramState& state, const StartupOptions& options);

}  // namespace dietix
