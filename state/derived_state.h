// The parts of the program state that are computed from the others: the count and weight of
// the marked illnesses, and the daily norm.
#pragma once

#include <string>

#include "norms/norm.h"
#include "state/program_state.h"

namespace dietix {

// Recomputes state.MarkedIllnessCount and state.MarkedWeightSum from the settings' marks.
void CountMarkedIllnesses(ProgramState& state);

// The marked illnesses as the norm takes them: counted only when the settings consider them
// and at least one is marked (`markedWeightSum` is their IllnessWeight sum).
IllnessAdjustment IllnessAdjustmentOf(const ProgramSettings& settings, int markedIllnessCount,
                                      int markedWeightSum);

// The norm for the settings' profile and days.
NutrientVector ComputeNorm(const ProgramSettings& settings, const IllnessAdjustment& illnesses);
// Fills state.NormVector from the settings and the counted marks of the state.
void ComputeNorm(ProgramState& state);

// The caption of the norm for the settings' profile and days (NormCaption).
std::string NormCaption(const ProgramSettings& settings);

}  // namespace dietix
