// The one header that includes ncurses. Only the files of the NcursesTerminal backend include
// it (ncurses_terminal.cpp, ncurses_painter.cpp, terminfo_strings.cpp): its macros (erase,
// refresh, clear, ...) would otherwise clash with names elsewhere.
#pragma once

#define NCURSES_WIDECHAR 1
#include <curses.h>
