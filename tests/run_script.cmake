# Plays one test script with a fresh profile folder: the folder is deleted before
# the run, so every script starts from an empty save, whatever ran before it.
# A script NAME.script may have beside it NAME.options: more options of the game for
# its run, on one line (`--tournament-records tests/data/x.json`); paths in it are
# relative to the source tree.
#   cmake -DKITE=... -DSCRIPT=... -DPROFILE=... -DSOURCE=... -P run_script.cmake
file(REMOVE_RECURSE "${PROFILE}")
set(extra "")
string(REGEX REPLACE "\\.script$" ".options" options_file "${SCRIPT}")
if(EXISTS "${options_file}")
  file(READ "${options_file}" text)
  string(STRIP "${text}" text)
  separate_arguments(extra UNIX_COMMAND "${text}")
  list(TRANSFORM extra REPLACE "^tests/" "${SOURCE}/tests/")
  list(TRANSFORM extra REPLACE "^docs/" "${SOURCE}/docs/")
endif()
execute_process(COMMAND "${KITE}" --headless --seed 1 --profile "${PROFILE}" ${extra} --script "${SCRIPT}"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} failed (exit ${rc})")
endif()
