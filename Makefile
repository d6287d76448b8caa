# Thin wrapper over the CMake presets.
PRESET ?= dev
BUILD := build/$(PRESET)

.PHONY: all deps build run test bench clean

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

bench: build
	@bench/run-all.sh $(BUILD)

clean:
	rm -rf build
