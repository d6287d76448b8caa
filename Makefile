# Thin wrapper over the CMake presets.
PRESET ?= dev
BUILD := build/$(PRESET)

.PHONY: all deps build run test fuzz package bench clean

all: build

deps:
	@scripts/install-deps.sh

build: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET)

# The program reads and writes its client files in the current directory.
run: build
	@mkdir -p data
	@cd data && ../$(BUILD)/quillmere

test: build
	@scripts/start-cups.sh
	@ctest --preset $(PRESET)

# The fuzz targets alone (clang, sanitizers on), each run for a bounded time;
# `make test PRESET=asan` runs them with the whole suite.
fuzz: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan --target fuzzers
	@ctest --preset asan -R '^fuzz_'

package: build
	@cd $(BUILD) && cpack -G DEB

bench: build
	@bench/run-all.sh $(BUILD)

clean:
	rm -rf build
