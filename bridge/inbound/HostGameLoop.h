#pragma once
// The game loop the host's activity starts (the native run entry): a function of the
// activity's arguments that runs the game on the calling thread and gives an exit status.
// The core library installs the desktop game; a build without one has nothing to run.

#include <functional>
#include <string>
#include <vector>

using HostGameLoop = std::function<int(const std::vector<std::string>& args)>;

void setHostGameLoop(HostGameLoop loop);
// Runs the installed loop; without one it says so and gives 1.
int runHostGameLoop(const std::vector<std::string>& args);
