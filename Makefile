# The README's commands: `make run`, `make check` for everyday work, `make test`.
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
WEB_BUILD ?= build-web
WEB_PORT ?= 8000
# Seconds per fuzz target: a short step in `make test`, a long run in `make fuzz`.
FUZZ_TEST_SECONDS ?= 60
FUZZ_SECONDS ?= 1800
# Fuzz targets at once in `make test`, beside the test trees.
FUZZ_TEST_JOBS ?= 4
JOBS ?= $(shell nproc)

PREFIX ?= /usr/local

.PHONY: run check test deps deps-test build build-asan build-fuzz fuzz web-import-libs web run-web test-web install deb clean

# What building and running need; the tests' tools come with deps-test.
deps:
	@sh tools/install-deps.sh run

deps-test:
	@sh tools/install-deps.sh test

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# The everyday loop: the native build and its tests without real programs
# or windows (the e2e.* tests).
check: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -E '^e2e\.'

run: build
	@[ -n "$$DISPLAY$$WAYLAND_DISPLAY" ] || { echo "make run opens the editor's window: it needs a display (DISPLAY or WAYLAND_DISPLAY)"; exit 1; }
	cd $(BUILD)/zept && ./zept

$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DZEPT_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug

build-asan: deps-test $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)

$(FUZZ_BUILD)/build.ninja:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DZEPT_FUZZ=ON

build-fuzz: deps-test $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

# The browser build: the whole suite in one web page (index.html, .js, .wasm, .data).
# Its DATA/ and font table come from the native build.
$(WEB_BUILD)/build.ninja: | web-import-libs
	emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEPT_NATIVE_BUILD=$(abspath $(BUILD))

# The page's import worker's libraries (assimp, GEOS, zlib) for
# WebAssembly, from Debian's sources; built once per version.
web-import-libs: deps-test
	JOBS=$(JOBS) sh tools/web_import_libs.sh $(WEB_BUILD)/import-libs

web: deps-test build web-import-libs $(WEB_BUILD)/build.ninja
	cmake --build $(WEB_BUILD) -j $(JOBS)

run-web: web
	@echo "ZEPT Designer in your browser: http://localhost:$(WEB_PORT)/  (Ctrl+C stops the server)"
	python3 tools/serve_web.py $(WEB_BUILD) $(WEB_PORT)

# The page in Debian's chromium, driven by puppeteer-core (pinned in tests/web/).
test-web: web
	sh tests/web/run.sh $(BUILD) $(WEB_BUILD)

# The fuzz targets run beside the test trees, FUZZ_TEST_JOBS at a time, each
# for FUZZ_TEST_SECONDS; their lines are shown at the end.
test: deps-test build build-asan build-fuzz web
	@mkdir -p $(FUZZ_BUILD)/fuzz; \
	FUZZ_JOBS=$(FUZZ_TEST_JOBS) sh fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_TEST_SECONDS) > $(FUZZ_BUILD)/fuzz/test.log 2>&1 & fuzz=$$!; \
	status=0; \
	(cd $(BUILD) && ctest --output-on-failure -j $(JOBS)) || status=1; \
	(cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)) || status=1; \
	sh tests/web/run.sh $(BUILD) $(WEB_BUILD) || status=1; \
	wait $$fuzz || status=1; \
	cat $(FUZZ_BUILD)/fuzz/test.log; \
	exit $$status

# Every fuzz target for FUZZ_SECONDS (or only FUZZ_TARGETS), two at a time.
fuzz: build-fuzz
	sh fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# Installs into PREFIX (use sudo for a system prefix).
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package in $(BUILD)/; install it with `sudo apt install ./build/zept_*.deb`.
deb: deps-test build
	cd $(BUILD) && cpack

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(WEB_BUILD)
