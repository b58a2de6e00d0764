# The front door: every build and test step, with the packages it needs.
#
#   make                the release program at build/release/datapairs
#   make run            build it and run it on examples/raw1.dat
#   make test           build and run the whole test suite
#   make test-sanitize  the test suite under AddressSanitizer and UndefinedBehaviorSanitizer
#   make test-steady    the test suite 20 times on a busy machine, then 10 on two cores
#                       (STEADY_RUNS, STEADY_PINNED_RUNS): no test may fail without a fault
#   make coverage       clang's coverage of the product over the whole suite, branches too,
#                       into build/coverage/
#   make fuzz           run each fuzz target for FUZZ_SECONDS (default 60)
#   make lint           clang-format, clang-tidy and cppcheck
#   make bench          benchmarks of loading, ordering and listing a million records
#   make bench-run      whole runs on a million values against a floor program
#   make bench-ratio    the ordering on each shape against random values, at 1 and 10 million
#   make windows        cross-build datapairs.exe for 32-bit (i686) and 64-bit Windows
#   make test-windows   the Windows builds' tests under Wine
#   make clean-wine32   remove what make test-windows set up for the 32-bit Wine under qemu
#   make package        build/: the Debian source and binary packages (dpkg-buildpackage),
#                       a .tar.gz, a zip for each Windows build, SHA256SUMS
#   make check-package  install the Debian package, try it, remove it; its autopkgtest;
#                       lintian; the zips; a plain install; the versions; two more builds,
#                       byte for byte
#
# Every step runs JOBS compiles (and tests) at once, one a core by default:
# JOBS=2 make test.

MAKEFLAGS += --no-print-directory

# Dates in built files (the manual page, the changelog, the packages) are the
# last commit's, so that a build of one commit can be repeated byte for byte.
SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct 2>/dev/null)
ifneq ($(SOURCE_DATE_EPOCH),)
export SOURCE_DATE_EPOCH
endif

BUILD_PACKAGES := cmake:cmake g++:c++ make:make libedit-dev
TEST_PACKAGES := $(BUILD_PACKAGES) libgtest-dev libvterm-dev pkg-config:pkg-config strace locales \
  ncurses-bin:infocmp ncurses-base unicode-data python3 valgrind
SANITIZE_PACKAGES := $(TEST_PACKAGES) clang libclang-rt-14-dev
COVERAGE_PACKAGES := $(TEST_PACKAGES) clang libclang-rt-14-dev llvm-14:llvm-cov-14
LINT_PACKAGES := $(TEST_PACKAGES) clang-tidy cppcheck
BENCH_PACKAGES := $(BUILD_PACKAGES) libbenchmark-dev hyperfine time:/usr/bin/time
WINDOWS_PACKAGES := $(BUILD_PACKAGES) g++-mingw-w64-i686 g++-mingw-w64-x86-64 googletest groff-base:groff
WINE_PACKAGES := $(TEST_PACKAGES) wine wine64
PACKAGE_PACKAGES := $(TEST_PACKAGES) dpkg-dev debhelper gzip zip git g++-mingw-w64-i686 g++-mingw-w64-x86-64 \
  groff-base:groff
CHECK_PACKAGE_PACKAGES := lintian man-db groff-base unzip binutils-mingw-w64-i686 git autopkgtest

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Said once, here, for every build and test run below and the scripts they start.
export JOBS
export CMAKE_BUILD_PARALLEL_LEVEL := $(JOBS)
export CTEST_PARALLEL_LEVEL := $(JOBS)

# Configures a preset: the one way every target does it. Run each time, so that
# a build configured before its packages were installed finds them now; it
# takes a moment when nothing has changed.
configure = cmake --preset $(1) >/dev/null

FUZZ_SECONDS ?= 60
FUZZ_TARGETS := data_file dialogue
# The sources clang-tidy reads: those the release build compiles in the
# program's folders, so that the build's choice of platform files
# (DATAPAIRS_PLATFORM in CMakeLists.txt) is the lint's too.
lint_sources = sed -n 's,^ *"file": "$(CURDIR)/\(\(driver\|table\|io\|platform\|fuzz\|tests\)/[^"]*\)"$$,\1,p' \
  build/release/compile_commands.json | sort -u
