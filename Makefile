# The two commands: `make run` and `make test`.
PRESET ?= default
BUILD_DIR := build/$(PRESET)
# Compiler-cache hits across clones in other folders (CI builds a fresh clone).
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1

.PHONY: run test build deps configure references package

deps:
	@tools/deps.sh

configure: deps
	@if [ ! -f $(BUILD_DIR)/build.ninja ]; then cmake --preset $(PRESET); fi

build: configure
	cmake --build --preset $(PRESET)

# Alone on the machine, anything new in the real home or /tmp after the run
# is a test's leftover and fails it.
test: build
	KV_LEFTOVERS=fail ctest --preset $(PRESET)

# The reference files of the regression run over the samples, made anew by
# the program itself (after a change that is meant to change its results).
references: build
	cmake --build --preset $(PRESET) --target references

# Without ARGS the program opens the gable sample house.
ARGS ?= $(BUILD_DIR)/samples/gable.kqv

run: build
	$(BUILD_DIR)/KapViewer $(ARGS)

# A Debian package of the installation (build/<preset>/kapviewer_*.deb);
# `cmake --install build/default --prefix DIR` installs without one.
package: build
	cd $(BUILD_DIR) && cpack -G DEB
