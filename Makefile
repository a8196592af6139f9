# The two commands of the README:
#   make run    installs what is missing, builds, starts the game
#   make test   installs what is missing, builds, runs every test
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
ARGS ?=
# Where `make install` puts the game and the room service (DESTDIR is honoured too).
PREFIX ?= /usr/local

.PHONY: all deps configure build run test bench sanitize format clean install package

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/kite $(ARGS)

test: build
	@mkdir -p $(BUILD)/screens
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The programs, data, desktop entry, icons, metainfo, man pages and the service's unit and
# configuration (under PREFIX/etc; /etc when PREFIX is /usr).
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian packages (the game, and one per service) in $(BUILD)/packages/.
package: build
	cmake --build $(BUILD) --target package
	@ls $(BUILD)/packages/*.deb

bench: build
	@bash scripts/bench.sh $(BUILD)

# The engine and game tests under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: deps
	@cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DKITE_SANITIZE=ON >/dev/null
	@cmake --build build-asan -j $(JOBS)
	cd build-asan && ctest --output-on-failure -j $(JOBS)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) build-asan
