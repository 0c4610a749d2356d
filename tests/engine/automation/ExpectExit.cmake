# Runs `somnivore script` on one scenario and checks its exit status and output.
#   -DSOMNIVORE=<exe> -DSCRIPT=<file> -DARTIFACTS=<dir> -DEXPECTED=<status> -DOUTPUT=<text that must appear>
#   [-DARTIFACT=<file that must exist afterwards>]
execute_process(
  COMMAND "${SOMNIVORE}" script "${SCRIPT}" --artifacts "${ARTIFACTS}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT status EQUAL EXPECTED)
  message(FATAL_ERROR "exit status ${status}, expected ${EXPECTED}\n${out}\n${err}")
endif()
string(FIND "${out}" "${OUTPUT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the output lacks \"${OUTPUT}\":\n${out}")
endif()
if(DEFINED ARTIFACT AND NOT EXISTS "${ARTIFACT}")
  message(FATAL_ERROR "no ${ARTIFACT} was written\n${out}")
endif()
message(STATUS "${out}")
