# A test-script run of KapViewer as a build machine starts it, shared by the
# regression run and the installed-program run: folders of its own, a user
# who accepted the agreement, the script's folder as the test path, and the
# XML report read back.

# The run's folders under RUN (runtime private to the user, as the desktop keeps it).
function(kv_test_run_folders RUN)
  foreach(sub settings drives tmp runtime state ${ARGN})
    file(MAKE_DIRECTORY ${RUN}/${sub})
  endforeach()
  file(CHMOD ${RUN}/runtime PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endfunction()

# The program's paths: the host root is drive Z:.
function(windows_path out path)
  string(REPLACE "/" "\\" p "${path}")
  set(${out} "Z:${p}" PARENT_SCOPE)
endfunction()

# Runs PROGRAM with SCRIPT (in RUN/work) and fails, naming WHO, unless it ends
# with 0 and writes its report; the report's text is left in `xml`.
# EXTRA_ENV is handed to `cmake -E env` before the program's own settings.
function(kv_run_test_script WHO RUN PROGRAM SCRIPT TIMEOUT)
  windows_path(work "${RUN}/work/")
  windows_path(report "${RUN}/report.xml")
  file(WRITE ${RUN}/settings/KapViewer.ini "[Test]\r\nPath=${work}\r\n")
  # A user who accepted the end-user agreement.
  file(WRITE ${RUN}/registry.ini "[HKEY_CURRENT_USER\\Software\\Qel\\Roof]\r\nEULA=dword:00000001\r\n")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ${EXTRA_ENV} QT_QPA_PLATFORM=offscreen
            KAPVIEWER_SETTINGS=${RUN}/settings KAPVIEWER_REGISTRY=${RUN}/registry.ini KAPVIEWER_DRIVES=${RUN}/drives
            TMPDIR=${RUN}/tmp XDG_RUNTIME_DIR=${RUN}/runtime XDG_STATE_HOME=${RUN}/state
            ${PROGRAM} -nologo -test=${SCRIPT} -output=${report}
    WORKING_DIRECTORY ${RUN}
    TIMEOUT ${TIMEOUT}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${WHO}: ${PROGRAM} ended with ${result}\n${output}")
  endif()
  if(NOT EXISTS ${RUN}/report.xml)
    message(FATAL_ERROR "${WHO}: no report was written\n${output}")
  endif()
  file(READ ${RUN}/report.xml text)
  set(xml "${text}" PARENT_SCOPE)
endfunction()
