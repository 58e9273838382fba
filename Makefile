# The two commands of the README: `make play` and `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PRESET ?= default

.PHONY: setup build play test sanitize tsan bench fuzz fuzz-ci install package format format-check clean

setup:
	@scripts/setup

build: setup
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET) -j $(JOBS)

play: build
	scripts/play build/$(PRESET)

test: build
	SDL_AUDIODRIVER=dummy ctest --preset $(PRESET) -j $(JOBS)

sanitize:
	$(MAKE) test PRESET=sanitize

tsan: setup
	cmake --preset tsan >/dev/null
	cmake --build --preset tsan -j $(JOBS) --target platform_tests game_tests
	SDL_AUDIODRIVER=dummy ctest --preset tsan -j $(JOBS) -R '^(Task|Ad|Remote|Analytics|Attribution|Dispatcher)'

# Every reader of outside files under libFuzzer with the address and
# undefined-behaviour sanitizers, FUZZ_SECONDS each, from the shipped files.
# The fuzz targets are part of the sanitizer build, beside its tests.
FUZZ_SECONDS ?= 300
fuzz: setup
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize -j $(JOBS) --target inkway_fuzzers
	scripts/fuzz build/sanitize $(FUZZ_SECONDS) $(JOBS)

# The short fixed run CI makes.
fuzz-ci:
	$(MAKE) fuzz FUZZ_SECONDS=15

# The game as a desktop install under PREFIX, or as a Debian package in build/.
PREFIX ?= /usr/local
install: build
	cmake --install build/$(PRESET) --prefix $(PREFIX)

package: build
	cd build/$(PRESET) && cpack -G DEB
	@ls build/$(PRESET)/*.deb

bench: build
	build/$(PRESET)/inkway_bench

format: setup
	scripts/format

format-check: setup
	JOBS=$(JOBS) scripts/format --check

clean:
	rm -rf build
