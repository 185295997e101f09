# Entry points for newcomers and CI. See README.md.
BUILD       ?= build
BUILD_ASAN  ?= build-asan
BUILD_FUZZ  ?= build-fuzz
BUILD_WIN   ?= build-windows
WIN_JOBS    ?= 8
CMAKE_FLAGS ?=
PROGRAM_DIR  = $(BUILD)/programma
# ccache keys on paths relative to the checkout, so clones and worktrees share hits.
export CCACHE_BASEDIR ?= $(CURDIR)

.PHONY: all deps deps-package deps-test configure build programs run package data-package test test-main \
        test-asan test-fuzz test-fresh bench clean windows windows-build windows-test windows-installer \
        test-windows-pronto

all: build

# What building and running the program needs; --package adds the packaging
# tools and --test the test-only ones (see the script).
deps:
	@scripts/install-deps
deps-package:
	@scripts/install-deps --package
deps-test:
	@scripts/install-deps --test

# The developer's build: the programs, the tests and the benchmarks.
configure: deps-test
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARDO_TESTS=ON -DVARDO_BENCH=ON $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD)

# The programs and the demo program folder only, with what they need and no
# test tool: what `make run` and `make package` build.
programs: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARDO_TESTS=OFF -DVARDO_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(BUILD)

# Starts the program on the demo program folder assembled by the build. The
# windows need a graphical session: without one, say so before anything is
# installed or built, rather than let Qt abort at start-up.
run:
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ] && [ -z "$$QT_QPA_PLATFORM" ]; then \
	  echo "make run: the program's windows need a graphical session, and neither DISPLAY nor WAYLAND_DISPLAY is set." >&2; \
	  echo "Run it from a terminal of a desktop session, or see README.md (vardo-cli, xvfb-run, QT_QPA_PLATFORM=offscreen)." >&2; \
	  exit 1; \
	fi
	@$(MAKE) --no-print-directory programs
	@if [ -x $(PROGRAM_DIR)/vardo ]; then \
	  cd $(PROGRAM_DIR) && exec ./vardo; \
	else \
	  echo "The windows are not built yet: showing the demo catalogue with vardo-cli."; \
	  $(PROGRAM_DIR)/vardo-cli catalogue check $(PROGRAM_DIR)/rudarivu.dat && \
	  $(PROGRAM_DIR)/vardo-cli brands $(PROGRAM_DIR)/rudarivu.dat; \
	fi

# The two Debian packages: the programs, $(BUILD)/vardo_<version>_<arch>.deb
# (CPack), and the demo program folder's data as the catalogue package,
# $(BUILD)/vardo-catalogo_<date>_all.deb.
package: deps-package programs
	cd $(BUILD) && cpack -G DEB
	bash packaging/pacchetto-catalogo.sh --demo $(PROGRAM_DIR) $(CURDIR)/demo/programma $(BUILD)

# The catalogue package of a maker's folder, without building anything (it
# needs only dpkg-deb, ar and xz): make data-package MAKER=/path/to/maker [OUT=dir]
OUT ?= .
data-package:
	@if [ -z "$(MAKER)" ]; then echo "usage: make data-package MAKER=/path/to/maker [OUT=dir]" >&2; exit 64; fi
	bash packaging/pacchetto-catalogo.sh "$(MAKER)" "$(OUT)"

# Every test: the main build, the libraries again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the fuzz corpora (plus a short fuzzing run).
test: test-main test-asan test-fuzz test-windows-pronto

test-main: build
	ctest --test-dir $(BUILD) --output-on-failure

test-asan: deps-test
	cmake -S . -B $(BUILD_ASAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVARDO_LIBS_ONLY=ON -DVARDO_SANITIZE=ON -DVARDO_BENCH=OFF
	cmake --build $(BUILD_ASAN)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(BUILD_ASAN) --output-on-failure -L 'catalogue|programmer|journal|jobs|cli'

test-fuzz: deps-test
	CXX=clang++ cmake -S . -B $(BUILD_FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARDO_LIBS_ONLY=ON -DVARDO_FUZZ=ON -DVARDO_BENCH=OFF
	cmake --build $(BUILD_FUZZ)
	ctest --test-dir $(BUILD_FUZZ) --output-on-failure -L fuzz

# Under wine on a loaded machine a test's run has once ended at once, in
# 0.04 s and without a line of the test's own output, and passed on every run
# after: the emulator, not the test. A failed test is therefore run once more;
# one that fails twice fails the tier, and the log keeps the failed run.
WIN_CTEST_REPEAT ?= --repeat until-pass:2

# The Windows tier inside `make test`, only where it costs minutes: MinGW and
# wine installed and the Windows Qt already in the cache (a cold Qt build is
# make windows' job, never the test run's). Otherwise it says so and passes.
test-windows-pronto:
	@if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null || ! command -v wine >/dev/null; then \
	  echo "Windows tier skipped: MinGW-w64 or wine not installed (make windows installs them)"; \
	elif ! prefisso=$$(scripts/windows-deps --pronto 2>/dev/null); then \
	  echo "Windows tier skipped: no Windows Qt in the cache yet (make windows builds it)"; \
	else \
	  cmake -S . -B $(BUILD_WIN) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	    -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64.cmake -DVARDO_WINDOWS_PREFIX="$$prefisso" \
	    -DVARDO_BENCH=OFF $(CMAKE_FLAGS) >/dev/null && \
	  cmake --build $(BUILD_WIN) --parallel $(WIN_JOBS) && \
	  ctest --test-dir $(BUILD_WIN) --output-on-failure $(WIN_CTEST_REPEAT) -j$(WIN_JOBS) -LE 'linux|installer'; \
	fi

# Windows, cross-built here: Qt and hidapi from Debian's sources into a cache
# outside the tree (~/.cache/vardo-windows, built once per version and
# configuration), the programs, the tests under wine (less the Linux-only
# ones, label "linux"), and the installer $(BUILD_WIN)/Vardo-<version>-win64.exe.
windows: windows-installer

windows-build:
	@scripts/install-deps windows
	@prefisso=$$(scripts/windows-deps) && \
	  cmake -S . -B $(BUILD_WIN) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	    -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64.cmake -DVARDO_WINDOWS_PREFIX="$$prefisso" \
	    -DVARDO_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(BUILD_WIN) --parallel $(WIN_JOBS)

windows-test: windows-build
	ctest --test-dir $(BUILD_WIN) --output-on-failure $(WIN_CTEST_REPEAT) -j$(WIN_JOBS) -LE 'linux|installer'

# The installer's test makes the installer, installs and uninstalls it under
# wine; the one it tested is kept.
windows-installer: windows-test
	ctest --test-dir $(BUILD_WIN) --output-on-failure -L installer
	cp $(BUILD_WIN)/packaging/prova-installatore/pacchetto/Vardo-*-win64.exe $(BUILD_WIN)/

# Not part of `make test`: a minimal Debian made with debootstrap under
# build-fresh/, `make package` there, and the packages through apt (root,
# network, several minutes; see the script).
test-fresh:
	scripts/prova-sistema-nuovo

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_FUZZ) $(BUILD_WIN)
