# The library's targets:
#   mox_objects    every source; each folder adds its own through mox_sources()
#   mox            the shared library; link it as mox::mox
#   mox_internals  the same objects as an archive, for tests of what is not exported

include(GNUInstallDirs)

add_library(mox_objects OBJECT)
target_include_directories(mox_objects PUBLIC include src)
target_compile_definitions(mox_objects PRIVATE MOX_BUILDING_LIBRARY)
target_compile_options(mox_objects PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
                       -fno-exceptions -fno-rtti
                       -ffunction-sections -fno-semantic-interposition)
set_target_properties(mox_objects PROPERTIES POSITION_INDEPENDENT_CODE ON
                      CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)

function(mox_sources)
  target_sources(mox_objects PRIVATE ${ARGN})
endfunction()

# Sources whose results are stated in every rounding mode: the compiler may not rewrite them as if
# rounding were always to nearest (a negation moved across a product by a constant, say).
function(mox_sources_in_every_rounding)
  mox_sources(${ARGN})
  set_source_files_properties(${ARGN} TARGET_DIRECTORY mox_objects
                              PROPERTIES COMPILE_OPTIONS -frounding-math)
endfunction()

add_library(mox_internals STATIC EXCLUDE_FROM_ALL $<TARGET_OBJECTS:mox_objects>)
target_include_directories(mox_internals PUBLIC include src)

add_library(mox SHARED $<TARGET_OBJECTS:mox_objects>)
add_library(mox::mox ALIAS mox)
target_include_directories(mox PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>
                                      $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
target_link_options(mox PRIVATE LINKER:--gc-sections)

if(WIN32)
  set_target_properties(mox PROPERTIES PREFIX "")
  # The exports are undecorated. The linker's own import library then lacks the decorated names
  # that callers refer to, so dlltool writes it anew.
  target_link_options(mox PRIVATE LINKER:--kill-at)
  add_custom_command(TARGET mox POST_BUILD
    COMMAND ${CMAKE_DLLTOOL} --kill-at --dllname mox.dll --output-lib $<TARGET_LINKER_FILE:mox>
            $<TARGET_OBJECTS:mox_objects>
    COMMAND_EXPAND_LISTS)
else()
  target_compile_options(mox_objects PRIVATE -fdata-sections)
  target_link_options(mox PRIVATE LINKER:--version-script=${CMAKE_CURRENT_LIST_DIR}/exports.map
                      LINKER:-Bsymbolic-functions LINKER:--no-undefined LINKER:--as-needed)
endif()
