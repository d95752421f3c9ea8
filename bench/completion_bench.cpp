// SPDX-License-Identifier: GPL-3.0-or-later
// Ration completion on the 1000-product table: for five requests, the time from the inputs to
// the proposal (median and largest of 10 runs, the machine as it is and loaded with a busy
// process per processor), whether every run gave the same proposal, and the proposal's
// objective against the proven optimum of the same model (solved once with no limit of work),
// against a greedy baseline and against CBC given the same model. Prints the section of
// BENCH.md in Markdown.
//   bench_completion DIR    (DIR holds the product.dat and products.csv of make_products.py)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/cbc_library.h"
#include "bench/cbc_solver.h"
#include "completion/completion_candidates.h"
#include "completion/completion_objective.h"
#include "completion/completion_solver.h"
#include "completion/glpk_library.h"
#include "completion/glpk_solver.h"
#include "completion/propose_completion.h"
#include "norms/norm.h"
#include "platform/files/posix_file_system.h"
#include "platform/text/cp866.h"
#include "products/product_csv.h"
#include "ration/ration.h"

namespace {

using namespace dietix;

constexpr int kRuns = 10;

struct Portion {
  const char* name;
  long double grams;
};

// A day of plain food that leaves the norm partly uncovered.
constexpr Portion kTypicalDay[] = {
    {"Хлеб ржано-пшеничный", 200},
    {"Картофель отварной", 250},
    {"Курица (мясо без кожи)", 150},
    {"Молоко 2%", 300},
    {"Масло сливочное", 20},
    {"Яблоки", 200},
    {"Каша гречневая на воде", 200},
    {"Сахар-песок", 30},
    {"Сыр гауда", 30},
    {"Капуста белокочанная", 100},
    {"Чай черный", 400},
};
constexpr Portion kBreakfast[] = {
    {"Каша овсяная на молоке", 250},
    {"Хлеб белый", 50},
    {"Масло сливочное", 10},
    {"Сыр гауда", 20},
    {"Чай черный", 200},
    {"Сахар-песок", 10},
};

ProductNumber Find(const ProductTable& table, const char* name) {
  const std::string wanted = ToCp866(name);
  for (ProductNumber p = 1; p <= table.Count(); ++p) {
    if (table.ProductAt(p).Name() == wanted)
      return p;
  }
  std::fprintf(stderr, "bench_completion: no product \"%s\"\n", name);
  std::exit(1);
}

template <std::size_t N>
Ration RationOf(const ProductTable& table, const Portion (&portions)[N], long double times = 1) {
  Ration ration;
  for (const Portion& portion : portions)
    AddItem(ration, table, Find(table, portion.name), portion.grams * times);
  return ration;
}

// The book of the benchmark's table: the shipped products as the program knows them, and each
// copy (named in its note) as the product it copies.
FoodBook BenchBook(const ProductTable& table, const std::string& csvPath) {
  std::ifstream in(csvPath);
  std::stringstream text;
  text << in.rdbuf();
  const ProductCsv csv = ParseProductCsv(text.str());
  std::map<std::string, std::string> original;
  for (const ProductCsvRow& row : csv.rows)
    original[row.record.Name()] = ToCp866(row.note);
  const FoodBook& shipped = ShippedFoodBook();
  std::vector<FoodBook::Entry> entries;
  for (ProductNumber p = 1; p <= table.Count(); ++p) {
    ProductRecord source = table.ProductAt(p);
    if (!shipped.Names(source.Name())) {
      const auto copied = original.find(source.Name());
      if (copied == original.end() || !shipped.Names(copied->second))
        continue;
      source.SetName(copied->second);
    }
    const FoodFacts facts = shipped.FactsOf(source);
    entries.push_back(
        {table.ProductAt(p).Name(), static_cast<int>(facts.portion), facts.kind, facts.ruledOutBy});
  }
  std::array<int, kGroupCount + 1> groups{};
  for (int g = 1; g <= kGroupCount; ++g)
    groups[static_cast<std::size_t>(g)] = shipped.GroupPortion(g);
  return FoodBook(groups, std::move(entries));
}

// The baseline: as many times as products may be added, take the need covered worst (of those
// some product not yet taken can raise) and add the product richest in it, as much as brings
// that line to 100 %, at most its largest portion and what energy leaves, in whole grams.
std::vector<ProposedItem> Greedy(const CompletionRequest& request) {
  std::vector<double> amounts(request.candidates.size(), 0);
  if (EnergyCovered(request))
    return {};
  for (int step = 0; step < ProductLimit(request); ++step) {
    int worst = 0;
    double worstCoverage = 0;
    for (int line = 1; line <= kChartBarCount; ++line) {
      if (!LineHasNorm(request.norm, line) || IsLimitLine(line))
        continue;  // sodium and cholesterol are limits, not needs: nothing is added for them
      double c = static_cast<double>(UnroundedCoverageOf(request.totals, request.norm, line));
      bool raisable = false;
      for (std::size_t j = 0; j < amounts.size(); ++j) {
        const double p = PercentPerAmount(request.candidates[j], request.norm, line);
        c += p * amounts[j];
        raisable = raisable || (p > 0 && amounts[j] == 0);
      }
      if (raisable && (worst == 0 || c < worstCoverage)) {
        worst = line;
        worstCoverage = c;
      }
    }
    if (worst == 0)
      break;
    std::size_t richest = amounts.size();
    double richestPercent = 0;
    for (std::size_t j = 0; j < amounts.size(); ++j) {
      const double p = PercentPerAmount(request.candidates[j], request.norm, worst);
      if (amounts[j] == 0 && p > richestPercent) {
        richest = j;
        richestPercent = p;
      }
    }
    auto energy =
        static_cast<double>(UnroundedCoverageOf(request.totals, request.norm, kEnergyLine));
    for (std::size_t j = 0; j < amounts.size(); ++j)
      energy += PercentPerAmount(request.candidates[j], request.norm, kEnergyLine) * amounts[j];
    const double perGram = PercentPerAmount(request.candidates[richest], request.norm, kEnergyLine);
    const double energyLeft =
        perGram > 0 ? (100 + kEnergyTolerancePercent - energy) / perGram : 1e9;
    const double needed = std::max(0.0, 100 - worstCoverage) / richestPercent;
    const double largest = static_cast<double>(request.candidates[richest].largestAmount);
    amounts[richest] = std::floor(std::min({needed, largest, energyLeft}));
    if (amounts[richest] < 1)
      break;
  }
  std::vector<ProposedItem> items;
  for (std::size_t j = 0; j < amounts.size(); ++j) {
    if (amounts[j] > 0)
      items.push_back({request.candidates[j].product, amounts[j]});
  }
  return items;
}

struct Figures {
  CoverageQuality quality;
  double cost = 0;
  std::size_t products = 0;
};

Figures FiguresOf(const CompletionRequest& request, const std::vector<ProposedItem>& items) {
  const CompletionProposal proposal = MakeProposal(request, items, false);
  return {QualityOf(proposal.coverageAfter), CompletionCost(request, AmountsOf(request, items)),
          items.size()};
}

std::string Cell(const Figures& f) {
  char text[96];
  std::snprintf(text, sizeof text, "%d | %lld | %d | %.1f | %zu", f.quality.greenLines,
                f.quality.shortfall, f.quality.aboveComfort, f.cost, f.products);
  return text;
}

double Milliseconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since)
      .count();
}

