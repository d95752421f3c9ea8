#include "dialogs/state_report.h"

#include "state/derived_state.h"

namespace dietix {

void ReportOutput(ProgramState& state, ReportKind kind, const ProductRecord* product) {
  ReportSource source;
  source.totals = &state.Ration.totals;
  source.product = product;
  source.norm = &state.NormVector;
  source.profile = state.Settings.Profile;
  source.normCaption = NormCaption(state.Settings);
  ReportOutput(state.Console, state.Services, kind, source);
}

}  // namespace dietix
