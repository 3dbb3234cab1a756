# cmake -DPROGRAM=P -DARGUMENT=A -DSTATUS=N [-DSTDOUT=REGEX] [-DSTDERR=REGEX] -P ExpectOutput.cmake
# Runs "P A" and fails unless it exits with N and its outputs match the given expressions;
# when STDOUT is given, standard error must stay empty.
execute_process(COMMAND ${PROGRAM} ${ARGUMENT} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status STREQUAL STATUS)
  message(FATAL_ERROR "${PROGRAM} ${ARGUMENT}: exit status ${status}, wanted ${STATUS}\nstdout: ${out}\nstderr: ${err}")
endif()
if(DEFINED STDOUT)
  if(NOT out MATCHES "${STDOUT}")
    message(FATAL_ERROR "${PROGRAM} ${ARGUMENT}: standard output does not match '${STDOUT}':\n${out}")
  endif()
  if(NOT err STREQUAL "")
    message(FATAL_ERROR "${PROGRAM} ${ARGUMENT}: wrote to standard error:\n${err}")
  endif()
endif()
if(DEFINED STDERR AND NOT err MATCHES "${STDERR}")
  message(FATAL_ERROR "${PROGRAM} ${ARGUMENT}: standard error does not match '${STDERR}':\n${err}")
endif()