double LoadAverage() {
  double load = 0;
  std::ifstream("/proc/loadavg") >> load;
  return load;
}

struct Series {
  double median = 0, largest = 0;
  bool identical = true;
  double load = 0;  // the one-minute load average when the series began
};

struct Timed {
  Series idle, loaded;
  CompletionResult first;
};

// From the inputs to the proposal, as the command makes it: the candidates gathered from the
// table, then the search in its child process with GLPK loaded there.
Series TimeRuns(const ProductTable& table, const NutrientVector& norm, const NutrientVector& totals,
                const FoodBook& book, const IllnessMarkSet& illnesses, CompletionResult& first) {
  Series series;
  series.load = LoadAverage();
  std::vector<double> ms;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = std::chrono::steady_clock::now();
    const CompletionRequest request =
        MakeCompletionRequest(table, norm, totals, DefaultCompletionChoices(), book, illnesses);
    const CompletionResult result = ProposeCompletion(request);
    ms.push_back(Milliseconds(start));
    if (!result.ok) {
      std::fprintf(stderr, "bench_completion: %s\n", FromCp866(result.reason).c_str());
      std::exit(1);
    }
    if (run == 0 && first.proposal.items.empty() && !first.ok)
      first = result;
    series.identical = series.identical && result.proposal.items == first.proposal.items &&
                       result.proposal.gapPercent == first.proposal.gapPercent;
  }
  std::sort(ms.begin(), ms.end());
  series.median = (ms[kRuns / 2 - 1] + ms[kRuns / 2]) / 2;
  series.largest = ms.back();
  return series;
}

