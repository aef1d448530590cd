# Settings for everything that this tree compiles.

if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Release)
endif()

set(CMAKE_C_STANDARD 99)
set(CMAKE_C_EXTENSIONS OFF)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

find_program(CCACHE ccache)
if(CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  # Relative paths let all checkouts share one cache.
  set(CMAKE_CXX_COMPILER_LAUNCHER
      env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()

add_compile_options(-Wall -Wextra -Wno-psabi)

# Results are the same on both targets: no fused operations and no x87 excess precision.
add_compile_options(-mavx -ffp-contract=off -fno-math-errno)

# Complex arrays are also read as arrays of their parts, and records live in the caller's bytes.
add_compile_options(-fno-strict-aliasing)

if(WIN32)
  # Callers align the stack to 4 bytes only, and MMX registers would clobber their x87 state.
  add_compile_options(-mfpmath=sse -mincoming-stack-boundary=2 -mno-mmx)
  add_link_options(-static)
  # Windows finds a DLL beside the program that needs it.
  set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
endif()

if(MOX_FUZZ)
  # Coverage for the fuzzer in every object, and the same checks as the sanitizer build.
  add_compile_options(-fsanitize=fuzzer-no-link)
  set(MOX_SANITIZE ON)
endif()

if(MOX_SANITIZE)
  # Alignment is not checked, since the interface lets arrays start at any byte.
  set(sanitizers -fsanitize=address,undefined,float-cast-overflow -fno-sanitize=alignment
                 -fno-sanitize-recover=all)
  # Scope tracking would keep every temporary of an inlined kernel in memory.
  add_compile_options(${sanitizers} -fno-sanitize-address-use-after-scope)
  add_link_options(${sanitizers})
endif()
