#pragma once
// The game loop as the host runs it: frames of the director's animation interval, paced
// by the real clock, on the calling thread.

// Runs `frames` frames, or until the director ends when `frames` is 0 or less. Returns
// the number of frames run.
int runHostGameLoop(int frames);