// A busy process on every processor, for the runs on a loaded machine.
std::vector<pid_t> LoadTheMachine() {
  std::vector<pid_t> children;
  const long processors = sysconf(_SC_NPROCESSORS_ONLN);
  for (long k = 0; k < processors; ++k) {
    const pid_t pid = fork();
    if (pid == 0) {
      volatile unsigned long spin = 0;
      for (;;)
        spin = spin + 1;
    }
    if (pid > 0)
      children.push_back(pid);
  }
  sleep(2);  // let the load average see them
  return children;
}

void Unload(const std::vector<pid_t>& children) {
  for (pid_t pid : children)
    kill(pid, SIGKILL);
  for (pid_t pid : children)
    waitpid(pid, nullptr, 0);
}

struct Case {
  Case(std::string n, PersonProfile p, IllnessAdjustment i, Ration r)
      : name(std::move(n)), person(p), illnesses(i), ration(std::move(r)) {}
  std::string name;
  PersonProfile person;
  IllnessAdjustment illnesses;
  Ration ration;
  NutrientVector norm{};
  CompletionRequest request;
  Timed timed;
  Figures before, proposal, greedy, optimum, cbc;
  bool optimumProven = false, cbcProven = false, haveCbc = false;
  double optimumSeconds = 0, cbcMs = 0, cbcGap = 0;
};

std::string Kcal(const Ration& ration) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f kcal",
                static_cast<double>(ration.totals[kEnergy].Value()));
  return text;
}

const char* Verdict(bool ok) {
  return ok ? "within target" : "**over target**";
}

