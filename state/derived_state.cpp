#include "state/derived_state.h"

namespace dietix {

void CountMarkedIllnesses(ProgramState& state) {
  const MarkedIllnesses marked = CountMarks(state.Settings.IllnessMarks);
  state.MarkedIllnessCount = marked.count;
  state.MarkedWeightSum = marked.weightSum;
}

IllnessAdjustment IllnessAdjustmentOf(const ProgramSettings& settings, int markedIllnessCount,
                                      int markedWeightSum) {
  IllnessAdjustment illnesses;
  illnesses.consider = settings.ConsiderIllnesses && markedIllnessCount > 0;
  illnesses.marks = settings.IllnessMarks;
  illnesses.weightSum = markedWeightSum;
  return illnesses;
}

NutrientVector ComputeNorm(const ProgramSettings& settings, const IllnessAdjustment& illnesses) {
  return ComputeNorm(settings.Profile, settings.MultiDayNorm, illnesses);
}

void ComputeNorm(ProgramState& state) {
  state.NormVector = ComputeNorm(
      state.Settings,
      IllnessAdjustmentOf(state.Settings, state.MarkedIllnessCount, state.MarkedWeightSum));
}

std::string NormCaption(const ProgramSettings& settings) {
  return NormCaption(settings.Profile, settings.MultiDayNorm);
}

}  // namespace dietix
