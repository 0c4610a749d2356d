# The libraries of the browser build, from the static prefix scripts/web builds (SOMNIVORE_WEB_PREFIX),
# under the same target names the desktop build links, and the web-only include path whose headers
# fill gaps of emscripten's C++ library.
set(SOMNIVORE_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "Prefix of the WebAssembly libraries")
list(APPEND CMAKE_PREFIX_PATH "${SOMNIVORE_WEB_PREFIX}")
list(APPEND CMAKE_FIND_ROOT_PATH "${SOMNIVORE_WEB_PREFIX}")
include_directories(BEFORE "${CMAKE_SOURCE_DIR}/web/include")
# Exceptions carry the data loaders' errors, as on the desktop.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(box2d REQUIRED CONFIG)
find_package(nlohmann_json 3.11 REQUIRED CONFIG)
find_package(spdlog REQUIRED CONFIG)

# Static builds of SDL2_ttf and SDL2_mixer define only their `-static` targets, and the FreeType
# they link leaves out its own PNG and zlib libraries.
if(NOT TARGET SDL2::SDL2 AND TARGET SDL2::SDL2-static)
  add_library(SDL2::SDL2 ALIAS SDL2::SDL2-static)
endif()
foreach(lib SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()
set_property(TARGET SDL2_ttf::SDL2_ttf-static APPEND PROPERTY INTERFACE_LINK_LIBRARIES
  "${SOMNIVORE_WEB_PREFIX}/lib/libpng16.a" "${SOMNIVORE_WEB_PREFIX}/lib/libz.a")
