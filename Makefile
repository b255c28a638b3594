# Two commands for a fresh machine: `make test` and `make run`.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# What `make run` needs: the two programs and the demo station, none of the tests.
RUN_TARGETS = tovarek2 tovarek2-sim demo-station

# CMake's build runs make again beneath this one, which would name every folder it enters.
MAKEFLAGS += --no-print-directory

.PHONY: deps configure build build-run package deb test run bench fuzz soak clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The Debian package of the install, build/tovarek2_VERSION_ARCH.deb, made by CPack.
package: build
	@cmake --build $(BUILD) --target package

# The package, and lintian's verdict on it: no errors.
deb: package
	@lintian --fail-on error $(BUILD)/tovarek2_*.deb && echo "lintian finds no errors"

# The tests (the package's among them), the fuzz targets for a while, then the whole suite
# again under AddressSanitizer and UndefinedBehaviorSanitizer in build-asan.
test: package
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@FUZZ_SECONDS=$${FUZZ_SECONDS:-15} scripts/run-fuzz
	@JOBS=$(JOBS) scripts/run-sanitized

build-run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target $(RUN_TARGETS)

run: build-run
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
