# What is installed, and the packages CPack makes of it (make package):
# a Debian package and a .tar.gz here, a zip for each Windows build.

if(WIN32)
  # One folder: the program, its README and a sample raw1.dat to try it on.
  install(TARGETS datapairs RUNTIME DESTINATION .)
  install(FILES README.md examples/raw1.dat DESTINATION .)
else()
  install(TARGETS datapairs RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # Debian wants manual pages and changelogs compressed, reproducibly.
  foreach(page IN ITEMS datapairs.1 changelog)
    add_custom_command(OUTPUT ${page}.gz
      COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/doc/${page} > ${page}.gz
      DEPENDS ${PROJECT_SOURCE_DIR}/doc/${page}
      VERBATIM)
  endforeach()
  add_custom_target(datapairs_docs ALL DEPENDS datapairs.1.gz changelog.gz)
  install(FILES ${PROJECT_BINARY_DIR}/datapairs.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_BINARY_DIR}/changelog.gz doc/copyright
    DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

set(CPACK_PACKAGE_NAME datapairs)
set(CPACK_PACKAGE_VENDOR "The datapairs developers")
set(CPACK_PACKAGE_CONTACT "The datapairs developers <datapairs@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "list integers by position and value, answer pair queries")
set(CPACK_PACKAGE_DESCRIPTION [[
datapairs reads the integers of the file raw1.dat in the current directory,
numbers each value by the position at which it was read, lists them, lists
them again from the largest value to the smallest, and then answers questions
typed at the console: did the data file hold this value at this position?
Every failure is said in one line on standard error.]])
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_SOURCE_DIR}/build)
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(CPACK_SYSTEM_NAME win32)
  else()
    set(CPACK_SYSTEM_NAME win64)
  endif()
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
else()
  set(CPACK_GENERATOR "DEB;TGZ")
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
endif()

include(CPack)
