# The page: the game's module (somnivore.js, .wasm, .data) and index.html in one folder a static
# server can host (${CMAKE_BINARY_DIR}/site). The data package holds resources/ and the fonts, the
# fonts cut down at build time to the characters the game can show.
# Debian's Python, which has Debian's fonttools.
set(SOMNIVORE_WEB_PYTHON /usr/bin/python3 CACHE FILEPATH "Python with fontTools")
set(site "${CMAKE_BINARY_DIR}/site")
set(fonts "${CMAKE_BINARY_DIR}/fonts")
file(GLOB languages CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/resources/Language/*.json")
file(GLOB_RECURSE shown_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/game/*.cpp" "${CMAKE_SOURCE_DIR}/game/*.hpp")
set(font_outputs "${fonts}/NotoColorEmoji.ttf" "${fonts}/DejaVuSans.ttf" "${fonts}/DejaVuSans-Bold.ttf"
  "${fonts}/wqy-microhei.ttc")
add_custom_command(OUTPUT ${font_outputs}
  COMMAND "${SOMNIVORE_WEB_PYTHON}" "${CMAKE_SOURCE_DIR}/web/subset_fonts.py" --resources "${CMAKE_SOURCE_DIR}/resources"
          --sources "${CMAKE_SOURCE_DIR}/game" --out "${fonts}"
  DEPENDS "${CMAKE_SOURCE_DIR}/web/subset_fonts.py" "${CMAKE_SOURCE_DIR}/resources/sprites.json" ${languages}
          ${shown_sources}
  COMMENT "Cutting the fonts down to the characters the game shows")
add_custom_target(web_fonts DEPENDS ${font_outputs})

add_executable(somnivore "${CMAKE_SOURCE_DIR}/web/main.cpp" "${CMAKE_SOURCE_DIR}/app/GameSetup.cpp"
  "${CMAKE_SOURCE_DIR}/app/DemoScene.cpp" "${CMAKE_SOURCE_DIR}/app/DemoController.cpp"
  "${CMAKE_SOURCE_DIR}/app/DemoFloater.cpp")
target_link_libraries(somnivore PRIVATE game)
add_dependencies(somnivore web_fonts)
set_target_properties(somnivore PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${site}" SUFFIX ".js"
  LINK_DEPENDS "${font_outputs};${CMAKE_SOURCE_DIR}/resources/sprites.json")
set(font_dir /usr/share/fonts/truetype)
target_link_options(somnivore PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sENVIRONMENT=web -sEXIT_RUNTIME=0
  "SHELL:-s EXPORTED_FUNCTIONS=['_main','_somnivore_scene','_somnivore_locate','_somnivore_read','_somnivore_position','_somnivore_pref']"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString']"
  # SDL's audio and timer glue call these from its own script (read from a file: the names start
  # with a dollar sign, which no build tool passes through unharmed).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_funcs.json"
  -lidbfs.js
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/resources@/resources"
  "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/resources/scenarios"
  "SHELL:--preload-file ${fonts}/NotoColorEmoji.ttf@${font_dir}/noto/NotoColorEmoji.ttf"
  "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@${font_dir}/dejavu/DejaVuSans.ttf"
  "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@${font_dir}/dejavu/DejaVuSans-Bold.ttf"
  "SHELL:--preload-file ${fonts}/wqy-microhei.ttc@${font_dir}/wqy/wqy-microhei.ttc")
add_custom_command(TARGET somnivore POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "${CMAKE_SOURCE_DIR}/web/index.html" "${site}/index.html"
  VERBATIM)

# The shims' checks, run under Node by scripts/web --test.
add_executable(web_shims_test "${CMAKE_SOURCE_DIR}/web/test/shims_test.cpp")
set_target_properties(web_shims_test PROPERTIES SUFFIX ".js")
target_link_options(web_shims_test PRIVATE -sENVIRONMENT=node -sSINGLE_FILE=1 -sEXIT_RUNTIME=1)
