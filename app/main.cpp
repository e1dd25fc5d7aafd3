// The game on the desktop without the Java host: a window when there is a display,
// otherwise a headless run that prints what it does and writes screenshots.
// `scorvia --help` lists the options.

#include <string>
#include <vector>

#include "app/DesktopGame.h"

int main(int argc, char** argv) {
  return runDesktopGame(argv[0], std::vector<std::string>(argv + 1, argv + argc));
}
