# Front door of Dorvalis: `make run` and `make test` are the whole set-up on a fresh Debian 12.
# Missing system packages come from Debian through apt-get; nothing is fetched from anywhere else.

PAQUETES := qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev cmake ninja-build g++ fonts-liberation
# The benchmarks also measure against reference libraries, linked into the bench binaries only.
PAQUETES_BANCO := pkg-config libmuparser-dev libginac-dev python3-sympy
# The sanitizer and fuzz build (build-san) uses clang with its runtime libraries.
PAQUETES += clang-14 libclang-rt-14-dev
# Qt's own Spanish texts (standard buttons, the print dialog), which the window loads.
PAQUETES += qt6-translations-l10n
# The keyboard library that Qt's CMake files look for (and report missing at every configure).
PAQUETES += libxkbcommon-dev
# The check that every identifier of the code is ASCII (tests/nombres_ascii.py).
PAQUETES += python3
# Exact polynomials over the rationals for the rational-function operations.
PAQUETES += libflint-dev
# The install checks: the Debian package built from debian/ (dpkg-buildpackage with debhelper,
# checked by lintian), the stripped and hardened programs (file, hardening-check of devscripts),
# the manual pages as man shows them, and the validators of the desktop entry and of the
# AppStream metadata.
PAQUETES += build-essential dpkg-dev debhelper lintian devscripts file man-db desktop-file-utils appstream
BUILD    := build
BUILD_SAN := build-san
BUILD_BANCO := build-banco
# Seconds each fuzz target runs under `make fuzz`.
FUZZ_SECONDS ?= 600
NPROC    := $(shell nproc 2>/dev/null || echo 2)
SUDO     := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
# Where `make install` puts the programs; DESTDIR, when given, is put in front of it.
PREFIX   ?= /usr/local

.PHONY: deps deps-bench build run test bench build-san fuzz install uninstall paquete

# Installs, from Debian, those of the listed packages that are missing.
define instala
	@faltan=""; \
	for p in $(1); do \
	  dpkg-query -W -f='$${Status}' "$$p" 2>/dev/null | grep -q 'install ok installed' || faltan="$$faltan $$p"; \
	done; \
	if [ -n "$$faltan" ]; then \
	  echo "Instalando:$$faltan"; \
	  $(SUDO) apt-get update && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y $$faltan; \
	fi
endef

deps:
	$(call instala,$(PAQUETES))

deps-bench: deps
	$(call instala,$(PAQUETES_BANCO))

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja

build: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(NPROC)

run: deps build
	./$(BUILD)/bin/dorvalis

# Stripped programs, and a record of what was put down ($(REGISTRO): the files of CMake's install
# manifest and the folders that did not exist before), from which `make uninstall` takes it all
# away again. Through sudo only when the destination cannot be written as the user (a DESTDIR of
# one's own or a prefix in the home folder need none).
REGISTRO := $(BUILD)/instalado.txt
install: deps build
	@destino="$(DESTDIR)$(PREFIX)"; while [ ! -d "$$destino" ]; do destino=$$(dirname "$$destino"); done; \
	if [ -w "$$destino" ]; then sudo=""; else sudo="$(SUDO)"; fi; \
	echo "$$sudo env DESTDIR=$(DESTDIR) paquete/instala.sh instala $(BUILD) $(PREFIX) $(REGISTRO)"; \
	$$sudo env DESTDIR="$(DESTDIR)" paquete/instala.sh instala $(BUILD) "$(PREFIX)" $(REGISTRO) && \
	if [ -n "$$sudo" ]; then $$sudo chown "$$(id -u):$$(id -g)" $(BUILD)/install_manifest.txt $(REGISTRO); fi

# What the last `make install` put down, wherever it went (its DESTDIR and PREFIX are in the record).
uninstall:
	@primero=$$(sed -n 's/^archivo //p' $(REGISTRO) 2>/dev/null | head -n 1); \
	if [ -z "$$primero" ] || [ -w "$$(dirname "$$primero")" ]; then sudo=""; else sudo="$(SUDO)"; fi; \
	echo "$$sudo paquete/instala.sh desinstala $(REGISTRO)"; \
	$$sudo paquete/instala.sh desinstala $(REGISTRO)

