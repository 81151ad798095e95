# `make run` builds and runs the program; `make test` builds and passes the tests.
# Both first install whatever they need that is missing (with apt-get; elsewhere they name
# the packages for the system's own package manager and stop).

BUILD ?= build
CLANG_BUILD ?= build-clang
SANITIZE_BUILD ?= build-sanitize
WINDOWS_BUILD ?= build-windows
SDL3_ROOT ?= build-sdl3/root
PACKAGE_BUILD ?= build-package
PACKAGE_ROOT ?= build-package/debian12
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# WERROR=ON turns compiler warnings into errors (CI does).
WERROR ?= OFF
# BENCH=OFF leaves the benchmarks out of the test build (the SDL 3 run, whose other builds have them).
BENCH ?= ON

SOURCES = $(wildcard src/*.cpp src/*.h src/*/*.cpp src/*/*.h tests/*/*.cpp tests/*/*.h bench/*.cpp examples/*.cpp examples/*.h)

# The sanitizer run keeps shared objects mapped at exit (so driver leaks are named and
# can be suppressed), and lets stdbuf's preload sit beside AddressSanitizer's runtime.
SANITIZE_ENV = LD_PRELOAD=$(abspath $(SANITIZE_BUILD))/tests/libkeep_loaded.so \
	ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=1 \
	LSAN_OPTIONS=suppressions=$(abspath tests/harness/lsan.supp):print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

WINE_ENV = WINEPREFIX=$(abspath $(WINDOWS_BUILD))/wine WINEDEBUG=-all

.PHONY: run test test-unit test-e2e test-clang test-sanitize test-windows test-sdl3 package test-package chroots format \
	format-check lint bench build-tests

run:
	tools/install-deps.sh run
	cmake -S . -B $(BUILD) -DTAMSEL_TESTS=OFF -DTAMSEL_BENCH=OFF
	# Everything the install rules need too (icons, manual page, libraries), so that
	# `cmake --install $(BUILD)` works afterwards.
	cmake --build $(BUILD) -j $(JOBS)
	$(BUILD)/tamsel

# The test build's one configuration, which lint reads too.
CONFIGURE_TESTS = cmake -S . -B $(BUILD) -DTAMSEL_TESTS=ON -DTAMSEL_BENCH=$(BENCH) -DTAMSEL_WERROR=$(WERROR) \
	-DCMAKE_EXPORT_COMPILE_COMMANDS=ON

build-tests:
	tools/install-deps.sh test
	$(CONFIGURE_TESTS)
	cmake --build $(BUILD) -j $(JOBS)

test: build-tests
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-unit: build-tests
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -L unit

test-e2e: build-tests
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -L e2e

# The same tests, and the benchmarks, built with clang++.
test-clang:
	tools/install-deps.sh test
	tools/install-deps.sh check
	cmake -S . -B $(CLANG_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DTAMSEL_TESTS=ON -DTAMSEL_BENCH=ON \
		-DTAMSEL_WERROR=$(WERROR)
	cmake --build $(CLANG_BUILD) -j $(JOBS)
	cd $(CLANG_BUILD) && ctest --output-on-failure -j $(JOBS)

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer, the whole tree
# (benchmarks included) built with clang++: CI's clang build too, at half the compile time
# of GCC's sanitizers.
test-sanitize:
	tools/install-deps.sh test
	tools/install-deps.sh check
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DTAMSEL_SANITIZE=ON -DTAMSEL_TESTS=ON \
		-DTAMSEL_BENCH=ON -DTAMSEL_WERROR=$(WERROR)
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS)

# Cross-builds the program for Windows (MinGW-w64, against SDL cross-built from Debian's
# source package) and checks it under wine on a private X server.
test-windows: build-tests
	tools/install-deps.sh windows
	tools/windows-sdl.sh $(WINDOWS_BUILD)/sdl
	cmake -S . -B $(WINDOWS_BUILD)/tamsel -DCMAKE_TOOLCHAIN_FILE=$(abspath tools/mingw-w64.cmake) \
		-DCMAKE_PREFIX_PATH=$(abspath $(WINDOWS_BUILD))/sdl -DTAMSEL_WERROR=$(WERROR)
	cmake --build $(WINDOWS_BUILD)/tamsel -j $(JOBS)
	# The .zip, unpacked into an empty folder, is what runs under wine.
	cd $(WINDOWS_BUILD)/tamsel && cpack
	rm -rf $(WINDOWS_BUILD)/unpacked && mkdir -p $(WINDOWS_BUILD)/unpacked
	cd $(WINDOWS_BUILD)/unpacked && cmake -E tar xf ../tamsel/tamsel-*-windows-x86_64.zip	# The prefix made without a display, and its wine server let go before the tests: a
	# server still running from then would keep its display-less desktop for them.
	[ -d $(WINDOWS_BUILD)/wine ] || { $(WINE_ENV) DISPLAY= wine wineboot --init && $(WINE_ENV) wineserver -w; }
	# A game of its own cross-built against the unpacked .zip (SDL2.dll beside it), and its kit test.
	rm -rf $(WINDOWS_BUILD)/jeu && mkdir -p $(WINDOWS_BUILD)/jeu/src
	cp examples/balle.h examples/balle.cpp tests/package/CMakeLists.txt tests/package/test_balle.cpp $(WINDOWS_BUILD)/jeu/src
	cmake -S $(WINDOWS_BUILD)/jeu/src -B $(WINDOWS_BUILD)/jeu/build -DCMAKE_TOOLCHAIN_FILE=$(abspath tools/mingw-w64.cmake) \
		-DCMAKE_PREFIX_PATH="$$(ls -d $(abspath $(WINDOWS_BUILD))/unpacked/*);$(abspath $(WINDOWS_BUILD))/sdl"
	cmake --build $(WINDOWS_BUILD)/jeu/build -j $(JOBS)
	cp $(WINDOWS_BUILD)/unpacked/*/bin/SDL2.dll $(WINDOWS_BUILD)/jeu/build
	cd $(WINDOWS_BUILD)/jeu/build && $(WINE_ENV) DISPLAY= wine test_balle.exe && $(WINE_ENV) wineserver -w
	$(WINE_ENV) TAMSEL_WINDOWS_EXE=$$(ls $(abspath $(WINDOWS_BUILD))/unpacked/*/bin/tamsel.exe) \
		TAMSEL_WINDOWS_JEU=$(abspath $(WINDOWS_BUILD))/jeu/build/balle.exe $(BUILD)/tests/windows_tests
	$(WINE_ENV) wineserver -k || true

# The .deb and the .tar.gz (a release build installed under /usr).
package:
	tools/install-deps.sh run
	tools/install-deps.sh package
	cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DTAMSEL_TESTS=OFF \
		-DTAMSEL_BENCH=OFF -DTAMSEL_WERROR=$(WERROR)
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	cd $(PACKAGE_BUILD) && cpack

# The installed tree, the desktop entry, and the .deb installed on a fresh Debian 12 and
# started from its desktop entry there.
test-package: package build-tests
	tools/test-package.sh $(PACKAGE_BUILD) $(PACKAGE_ROOT)

# The chroots of test-sdl3 and test-package, made where they are missing (CI makes them in
# the background while it builds: they come from the network).
chroots:
	tools/install-deps.sh sdl3
	tools/install-deps.sh package
	# The SDL 3 run's test tools are installed in its chroot here too: hundreds of packages.
	tools/debian-chroot.sh sid $(SDL3_ROOT) tools/install-deps.sh test
	tools/debian-chroot.sh bookworm $(PACKAGE_ROOT) true

# The whole suite against SDL 3's SDL 2 layer (sdl2-compat), in a Debian unstable chroot.
test-sdl3:
	tools/install-deps.sh sdl3
	tools/debian-chroot.sh sid $(SDL3_ROOT) make test WERROR=$(WERROR) BENCH=OFF

format:
	tools/install-deps.sh check
	clang-format -i $(SOURCES)

format-check:
	tools/install-deps.sh check
	clang-format --dry-run --Werror $(SOURCES)

# clang-tidy with the checks of .clang-tidy, on the program's own code, with the compile
# commands of the test build's configuration (nothing is compiled).
lint:
	tools/install-deps.sh test
	tools/install-deps.sh check
	$(CONFIGURE_TESTS) >/dev/null
	# One clang-tidy a file, as many at once as there are jobs; any finding fails it.
	# Windows' own unit is not in the Linux build's compile commands.
	printf '%s\n' $(filter-out src/plateforme/windows.cpp,$(wildcard src/*.cpp src/*/*.cpp)) | xargs -P $(JOBS) -n 1 clang-tidy -p $(BUILD) --quiet

