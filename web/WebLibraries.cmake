# The libraries of the browser build, from the static prefix scripts/web builds (SOMNIVORE_WEB_PREFIX),
# under the same target names the desktop build links, and the web-only include path whose headers
# fill gaps of emscripten's C++ library.
set(SOMNIVORE_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "Prefix of the WebAssembly libraries")
list(APPEND CMAKE_PREFIX_PATH "${SOMNIVORE_WEB_PREFIX}")
list(APPEND CMAKE_FIND_ROOT_PATH "${SOMNIVORE_WEB_PREFIX}")
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/web/include")
# The coroutine shim's types live in std::experimental, which clang 14 warns about at every use.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# Exceptions carry the data loaders' errors, as on the desktop.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Only the prefix: emscripten's own sysroot has an SDL2 package that asks for its download port.
foreach(pkg SDL2 SDL2_ttf SDL2_mixer box2d nlohmann_json spdlog fmt)
  set(paths "${SOMNIVORE_WEB_PREFIX}/lib/cmake/${pkg}" "${SOMNIVORE_WEB_PREFIX}/share/cmake/${pkg}")
  find_package(${pkg} REQUIRED CONFIG PATHS ${paths} NO_DEFAULT_PATH)
  set(${pkg}_DIR "${${pkg}_DIR}" CACHE PATH "" FORCE) # what the packages' own dependency lookups find
endforeach()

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
# emscripten's C library has iconv itself; SDL's compile-only configure check took it for a library.
get_target_property(sdl_libs SDL2::SDL2-static INTERFACE_LINK_LIBRARIES)
list(FILTER sdl_libs EXCLUDE REGEX "iconv")
set_target_properties(SDL2::SDL2-static PROPERTIES INTERFACE_LINK_LIBRARIES "${sdl_libs}")
