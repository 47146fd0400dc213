# SPDX-License-Identifier: GPL-3.0-or-later
# make        build everything
# make run    build and start the planetarium
# make test   build and run every test
# make data   rebuild the catalog files in data/ and the solar-system series tables in
#             vespra/solar from their source packages
# make install    install under PREFIX (default /usr/local); DESTDIR is honoured
# make uninstall  remove what the last make install wrote
# make package    build the Debian packages stellaro_VERSION_ARCH.deb and its -dbgsym here
# make pictures  rebuild the pictures in data/pictures from their source packages and mkpicture
# make fuzz   run the fuzz targets: FUZZ_SECONDS each (600), FUZZ_JOBS at once (4), at most
#             FUZZ_RUNS executions each (0: no limit), FUZZ_TARGETS (default all)
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
FUZZ_SECONDS ?= 600
FUZZ_JOBS ?= 4
FUZZ_RUNS ?= 0
FUZZ_TARGETS ?=

.PHONY: all run test fuzz data pictures deps-build deps-test deps-package deps-data deps-pictures configure clean install uninstall package

all: deps-build configure
	cmake --build $(BUILD) -j $(JOBS)

deps-build:
	@scripts/deps.sh build

deps-test:
	@scripts/deps.sh test

configure:
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release > /dev/null

run: all
	@scripts/run.sh $(BUILD)

test: deps-test configure
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 1500

fuzz: deps-test configure
	cmake --build $(BUILD) -j $(JOBS) --target stellaro_fuzz_build
	tests/fuzz/fuzz_all.sh $(BUILD) $(FUZZ_SECONDS) $(FUZZ_JOBS) $(FUZZ_RUNS) $(FUZZ_TARGETS)

install: all
	@DESTDIR="$(DESTDIR)" scripts/install.sh $(BUILD) "$(PREFIX)"

uninstall:
	@scripts/uninstall.sh $(BUILD)/installed-files.txt

deps-package:
	@scripts/deps.sh package

deps-data:
	@scripts/deps.sh data

deps-pictures:
	@scripts/deps.sh pictures

package: deps-package
	@scripts/package.sh . $(JOBS)

data: deps-data all
	$(BUILD)/bin/mkdata data
	$(BUILD)/bin/mksolar /usr/share/kstars vespra/solar /usr/src/astronomical-almanac

pictures: deps-pictures all
	tools/mkpictures/mkpictures.sh data/pictures $(BUILD)/bin/mkpicture

clean:
	rm -rf $(BUILD)