# The frame step on the headless driver, the whole process on a private X server, then
# the test kit's step.
bench: build-tests
	$(BUILD)/bench/tamsel_bench --benchmark_min_warmup_time=0.2
	$(BUILD)/bench/tamsel_bench_process
	$(BUILD)/bench/tamsel_bench_essai --benchmark_enable_random_interleaving=true

# libFuzzer on the recording reader for a minute (`make fuzz`; `make fuzz-rejoue`: on a whole
# replay of what it reads), built with clang++ under AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz, seeded with the recordings of
# tests/fuzz/corpus/enregistrement. What they find and keep, and any crashing input, go into
# build-fuzz, never into the tree.
FUZZ_BUILD ?= build-fuzz
CONFIGURE_FUZZ = cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DTAMSEL_FUZZ=ON -DTAMSEL_TESTS=OFF \
	-DTAMSEL_BENCH=OFF -DTAMSEL_EXAMPLES=OFF -DTAMSEL_WERROR=$(WERROR)

.PHONY: fuzz fuzz-rejoue

fuzz:
	tools/install-deps.sh run
	tools/install-deps.sh check
	$(CONFIGURE_FUZZ)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_enregistrement
	mkdir -p $(FUZZ_BUILD)/corpus/enregistrement
	$(FUZZ_BUILD)/tests/fuzz/fuzz_enregistrement -max_total_time=60 -artifact_prefix=$(abspath $(FUZZ_BUILD))/ \
		$(FUZZ_BUILD)/corpus/enregistrement tests/fuzz/corpus/enregistrement

