#pragma once
// The game on the desktop, as the `scorvia` program and the host's activity both run it:
// the options (desktopUsage lists them), a window when there is a display or a headless run
// that prints what it does and writes screenshots, the launch hooks and the first scene.

#include <functional>
#include <string>
#include <vector>

// What a host adds to a run; each may be empty.
struct DesktopGameHooks {
  // Between the frames of a --fixed-step run (DesktopLoop::setBetweenFrames).
  std::function<void()> betweenFrames;
  // Once the game has run and stopped (not after --help, bad options or a failed start).
  std::function<void()> afterRun;
};

// The exit status: 0 after a run (or --help), 2 for bad options, 1 when the game cannot start.
int runDesktopGame(const std::string& program, const std::vector<std::string>& args,
                   DesktopGameHooks hooks = {});
