# The installation tried as a user gets it: installed into a scratch root,
# the installed program started there by its link in bin/ on settings of its
# own, a test script run over the installed gable house against its reference
# print. The same user started the build folder's program first, and starts
# it again after the installed one: each start must find its own files, so
# each folder the settings folder's setup INI names must then be one of that
# program's, holding its files. The desktop must find the entry, the file
# types and the icons. The Debian package must hold the same files under
# /usr, its setup INI naming the folders there, and pass lintian,
# desktop-file-validate and appstreamcli.
#
#   cmake -DBUILD=<build folder> -DREFERENCES=<samples/regression> -DRUN=<work folder>
#         -P RunInstalled.cmake

foreach(var BUILD REFERENCES RUN)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RunInstalled: ${var} is not given")
  endif()
endforeach()

file(REMOVE_RECURSE ${RUN})
set(prefix ${RUN}/root/usr)
# A file a program run from the build folder left in its kap/ folder is
# no file of the installation.
set(stray ${BUILD}/kap/sys/left-by-a-run.txt)
file(WRITE ${stray} "")
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(REMOVE ${stray})
if(NOT result EQUAL 0)
  message(FATAL_ERROR "RunInstalled: the installation failed\n${output}")
endif()
if(EXISTS ${prefix}/share/kapviewer/kap/sys/left-by-a-run.txt)
  message(FATAL_ERROR "RunInstalled: a file a run left in the build folder's kap/ was installed")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/KvTestRun.cmake)
kv_test_run_folders(${RUN} work/gable)
file(COPY ${prefix}/share/kapviewer/samples/gable.kqp ${REFERENCES}/gable/gable.org DESTINATION ${RUN}/work/gable)
file(WRITE ${RUN}/work/installed.test "[Instructions]\r\nTestPrint=30\r\nUpdate=5\r\n[Files]\r\nFile1=gable\\gable.\r\n")

# Every folder the settings folder's setup INI names for the program's own
# files lies below ROOT (a host folder) and holds what the program reads there.
function(kv_check_setup_ini WHO ROOT)
  set(ini ${RUN}/settings/KapViewerSetup.ini)
  if(NOT EXISTS ${ini})
    message(FATAL_ERROR "RunInstalled: ${WHO}: the start took no setup INI")
  endif()
  windows_path(root "${ROOT}")
  foreach(entry "Exe;wall01.bmp" "System;frame01.sec" "System;lang_.int" "Template;standard.kqt")
    list(GET entry 0 key)
    list(GET entry 1 name)
    file(STRINGS ${ini} line REGEX "^${key}=")
    string(REGEX REPLACE "^${key}=|\r$" "" folder "${line}")
    string(FIND "${folder}" "${root}" at)
    if(NOT at EQUAL 0)
      message(FATAL_ERROR "RunInstalled: ${WHO}: the setup INI names ${key}=${folder}, not a folder below ${root}")
    endif()
    string(REGEX REPLACE "^Z:" "" host "${folder}")
    string(REPLACE "\\" "/" host "${host}")
    if(NOT EXISTS ${host}${name})
      message(FATAL_ERROR "RunInstalled: ${WHO}: ${host}${name} is not there")
    endif()
  endforeach()
endfunction()

# The same user started the program in the build folder before: its setup
# INI, copied into the settings folder then, names the build folder's files.
kv_run_test_script(RunInstalled ${RUN} ${BUILD}/KapViewer installed.test 60)
if(xml MATCHES "<FailedTest>" OR NOT xml MATCHES "<ProjectsTested>1</ProjectsTested>")
  message(FATAL_ERROR "RunInstalled: the build folder's program's run failed\n${xml}")
endif()
kv_check_setup_ini("the build folder's start" "${BUILD}/kap/")

# Nothing of the build folder may be reached: the program runs from
# elsewhere, with no library path of the build's.
set(EXTRA_ENV --unset=LD_LIBRARY_PATH)
kv_run_test_script(RunInstalled ${RUN} ${prefix}/bin/KapViewer installed.test 60)
if(xml MATCHES "<FailedTest>" OR NOT xml MATCHES "<ProjectsTested>1</ProjectsTested>")
  message(FATAL_ERROR "RunInstalled: the installed program's run failed\n${xml}")
