# make        build everything
# make run    build and start the planetarium
# make test   build and run every test
# make data   rebuild the catalog files in data/ from their source packages
# make pictures  rebuild the pictures in data/pictures from their source packages
# make fuzz   run the fuzz targets: FUZZ_SECONDS each (600), FUZZ_JOBS at once (4), at most
#             FUZZ_RUNS executions each (0: no limit), FUZZ_TARGETS (default all)
BUILD ?= build
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 600
FUZZ_JOBS ?= 4
FUZZ_RUNS ?= 0
FUZZ_TARGETS ?=

.PHONY: all run test fuzz data pictures deps-build deps-test configure clean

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
	cmake --build $(BUILD) -j $(JOBS) --target stellaro_fuzz_build piktor_gif_fuzz
	tests/fuzz/fuzz_all.sh $(BUILD) $(FUZZ_SECONDS) $(FUZZ_JOBS) $(FUZZ_RUNS) $(FUZZ_TARGETS)

data: all
	$(BUILD)/bin/mkdata data

pictures:
	tools/mkpictures/mkpictures.sh data/pictures

clean:
	rm -rf $(BUILD)
