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
foreach(sub settings drives tmp runtime state work)
  file(MAKE_DIRECTORY ${RUN}/${sub})
endforeach()
file(CHMOD ${RUN}/runtime PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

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

# The program's paths: the host root is drive Z:.
function(windows_path out path)
  string(REPLACE "/" "\\" p "${path}")
  set(${out} "Z:${p}" PARENT_SCOPE)
endfunction()
windows_path(work "${RUN}/work/")
windows_path(report "${RUN}/report.xml")
file(WRITE ${RUN}/settings/KapViewer.ini "[Test]\r\nPath=${work}\r\n")
# A user who accepted the end-user agreement.
file(WRITE ${RUN}/registry.ini "[HKEY_CURRENT_USER\\Software\\Qel\\Roof]\r\nEULA=dword:00000001\r\n")

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen KAPVIEWER_SETTINGS=${RUN}/settings
          KAPVIEWER_REGISTRY=${RUN}/registry.ini KAPVIEWER_DRIVES=${RUN}/drives TMPDIR=${RUN}/tmp
          XDG_RUNTIME_DIR=${RUN}/runtime XDG_STATE_HOME=${RUN}/state
          ${PROGRAM} -nologo -test=regression.test -output=${report}
  WORKING_DIRECTORY ${RUN}
  TIMEOUT 600
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "RunRegression: KapViewer ended with ${result}\n${output}")
endif()
if(NOT EXISTS ${RUN}/report.xml)
  message(FATAL_ERROR "RunRegression: no report was written\n${output}")
endif()
file(READ ${RUN}/report.xml xml)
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
