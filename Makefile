# Two commands for a fresh machine: `make test` and `make run`.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps configure build test run bench fuzz soak clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The tests, the fuzz targets for a while, then the whole suite again under AddressSanitizer
# and UndefinedBehaviorSanitizer in build-asan.
test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@FUZZ_SECONDS=$${FUZZ_SECONDS:-15} scripts/run-fuzz
	@JOBS=$(JOBS) scripts/run-sanitized

run: build
	@scripts/run-demo $(BUILD)

bench: build
	@scripts/run-bench $(BUILD)
	@scripts/measure-cpu $(BUILD)

# A simulated week of the desktop program on the demo station (about an hour).
soak: build
	@SOAK_BUILD=$(BUILD) scripts/soak-desktop 7

fuzz: deps
	@scripts/run-fuzz

clean:
	rm -rf $(BUILD)
