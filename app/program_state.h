// ProgramState: everything that lives from start-up to exit, created once by the start-up and
// handed by reference to every command together with the platform services. There are no
// mutable globals, so a test can run the whole program from a fresh state.
#pragma once

#include <array>
#include <cstdint>

#include "app/program_settings.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/printer.h"
#include "productdb/catalogue.h"
#include "productdb/product_table.h"
#include "ration/ration.h"
#include "tui/console.h"

namespace dietix {

// The services of the platform that the commands call besides the console.
struct Platform {
  platform::FileSystem& files;
  platform::Clock& clock;
  platform::Printer& printer;
};

struct ProgramState {
  ProgramState(tui::Console& console_, Platform platform_)
      : console(console_), platform(platform_) {}

  tui::Console& console;
  Platform platform;

  ProductTable table;
  Ration ration;
  ProgramSettings settings;
  NutrientVector NormVector{};
  std::array<std::uint16_t, kChartBarCount + 1> CoveragePercent{};  // [1..26]

  int MarkedIllnessCount = 0;
  int MarkedWeightSum = 0;
  bool GraphicsUnavailable = false;
};

// What a command asks the main screen to redraw when it returns.
enum class Redraw { None, Values, Full };

}  // namespace dietix