# Each replay says its verdict on standard error: a line an input, kept in build-fuzz.
fuzz-rejoue:
	tools/install-deps.sh run
	tools/install-deps.sh check
	$(CONFIGURE_FUZZ)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_rejoue
	mkdir -p $(FUZZ_BUILD)/corpus/rejoue
	LSAN_OPTIONS=suppressions=$(abspath tests/harness/lsan.supp):print_suppressions=0 \
		$(FUZZ_BUILD)/tests/fuzz/fuzz_rejoue -max_total_time=60 -artifact_prefix=$(abspath $(FUZZ_BUILD))/ \
		$(FUZZ_BUILD)/corpus/rejoue tests/fuzz/corpus/enregistrement 2>$(FUZZ_BUILD)/fuzz-rejoue.log \
		|| { tail -n 60 $(FUZZ_BUILD)/fuzz-rejoue.log; exit 1; }
	tail -n 3 $(FUZZ_BUILD)/fuzz-rejoue.log

# CI's minute of fuzzing: the three targets built at once, then run side by side, a minute
# each, what each finds kept in build-fuzz as the targets above keep it.
.PHONY: fuzz-ci
fuzz-ci:
	tools/install-deps.sh run
	tools/install-deps.sh check
	$(CONFIGURE_FUZZ)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_enregistrement fuzz_rejoue fuzz_dessin
	mkdir -p $(FUZZ_BUILD)/corpus/enregistrement $(FUZZ_BUILD)/corpus/rejoue $(FUZZ_BUILD)/corpus/dessin \
		$(FUZZ_BUILD)/trouvailles
	$(FUZZ_BUILD)/tests/fuzz/fuzz_enregistrement -max_total_time=60 -artifact_prefix=$(abspath $(FUZZ_BUILD))/ \
		$(FUZZ_BUILD)/corpus/enregistrement tests/fuzz/corpus/enregistrement >$(FUZZ_BUILD)/fuzz.log 2>&1 & a=$$!; \
	LSAN_OPTIONS=suppressions=$(abspath tests/harness/lsan.supp):print_suppressions=0 \
		$(FUZZ_BUILD)/tests/fuzz/fuzz_rejoue -max_total_time=60 -artifact_prefix=$(abspath $(FUZZ_BUILD))/ \
		$(FUZZ_BUILD)/corpus/rejoue tests/fuzz/corpus/enregistrement >$(FUZZ_BUILD)/fuzz-rejoue.log 2>&1 & b=$$!; \
	(cd $(FUZZ_BUILD) && ./fuzz_dessin -max_total_time=60 -rss_limit_mb=2560 -artifact_prefix=trouvailles/ \
		corpus/dessin $(abspath tests/unit/goldens) $(abspath examples) >fuzz-dessin.log 2>&1) & c=$$!; \
	fautes=0; for p in $$a $$b $$c; do wait $$p || fautes=$$((fautes + 1)); done; \
	for f in fuzz fuzz-rejoue fuzz-dessin; do echo "== $$f"; tail -n 3 $(FUZZ_BUILD)/$$f.log; done; \
	[ $$fautes -eq 0 ] || { tail -n 60 $(FUZZ_BUILD)/fuzz*.log; exit 1; }

