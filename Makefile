# toyshelf: `make run` plays the game, `make test` runs every test.
# Both first install what is missing (Debian packages), then configure and build.

PRESET ?= dev
BUILD_DIR := build/$(PRESET)
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=

PACKAGES := cmake make g++ pkg-config ccache \
  libgtest-dev libgmock-dev libbenchmark-dev \
  nlohmann-json3-dev libglm-dev libstb-dev libbullet-dev libvorbis-dev libogg-dev python3-fonttools \
  libsdl2-dev libopenal-dev libgles-dev libegl-dev \
  libgl1-mesa-dri libegl-mesa0 openjdk-17-jdk-headless xvfb xauth

.PHONY: deps configure build test run bench clean fuzz crash-test

deps:
	@missing=""; \
	for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  if [ "$$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi; \
	  $$sudo apt-get update && \
	  $$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; \
	fi

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

test: build
	ctest --preset $(PRESET)

run: build
	./$(BUILD_DIR)/app/toyshelf $(ARGS)

bench: build
	@for b in $(BUILD_DIR)/bench/*_bench; do echo "== $$b"; $$b; done

# libFuzzer on each fuzz target for FUZZ_SECONDS, starting from its checked-in corpus; new
# inputs and crashes go to build/fuzz/found/<target>/ (copy a crash into the corpus once fixed).
FUZZ_SECONDS ?= 45
FUZZ_TARGETS := store records script options
fuzz: deps
	@dpkg -s clang >/dev/null 2>&1 || { if [ "$$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi; \
	  $$sudo apt-get update && $$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends clang; }
	@cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS) --target $(addsuffix _fuzz,$(FUZZ_TARGETS))
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p build/fuzz/found/$$t && echo "== $$t ($(FUZZ_SECONDS) s)" && \
	  ./build/fuzz/tests/fuzz/$${t}_fuzz -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=build/fuzz/found/$$t/ build/fuzz/found/$$t tests/fuzz/corpus/$$t || exit 1; \
	done

# The long crash test: the runner killed with SIGKILL 1,000 times while it saves.
CRASH_KILLS ?= 1000
crash-test: build
	./$(BUILD_DIR)/tests/crash/toyshelf_crash_test --kills $(CRASH_KILLS)

clean:
	rm -rf build