std::string Percent(double gap, bool proven) {
  if (proven)
    return "proven optimal";
  char text[48];
  std::snprintf(text, sizeof text, "within %.1f %%", gap);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || chdir(argv[1]) != 0) {
    std::fprintf(stderr, "usage: bench_completion DIR_WITH_PRODUCT_DAT_AND_PRODUCTS_CSV\n");
    return 2;
  }
  platform::PosixFileSystem files;
  ProductTable table;
  if (!LoadProductTable(files, table) || LoadGlpk() == nullptr) {
    std::fprintf(stderr, "bench_completion: no product.dat or no GLPK\n");
    return 1;
  }
  const FoodBook book = BenchBook(table, "products.csv");
  const CbcLibrary* cbcLibrary = LoadCbc();

  const PersonProfile man{};
  PersonProfile woman;
  woman.WeightTenths = 600;
  woman.Sex = 0;
  woman.AgeTenths = 650;
  woman.OccupationGroup = 0;
  IllnessAdjustment diabetes;
  diabetes.consider = true;
  diabetes.marks[30] = 1;
  diabetes.weightSum = IllnessWeight(30);

  std::vector<Case> cases;
  cases.emplace_back("empty ration", man, IllnessAdjustment{}, Ration{});
  const Ration typical = RationOf(table, kTypicalDay);
  cases.emplace_back("typical day (" + Kcal(typical) + ")", man, IllnessAdjustment{}, typical);
  const Ration breakfast = RationOf(table, kBreakfast);
  cases.emplace_back("breakfast only (" + Kcal(breakfast) + ")", man, IllnessAdjustment{},
                     breakfast);
  const Ration over = RationOf(table, kTypicalDay, 2.4L);
  cases.emplace_back("ration over its energy (" + Kcal(over) + ")", man, IllnessAdjustment{}, over);
  cases.emplace_back("woman, 65 years, 60 kg, diabetes, empty ration", woman, diabetes, Ration{});

  GlpkSolver glpk(*LoadGlpk());
  for (Case& c : cases) {
    c.norm = ComputeNorm(c.person, false, c.illnesses);
    const IllnessMarkSet illnesses = IllnessesConsidered(c.illnesses.consider, c.illnesses.marks);
    c.request = MakeCompletionRequest(table, c.norm, c.ration.totals, DefaultCompletionChoices(),
                                      book, illnesses);
    c.timed.idle = TimeRuns(table, c.norm, c.ration.totals, book, illnesses, c.timed.first);
    c.before = FiguresOf(c.request, {});
    c.proposal = FiguresOf(c.request, c.timed.first.proposal.items);
    c.greedy = FiguresOf(c.request, Greedy(c.request));
    const auto start = std::chrono::steady_clock::now();
    const CompletionSearch optimum = SearchCompletion(glpk, c.request, {200, 2000000, 0});
    c.optimumSeconds = Milliseconds(start) / 1000;
    c.optimumProven = optimum.provenOptimal;
    c.optimum = FiguresOf(c.request, optimum.items);
    if (cbcLibrary != nullptr) {
      CbcSolver cbc(*cbcLibrary);
      c.haveCbc = true;
      const auto cbcStart = std::chrono::steady_clock::now();
      const CompletionSearch search = SearchCompletion(cbc, c.request);
      c.cbcMs = Milliseconds(cbcStart);
      c.cbcProven = search.provenOptimal;
      c.cbcGap = search.gapPercent;
      c.cbc = FiguresOf(c.request, search.items);
    }
  }
  const std::vector<pid_t> load = LoadTheMachine();
  for (Case& c : cases) {
    CompletionResult first;
    const IllnessMarkSet illnesses = IllnessesConsidered(c.illnesses.consider, c.illnesses.marks);
    c.timed.loaded = TimeRuns(table, c.norm, c.ration.totals, book, illnesses, first);
    c.timed.loaded.identical =
        c.timed.loaded.identical && first.proposal.items == c.timed.first.proposal.items;
  }
  Unload(load);

  const SearchWork work;
  std::printf("\n## Ration completion\n\n");
  std::printf(
      "Measured by `bench/completion_bench.cpp` through the command's entry point, on the\n"
      "1000-product table (the copies of a food there have its portion and kind, so they are the\n"
      "same candidate as it and the search takes it once) with the dialog's defaults: at most\n"
      "five products from every food group, each at most its own portion and its group's limit.\n"
      "The time runs from the inputs (the norm, the ration's totals and those choices) to the\n"
      "proposal: gathering the candidates with their group estimates, starting the child\n"
      "process, loading GLPK there and the search, whose work is fixed (%d nodes for each of\n"
      "the two narrowed stages, %d for the last over every candidate in all its parts together,\n"
      "at most half of them for one part; the parts, at most 15, are searched side by side on\n"
      "the %ld processors here, and the search stops once its answer in whole grams is proven\n"
      "within %.0f %% of the optimum); drawing the proposal adds well under a millisecond. %d\n"
      "runs each, on the machine as it is and with a busy process on each of its processors\n"
      "(the one-minute load average in brackets).\n\n",
      work.stageNodes, work.finalNodes, sysconf(_SC_NPROCESSORS_ONLN), work.relativeGap * 100,
      kRuns);
  std::printf(
      "| request | candidates | time, ms: median (largest) | loaded: median (largest) | "
      "answer | same every run | 1 s | \n");
  std::printf("|---|---|---|---|---|---|---|\n");
  for (const Case& c : cases) {
    const bool within = c.timed.idle.largest < 1000 && c.timed.loaded.largest < 1000;
    std::printf(
        "| %s | %zu | %.0f (%.0f) [%.1f] | %.0f (%.0f) [%.1f] | %s | %s | %s |\n", c.name.c_str(),
        c.request.candidates.size(), c.timed.idle.median, c.timed.idle.largest, c.timed.idle.load,
        c.timed.loaded.median, c.timed.loaded.largest, c.timed.loaded.load,
        c.timed.first.proposal.items.empty()
            ? "nothing to add"
            : Percent(c.timed.first.proposal.gapPercent, c.timed.first.proposal.provenOptimal)
                  .c_str(),
        c.timed.idle.identical && c.timed.loaded.identical ? "yes" : "**no**", Verdict(within));
  }
  std::printf(
      "\nQuality: the lines of the 26 in the green band (81..124 %%), the summed shortfall of\n"
      "the needs below 100 %% (in points, as the norm window rounds them; sodium and\n"
      "cholesterol are limits, not needs, and are not counted), the needs pushed above 150 %%,\n"
      "the objective (README, \"Completing the ration\") and the products added. The optimum\n"
      "is the same model searched once with no limit of work (GLPK, its time given); the greedy\n"
      "baseline adds, as many times as products may be added, the product not yet taken that is\n"
      "richest in the need covered worst, as much as brings that line to 100 %% (at most its\n"
      "portion and what the energy leaves); CBC searches the same program with the same stages,\n"
      "parts and limits, its parts one after another (CBC takes the whole-gram answer's bound\n"
      "asked at the start of a part as a gap from that start, and the cutoff as its own).\n\n");
  std::printf("| request | | green lines | shortfall | above 150 %% | cost | products |\n");
  std::printf("|---|---|---|---|---|---|---|\n");
  for (const Case& c : cases) {
    std::printf("| %s | before | %s |\n", c.name.c_str(), Cell(c.before).c_str());
    std::printf("| | proposal | %s |\n", Cell(c.proposal).c_str());
    std::printf("| | optimum (%s in %.1f s) | %s |\n",
                c.optimumProven ? "proven" : "**not proven**", c.optimumSeconds,
                Cell(c.optimum).c_str());
    std::printf("| | greedy | %s |\n", Cell(c.greedy).c_str());
    if (c.haveCbc)
      std::printf("| | CBC (%s, %.0f ms) | %s |\n", Percent(c.cbcGap, c.cbcProven).c_str(), c.cbcMs,
                  Cell(c.cbc).c_str());
  }
  std::printf("\nThe proposals:\n\n");
  for (const Case& c : cases) {
    std::printf("- %s:", c.name.c_str());
    if (c.timed.first.proposal.items.empty())
      std::printf(
          " nothing (the message \"Энергия рациона уже покрывает норму\" or nothing "
          "worth adding)");
    for (const ProposedItem& item : c.timed.first.proposal.items)
      std::printf(" %s %.0f%s;", FromCp866(table.ProductAt(item.product).Name()).c_str(),
                  static_cast<double>(item.amount),
                  IsPerUnitGroup(table.ProductAt(item.product).Group()) ? " units" : " g");
    std::printf("\n");
  }
  std::printf("\n");
  return 0;
}
