# Two commands on a fresh machine: `make run` and `make test`.
# SAN=1 builds with address and undefined-behaviour sanitizers, SAN=thread with the thread sanitizer.

PACKAGES := g++ cmake ninja-build pkg-config nlohmann-json3-dev libfmt-dev libsqlite3-dev sqlite3 \
            libcurl4-openssl-dev libssl-dev libcpp-httplib-dev libpng-dev libjpeg-dev libgtest-dev libgmock-dev libbenchmark-dev \
            rapidjson-dev
# A job per core, but no more than one for each 1.5 GB of memory free now (a compile takes up to
# that much), and at least one.
ifndef JOBS
  CORES := $(shell nproc)
  MEMORY_JOBS := $(shell awk '/^MemAvailable:/ { print int($$2 / 1572864) }' /proc/meminfo 2>/dev/null)
  JOBS := $(shell m=$(or $(MEMORY_JOBS),$(CORES)); [ "$$m" -ge 1 ] || m=1; [ "$$m" -le $(CORES) ] || m=$(CORES); echo $$m)
endif
# What the game's run needs: the game, its development backend and tools; `make test` builds the rest.
GAME_TARGETS := brackenmoor brackenmoor-backend brackenmoor-samples keysfile-generator
SECONDS_TO_RUN ?= 90

ifeq ($(SAN),1)
  BUILD_DIR := build/asan
  CMAKE_FLAGS := -DBM_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
  TEST_ENV := ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
else ifeq ($(SAN),thread)
  BUILD_DIR := build/tsan
  CMAKE_FLAGS := -DBM_TSAN=ON -DCMAKE_BUILD_TYPE=Debug
  TEST_ENV := TSAN_OPTIONS="halt_on_error=1 suppressions=$(CURDIR)/tests/sanitizers/tsan.supp"
else
  BUILD_DIR := build/release
  CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=RelWithDebInfo
  TEST_ENV :=
endif

.PHONY: run run-online test bench bench-check bench-build build build-game configure deps clean sample keysfile

run: build-game
	$(BUILD_DIR)/app/brackenmoor --seconds $(SECONDS_TO_RUN)

# The game against the development backend on a loopback port; the backend lists what reached it.
# SAVE_DIR=... runs on a save folder of your own (a second run on it is a returning player).
# The backend keeps its accounts and cloud saves in BACKEND_DIR between runs.
# GOOGLE_ACCOUNT=tester@example.com gives the phone that Google account: the built-in player then
# signs in with it, and uploads its save after its road; a second run on another save folder
# downloads that save, is asked which to keep and keeps the cloud's.
BACKEND_DIR ?= $(BUILD_DIR)/backend-state
run-online: build-game
	BACKEND_STATE_DIR=$(BACKEND_DIR) bash app/run-online.sh $(BUILD_DIR)/devbackend/brackenmoor-backend $(BUILD_DIR)/app/brackenmoor \
	  --seconds $(SECONDS_TO_RUN) $(if $(SAVE_DIR),--save-dir $(SAVE_DIR)) $(if $(GOOGLE_ACCOUNT),--google-account $(GOOGLE_ACCOUNT))

# Developer tools, never part of the game's run (see README.md).
sample: build-game
	$(BUILD_DIR)/devtools/samples/runner/brackenmoor-samples --save-dir $(or $(SAVE_DIR),$(error SAVE_DIR=DIR is needed))

keysfile: build-game
	cmake --build $(BUILD_DIR) --target keysfile

test: build
	cd $(BUILD_DIR) && $(TEST_ENV) ctest --output-on-failure -j $(JOBS)

# Every test program run whole, in a random order, three times over (REPEAT=N for another count):
# state one test leaves for the next shows here, not in `make test`, which runs each test alone.
.PHONY: test-shuffled
test-shuffled: build
	tests/shuffled.sh $(BUILD_DIR) $(JOBS)

bench: bench-build
	@for b in build/bench/bench/*; do if [ -x "$$b" ] && [ -f "$$b" ]; then echo "== $$b"; "$$b" || exit 1; fi; done

# Runs every benchmark (five repetitions where a benchmark sets none) and holds the guarded
# figures to their limits; fails when one misses, or when a benchmark program fails.
bench-check: bench-build
	@rm -rf build/bench/results && mkdir -p build/bench/results
	@for b in build/bench/bench/*; do if [ -x "$$b" ] && [ -f "$$b" ]; then echo "== $$b"; \
	  "$$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
	    --benchmark_out=build/bench/results/$$(basename $$b).json --benchmark_out_format=json || exit 1; fi; done
	build/bench/check/BenchCheck build/bench/results

bench-build: deps
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBM_BENCH=ON
	cmake --build build/bench -j $(JOBS) --target run_benchmarks BenchCheck

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)

build-game: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target $(GAME_TARGETS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  else \
	    echo "Missing Debian packages:$$missing"; \
	    echo "Install them with: sudo apt-get install$$missing"; exit 1; \
	  fi; \
	fi

clean:
	rm -rf build
