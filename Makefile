# The two commands of the README: `make run` and `make test`.
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
WEB_BUILD ?= build-web
WEB_PORT ?= 8000
# Seconds per fuzz target: a short step in `make test`, a long run in `make fuzz`.
FUZZ_TEST_SECONDS ?= 60
FUZZ_SECONDS ?= 1800
JOBS ?= $(shell nproc)

PREFIX ?= /usr/local

.PHONY: run test deps build build-asan build-fuzz fuzz web run-web test-web install deb clean

deps:
	@sh tools/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@[ -n "$$DISPLAY$$WAYLAND_DISPLAY" ] || { echo "make run opens the editor's window: it needs a display (DISPLAY or WAYLAND_DISPLAY)"; exit 1; }
	cd $(BUILD)/zept && ./zept

$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DZEPT_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug

build-asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)

$(FUZZ_BUILD)/build.ninja:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DZEPT_FUZZ=ON

build-fuzz: deps $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

# The browser build: the whole suite in one web page (index.html, .js, .wasm, .data).
# Its DATA/ and font table come from the native build.
$(WEB_BUILD)/build.ninja:
	emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEPT_NATIVE_BUILD=$(abspath $(BUILD))

web: build $(WEB_BUILD)/build.ninja
	cmake --build $(WEB_BUILD) -j $(JOBS)

run-web: web
	@echo "ZEPT Designer in your browser: http://localhost:$(WEB_PORT)/  (Ctrl+C stops the server)"
	python3 tools/serve_web.py $(WEB_BUILD) $(WEB_PORT)

# The page in Debian's chromium, driven by puppeteer-core (pinned in tests/web/).
test-web: web
	sh tests/web/run.sh $(BUILD) $(WEB_BUILD)

test: build build-asan build-fuzz web
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)
	sh tests/web/run.sh $(BUILD) $(WEB_BUILD)
	sh fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_TEST_SECONDS)

# Every fuzz target for FUZZ_SECONDS (or only FUZZ_TARGETS), two at a time.
fuzz: build-fuzz
	sh fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# Installs into PREFIX (use sudo for a system prefix).
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package in $(BUILD)/; install it with `sudo apt install ./build/zept_*.deb`.
deb: build
	cd $(BUILD) && cpack

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(WEB_BUILD)
