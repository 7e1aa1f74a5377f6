# The regression run over the sample houses, as a build machine runs it:
# KapViewer -test=regression.test -output=<report>, on settings and folders
# of its own, and the XML report read afterwards. Any <FailedTest>, a
# missing report or a wrong project count fails the run.
#
#   cmake -DPROGRAM=<KapViewer> -DPROJECTS=<folder of the built *.kqp>
#         -DREFERENCES=<samples/regression> -DRUN=<work folder> [-DREFRESH=ON]
#         -P RunRegression.cmake
#
# REFERENCES holds the test scripts and one folder per sample house with its
# list files and reference files; each house is checked in a folder of its
# own, where its trusses' design files are written. With REFRESH the
# program's own results become the new reference files (make references).

foreach(var PROGRAM PROJECTS REFERENCES RUN)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RunRegression: ${var} is not given")
  endif()
endforeach()

file(REMOVE_RECURSE ${RUN})
include(${CMAKE_CURRENT_LIST_DIR}/KvTestRun.cmake)
kv_test_run_folders(${RUN} work)

# Every project entry of the scripts (a path up to its extension's dot)
# counts once per run of its script.
file(GLOB scripts ${REFERENCES}/*.test)
set(nProjects 0)
foreach(script ${scripts})
  file(COPY ${script} DESTINATION ${RUN}/work)
  file(STRINGS ${script} entries REGEX "^File[0-9]+=.*\\.$")
  list(LENGTH entries n)
  math(EXPR nProjects "${nProjects} + ${n}")
endforeach()

file(GLOB houses LIST_DIRECTORIES true ${REFERENCES}/*)
list(FILTER houses EXCLUDE REGEX "\\.test$")
set(names)
foreach(house ${houses})
  get_filename_component(name ${house} NAME)
  list(APPEND names ${name})
  file(MAKE_DIRECTORY ${RUN}/work/${name})
  file(COPY ${PROJECTS}/${name}.kqp DESTINATION ${RUN}/work/${name})
  file(GLOB files ${house}/*)
  if(REFRESH)
    list(FILTER files EXCLUDE REGEX "\\.org$")
  endif()
  if(files)
    file(COPY ${files} DESTINATION ${RUN}/work/${name})
  endif()
endforeach()

kv_run_test_script(RunRegression ${RUN} ${PROGRAM} regression.test 600)
message("${xml}")

if(REFRESH)
  # The roof print of each house and the design file of each truss checked.
  foreach(name ${names})
    file(GLOB results ${RUN}/work/${name}/*.uts ${RUN}/work/${name}/*.zqi)
    list(FILTER results EXCLUDE REGEX "/general\\.zqi$")
    if(NOT results)
      message(FATAL_ERROR "RunRegression: the run left no result for ${name}")
    endif()
    foreach(result ${results})
      get_filename_component(stem ${result} NAME_WE)
      file(COPY_FILE ${result} ${REFERENCES}/${name}/${stem}.org)
      message("RunRegression: ${REFERENCES}/${name}/${stem}.org made")
    endforeach()
  endforeach()
  return()
endif()

if(xml MATCHES "<FailedTest>")
  message(FATAL_ERROR "RunRegression: the report lists failures")
endif()
if(NOT xml MATCHES "<ProjectsTested>${nProjects}</ProjectsTested>")
  message(FATAL_ERROR "RunRegression: the report does not count ${nProjects} projects")
endif()
file(REMOVE_RECURSE ${RUN})
