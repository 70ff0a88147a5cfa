# Runs PROGRAM with the blank-separated ARGS and passes when it exits with 0 and its standard
# output is exactly the line EXPECTED (the game's log goes to standard error, shown on failure).
#   cmake -DPROGRAM=... "-DARGS=--a --b 1" "-DEXPECTED=..." -P expect_output.cmake
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${PROGRAM} ${args}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
string(STRIP "${out}" out)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "exit code ${code}\nstdout: ${out}\nstderr:\n${err}")
endif()
if(NOT out STREQUAL EXPECTED)
  message(FATAL_ERROR "stdout was\n  ${out}\nexpected\n  ${EXPECTED}\n"
                      "If the game now plays this run differently on purpose, pin the new line where "
                      "the test is declared.\nstderr:\n${err}")
endif()
