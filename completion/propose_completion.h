// SPDX-License-Identifier: GPL-3.0-or-later
// The completion as the command asks for it: the search run in a child process (so that the
// solver library is loaded there, at the first use, and its memory, output and any crash
// never reach the program), and the answer turned into a proposal or into the reason for a
// message box. The search's work is fixed (completion_solver.h); the clock only ends a child
// that has hung.
#pragma once

#include <cstdint>
#include <vector>

#include "completion/completion_request.h"
#include "completion/completion_solver.h"

namespace dietix {

struct CompletionLimits {
  SearchWork work;
  double giveUpSeconds = 20.0;    // a child still running then is killed
  const char* library = nullptr;  // GLPK's shared object; the Debian one when null
};

CompletionResult ProposeCompletion(const CompletionRequest& request,
                                   const CompletionLimits& limits = {});

// The child's answer read back: a proposal only when it holds no more products than asked,
// each a candidate of the request once with an amount above 0 that the candidate allows and
// nothing after them; anything else is the solver's failure.
CompletionResult ReadSolverAnswer(const CompletionRequest& request,
                                  const std::vector<std::uint8_t>& answer);

// The texts of the refusals (CP866), for the screen and the tests.
std::string SolverMissingMessage();
std::string SolverFailedMessage();
std::string SolverTimedOutMessage();

}  // namespace dietix
