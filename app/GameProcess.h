#pragma once
// The game's counterpart of engine::resetHeadless(): every singleton and static of the game
// folders back at its start value, so that a test (or a relaunch) starts from a known
// process. A new singleton or static is added here, and nowhere else.
//
// Left alone on purpose: the host transport and the JVM the core library attached, and the
// host's game loop hook; they are how the process is wired, not game state.

void resetGameProcess();
