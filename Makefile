# The README's commands. CMake and Ninja do the building; this file only
# checks the prerequisites and chooses the preset.

.PHONY: all build play test bench pictures install uninstall deb clean web web-node web-bench web-picture

all: build

build:
	@scripts/check-prereqs.sh play
	@cmake --preset release >/dev/null
	@cmake --build --preset release

# The game runs in play/, a working directory of its own, where the quote
# library lies and the score tables stay from run to run.
play: build
	@mkdir -p play
	@if [ -f build/mosai.dat ]; then cp -u build/mosai.dat play/mosai.dat; fi
	@cd play && ../build/lettermosaic

# The game for the browser, into build-web/site/: Emscripten compiles the game's
# sources; the built-in library's source comes from the native library tool.
web:
	@scripts/check-prereqs.sh web
	@cmake --preset release >/dev/null
	@cmake --build --preset release --target lettermosaic_quote_library
	@cmake --preset web >/dev/null
	@cmake --build --preset web

# Every test through CTest (the page's among them, so the page is built
# first), then clang-tidy over the sources of both trees:
# the sanitizer tree and the fuzzer tree that it builds with clang.
test:
	@scripts/check-prereqs.sh test
	@cmake --preset debug-sanitize >/dev/null
	@cmake --build --preset debug-sanitize
	@$(MAKE) --no-print-directory web
	@ctest --preset debug-sanitize
	@scripts/run-tidy.sh build-debug build-debug/fuzz-tree

# The benchmark drives the release binary in a pseudo-terminal under libvterm,
# a prerequisite of the tests.
bench:
	@scripts/check-prereqs.sh test
	@cmake --preset release >/dev/null
	@cmake --build --preset release --target lettermosaic lettermosaic_bench
	@build/bench/lettermosaic_bench build/lettermosaic
	@$(MAKE) --no-print-directory web-bench

# The page's figures and the README's picture of it, in headless chromium.
WEB_NODE = build-web/node
web-node: web
	@scripts/check-prereqs.sh test
	@sh tests/web/setup_node.sh tests/web $(WEB_NODE)
web-bench: web-node
	@NODE_PATH=$(WEB_NODE)/node_modules node tests/web/bench.cjs
web-picture: web-node
	@NODE_PATH=$(WEB_NODE)/node_modules node tests/web/picture.cjs docs/pictures/web-page.png

# The README's pictures, drawn again from the game's screen model.
pictures:
	@scripts/check-prereqs.sh test
	@cmake --preset debug-sanitize >/dev/null
	@cmake --build --preset debug-sanitize --target readme_pictures
	@build-debug/tests/pictures/readme_pictures docs/pictures

# Installs the game, the library tool, the shipped quotes and the manual pages
# under DESTDIR/PREFIX; uninstall, given the same DESTDIR, removes what the
# last install listed.
PREFIX ?= /usr/local
install: build
	@DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)"

uninstall:
	@DESTDIR="$(DESTDIR)" cmake -DMANIFEST=build/install_manifest.txt -P cmake/Uninstall.cmake

# The Debian package of the same files, under build/package/.
deb: build
	@cd build && cpack -G DEB

clean:
	rm -rf build build-debug build-web
