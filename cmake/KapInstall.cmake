# The installation under a prefix, laid out as Linux programs are: the
# program with its libraries, its resource library and its component markup
# in a folder of its own (lib/kapviewer/program, the program folder it sees),
# a link to it in bin/, the files KapSetup made (textures, forms, template,
# sample houses) in share/kapviewer, and the desktop entry, icons and file
# types where the desktop looks for them.
include(GNUInstallDirs)
# One level below lib/kapviewer: the packaging tools take a library folder
# right below lib/ for one the system's loader searches, and would have the
# package run ldconfig for libraries nobody else links.
set(KV_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/kapviewer/program)
set(KV_DATA_DIR ${CMAKE_INSTALL_DATADIR}/kapviewer)
# Everything the program links or loads lies beside it.
set_target_properties(KapViewer KapDXF kvafx QelBrelXamlControls KapViewer_Brel QuickPDFDLL0726
                      PROPERTIES INSTALL_RPATH "$ORIGIN")

install(TARGETS KapViewer RUNTIME DESTINATION ${KV_PROGRAM_DIR})
install(TARGETS KapDXF kvafx QelBrelXamlControls KapViewer_Brel QuickPDFDLL0726 LIBRARY DESTINATION ${KV_PROGRAM_DIR})
install(FILES ${KV_XAML_FILES} DESTINATION ${KV_PROGRAM_DIR})
install(FILES ${KV_XAML_IMAGES} DESTINATION ${KV_PROGRAM_DIR}/Images)
# The files KapSetup made, by its list: whatever a program run from the
# build folder wrote into kap/ since stays behind.
install(CODE "
  file(STRINGS \"${CMAKE_BINARY_DIR}/kap-files.txt\" files)
  foreach(file IN LISTS files)
    get_filename_component(dir \"\${file}\" DIRECTORY)
    file(INSTALL \"${CMAKE_BINARY_DIR}/\${file}\"
         DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${KV_DATA_DIR}/\${dir}\")
  endforeach()
")
install(FILES ${CMAKE_BINARY_DIR}/samples/gable.kqv ${CMAKE_BINARY_DIR}/samples/lhip.kqv
              ${CMAKE_BINARY_DIR}/samples/gable.kqp ${CMAKE_BINARY_DIR}/samples/lhip.kqp
        DESTINATION ${KV_DATA_DIR}/samples)
# The name a user types or a desktop entry starts: a link, so the program
# still finds its folder by where it really lies.
install(CODE "
  set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(MAKE_DIRECTORY \"\${bin}\")
  file(CREATE_LINK ../${KV_PROGRAM_DIR}/KapViewer \"\${bin}/KapViewer\" SYMBOLIC)
  message(STATUS \"Installing: \${bin}/KapViewer -> ../${KV_PROGRAM_DIR}/KapViewer\")
")

# The setup INI names the folders KapSetup filled in the build folder; the
# installed one names the same folders where they are installed. The bytes
# are kept as the profile functions wrote them, only the folder changes.
string(REPLACE "/" "\\" kv_build_folder "Z:${CMAKE_BINARY_DIR}\\")
install(CODE "
  get_filename_component(prefix \"\${CMAKE_INSTALL_PREFIX}\" ABSOLUTE)
  string(REPLACE \"//\" \"/\" data \"\${prefix}/${KV_DATA_DIR}/\")
  string(REPLACE \"/\" \"\\\\\" data \"Z:\${data}\")
  file(READ \"${CMAKE_BINARY_DIR}/KapViewerSetup.ini\" ini)
  # Reading turns the file's CR LF line ends into LF; they go back.
  string(REPLACE \"\\r\" \"\" ini \"\${ini}\")
  string(REPLACE \"\\n\" \"\\r\\n\" ini \"\${ini}\")
  string(REPLACE [[${kv_build_folder}kap\\]] \"\${data}kap\\\\\" ini \"\${ini}\")
  string(FIND \"\${ini}\" [[${kv_build_folder}kap\\]] left)
  if(NOT left EQUAL -1)
    message(FATAL_ERROR \"the setup INI still names the build folder\")
  endif()
  set(ini_path \"\$ENV{DESTDIR}\${prefix}/${KV_PROGRAM_DIR}/KapViewerSetup.ini\")
  file(WRITE \"\${ini_path}\" \"\${ini}\")
  message(STATUS \"Installing: \${ini_path}\")
")

install(FILES ${CMAKE_SOURCE_DIR}/tools/desktop/kapviewer.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/tools/desktop/kapviewer.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/kapviewer-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME kapviewer.png)
endforeach()

install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/kapviewer.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# What a Debian system expects of a package besides the program: its
# copyright and change log, the manual page of the command, and the
# AppStream metainfo by which software centres list it. The maintainer is a
# setting of the build (the packager's DEBFULLNAME and DEBEMAIL when set).
set(kv_maintainer "KapViewer developers <developers@kapviewer.org>")
if(NOT "$ENV{DEBEMAIL}" STREQUAL "")
  set(kv_maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
  string(STRIP "${kv_maintainer}" kv_maintainer)
endif()
set(KV_PACKAGE_MAINTAINER "${kv_maintainer}" CACHE STRING "Maintainer of the Debian package: name <mail address>")
set(KV_APPSTREAM_ID org.kapviewer.KapViewer)
set(KV_RELEASE_DATE 2025-12-30)
set(KV_RELEASE_DATE_RFC2822 "Tue, 30 Dec 2025 12:00:00 +0000")
set(kv_package_dir ${CMAKE_BINARY_DIR}/package-files)
configure_file(${CMAKE_SOURCE_DIR}/tools/debian/kapviewer.metainfo.xml.in ${kv_package_dir}/${KV_APPSTREAM_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/tools/debian/kapviewer.1.in ${kv_package_dir}/KapViewer.1 @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/tools/debian/changelog.in ${kv_package_dir}/changelog @ONLY)
add_custom_command(OUTPUT ${kv_package_dir}/KapViewer.1.gz ${kv_package_dir}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E copy KapViewer.1 KapViewer.1.tmp
  COMMAND ${CMAKE_COMMAND} -E copy changelog changelog.tmp
  COMMAND gzip -9nf KapViewer.1.tmp changelog.tmp
  COMMAND ${CMAKE_COMMAND} -E rename KapViewer.1.tmp.gz KapViewer.1.gz
  COMMAND ${CMAKE_COMMAND} -E rename changelog.tmp.gz changelog.gz
  DEPENDS ${kv_package_dir}/KapViewer.1 ${kv_package_dir}/changelog
  WORKING_DIRECTORY ${kv_package_dir}
  COMMENT "Manual page and change log of the package"
  VERBATIM)
add_custom_target(kvpackagefiles ALL DEPENDS ${kv_package_dir}/KapViewer.1.gz ${kv_package_dir}/changelog.gz)
install(FILES ${CMAKE_SOURCE_DIR}/tools/debian/copyright ${kv_package_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kapviewer)
install(FILES ${kv_package_dir}/KapViewer.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${kv_package_dir}/${KV_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# make package: a Debian package installing under /usr; its dependencies
# are the libraries the binaries link, as dpkg-shlibdeps finds them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kapviewer)
set(CPACK_PACKAGE_CONTACT "${KV_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Roof and floor framing of timber-framed buildings")
set(CPACK_PACKAGE_DESCRIPTION "KapViewer lays out, views, edits and documents the roof and floor structure of\ntimber-framed buildings: walls, roof planes, trusses, loads, bracing, floors,\ndrawing sheets, printing, DXF and PDF output.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The setup INI names the folders under the final prefix, not the staging one.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The program's own libraries lie in its private folder.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR})
# The desktop learns of the new entry, icons and file types; the trigger
# files of those tools take care of it when they are installed.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
