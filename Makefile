# `make run` builds and runs the program; `make test` builds and passes the tests.
# Both first install whatever they need that is missing (Debian 12).

BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

# The sanitizer run keeps shared objects mapped at exit (so driver leaks are named and
# can be suppressed), and lets stdbuf's preload sit beside AddressSanitizer's runtime.
SANITIZE_ENV = LD_PRELOAD=$(abspath $(SANITIZE_BUILD))/tests/libkeep_loaded.so \
	ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=1 \
	LSAN_OPTIONS=suppressions=$(abspath tests/lsan.supp):print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: run test test-unit test-e2e test-sanitize bench build-tests

run:
	tools/install-deps.sh run
	cmake -S . -B $(BUILD) -DTAMSEL_TESTS=OFF -DTAMSEL_BENCH=OFF
	cmake --build $(BUILD) --target tamsel -j $(JOBS)
	$(BUILD)/tamsel

build-tests:
	tools/install-deps.sh test
	cmake -S . -B $(BUILD) -DTAMSEL_TESTS=ON -DTAMSEL_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS)

test: build-tests
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-unit: build-tests
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -L unit

test-e2e: build-tests
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -L e2e

test-sanitize:
	tools/install-deps.sh test
	cmake -S . -B $(SANITIZE_BUILD) -DTAMSEL_SANITIZE=ON -DTAMSEL_TESTS=ON -DTAMSEL_BENCH=OFF
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS)

bench: build-tests
	$(BUILD)/bench/tamsel_bench --benchmark_min_warmup_time=0.2
