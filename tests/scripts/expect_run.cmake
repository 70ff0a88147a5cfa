# Runs PROGRAM with the blank-separated ARGS and passes when it exits with 0 and its standard
# output matches the regular expression MATCH (the game's log goes to standard error, shown on
# failure). For runs whose numbers may change but whose end may not: a fight played to its end.
# LOG, when given, must match the log too (the scenes a run went through, in order), and NO_LOG
# must not.
#   cmake -DPROGRAM=... "-DARGS=--a --b 1" "-DMATCH=^Run 1001 [^:]+: (victory|defeat)," -P expect_run.cmake
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${PROGRAM} ${args}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
string(STRIP "${out}" out)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "exit code ${code}\nstdout: ${out}\nstderr:\n${err}")
endif()
if(NOT out MATCHES "${MATCH}")
  message(FATAL_ERROR "stdout was\n  ${out}\nwhich does not match\n  ${MATCH}\nstderr:\n${err}")
endif()
if(DEFINED LOG AND NOT err MATCHES "${LOG}")
  message(FATAL_ERROR "the log does not match\n  ${LOG}\nstdout: ${out}\nstderr:\n${err}")
endif()
if(DEFINED NO_LOG AND NOT NO_LOG STREQUAL "" AND err MATCHES "${NO_LOG}")
  message(FATAL_ERROR "the log matches\n  ${NO_LOG}\nwhich it must not\nstdout: ${out}\nstderr:\n${err}")
endif()
