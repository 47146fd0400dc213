# make        build everything
# make run    build and start the planetarium
# make test   build and run every test
# make data   rebuild the catalog files in data/ from their source packages
# make pictures  rebuild the pictures in data/pictures from their source packages
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all run test data pictures deps-build deps-test configure clean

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

data: all
	$(BUILD)/bin/mkdata data

pictures:
	tools/mkpictures/mkpictures.sh data/pictures

clean:
	rm -rf $(BUILD)