FORMATTED := $(wildcard */*.cpp */*.h tests/support/*.cpp tests/support/*.h)

RATIO_RUNS ?= 5

.PHONY: all run test test-steady test-sanitize coverage fuzz lint bench bench-run bench-ratio windows test-windows package \
  check-package clean-wine32

all:
	@tools/ensure-packages $(BUILD_PACKAGES)
	$(call configure,release)
	cmake --build --preset release --target datapairs datapairs_docs

run: all
	cd examples && ../build/release/datapairs

test:
	@tools/ensure-packages $(TEST_PACKAGES)
	$(call configure,release)
	cmake --build --preset release
	ctest --preset release

test-steady:
	@tools/ensure-packages $(TEST_PACKAGES) util-linux:taskset
	$(call configure,release)
	cmake --build --preset release
	tools/test-steady

test-sanitize:
	@tools/ensure-packages $(SANITIZE_PACKAGES)
	$(call configure,sanitize)
	cmake --build --preset sanitize
	ctest --preset sanitize

coverage:
	@tools/ensure-packages $(COVERAGE_PACKAGES)
	$(call configure,coverage)
	cmake --build --preset coverage
	rm -rf build/coverage/profiles
	ctest --preset coverage
	tools/coverage-report

# Each fuzz target runs for FUZZ_SECONDS from the committed corpus; what it
# finds, and its whole log, go to build/fuzz-findings/, and a target that
# fails fails the step.
fuzz:
	@tools/ensure-packages $(SANITIZE_PACKAGES)
	$(call configure,sanitize)
	cmake --build --preset sanitize --target $(FUZZ_TARGETS:=_fuzzer)
	@mkdir -p build/fuzz-findings
	@for target in $(FUZZ_TARGETS); do \
	  mkdir -p build/fuzz-corpus/$$target || exit 1; \
	  log=build/fuzz-findings/$$target.log; \
	  build/sanitize/fuzz/$${target}_fuzzer -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
	    -print_final_stats=1 -artifact_prefix=build/fuzz-findings/$$target- \
	    build/fuzz-corpus/$$target fuzz/corpus/$$target >$$log 2>&1; \
	  status=$$?; \
	  grep -E '^(Done|stat::number_of_executed_units|==[0-9]+== ERROR)|property broken' $$log; \
	  if [ $$status -ne 0 ]; then \
	    echo "make fuzz: the $$target fuzzer failed with status $$status; see $$log" >&2; exit 1; \
	  fi; \
	done

lint:
	@tools/ensure-packages $(LINT_PACKAGES) clang-format
	$(call configure,release)
	clang-format --dry-run --Werror $(FORMATTED)
	$(lint_sources) | xargs -P $(JOBS) -n 4 clang-tidy -p build/release --quiet
	cppcheck --std=c++17 --language=c++ --library=googletest --library=posix \
	  --enable=warning,style,performance,portability --inline-suppr --error-exitcode=1 --quiet \
	  --suppressions-list=tools/cppcheck-suppressions.txt -I . driver table io platform fuzz tests

bench:
	@tools/ensure-packages $(BENCH_PACKAGES)
	$(call configure,release)
	cmake --build --preset release --target datapairs_table_bench
	build/release/bench/datapairs_table_bench --benchmark_repetitions=5 \
	  --benchmark_report_aggregates_only=true

bench-ratio:
	@tools/ensure-packages $(BENCH_PACKAGES)
	$(call configure,release)
	cmake --build --preset release --target datapairs_ordering_ratio
	build/release/bench/datapairs_ordering_ratio 1000000 $(RATIO_RUNS)
	build/release/bench/datapairs_ordering_ratio 10000000 $(RATIO_RUNS)

bench-run:
	@tools/ensure-packages $(BENCH_PACKAGES)
	$(call configure,release)
	cmake --build --preset release --target datapairs datapairs_floor_program datapairs_bench_files
	tools/bench-run

windows:
	@tools/ensure-packages $(WINDOWS_PACKAGES)
	$(call configure,windows-i686)
	cmake --build --preset windows-i686
	$(call configure,windows-x86_64)
	cmake --build --preset windows-x86_64

test-windows: windows
	@tools/ensure-packages $(WINE_PACKAGES)
	$(call configure,release)
	cmake --build --preset release --target datapairs_e2e_tests datapairs_console_tests
	tools/test-windows

clean-wine32:
	tools/setup-wine32 --remove

package:
	@tools/ensure-packages $(PACKAGE_PACKAGES)
	tools/make-packages

check-package: package all
	@tools/ensure-packages $(CHECK_PACKAGE_PACKAGES)
	tools/check-package
