# Runs `somnivore` with arguments and checks its exit status and what it said.
#   -DSOMNIVORE=<exe> -DARGS=<arguments separated by |> -DEXPECTED=<status, or "nonzero">
#   -DOUTPUT=<text that must appear on stdout or stderr> -DWORK=<a folder of the check's own>
#   [-DRESOURCES=<resources folder> -DBROKEN=<file inside it> -DREPLACEMENT=<file>]: the command
#   runs on a copy of the resources in which BROKEN is replaced by REPLACEMENT.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
if(DEFINED BROKEN)
  file(COPY "${RESOURCES}/" DESTINATION "${WORK}/resources")
  configure_file("${REPLACEMENT}" "${WORK}/resources/${BROKEN}" COPYONLY)
  set(ENV{SOMNIVORE_RESOURCES} "${WORK}/resources")
endif()
string(REPLACE "|" ";" args "${ARGS}")
execute_process(
  COMMAND "${SOMNIVORE}" ${args}
  WORKING_DIRECTORY "${WORK}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 300)
set(said "${out}\n${err}")
if(EXPECTED STREQUAL "nonzero")
  if(status EQUAL 0 OR NOT status MATCHES "^[0-9]+$")
    message(FATAL_ERROR "exit status ${status}, expected a refusal\n${said}")
  endif()
elseif(NOT status EQUAL EXPECTED)
  message(FATAL_ERROR "exit status ${status}, expected ${EXPECTED}\n${said}")
endif()
string(FIND "${said}" "${OUTPUT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the command did not say \"${OUTPUT}\":\n${said}")
endif()
file(REMOVE_RECURSE "${WORK}")
