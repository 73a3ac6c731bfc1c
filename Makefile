# The two set-up commands of the README: `make run` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: deps build run test test-shuffled bench check-stages fuzz format format-check arm64 arm64-test web web-test web-bench clean

deps:
	@bash scripts/deps.sh

build: deps
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVANTOREL_TESTS=OFF >/dev/null
	@cmake --build build -j $(JOBS)

run: build
	./build/vantorel $(ARGS)

test: deps
	@cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DVANTOREL_SANITIZE=ON >/dev/null
	@cmake --build build-test -j $(JOBS)
	@cd build-test && ctest --output-on-failure -j $(JOBS)

# Every stage passed within its star time, with its margin and difficulty, on the
# difficulty curve, and not by a player who ignores it (the skill gate; tools/check-stages
# --help gives its rules).
check-stages: build
	@tools/check-stages --bin build/vantorel --jobs $(JOBS) --skill-gate

# Each test binary whole, once, shuffled and without CTest's variables (after `make test`).
test-shuffled:
	@bash scripts/test-shuffled.sh

# The benchmarks alone count instructions (valgrind) and record what a run opens (strace).
bench:
	@bash scripts/deps.sh valgrind strace
	@cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVANTOREL_TESTS=OFF -DVANTOREL_BENCH=ON >/dev/null
	@cmake --build build-bench -j $(JOBS)

# libFuzzer targets in build-fuzz/fuzz/ (clang and its fuzzer runtime come in for this only);
# fuzz/run runs them.
fuzz: deps
	@bash scripts/deps.sh clang-14 libclang-rt-14-dev
	@cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
	  -DVANTOREL_TESTS=OFF -DVANTOREL_FUZZ=ON >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzz_json fuzz_template fuzz_stage \
	  fuzz_input_script fuzz_setting fuzz_own_skins fuzz_run_code fuzz_stage_code

format: deps
	@bash scripts/format.sh

format-check: deps
	@bash scripts/format.sh --check

# The phones' CPU: cross-built for arm64 (game at build-arm64/vantorel, and the tests), with
# Box2D built from Debian's source without fused multiply-adds; tests run under qemu.
arm64:
	@bash scripts/deps-arm64.sh
	@cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
	  -DCMAKE_BUILD_TYPE=Release \
	  -DVANTOREL_BOX2D_SOURCE=$$(bash scripts/box2d-source.sh $(CURDIR)/build-arm64/source) \
	  -DVANTOREL_UNIBREAK_SOURCE=$$(bash scripts/unibreak-source.sh $(CURDIR)/build-arm64/source) >/dev/null
	@cmake --build build-arm64 -j $(JOBS)

# The real-window tests play in real time: under qemu they run one at a time.
arm64-test: arm64 build
	@cd build-arm64 && ctest --output-on-failure -j $(JOBS) -E '^Window'
	@cd build-arm64 && ctest --output-on-failure -j 1 -R '^Window'
	@tools/check-stages --bin build-arm64/vantorel --emulator "qemu-aarch64-static -L /" \
	  --jobs $(JOBS)
	@python3 tools/same-play --bin build-arm64/vantorel

# The browser build in build-web/ (tools/web/serve build-web to play it); its libraries are
# built once by scripts/deps-web.sh and kept outside the checkout.
web:
	@JOBS=$(JOBS) bash scripts/build-web.sh

# The browser build's tests in Debian's Chromium (playwright-core from the npm registry).
web-test: web build
	@cd tests/web && npm ci --no-audit --no-fund --silent && npm test

clean:
	rm -rf build build-test build-bench build-fuzz build-arm64 build-web
