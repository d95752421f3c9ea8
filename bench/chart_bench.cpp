// Times each chart screen from its inputs to the bytes sent to the terminal: drawing into the
// framebuffer, then encoding for kitty (a palette PNG in chunks) and for sixel, for a terminal
// of 80 x 25 cells of 10 x 20 pixels. Prints one line a screen and protocol:
//   chart NAME PROTOCOL median_ms min_ms max_ms payload_bytes
// and, as the reference, the drawing alone with PROTOCOL "draw" and payload 0.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "norms/charts_drawing.h"
#include "norms/quality_index.h"
#include "platform/framebuffer.h"
#include "platform/image_writers.h"

namespace {

using namespace dietix;

// A day's ration of about 2500 kcal that covers the norm unevenly, so that every bar, marker
// and slice is drawn.
NutrientVector FixtureTotals() {
  NutrientVector totals{};
  const long double values[29] = {1800, 2500, 1200, 90,   85,  340, 25, 3,  300,  3000,
                                  3500, 900,  350,  1400, 14,  1.2, 11, 20, 2500, 0.9,
                                  3,    1.4,  1.6,  1.9,  250, 70,  12, 40, 18};
  for (int i = 0; i <= 28; ++i)
    totals[static_cast<std::size_t>(i)] = Real6(values[i]);
  return totals;
}

CoverageArray FixtureCoverage() {
  CoverageArray coverage{};
  for (int bar = 1; bar <= kChartBarCount; ++bar) {
    coverage[static_cast<std::size_t>(bar)] = static_cast<std::uint16_t>(20 + bar * 9);
  }
  return coverage;
}

struct Timing {
  double median, min, max;
};

Timing Measure(const std::function<void()>& run, int rounds) {
  std::vector<double> ms;
  for (int r = 0; r < rounds; ++r) {
    const auto start = std::chrono::steady_clock::now();
    run();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count());
  }
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms.front(), ms.back()};
}

}  // namespace

int main() {
  const NutrientVector totals = FixtureTotals();
  const CoverageArray coverage = FixtureCoverage();
  const int quality = QualityIndex(coverage);
  const std::vector<std::pair<std::string, std::function<void(platform::Framebuffer&)>>> screens = {
      {"coverage", [&](platform::Framebuffer& fb) { DrawCoverageChart(fb, coverage); }},
      {"ratios", [&](platform::Framebuffer& fb) { DrawRatioScreen(fb, totals, quality); }},
      {"energy", [&](platform::Framebuffer& fb) { DrawEnergyScreen(fb, totals); }},
  };
  for (const auto& [name, draw] : screens) {
    const Timing drawing = Measure(
        [&] {
          platform::Framebuffer fb;
          ResetChartStyle(fb);
          draw(fb);
        },
        50);
    std::printf("chart %s draw %.3f %.3f %.3f 0\n", name.c_str(), drawing.median, drawing.min,
                drawing.max);
    for (const bool kitty : {true, false}) {
      auto writer = kitty ? platform::MakeKittyWriter(false) : platform::MakeSixelWriter(false);
      std::size_t bytes = 0;
      const Timing t = Measure(
          [&] {
            platform::Framebuffer fb;
            ResetChartStyle(fb);
            draw(fb);
            bytes = writer->ShowSequence(fb.pixels(), 80, 25, 800, 500).size();
          },
          50);
      std::printf("chart %s %s %.3f %.3f %.3f %zu\n", name.c_str(), kitty ? "kitty" : "sixel",
                  t.median, t.min, t.max, bytes);
    }
  }
  return 0;
}
