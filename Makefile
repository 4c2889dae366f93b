# Front door: make play | make boot | make test | make bench | make fuzz
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
LEVEL ?= data/levels/plain.json
RULES ?= data/rules/default.yaml
N ?= 1000
RANDOM_LEVELS ?= 200

.PHONY: all deps test play boot bench soak fuzz format clean

all: test

deps:
	scripts/install-deps

test: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

play: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target match3
	build/release/apps/match3/match3 play $(LEVEL) --rules $(RULES)

# The boot road on a throw-away device: online (the update downloads, verifies and loads), then offline.
boot: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target boot bootpeers
	scripts/boot-demo --build build/release

bench: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	@set -e; found=0; for b in build/release/bench/bench_summary build/release/bench/bench_*; do \
	  [ -x "$$b" ] || continue; case " $$ran " in *" $$b "*) continue;; esac; ran="$$ran $$b"; \
	  found=1; echo "== $$b"; "$$b"; done; \
	  [ $$found -eq 1 ] || echo "make bench: no benchmark programs yet"

# N games per sample level and rules file, autoplayed in parallel with the settled-board check; then
# RANDOM_LEVELS drawn levels, one game each under each rules file (failing ones are kept in soak-failures/).
soak: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target soak match3
	build/release/apps/soak/soak --games $(N) --jobs $(JOBS)
	build/release/apps/soak/soak --random-levels $(RANDOM_LEVELS) --jobs $(JOBS)

fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	scripts/run-fuzz build/fuzz/fuzz $(FUZZ_SECONDS)

format:
	git ls-files '*.h' '*.cpp' | xargs -r clang-format -i

clean:
	rm -rf build