endif()
# The installed program took its own setup INI in place of the build
# folder's; the build folder's program, started again, takes its own back.
kv_check_setup_ini("the installed program's start" "${prefix}/share/kapviewer/")
set(EXTRA_ENV)
kv_run_test_script(RunInstalled ${RUN} ${BUILD}/KapViewer installed.test 60)
if(xml MATCHES "<FailedTest>")
  message(FATAL_ERROR "RunInstalled: the build folder's program's second run failed\n${xml}")
endif()
kv_check_setup_ini("the build folder's start after the installed one" "${BUILD}/kap/")
set(EXTRA_ENV --unset=LD_LIBRARY_PATH)
kv_run_test_script(RunInstalled ${RUN} ${prefix}/bin/KapViewer installed.test 60)

# Without its resource library the installed program says so and ends at
# once, without running the script, instead of waiting at a box nobody sees.
set(library ${prefix}/lib/kapviewer/program/libKapViewer_Brel.so)
file(RENAME ${library} ${library}.away)
windows_path(report "${RUN}/missing.xml")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH QT_QPA_PLATFORM=offscreen
          KAPVIEWER_SETTINGS=${RUN}/settings KAPVIEWER_REGISTRY=${RUN}/registry.ini KAPVIEWER_DRIVES=${RUN}/drives
          TMPDIR=${RUN}/tmp XDG_RUNTIME_DIR=${RUN}/runtime XDG_STATE_HOME=${RUN}/state
          ${prefix}/bin/KapViewer -nologo -test=installed.test -output=${report}
  WORKING_DIRECTORY ${RUN}
  TIMEOUT 30
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
file(RENAME ${library}.away ${library})
if(NOT result MATCHES "^[0-9]+$" OR EXISTS ${RUN}/missing.xml OR NOT output MATCHES "Unable to find KapViewer_Brel\\.dll\\.")
  message(FATAL_ERROR "RunInstalled: without its resource library the program ended with ${result}\n${output}")
endif()

# The last start was the installed program's.
kv_check_setup_ini("the installed program's second start" "${prefix}/share/kapviewer/")

foreach(file applications/kapviewer.desktop mime/packages/kapviewer.xml icons/hicolor/16x16/apps/kapviewer.png
             icons/hicolor/256x256/apps/kapviewer.png icons/hicolor/scalable/apps/kapviewer.svg
             metainfo/org.kapviewer.KapViewer.metainfo.xml man/man1/KapViewer.1.gz doc/kapviewer/copyright
             doc/kapviewer/changelog.gz)
  if(NOT EXISTS ${prefix}/share/${file})
    message(FATAL_ERROR "RunInstalled: share/${file} was not installed")
  endif()
endforeach()
file(STRINGS ${prefix}/share/applications/kapviewer.desktop types REGEX "^MimeType=")
file(READ ${prefix}/share/mime/packages/kapviewer.xml mime)
string(REGEX REPLACE "^MimeType=|;$" "" types "${types}")
foreach(type ${types})
  if(NOT mime MATCHES "type=\"${type}\"")
    message(FATAL_ERROR "RunInstalled: the file type ${type} of the desktop entry is not defined")
  endif()
endforeach()

