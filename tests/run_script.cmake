# Plays one test script with a fresh profile folder: the folder is deleted before
# the run, so every script starts from an empty save, whatever ran before it.
#   cmake -DKITE=... -DSCRIPT=... -DPROFILE=... -P run_script.cmake
file(REMOVE_RECURSE "${PROFILE}")
execute_process(COMMAND "${KITE}" --headless --seed 1 --profile "${PROFILE}" --script "${SCRIPT}"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} failed (exit ${rc})")
endif()
