# The regression run over the sample houses, as a build machine runs it:
# KapViewer -test=<script> -output=<report>, on settings and folders of its
# own, and the XML report read afterwards. Any <FailedTest>, a missing report
# or a wrong project count fails the run.
#
#   cmake -DPROGRAM=<KapViewer> -DPROJECTS=<folder of the built *.kqp>
#         -DREFERENCES=<samples folder> -DRUN=<work folder> [-DREFRESH=ON]
#         -P RunRegression.cmake
#
# With REFRESH the program's own results become the new reference files in
# the samples folder (make references).

foreach(var PROGRAM PROJECTS REFERENCES RUN)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RunRegression: ${var} is not given")
  endif()
endforeach()

set(script regression.test)
file(STRINGS ${REFERENCES}/${script} entries REGEX "^File[0-9]+=")
list(LENGTH entries nProjects)

file(REMOVE_RECURSE ${RUN})
foreach(sub settings drives tmp runtime state work)
  file(MAKE_DIRECTORY ${RUN}/${sub})
endforeach()
file(COPY ${REFERENCES}/${script} DESTINATION ${RUN}/work)
foreach(entry ${entries})
  string(REGEX REPLACE "^File[0-9]+=(.*)\\.$" "\\1" name "${entry}")
  file(COPY ${PROJECTS}/${name}.kqp DESTINATION ${RUN}/work)
  if(NOT REFRESH)
    file(GLOB refs ${REFERENCES}/${name}.org)
    if(refs)
      file(COPY ${refs} DESTINATION ${RUN}/work)
    endif()
  endif()
endforeach()

# The program's paths: the host root is drive Z:.
function(windows_path out path)
  string(REPLACE "/" "\\" p "${path}")
  set(${out} "Z:${p}" PARENT_SCOPE)
endfunction()
windows_path(work "${RUN}/work/")
windows_path(report "${RUN}/report.xml")
file(WRITE ${RUN}/settings/KapViewer.ini "[Test]\r\nPath=${work}\r\n[General]\r\nShowQuickRef=0\r\n")
# A user who accepted the end-user agreement.
file(WRITE ${RUN}/registry.ini "[HKEY_CURRENT_USER\\Software\\Qel\\Roof]\r\nEULA=dword:00000001\r\n")

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen KAPVIEWER_SETTINGS=${RUN}/settings
          KAPVIEWER_REGISTRY=${RUN}/registry.ini KAPVIEWER_DRIVES=${RUN}/drives TMPDIR=${RUN}/tmp
          XDG_RUNTIME_DIR=${RUN}/runtime XDG_STATE_HOME=${RUN}/state
          ${PROGRAM} -nologo -test=${script} -output=${report}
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
  foreach(entry ${entries})
    string(REGEX REPLACE "^File[0-9]+=(.*)\\.$" "\\1" name "${entry}")
    if(NOT EXISTS ${RUN}/work/${name}.uts)
      message(FATAL_ERROR "RunRegression: the run left no result for ${name}")
    endif()
    file(COPY_FILE ${RUN}/work/${name}.uts ${REFERENCES}/${name}.org)
    message("RunRegression: ${REFERENCES}/${name}.org made")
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
