// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/cbc_library.h"

#include <dlfcn.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace dietix {

namespace {

template <typename Function>
bool Bind(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  return function != nullptr;
}

std::unique_ptr<CbcLibrary> Open(const char* soname) {
  void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr)
    return nullptr;
  auto lib = std::make_unique<CbcLibrary>();
  const bool bound = Bind(handle, "Cbc_newModel", lib->newModel) &&
                     Bind(handle, "Cbc_deleteModel", lib->deleteModel) &&
                     Bind(handle, "Cbc_loadProblem", lib->loadProblem) &&
                     Bind(handle, "Cbc_setInteger", lib->setInteger) &&
                     Bind(handle, "Cbc_setObjSense", lib->setObjSense) &&
                     Bind(handle, "Cbc_setLogLevel", lib->setLogLevel) &&
                     Bind(handle, "Cbc_setParameter", lib->setParameter) &&
                     Bind(handle, "Cbc_setMaximumNodes", lib->setMaximumNodes) &&
                     Bind(handle, "Cbc_setAllowableFractionGap", lib->setAllowableFractionGap) &&
                     Bind(handle, "Cbc_setMIPStartI", lib->setMIPStartI) &&
                     Bind(handle, "Cbc_solve", lib->solve) &&
                     Bind(handle, "Cbc_isProvenOptimal", lib->isProvenOptimal) &&
                     Bind(handle, "Cbc_isProvenInfeasible", lib->isProvenInfeasible) &&
                     Bind(handle, "Cbc_getObjValue", lib->getObjValue) &&
                     Bind(handle, "Cbc_getBestPossibleObjValue", lib->getBestPossibleObjValue) &&
                     Bind(handle, "Cbc_bestSolution", lib->bestSolution) &&
                     Bind(handle, "Cbc_getColSolution", lib->getColSolution) &&
                     Bind(handle, "Cbc_getReducedCost", lib->getReducedCost) &&
                     Bind(handle, "Cbc_getNumCols", lib->getNumCols) &&
                     Bind(handle, "Cbc_setCutoff", lib->setCutoff) &&
                     Bind(handle, "Cbc_getNodeCount", lib->getNodeCount);
  if (!bound) {
    dlclose(handle);
    return nullptr;
  }
  return lib;
}

}  // namespace

const CbcLibrary* LoadCbc(const char* soname) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<CbcLibrary>> loaded;
  const std::lock_guard<std::mutex> lock(mutex);
  auto found = loaded.find(soname);
  if (found == loaded.end())
    found = loaded.emplace(soname, Open(soname)).first;
  return found->second.get();
}

}  // namespace dietix
