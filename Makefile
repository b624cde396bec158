# Zelvoria — one entry point for building, running and testing.
#   make        build the game into build/zelvoria
#   make run    install what is missing, build the game (not the tests), play
#   make test   install what is missing, build, run every test
#   make bench  build and run the benchmarks
#   make asan   the game and every test under AddressSanitizer + UBSan (clang), and the suite run
#   make soak   a 2,000-board autoplay on the desktop and on a phone, in that build
#   make fuzz   every libFuzzer target for FUZZ_SECONDS (default 120) each, in that build
#   make tsan   the threaded parts' tests under ThreadSanitizer
#   make sanitizers  asan, soak and fuzz as CI runs them (60 s a fuzz target)
#   make install   install the game under PREFIX (default /usr/local); DESTDIR stages it elsewhere
#   make package   build a Debian package (build/zelvoria_<version>_<arch>.deb)
#   make web       the game for a browser (Emscripten) into build-web/, a folder of static files
#   make web-serve  that folder on http://127.0.0.1:8080 (the loopback only)
#   make web-test  the browser tests (headless Chromium, a phone's screen and a desktop's)
#   make bench-web  the web build's budgets, beside the native build's figures

BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

PACKAGES := cmake g++ make pkg-config \
	libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev \
	fonts-noto-color-emoji fonts-dejavu-core unicode-data \
	libopenal-dev libsndfile1-dev libsqlite3-dev libssl-dev zlib1g-dev \
	libdbus-1-dev dbus-daemon gettext libglib2.0-bin libx11-dev sway \
	libavformat-dev libavcodec-dev libswscale-dev libavutil-dev \
	nlohmann-json3-dev libcli11-dev \
	libgtest-dev libgmock-dev libbenchmark-dev \
	xvfb xauth xdg-utils xdg-user-dirs xclip xdotool openbox \
	clang-format clang-tidy \
	clang libclang-rt-14-dev \
	desktop-file-utils appstream dpkg-dev lintian

FUZZ_SECONDS ?= 120

# The web build: its libraries come from Debian's sources (tools/web/build-deps.sh, cached outside
# the clone), its pictures and sounds from the native build's generators, its tests drive Debian's
# Chromium with puppeteer-core from npm.
WEB_BUILD_DIR ?= build-web
WASM_BUILD_DIR ?= build-wasm
WEB_PACKAGES := emscripten vorbis-tools python3 dpkg-dev
WEB_TEST_PACKAGES := chromium
EMSCRIPTEN_ENV := NODE_PATH=/usr/share/nodejs

.PHONY: all build deps configure run test bench asan soak fuzz tsan sanitizers install package clean \
	web web-deps web-serve web-test web-test-deps bench-web

# Packages first, so a machine without them gets the install hint rather than a CMake error.
all: deps
	@$(MAKE) --no-print-directory build

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = "0" ]; then \
	    echo "Installing:$$missing"; \
	    apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; \
	  else \
	    echo "Zelvoria needs Debian packages that are not installed. Run:"; \
	    echo "  sudo apt-get install$$missing"; \
	    echo "then run make again."; \
	    exit 1; \
	  fi; \
	fi

$(BUILD_DIR)/CMakeCache.txt:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

configure: $(BUILD_DIR)/CMakeCache.txt

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The game and what it plays with (its video decoder, pictures, sounds and clips); not the tests.
run: deps
	@$(MAKE) --no-print-directory configure
	cmake --build $(BUILD_DIR) --target zelvoria -j $(JOBS)
	./$(BUILD_DIR)/zelvoria

test: deps
	@$(MAKE) --no-print-directory build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: deps
	@$(MAKE) --no-print-directory build
	cmake --build $(BUILD_DIR) --target zelvoria_bench -j $(JOBS)
	./$(BUILD_DIR)/zelvoria_bench

asan: deps
	@$(MAKE) --no-print-directory build
	JOBS=$(JOBS) .ci/sanitizers build suite

soak: deps
	@$(MAKE) --no-print-directory build
	JOBS=$(JOBS) .ci/sanitizers build soak

fuzz: deps
	@$(MAKE) --no-print-directory build
	JOBS=$(JOBS) FUZZ_SECONDS=$(FUZZ_SECONDS) .ci/sanitizers build fuzz

tsan: deps
	@$(MAKE) --no-print-directory build
	JOBS=$(JOBS) bash tests/tsan/run.sh $(BUILD_DIR)/tsan

sanitizers: deps
	@$(MAKE) --no-print-directory build
	JOBS=$(JOBS) .ci/sanitizers
install: deps
	@$(MAKE) --no-print-directory build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

package: deps
	@$(MAKE) --no-print-directory build
	cd $(BUILD_DIR) && cpack -G DEB

web-deps:
	@$(MAKE) --no-print-directory deps PACKAGES="$(PACKAGES) $(WEB_PACKAGES)"

web: web-deps
	@$(MAKE) --no-print-directory build
	@prefix=$$(JOBS=$(JOBS) tools/web/build-deps.sh) && \
	$(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(WASM_BUILD_DIR) -DCMAKE_BUILD_TYPE=Release \
		-DZELVORIA_WEB_DEPS="$$prefix" >/dev/null && \
	$(EMSCRIPTEN_ENV) cmake --build $(WASM_BUILD_DIR) -j $(JOBS) && \
	tools/web/package.sh $(WASM_BUILD_DIR) $(BUILD_DIR) $(WEB_BUILD_DIR)

web-serve: web
	python3 tools/web/serve.py $(WEB_BUILD_DIR)

# Node.js and npm from Debian unless the machine has them already (another Node.js brings its own npm).
web-test-deps:
	@node=""; command -v npm >/dev/null 2>&1 || node="nodejs npm"; \
	$(MAKE) --no-print-directory deps PACKAGES="$(PACKAGES) $(WEB_PACKAGES) $(WEB_TEST_PACKAGES) $$node"
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error

web-test: web-test-deps
	@$(MAKE) --no-print-directory web
	node tests/web/run.mjs $(WEB_BUILD_DIR)

bench-web: web-test-deps
	@$(MAKE) --no-print-directory web
	node tests/web/bench.mjs $(WEB_BUILD_DIR) $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR) build-asan
