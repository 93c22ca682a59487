# Front door of Dorvalis: `make run` and `make test` are the whole set-up on a fresh Debian 12.
# Missing system packages come from Debian through apt-get; nothing is fetched from anywhere else.

PAQUETES := qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev cmake ninja-build g++ fonts-liberation
BUILD    := build
NPROC    := $(shell nproc 2>/dev/null || echo 2)
SUDO     := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps build run test bench

deps:
	@faltan=""; \
	for p in $(PAQUETES); do \
	  dpkg-query -W -f='$${Status}' "$$p" 2>/dev/null | grep -q 'install ok installed' || faltan="$$faltan $$p"; \
	done; \
	if [ -n "$$faltan" ]; then \
	  echo "Instalando:$$faltan"; \
	  $(SUDO) apt-get update && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y $$faltan; \
	fi

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja

build: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(NPROC)

run: deps build
	./$(BUILD)/bin/dorvalis

test: deps build
	ctest --test-dir $(BUILD) --output-on-failure -j $(NPROC)

bench: deps
	cmake -S . -B $(BUILD) -G Ninja -DDORVALIS_BENCH=ON
	cmake --build $(BUILD) -j $(NPROC)
	@set -e; for b in $(BUILD)/bin/bench_*; do \
	  [ -x "$$b" ] || continue; echo "== $$b"; "$$b"; \
	done
