# The two everyday commands are `make run` and `make test`; both install what is missing.
# `make run ARGS="--help"` lists the game's options.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: deps run run-server tour test sanitize bench fuzz clean format-check

deps:
	@tools/install-deps.sh

# Only the game: the Java host with the core library, and the desktop program.
run: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target scorvia_host scorvia
	./build/release/host/scorvia-host $(ARGS)

# The game against the contest server: PostgreSQL, redis-server and two server instances in
# build/server-stack, started for the run and stopped after it (server/scripts/stack.sh).
run-server: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target scorvia_host scorvia
	server/scripts/stack.sh install
	server/scripts/stack.sh run ./build/release/host/scorvia-host $(ARGS)

# One picture of each screen a player meets, named by the screen, into build/tour/ (listed in
# build/tour/index.md): the game under the Java host, headless, on a fresh writable folder
# (build/tour-run/), from launch through the first game and back to the hub, in a few
# seconds. Frames run back to back on the game's clock, which starts at TOUR_START (a moment
# while a booster runs), and the contest service keeps in step with it, so a tour with the
# same seed shows the same screens every time.
TOUR_DIR ?= build/tour
TOUR_SEED ?= 7
TOUR_START ?= 2026-03-10T13:05:00Z
tour: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target scorvia_host scorvia
	rm -rf build/tour-run
	rm -f $(TOUR_DIR)/*.png $(TOUR_DIR)/index.md
	./build/release/host/scorvia-host --headless --fixed-step --seed $(TOUR_SEED) --start-time $(TOUR_START) \
		--writable build/tour-run --tour $(TOUR_DIR) $(ARGS)
	@cat $(TOUR_DIR)/index.md

test: deps
	tools/check-format.sh
	cmake --preset debug >/dev/null
	cmake --build --preset debug -j $(JOBS)
	ctest --preset debug -j $(JOBS)

sanitize: deps
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

bench: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)
	@for b in build/release/bench/*_bench; do echo "== $$b"; $$b; done

format-check: deps
	tools/check-format.sh

# Every fuzz target for FUZZ_SECONDS each on its seed corpus, FUZZ_JOBS at once (needs clang,
# which this installs); the summary and where findings go: tools/run-fuzzers.sh.
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 6
fuzz:
	@tools/install-deps.sh fuzz
	tools/run-fuzzers.sh $(FUZZ_SECONDS) $(FUZZ_JOBS)

clean:
	rm -rf build
