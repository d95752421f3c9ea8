// ReportOutput: the Alt+P command. It asks where the report goes (the printer or a text file),
// checks that the printer is ready or settles what to do with an existing file, and writes the
// report of the kind (see report_text.h). Any failure on the way is shown in a message box and
// the program goes on; an existing file is changed only when the user chose to overwrite it
// or append to it, and an overwrite replaces it only with the complete new report.
#pragma once

#include "app/program_state.h"
#include "productdb/product_record.h"
#include "support/report_text.h"

namespace dietix {

// kind: 1 ration totals (main screen, boxes in slot 1), 2 `product` of the database list,
// 3 the daily norm (both called over a box in slot 1, so their boxes use slot 2).
void ReportOutput(ProgramState& state, int kind, const ProductRecord* product = nullptr);

}  // namespace dietix
