// SPDX-License-Identifier: GPL-3.0-or-later
#include "completion/glpk_library.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/system/loaded_library.h"

namespace dietix {

namespace {

// A library opened by one name with its functions, kept for the life of the process; the
// library is closed again when it lacks a function.
struct Loaded {
  std::unique_ptr<platform::LoadedLibrary> library;
  std::unique_ptr<GlpkLibrary> functions;
};

Loaded Open(const char* soname) {
  Loaded loaded{
      std::make_unique<platform::LoadedLibrary>(std::initializer_list<const char*>{soname}),
      std::make_unique<GlpkLibrary>()};
  platform::LoadedLibrary& l = *loaded.library;
  GlpkLibrary* lib = loaded.functions.get();
  const bool bound =
      l.Bind("glp_term_out", lib->term_out) && l.Bind("glp_create_prob", lib->create_prob) &&
      l.Bind("glp_delete_prob", lib->delete_prob) && l.Bind("glp_set_obj_dir", lib->set_obj_dir) &&
      l.Bind("glp_add_rows", lib->add_rows) && l.Bind("glp_add_cols", lib->add_cols) &&
      l.Bind("glp_set_row_bnds", lib->set_row_bnds) &&
      l.Bind("glp_set_col_bnds", lib->set_col_bnds) &&
      l.Bind("glp_set_obj_coef", lib->set_obj_coef) &&
      l.Bind("glp_set_col_kind", lib->set_col_kind) &&
      l.Bind("glp_load_matrix", lib->load_matrix) && l.Bind("glp_scale_prob", lib->scale_prob) &&
      l.Bind("glp_init_smcp", lib->init_smcp) && l.Bind("glp_simplex", lib->simplex) &&
      l.Bind("glp_get_status", lib->get_status) && l.Bind("glp_get_col_prim", lib->get_col_prim) &&
      l.Bind("glp_get_col_dual", lib->get_col_dual) &&
      l.Bind("glp_get_obj_val", lib->get_obj_val) && l.Bind("glp_init_iocp", lib->init_iocp) &&
      l.Bind("glp_intopt", lib->intopt) && l.Bind("glp_mip_status", lib->mip_status) &&
      l.Bind("glp_mip_col_val", lib->mip_col_val) && l.Bind("glp_mip_obj_val", lib->mip_obj_val) &&
      l.Bind("glp_ios_reason", lib->ios_reason) && l.Bind("glp_ios_heur_sol", lib->ios_heur_sol) &&
      l.Bind("glp_ios_terminate", lib->ios_terminate) &&
      l.Bind("glp_ios_best_node", lib->ios_best_node) &&
      l.Bind("glp_ios_node_bound", lib->ios_node_bound) &&
      l.Bind("glp_ios_get_prob", lib->ios_get_prob) &&
      l.Bind("glp_get_num_cols", lib->get_num_cols) && l.Bind("glp_free_env", lib->free_env);
  if (!bound)
    return {};
  return loaded;
}

}  // namespace

const GlpkLibrary* LoadGlpk(const char* soname) {
  static std::mutex mutex;
  static std::map<std::string, Loaded> loaded;
  const std::lock_guard<std::mutex> lock(mutex);
  auto found = loaded.find(soname);
  if (found == loaded.end())
    found = loaded.emplace(soname, Open(soname)).first;
  return found->second.functions.get();
}

}  // namespace dietix
