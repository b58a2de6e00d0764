# The front door: every build and test step, with the packages it needs.
#
#   make            the release program at build/release/datapairs
#   make run        build it and run it on examples/raw1.dat
#   make test       build and run the whole test suite

MAKEFLAGS += --no-print-directory

BUILD_PACKAGES := cmake:cmake g++:c++ make:make
TEST_PACKAGES := $(BUILD_PACKAGES) libgtest-dev
RELEASE_DIR := build/release

.PHONY: all run test build-deps test-deps

all: build-deps $(RELEASE_DIR)/CMakeCache.txt
	cmake --build --preset release --target datapairs --parallel

run: all
	cd examples && ../$(RELEASE_DIR)/datapairs

test: test-deps $(RELEASE_DIR)/CMakeCache.txt
	cmake --build --preset release --parallel
	ctest --preset release --parallel 2

build-deps:
	@tools/ensure-packages $(BUILD_PACKAGES)

test-deps:
	@tools/ensure-packages $(TEST_PACKAGES)

$(RELEASE_DIR)/CMakeCache.txt:
	cmake --preset release
