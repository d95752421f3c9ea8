#include "ration/new_calculation.h"

#include "platform/cp866.h"
#include "ration/confirm_loss.h"

namespace dietix {

bool NewCalculation(ProgramState& state) {
  if (!ConfirmLoss(state, "Новый ввод"_cp)) {
    return false;
  }
  ClearRation(state.ration);
  return true;
}

}  // namespace dietix
