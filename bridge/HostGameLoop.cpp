/*
 * Drives the director's main loop at a steady rate by sleeping until a deadline that moves on by
 * one interval per frame. The loop blocks its thread until the frame limit is reached or the
 * director ends.
 */
#include "bridge/HostGameLoop.h"

#include <chrono>
#include <thread>

#include "engine/Director.h"

int runHostGameLoop(int frames) {
  using Clock = std::chrono::steady_clock;
  engine::Director& director = engine::Director::getInstance();
  Clock::time_point next = Clock::now();
  int ran = 0;
  while ((frames <= 0 || ran < frames) && !director.isEnded()) {
    // Read anew for each frame, so a changed interval takes effect on the next one. The director
    // receives this nominal step, not the time that really passed.
    double interval = director.getAnimationInterval();
    director.mainLoop(static_cast<float>(interval));
    ++ran;
    // The deadline advances from the previous deadline, not from now, so small delays do not add
    // up. After a slow frame it may already be past; the sleep then returns at once and the
    // following frames catch up.
    next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval));
    std::this_thread::sleep_until(next);
  }
  return ran;
}
