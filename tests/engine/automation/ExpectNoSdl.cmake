# Runs a headless `somnivore` command and checks that it never loads an SDL library (they are loaded
# on first use only: a window, a screenshot, the mixer).
#   -DSOMNIVORE=<exe> -DARGS=<arguments, ;-separated>
string(REPLACE ";" " " shown "${ARGS}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env LD_DEBUG=files "${SOMNIVORE}" ${ARGS}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "somnivore ${shown} exited with ${status}\n${out}")
endif()
string(REGEX MATCH "file=libSDL2[^ ]*" loaded "${err}")
if(loaded)
  message(FATAL_ERROR "somnivore ${shown} loaded ${loaded}, which a headless run never needs")
endif()
message(STATUS "somnivore ${shown}: no SDL library loaded")
