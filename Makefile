# Two commands do all set-up: `make run` (install, build, play) and `make test` (install, build
# with sanitizers, run every test). Builds go to build/ (play) and build-test/ (tests).
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
ifeq ($(CI),true)
  CMAKE_FLAGS += -DGRANDSET_WERROR=ON
endif

PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: run test build build-test deps bench clean install fuzz soak deb web web-serve

deps:
	@bash scripts/install-deps

build: deps
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRANDSET_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build build -j $(JOBS)

run: build
	./build/app/grandset $(ARGS)

build-test: deps
	cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGRANDSET_SANITIZE=ON -DGRANDSET_BENCH=OFF \
	  -DGRANDSET_WEB_BUILD=$(CURDIR)/build-web $(CMAKE_FLAGS)
	cmake --build build-test -j $(JOBS)

# The tests include the web version's: its page in Chromium and its wasm build under node.
test: build-test web
	bash scripts/run-tests build-test

# The web version (WebAssembly, from Debian's emscripten and Debian's sources of its libraries,
# built once into ~/.cache/grandset-web) as a static site in build-web/site; `make web-serve`
# serves it on http://127.0.0.1:$(WEB_PORT)/.
WEB_PORT ?= 8080
web: deps
	JOBS=$(JOBS) bash scripts/build-web build-web

web-serve: web
	python3 web/serve.py build-web/site $(WEB_PORT)

bench: deps
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DGRANDSET_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build build-bench -j $(JOBS)
	bash scripts/run-benchmarks build-bench

# `make install PREFIX=/usr DESTDIR=/tmp/stage`: the program, its data, desktop entry, icon,
# AppStream metadata and manual page under DESTDIR/PREFIX.
install: deps
	cmake -S . -B build-install -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRANDSET_TESTS=OFF -DGRANDSET_BENCH=OFF -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_FLAGS)
	cmake --build build-install -j $(JOBS)
	DESTDIR=$(DESTDIR) cmake --install build-install

# `make deb`: the Debian package, built by dpkg-buildpackage -us -uc -b from a copy of the tree:
# build-deb/grandset_VERSION_ARCH.deb, and the AppStream screenshots in build-deb/screenshots/.
deb: deps
	bash scripts/build-deb build-deb $(JOBS)

# Each fuzz target under libFuzzer for FUZZ_SECONDS (default 60), grown from fuzz/corpus/; only
# the FUZZ_TARGETS named, when given; FUZZ_PARALLEL of them at once (default 1).
FUZZ_SECONDS ?= 60
FUZZ_PARALLEL ?= 1
fuzz:
	@bash scripts/install-deps fuzz
	cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DGRANDSET_FUZZ=ON -DGRANDSET_TESTS=OFF -DGRANDSET_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build build-fuzz -j $(JOBS)
	FUZZ_PARALLEL=$(FUZZ_PARALLEL) bash scripts/run-fuzz build-fuzz $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# SOAK_GAMES automatic and as many monkey games (default 1,000 each) on the sanitized build, in
# parallel processes on every core; fails on any crash, sanitizer report, soft-lock or broken rule.
SOAK_GAMES ?= 1000
soak: build-test
	bash scripts/run-soak build-test $(SOAK_GAMES)

clean:
	rm -rf build build-test build-bench build-fuzz build-install build-deb build-web
