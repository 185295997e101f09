# A short fuzzing session that starts from the seed corpus and writes new
# inputs to a scratch folder, never into the source tree.
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${FUZZER} -max_total_time=${SECONDS} -print_final_stats=1
                        -artifact_prefix=${WORK}/ ${WORK} ${CORPUS}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "fuzzer found a failing input (exit ${rc}); see ${WORK}")
endif()
