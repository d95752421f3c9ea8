// SPDX-License-Identifier: GPL-3.0-or-later
// CBC, the COIN-OR mixed-integer solver (Debian coinor-libcbc3, EPL-1.0), through its C
// interface, loaded by dlopen: the completion benchmark measures it beside GLPK on the same
// programs. The program itself does not use it. Only the functions the benchmark calls are
// bound.
#pragma once

#include <coin/Cbc_C_Interface.h>

namespace dietix {

// The shared object the program looks for; the Debian package coinor-libcbc3 provides it.
inline constexpr char kCbcLibraryName[] = "libCbcSolver.so.3";

struct CbcLibrary {
  decltype(&::Cbc_newModel) newModel = nullptr;
  decltype(&::Cbc_deleteModel) deleteModel = nullptr;
  decltype(&::Cbc_loadProblem) loadProblem = nullptr;
  decltype(&::Cbc_setInteger) setInteger = nullptr;
  decltype(&::Cbc_setObjSense) setObjSense = nullptr;
  decltype(&::Cbc_setLogLevel) setLogLevel = nullptr;
  decltype(&::Cbc_setParameter) setParameter = nullptr;
  decltype(&::Cbc_setMaximumNodes) setMaximumNodes = nullptr;
  decltype(&::Cbc_setAllowableFractionGap) setAllowableFractionGap = nullptr;
  decltype(&::Cbc_setMIPStartI) setMIPStartI = nullptr;
  decltype(&::Cbc_solve) solve = nullptr;
  decltype(&::Cbc_isProvenOptimal) isProvenOptimal = nullptr;
  decltype(&::Cbc_isProvenInfeasible) isProvenInfeasible = nullptr;
  decltype(&::Cbc_getObjValue) getObjValue = nullptr;
  decltype(&::Cbc_getBestPossibleObjValue) getBestPossibleObjValue = nullptr;
  decltype(&::Cbc_bestSolution) bestSolution = nullptr;
  decltype(&::Cbc_getColSolution) getColSolution = nullptr;
  decltype(&::Cbc_getReducedCost) getReducedCost = nullptr;
  decltype(&::Cbc_getNumCols) getNumCols = nullptr;
  decltype(&::Cbc_setCutoff) setCutoff = nullptr;
  decltype(&::Cbc_getNodeCount) getNodeCount = nullptr;
};

// The library of that name with every function bound, or nothing when it cannot be loaded.
// Loaded once per process and kept.
const CbcLibrary* LoadCbc(const char* soname = kCbcLibraryName);

}  // namespace dietix
