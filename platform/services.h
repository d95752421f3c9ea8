// The services of the platform that the commands call besides the console: the files, the
// clock and the printer, handed down together.
#pragma once

#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/printer.h"

namespace dietix::platform {

struct Services {
  FileSystem& files;
  Clock& clock;
  Printer& printer;
};

}  // namespace dietix::platform
