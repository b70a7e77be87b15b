# A thin front for the CMake presets. Every target installs what is missing first.

JOBS ?= $(shell nproc)
ARGS ?=
FUZZ_SECONDS ?= 600

.PHONY: all run test bench soak bench-build sanitize sanitize-build fuzz tidy format clean setup setup-checks

all: build/build.ninja
	@cmake --build --preset release -j $(JOBS)

## Plays the sample. `make run ARGS="--set dedicated=1"` hosts it.
run: build/build.ninja
	@cmake --build --preset release -j $(JOBS) --target game
	build/bin/rk3d $(ARGS)

test: all
	@ctest --preset release -j $(JOBS)

bench: bench-build
	@for program in build/bin/*_bench; do $$program --benchmark_filter=-Soak || exit; done

## An hour of game time with 32 bots, in a few minutes.
soak: bench-build
	@build/bin/game_bench --benchmark_filter=Soak

bench-build: build/build.ninja
	@cmake --build --preset release -j $(JOBS) --target benchmarks

## The tests under AddressSanitizer and UBSan.
sanitize: sanitize-build
	@ctest --preset sanitize -j $(JOBS)

fuzz: sanitize-build
	@tools/fuzz.sh $(FUZZ_SECONDS)

sanitize-build: build-sanitize/build.ninja
	@cmake --build --preset sanitize -j $(JOBS)

tidy: build-sanitize/build.ninja
	git ls-files 'platform/*.cpp' 'rkCode/*.cpp' 'editor/*.cpp' | \
		xargs -P $(JOBS) -n 1 clang-tidy-19 -p build-sanitize --quiet --extra-arg=-fno-caret-diagnostics

format: setup-checks
	git ls-files '*.h' '*.cpp' | xargs clang-format-19 -i

clean:
	rm -rf build build-sanitize

build/build.ninja: | setup
	cmake --preset release

build-sanitize/build.ninja: | setup-checks
	cmake --preset sanitize

setup:
	@tools/setup.sh build

setup-checks:
	@tools/setup.sh build check
