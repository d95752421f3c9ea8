/* The bare start of a terminal program: take the terminal over with ncurses, draw nothing,
 * give it back. Its wall time is what every full-screen program pays before it draws. With an
 * argument it waits for one key before giving the terminal back, so that its memory can be
 * read while it runs. */
#include <curses.h>
#include <locale.h>

int main(int argc, char** argv) {
  (void)argv;
  setlocale(LC_ALL, "");
  initscr();
  if (argc > 1)
    getch();
  endwin();
  return 0;
}
