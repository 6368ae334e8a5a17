# Front door: `make run` builds and starts Purlane, `make test` builds and runs every test.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
ifeq ($(CI),true)
CMAKE_FLAGS += -DPURLANE_WERROR=ON
endif
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

.PHONY: all run install test bench fuzz deps build clean format format-check

all: build

deps:
	@scripts/install-deps

build: deps
	@test -f build/release/CMakeCache.txt || cmake -S . -B build/release $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DPURLANE_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build build/release -j $(JOBS) --target purlane purlane_reference

# Ctrl-C ends Purlane as F10 does, not as a failed build.
run: build
	@echo ./build/release/purlane
	@trap 'exit 0' INT; ./build/release/purlane

# Puts `purlane` on the PATH, its manual page in share/man/man1 and its bash, zsh and fish
# completions in those shells' folders: under /usr/local by default, or PREFIX=~/.local for
# one user (DESTDIR for a package's staging folder).
PREFIX ?= /usr/local
install: build
	DESTDIR=$(DESTDIR) cmake --install build/release --prefix $(PREFIX)

test: deps
	@test -f build/test/CMakeCache.txt || cmake -S . -B build/test $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DPURLANE_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build build/test -j $(JOBS)
	cd build/test && ctest --output-on-failure -j $(JOBS)

bench: deps
	@test -f build/bench/CMakeCache.txt || cmake -S . -B build/bench $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DPURLANE_TESTS=OFF -DPURLANE_BENCH=ON $(CMAKE_FLAGS)
	cmake --build build/bench -j $(JOBS)
	@for b in build/bench/bench/bench_*; do [ -x "$$b" ] && { echo "== $$b"; "$$b" || exit 1; }; done

# Each reader's libFuzzer harness for FUZZ_SECONDS, all at once; clang's own
# build, instrumented, beside the others.
FUZZ_SECONDS ?= 60
FUZZ_HARNESSES := fuzz_keys fuzz_measurements fuzz_vit fuzz_knit_state fuzz_options
fuzz: deps
	@test -f build/fuzz/CMakeCache.txt || CC=clang CXX=clang++ cmake -S . -B build/fuzz $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPURLANE_TESTS=OFF -DPURLANE_SANITIZE=ON -DPURLANE_FUZZ=ON $(CMAKE_FLAGS)
	cmake --build build/fuzz -j $(JOBS) --target $(FUZZ_HARNESSES)
	@scripts/fuzz build/fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build

# The house style is .clang-format; CI refuses a tree that differs from it.
format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check: deps
	@git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