# The drawing calls' fuzz target (PNG files, text, BDF fonts, shapes) for a minute, in the same
# build; what it finds is left in $(FUZZ_BUILD)/trouvailles.
.PHONY: fuzz-dessin
fuzz-dessin:
	tools/install-deps.sh run
	tools/install-deps.sh check
	$(CONFIGURE_FUZZ)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_dessin
	mkdir -p $(FUZZ_BUILD)/corpus/dessin $(FUZZ_BUILD)/trouvailles
	cd $(FUZZ_BUILD) && ./fuzz_dessin -max_total_time=60 -rss_limit_mb=2560 -artifact_prefix=trouvailles/ \
		corpus/dessin $(abspath tests/unit/goldens) $(abspath examples)

# The examples as pages for a browser (build-web/examples/NAME.html, .js, .wasm), built with
# emscripten against SDL 2, zlib and libpng built once from Debian's source packages
# (tools/web-deps.sh, cached in build-web/prefix); the library installed there too, for a
# game's own page (docs/web.md).
WEB_BUILD ?= build-web
WEB_PREFIX = $(abspath $(WEB_BUILD))/prefix
# Emscripten's optimising link step runs JavaScript tools that need Debian's acorn.
WEB_ENV = NODE_PATH=/usr/share/nodejs
# The kit's tests that answer for the machine's own process and file system, not the
# browser's: a session played through Joue (which in a browser never returns), a child
# process, FIFOs, sparse files and links, Unix's process settings, a GL renderer named.
WEB_NODE_FILTER = -EnregistrementTest.PlayedThenReplayed*:EnregistrementTest.FingerprintsWrittenAnew*:EnregistrementTest.FailingReplayShowsTheRecordedPictureAndTheDifference:EnregistrementTest.PicturesThatAreNotARegularFileAreNotRead:Renderers/ImageJeuTest.EachFrameShowsItsPicturePixelExact/2:Renderers/ImageJeuTest.EachFrameShowsItsPicturePixelExact/3:Sessions/ImagesTest.*:EnregistrementTest.PicturesOnAFullDisk*:*FinTest.*:*MajTest.*:*DisquePleinTest.*:Files/FichierTest.RefusedWithItsReason/SparseHugeFile:Files/FichierTest.RefusedWithItsReason/Fifo:Files/FichierTest.RefusedWithItsReason/DevZero:Files/FichierTest.RefusedWithItsReason/LinkToItself:Variables/PrepareProcessusTest.*:FenetreTest.RendererIsAskedForVsyncAndRenderTargets

.PHONY: web test-web

