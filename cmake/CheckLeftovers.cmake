# The first and the last entry of a test run: tests work on desks of their
# own (tools/test-desk.sh) and must leave the user's real home and temporary
# folder as they found them. The first entry lists what lies in the places a
# run of the program or its tests could write, the last one fails on anything
# new there. Other runs on the same machine may write at the same time, so
# only names of this program's kinds count, and only those made since the
# run began. Those can still be another run's, of another build folder on a
# shared machine: anything found fails the check only when the run asked for
# that with KV_LEFTOVERS=fail (`make test` does); else it is listed and the
# check passes.
#
# The converter's settings files ("kap_conv.ini", "dfx_conv.ini") are also
# looked for in the machine's root folder and in the tests' working folder:
# a test whose settings give no program folder writes them there, and every
# run after it reads them. The pick list's PDF ("Plm.pdf") is looked for
# there too: a print run with no output folder of its own wrote it into the
# root folder, where no user finds it. Where those folders cannot be written (a build
# machine's root folder) nothing can appear and the check passes.
#
#   cmake -DMODE=before|after -DSTATE=<folder of this check>
#         [-DWORK=<the tests' working folder>] [-DROOT=<root folder, default />] -P CheckLeftovers.cmake

cmake_minimum_required(VERSION 3.25)

foreach(var MODE STATE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CheckLeftovers: ${var} is not given")
  endif()
endforeach()

if(NOT DEFINED ROOT)
  set(ROOT /)
endif()
set(home "$ENV{HOME}")
set(tmp "$ENV{TMPDIR}")
if(tmp STREQUAL "")
  set(tmp /tmp)
endif()

# What the program, its tests and its scenarios make, by name.
function(kv_leftover_candidates out)
  set(found)
  if(NOT home STREQUAL "")
    foreach(sub kvscenario-runs .config/kapviewer .local/share/kapviewer .cache/kapviewer .local/state/kapviewer)
      if(IS_DIRECTORY "${home}/${sub}")
        file(GLOB_RECURSE below LIST_DIRECTORIES true "${home}/${sub}/*")
        list(APPEND found "${home}/${sub}" ${below})
      endif()
    endforeach()
  endif()
  foreach(folder ${tmp} /tmp)
    file(GLOB top LIST_DIRECTORIES true "${folder}/kv_*" "${folder}/kv-*" "${folder}/kvscenario*" "${folder}/kapviewer*"
         "${folder}/TorvaneViewer" "${folder}/general.zqi" "${folder}/scenario-*" "${folder}/*.kqp" "${folder}/*.kqv")
    list(APPEND found ${top})
  endforeach()
  list(REMOVE_DUPLICATES found)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The converter's files outside any desk. They count whenever they were
# written during the run, there before or not: nothing of this program
# belongs there.
function(kv_stray_converter_files out)
  set(found)
  foreach(folder "${ROOT}" "${WORK}")
    if(NOT folder STREQUAL "")
      foreach(name kap_conv.ini dfx_conv.ini Plm.pdf)
        if(EXISTS "${folder}/${name}")
          list(APPEND found "${folder}/${name}")
        endif()
      endforeach()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES found)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

kv_leftover_candidates(now)
if(MODE STREQUAL "before")
  file(REMOVE_RECURSE ${STATE})
  file(MAKE_DIRECTORY ${STATE})
  list(JOIN now "\n" text)
  file(WRITE ${STATE}/before.txt "${text}\n")
  # The time the run began, as the file system keeps it.
  file(TOUCH ${STATE}/marker)
  return()
endif()

if(NOT EXISTS ${STATE}/marker)
  message(FATAL_ERROR "CheckLeftovers: the first entry of the run did not run")
endif()
file(STRINGS ${STATE}/before.txt before)
file(TIMESTAMP ${STATE}/marker began "%s" UTC)
set(left)
foreach(path IN LISTS now)
  if(path IN_LIST before)
    continue()
  endif()
  file(TIMESTAMP "${path}" made "%s" UTC)
  if(made GREATER_EQUAL began)
    list(APPEND left "${path}")
  endif()
endforeach()
kv_stray_converter_files(strays)
foreach(path IN LISTS strays)
  file(TIMESTAMP "${path}" made "%s" UTC)
  if(made GREATER_EQUAL began)
    list(APPEND left "${path}")
  endif()
endforeach()
file(REMOVE_RECURSE ${STATE})
if(left)
  list(JOIN left "\n  " text)
  set(text "CheckLeftovers: these appeared outside the tests' desks during the tests:\n  ${text}")
  if("$ENV{KV_LEFTOVERS}" STREQUAL "fail")
    message(FATAL_ERROR "${text}")
  endif()
  message(WARNING "${text}\n(not failed: KV_LEFTOVERS=fail is not set, and another run on this machine may have made them)")
  return()
endif()
message(STATUS "CheckLeftovers: nothing new in ${home} or ${tmp}")
