# The two set-up commands of the README: `make run` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: deps build run test test-shuffled bench format format-check clean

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

# Each test binary whole, once, shuffled and without CTest's variables (after `make test`).
test-shuffled:
	@bash scripts/test-shuffled.sh

# The benchmarks alone count instructions (valgrind) and record what a run opens (strace).
bench:
	@bash scripts/deps.sh valgrind strace
	@cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVANTOREL_TESTS=OFF -DVANTOREL_BENCH=ON >/dev/null
	@cmake --build build-bench -j $(JOBS)

format: deps
	@bash scripts/format.sh

format-check: deps
	@bash scripts/format.sh --check

clean:
	rm -rf build build-test build-bench