web:
	tools/install-deps.sh web
	tools/web-deps.sh $(WEB_PREFIX)
	mkdir -p $(WEB_BUILD)
	$(WEB_ENV) emcmake cmake -G Ninja -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DSDL2_DIR=$(WEB_PREFIX)/lib/cmake/SDL2 \
		-DCMAKE_FIND_ROOT_PATH=$(WEB_PREFIX) -DCMAKE_INSTALL_PREFIX=$(WEB_PREFIX) -DTAMSEL_NODE_TESTS=ON \
		-DTAMSEL_WERROR=$(WERROR) >$(WEB_BUILD)/configure.log || { cat $(WEB_BUILD)/configure.log; exit 1; }
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)
	cmake --install $(WEB_BUILD) --component dev >/dev/null
	@for f in $(WEB_BUILD)/examples/*.html; do n=$${f%.html}; \
		echo "$$f: page $$(wc -c <$$f) B, script $$(wc -c <$$n.js) B, wasm $$(wc -c <$$n.wasm) B ($$(gzip -9c $$n.wasm | wc -c) B gzipped)"; done

# The pages in headless chromium (tests/web/test_pages.js, puppeteer-core from npm, its
# browser download skipped), pixel for pixel against the native kit's pictures of the same
# steps; a game's own page built against the installed library; the kit's own tests and the
# ball's recorded session under node.
test-web: web build-tests
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS) --target unit_tests_web balle_noeud sonnerie
	# GoogleTest's report is written once the last test has run: a run that ends before (a test that
	# hands its steps to the browser's main loop ends the whole process, status 0) fails here.
	cd $(WEB_BUILD)/tests/web && rm -f unit_tests_web.json && \
		node --no-experimental-fetch unit_tests_web.js --gtest_filter='$(WEB_NODE_FILTER)' --gtest_output=json:unit_tests_web.json && \
		test -s unit_tests_web.json
	# The ball's session replayed under node, exactly; with one fingerprint changed, it fails at
	# that step and writes the same PNG, byte for byte, as the native replay.
	cp examples/balle.tamsel $(WEB_BUILD)/tests/web/balle.tamsel
	cd $(WEB_BUILD)/tests/web && TAMSEL_REJOUE=balle.tamsel node --no-experimental-fetch balle_noeud.js
	sed 's/^etape 100 1603 60 54bf324f8ebab706$$/etape 100 1603 60 54bf324f8ebab707/' examples/balle.tamsel >$(WEB_BUILD)/tests/web/change.tamsel
	cp $(WEB_BUILD)/tests/web/change.tamsel $(BUILD)/tests/web-change.tamsel
	cd $(WEB_BUILD)/tests/web && ! TAMSEL_REJOUE=change.tamsel node --no-experimental-fetch balle_noeud.js
	! TAMSEL_REJOUE=$(BUILD)/tests/web-change.tamsel $(BUILD)/examples/balle
	cmp $(WEB_BUILD)/tests/web/change.tamsel.etape-100-obtenue.png $(BUILD)/tests/web-change.tamsel.etape-100-obtenue.png
	# The ball's page gzipped is at most 352 kB.
	[ $$(gzip -9c $(WEB_BUILD)/examples/balle.wasm | wc -c) -le 360448 ]
	# A game of its own, the ball, built with emcmake against the installed library.
	rm -rf $(WEB_BUILD)/jeu && mkdir -p $(WEB_BUILD)/jeu/src
	cp examples/balle.h examples/balle.cpp tests/web/jeu/CMakeLists.txt $(WEB_BUILD)/jeu/src
	emcmake cmake -G Ninja -S $(WEB_BUILD)/jeu/src -B $(WEB_BUILD)/jeu/build -DCMAKE_FIND_ROOT_PATH=$(WEB_PREFIX) >/dev/null
	cmake --build $(WEB_BUILD)/jeu/build
	# puppeteer-core as its lock file has it, once.
	mkdir -p $(WEB_BUILD)/npm
	cmp -s tests/web/package-lock.json $(WEB_BUILD)/npm/package-lock.json && [ -d $(WEB_BUILD)/npm/node_modules/puppeteer-core ] || \
		{ cp tests/web/package.json tests/web/package-lock.json $(WEB_BUILD)/npm && \
		cd $(WEB_BUILD)/npm && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund; }
	rm -rf $(WEB_BUILD)/attendus && mkdir -p $(WEB_BUILD)/attendus
	$(BUILD)/tests/web_attendu tests/web/scenarios.txt $(WEB_BUILD)/attendus >$(WEB_BUILD)/attendus/etapes.txt
	NODE_PATH=$(abspath $(WEB_BUILD))/npm/node_modules TAMSEL_PAGES=$(abspath $(WEB_BUILD))/examples \
		TAMSEL_PAGE_JEU=$(abspath $(WEB_BUILD))/jeu/build/balle.html TAMSEL_ATTENDUS=$(abspath $(WEB_BUILD))/attendus \
		TAMSEL_PAGE_SON=$(abspath $(WEB_BUILD))/tests/web/sonnerie.html \
		node tests/web/test_pages.js