# The Debian package dorvalis_<version>_<arch>.deb (and its -dbgsym), built by dpkg-buildpackage
# from debian/ in a copy of the tree under $(BUILD)/paquete/, which also receives the .changes and
# .buildinfo files; the packages are left in $(BUILD)/.
paquete: deps
	@set -e; version=$$(dpkg-parsechangelog -S Version); copia=$(BUILD)/paquete/dorvalis-$$version; \
	rm -rf $(BUILD)/paquete; mkdir -p "$$copia"; \
	tar -cf - --exclude=./.git --exclude='./build' --exclude='./build-*' --exclude='./$(BUILD)' \
	  --exclude='./obj-*' . | tar -xf - -C "$$copia"; \
	echo "cd $$copia && dpkg-buildpackage -us -uc -b -j$(NPROC)"; \
	(cd "$$copia" && dpkg-buildpackage -us -uc -b -j$(NPROC)); \
	cp $(BUILD)/paquete/*.deb $(BUILD)/; \
	ls $(BUILD)/dorvalis_*.deb

test: deps build build-san
	ctest --test-dir $(BUILD) --output-on-failure -j $(NPROC)
	ctest --test-dir $(BUILD_SAN) --output-on-failure -j $(NPROC)

# Everything but the desktop program with AddressSanitizer and UndefinedBehaviorSanitizer, plus
# the libFuzzer targets; its CTest run holds the whole suite and a short run of each fuzz target.
$(BUILD_SAN)/build.ninja:
	cmake -S . -B $(BUILD_SAN) -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DDORVALIS_GUI=OFF -DDORVALIS_FUZZ=ON

build-san: deps $(BUILD_SAN)/build.ninja
	cmake --build $(BUILD_SAN) -j $(NPROC)

# All fuzz targets at once for FUZZ_SECONDS each, on a corpus kept in build-san/fuzz-corpus, each
# with FUZZ_FORK worker processes that go on after a finding. Findings are left in
# build-san/fuzz-corpus/<target>/: crash-*, leak-* and oom-* fail the run; timeout-* are listed for
# review (a loop without progress, or a computation that is expensive by its algorithm).
FUZZ_FORK ?= 1
fuzz: build-san
	@set -e; mkdir -p $(BUILD_SAN)/fuzz-corpus; pids=""; \
	for f in $(BUILD_SAN)/bin/fuzz_*; do \
	  t=$${f##*/fuzz_}; \
	  echo "== $$t ($(FUZZ_SECONDS) s), registro en $(BUILD_SAN)/fuzz-corpus/$$t.log"; \
	  fuzz/corre.sh $$f fuzz/semillas/$$t $(BUILD_SAN)/fuzz-corpus/$$t $(FUZZ_SECONDS) \
	    -fork=$(FUZZ_FORK) -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
	    > $(BUILD_SAN)/fuzz-corpus/$$t.log 2>&1 & pids="$$pids $$!"; \
	done; \
	for p in $$pids; do wait $$p || true; done; \
	for f in $(BUILD_SAN)/bin/fuzz_*; do \
	  t=$${f##*/fuzz_}; \
	  echo "$$t: $$(grep -E '^#[0-9]+' $(BUILD_SAN)/fuzz-corpus/$$t.log | tail -n 1 | cut -d: -f1 | tr -d '#') ejecuciones"; \
	done; \
	ls $(BUILD_SAN)/fuzz-corpus/*/timeout-* 2>/dev/null || true; \
	if ls $(BUILD_SAN)/fuzz-corpus/*/crash-* $(BUILD_SAN)/fuzz-corpus/*/leak-* $(BUILD_SAN)/fuzz-corpus/*/oom-* 2>/dev/null; then \
	  echo "hallazgos: los archivos de arriba"; exit 1; \
	fi

# The benchmarks build in a folder of their own, so the test build never needs the references.
bench: deps-bench
	cmake -S . -B $(BUILD_BANCO) -G Ninja -DDORVALIS_BENCH=ON
	cmake --build $(BUILD_BANCO) -j $(NPROC)
	@set -e; for b in $(BUILD_BANCO)/bin/bench_*; do \
	  [ -x "$$b" ] || continue; echo "== $$b"; "$$b"; \
	done