execute_process(COMMAND cpack -G DEB -B ${RUN}/package --config ${BUILD}/CPackConfig.cmake
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(GLOB deb ${RUN}/package/*.deb)
if(NOT result EQUAL 0 OR NOT deb)
  message(FATAL_ERROR "RunInstalled: no Debian package was made\n${output}")
endif()
execute_process(COMMAND dpkg-deb -x ${deb} ${RUN}/deb RESULT_VARIABLE result)
file(GLOB_RECURSE installed_files LIST_DIRECTORIES false RELATIVE ${prefix} ${prefix}/*)
file(GLOB_RECURSE package_files LIST_DIRECTORIES false RELATIVE ${RUN}/deb/usr ${RUN}/deb/usr/*)
list(SORT installed_files)
list(SORT package_files)
if(NOT result EQUAL 0 OR NOT installed_files STREQUAL package_files)
  message(FATAL_ERROR "RunInstalled: the package holds\n${package_files}\nthe installation\n${installed_files}")
endif()
file(READ ${RUN}/deb/usr/lib/kapviewer/program/KapViewerSetup.ini package_ini)
string(FIND "${package_ini}" [[Exe=Z:\usr\share\kapviewer\kap\exe\]] at)
if(at EQUAL -1)
  message(FATAL_ERROR "RunInstalled: the package's setup INI names other folders:\n${package_ini}")
endif()

# The package as Debian's own checkers see it: lintian finds no error and no
# warning in it, and the desktop entry and the AppStream metainfo pass their
# validators.
find_program(lintian lintian)
find_program(desktop_validate desktop-file-validate)
find_program(appstreamcli appstreamcli)
if(NOT lintian OR NOT desktop_validate OR NOT appstreamcli)
  message(FATAL_ERROR "RunInstalled: lintian, desktop-file-validate or appstreamcli is missing (tools/deps.sh installs them)")
endif()
execute_process(COMMAND ${lintian} --fail-on error,warning ${deb}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR output MATCHES "(^|\n)[EW]: ")
  message(FATAL_ERROR "RunInstalled: lintian finds fault with the package\n${output}")
endif()
execute_process(COMMAND ${desktop_validate} ${RUN}/deb/usr/share/applications/kapviewer.desktop
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output STREQUAL "")
  message(FATAL_ERROR "RunInstalled: desktop-file-validate refuses the desktop entry\n${output}")
endif()
execute_process(COMMAND ${appstreamcli} validate --no-net --explain
                        ${RUN}/deb/usr/share/metainfo/org.kapviewer.KapViewer.metainfo.xml
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "RunInstalled: appstreamcli refuses the metainfo\n${output}")
endif()

# What the desktop does with the package's files once installed: the
# triggers of shared-mime-info and desktop-file-utils rebuild the file-type
# database and the desktop entries' type cache (no maintainer script of ours
# does it). The same tools run here over the unpacked package must make a
# ".kqv" a KapViewer package and KapViewer its opener, with no default set
# by hand, for GIO and for xdg-mime alike.
find_program(update_mime update-mime-database)
find_program(update_desktop update-desktop-database)
find_program(gio gio)
if(update_mime AND update_desktop AND gio)
  set(share ${RUN}/deb/usr/share)
  execute_process(COMMAND ${update_mime} ${share}/mime RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  execute_process(COMMAND ${update_desktop} ${share}/applications RESULT_VARIABLE result2 OUTPUT_QUIET ERROR_QUIET)
  if(NOT result EQUAL 0 OR NOT result2 EQUAL 0)
    message(FATAL_ERROR "RunInstalled: the desktop tools refused the package's file types or desktop entry")
  endif()
  # GIO sniffs the content too, and offers only entries whose program it finds.
  file(MAKE_DIRECTORY ${RUN}/desk)
  file(COPY_FILE ${share}/kapviewer/samples/gable.kqv ${RUN}/desk/house.kqv)
  file(COPY_FILE ${share}/kapviewer/samples/gable.kqv ${RUN}/desk/house.kqz)
  file(COPY_FILE ${share}/kapviewer/kap/template/standard.kqt ${RUN}/desk/house.kqt)
  set(desk_env PATH=${RUN}/deb/usr/bin:$ENV{PATH} XDG_DATA_DIRS=${share}:/usr/share XDG_DATA_HOME=${RUN}/desk/data XDG_CONFIG_HOME=${RUN}/desk/config
               XDG_CONFIG_DIRS=${RUN}/desk/config XDG_CURRENT_DESKTOP=X-Generic)
  foreach(entry "house.kqv;application/x-kapviewer-package" "house.kqt;application/x-kapviewer-template"
                "house.kqz;application/x-kapviewer-archive")
    list(GET entry 0 name)
    list(GET entry 1 type)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env ${desk_env} ${gio} info -a standard::content-type ${RUN}/desk/${name}
                    OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT output MATCHES "standard::content-type: ${type}")
      message(FATAL_ERROR "RunInstalled: GIO does not take ${name} for ${type}\n${output}")
    endif()
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${desk_env} ${gio} mime application/x-kapviewer-package
                  OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT output MATCHES "application/x-kapviewer-package[^\n]*: kapviewer\\.desktop")
    message(FATAL_ERROR "RunInstalled: GIO opens a .kqv with no KapViewer\n${output}")
  endif()
  find_program(xdg_mime xdg-mime)
  if(xdg_mime)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env ${desk_env} ${xdg_mime} query default application/x-kapviewer-package
                    OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT output MATCHES "^kapviewer\\.desktop")
      message(FATAL_ERROR "RunInstalled: xdg-mime opens a .kqv with no KapViewer\n${output}")
    endif()
  endif()
endif()
file(REMOVE_RECURSE ${RUN})
