// SPDX-License-Identifier: GPL-3.0-or-later
// GLPK, the mixed-integer solver, loaded from the Debian library (libglpk40) at the first
// use: most runs never complete a ration, and the program's start-up and memory stay those
// of a program without it. Only the functions the completion calls are bound.
#pragma once

#include <glpk.h>

namespace dietix {

// The shared object the program looks for; the Debian package libglpk40 provides it.
inline constexpr char kGlpkLibraryName[] = "libglpk.so.40";

struct GlpkLibrary {
  decltype(&::glp_term_out) term_out = nullptr;
  decltype(&::glp_create_prob) create_prob = nullptr;
  decltype(&::glp_delete_prob) delete_prob = nullptr;
  decltype(&::glp_set_obj_dir) set_obj_dir = nullptr;
  decltype(&::glp_add_rows) add_rows = nullptr;
  decltype(&::glp_add_cols) add_cols = nullptr;
  decltype(&::glp_set_row_bnds) set_row_bnds = nullptr;
  decltype(&::glp_set_col_bnds) set_col_bnds = nullptr;
  decltype(&::glp_set_obj_coef) set_obj_coef = nullptr;
  decltype(&::glp_set_col_kind) set_col_kind = nullptr;
  decltype(&::glp_load_matrix) load_matrix = nullptr;
  decltype(&::glp_scale_prob) scale_prob = nullptr;
  decltype(&::glp_init_smcp) init_smcp = nullptr;
  decltype(&::glp_simplex) simplex = nullptr;
  decltype(&::glp_get_status) get_status = nullptr;
  decltype(&::glp_get_col_prim) get_col_prim = nullptr;
  decltype(&::glp_get_col_dual) get_col_dual = nullptr;
  decltype(&::glp_get_obj_val) get_obj_val = nullptr;
  decltype(&::glp_init_iocp) init_iocp = nullptr;
  decltype(&::glp_intopt) intopt = nullptr;
  decltype(&::glp_mip_status) mip_status = nullptr;
  decltype(&::glp_mip_col_val) mip_col_val = nullptr;
  decltype(&::glp_mip_obj_val) mip_obj_val = nullptr;
  decltype(&::glp_ios_reason) ios_reason = nullptr;
  decltype(&::glp_ios_heur_sol) ios_heur_sol = nullptr;
  decltype(&::glp_ios_terminate) ios_terminate = nullptr;
  decltype(&::glp_ios_best_node) ios_best_node = nullptr;
  decltype(&::glp_ios_node_bound) ios_node_bound = nullptr;
  decltype(&::glp_ios_get_prob) ios_get_prob = nullptr;
  decltype(&::glp_get_num_cols) get_num_cols = nullptr;
  decltype(&::glp_free_env) free_env = nullptr;
};

// The library of that name with every function bound, or nothing when it cannot be loaded
// (not installed, or an older one without some function). Loaded once per process and kept.
const GlpkLibrary* LoadGlpk(const char* soname = kGlpkLibraryName);

}  // namespace dietix
