# Runs the leftover check's first and last entries on a scratch home,
# temporary, root and working folder, with files written in between, and
# fails unless the last entry fails exactly when a converter settings file
# was written into the root or the working folder.
#
#   cmake -DCHECK=<CheckLeftovers.cmake> -DSCRATCH=<scratch folder> -P CheckLeftoversTest.cmake

cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${SCRATCH})
foreach(sub home tmp root work)
  file(MAKE_DIRECTORY ${SCRATCH}/${sub})
endforeach()

# One entry of the check; its result code goes to `result`.
function(kv_check mode)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env HOME=${SCRATCH}/home TMPDIR=${SCRATCH}/tmp KV_LEFTOVERS=fail
            ${CMAKE_COMMAND} -DMODE=${mode} -DSTATE=${SCRATCH}/state -DROOT=${SCRATCH}/root -DWORK=${SCRATCH}/work
            -P ${CHECK}
    RESULT_VARIABLE code
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  set(result ${code} PARENT_SCOPE)
  set(output "${output}" PARENT_SCOPE)
endfunction()

# name | file written during the run (relative to SCRATCH, or none) | whether the run fails
set(cases
  "nothing written|none|0"
  "the batch file in the root folder|root/kap_conv.ini|1"
  "the converter settings in the working folder|work/dfx_conv.ini|1"
  "the pick list's PDF in the root folder|root/Plm.pdf|1"
  "the pick list's PDF in the working folder|work/Plm.pdf|1"
  "another file in the root folder|root/notes.ini|0")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 written)
  list(GET fields 2 fails)
  kv_check(before)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${name}: the first entry failed\n${output}")
  endif()
  if(NOT written STREQUAL "none")
    file(WRITE ${SCRATCH}/${written} "[Batch]\r\nFiles=1\r\n")
  endif()
  kv_check(after)
  if(fails AND result EQUAL 0)
    message(FATAL_ERROR "${name}: the last entry passed\n${output}")
  endif()
  if(NOT fails AND NOT result EQUAL 0)
    message(FATAL_ERROR "${name}: the last entry failed\n${output}")
  endif()
  if(NOT written STREQUAL "none")
    file(REMOVE ${SCRATCH}/${written})
  endif()
endforeach()
file(REMOVE_RECURSE ${SCRATCH})
message(STATUS "CheckLeftoversTest: converter files and the pick list PDF outside the desks fail the run, other files do not")
