# SPDX-License-Identifier: GPL-3.0-or-later
# Read by the clang build of the fuzz targets right after the project's own project() call
# (CMAKE_PROJECT_INCLUDE): every source of the programs is compiled with the fuzzer's
# coverage and with the address and undefined-behaviour sanitizers, and the fuzz targets
# are added beside the programs' libraries (and the suites' shared presenter and fixtures,
# tests/support, which every build of the project has).
add_compile_options(-O2 -g -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined
                    -fno-sanitize-recover=all
                    -fsanitize-ignorelist=${CMAKE_CURRENT_LIST_DIR}/sanitizer_ignore.txt
                    -fsanitize-coverage-ignorelist=${CMAKE_CURRENT_LIST_DIR}/sanitizer_ignore.txt)
add_link_options(-fsanitize=address,undefined)
add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/targets ${CMAKE_BINARY_DIR}/fuzz_targets)
