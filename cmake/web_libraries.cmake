# The browser build's libraries, under the names the native build's
# find_package and pkg-config calls give them, so that the targets below
# link the same way in both builds.
#
# scripts/web/build-libs.sh builds them (from Debian's source packages) into
# a cache folder outside the source tree and prints that folder; it returns
# at once when the cache is already complete. Set SPIN_WEB_LIBS to use a
# folder of your own instead.

set(SPIN_WEB_LIBS "" CACHE PATH "Folder of the browser build's libraries (empty: build or reuse the cached ones)")
if(SPIN_WEB_LIBS)
  set(web_libs ${SPIN_WEB_LIBS})
else()
  message(STATUS "Browser libraries: scripts/web/build-libs.sh (slow the first time only)")
  execute_process(COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/web/build-libs.sh
                  OUTPUT_VARIABLE web_libs OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE web_libs_result)
  if(NOT web_libs_result EQUAL 0)
    message(FATAL_ERROR "scripts/web/build-libs.sh failed (${web_libs_result})")
  endif()
  string(REGEX REPLACE ".*\n" "" web_libs "${web_libs}")
endif()
message(STATUS "Browser libraries: ${web_libs}")

# Libraries are named by their full path: emcc reads -lz or -lSDL2_mixer
# as its own downloadable ports.
function(spin_web_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(files)
  foreach(file IN LISTS ARGN)
    list(APPEND files ${web_libs}/lib/${file})
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${web_libs}/include
    INTERFACE_LINK_LIBRARIES "${files}")
endfunction()

spin_web_library(ZLIB::ZLIB libz.a)
spin_web_library(SQLite::SQLite3 libsqlite3.a)
spin_web_library(PkgConfig::SDL2 libSDL2_mixer.a libSDL2_ttf.a libSDL2.a libfreetype.a libz.a)
set_property(TARGET PkgConfig::SDL2 APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES
             ${web_libs}/include/SDL2)
# fmt and spdlog from their headers alone.
spin_web_library(fmt::fmt)
set_property(TARGET fmt::fmt PROPERTY INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY)
spin_web_library(spdlog::spdlog)
set_property(TARGET spdlog::spdlog PROPERTY INTERFACE_LINK_LIBRARIES fmt::fmt)
