# Runs PROGRAM with the blank-separated ARGS through the real start-up and passes when it exits
# with one of EXIT_CODES (default 0), its standard output matches MATCH, and its log shows no seam
# left unanswered: no interface asked before anything was installed for it, and every feature the
# game says it waits for on the waiting list WAITING_LIST (game/common/NotYetBuilt.h).
#   cmake -DPROGRAM=... "-DARGS=--headless --fight 1005 --autoplay --seed 1" "-DMATCH=^Run 1005 "
#         -DWAITING_LIST=.../NotYetBuilt.h "-DEXIT_CODES=0;3" -P expect_seams_answered.cmake
cmake_policy(SET CMP0057 NEW)
separate_arguments(args UNIX_COMMAND "${ARGS}")
if(NOT EXIT_CODES)
  set(EXIT_CODES 0)
endif()
execute_process(COMMAND ${PROGRAM} ${args}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
string(STRIP "${out}" out)
if(NOT code IN_LIST EXIT_CODES)
  message(FATAL_ERROR "exit code ${code} (expected one of ${EXIT_CODES})\nstdout: ${out}\nstderr:\n${err}")
endif()
if(NOT out MATCHES "${MATCH}")
  message(FATAL_ERROR "stdout was\n  ${out}\nwhich does not match\n  ${MATCH}\nstderr:\n${err}")
endif()

foreach(unanswered "Nothing installed for" "Nothing answers")
  string(FIND "${err}" "${unanswered}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "a seam was asked with nothing to answer it (\"${unanswered}\"):\n${err}")
  endif()
endforeach()

# The rows "X(Name, ...)" of the list macro (read whole: its lines end in backslashes).
file(READ "${WAITING_LIST}" list_text)
string(REGEX MATCHALL "\n +X\\([A-Za-z0-9_]+," rows "${list_text}")
set(waiting "")
foreach(row IN LISTS rows)
  string(REGEX REPLACE "^\n +X\\(([A-Za-z0-9_]+),$" "\\1" name "${row}")
  list(APPEND waiting "${name}")
endforeach()
if(NOT waiting)
  message(FATAL_ERROR "no entries read from ${WAITING_LIST}")
endif()

string(REGEX MATCHALL "Not built yet: [A-Za-z0-9_]+" asked "${err}")
set(seen "")
foreach(line IN LISTS asked)
  string(REPLACE "Not built yet: " "" name "${line}")
  if(NOT name IN_LIST waiting)
    message(FATAL_ERROR "${name} waits, but the waiting list (${WAITING_LIST}) does not name it:\n${err}")
  endif()
  list(APPEND seen "${name}")
endforeach()
list(REMOVE_DUPLICATES seen)
message(STATUS "${out}\nwaiting entries asked: ${seen}")
