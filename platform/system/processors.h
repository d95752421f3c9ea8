// SPDX-License-Identifier: GPL-3.0-or-later
// How many processors this process may run on: as many threads as are worth starting for
// work that divides.
#pragma once

namespace dietix::platform {

// The processors of the process's CPU affinity (as taskset or a container limits it), or
// those online when that cannot be read; at least 1.
int ProcessorsAvailable();

}  // namespace dietix::platform
