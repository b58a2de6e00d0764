# What is installed: on Debian the program, its manual page, changelog,
# copyright and a sample data file; on Windows one folder with the program, a
# user's guide, the licence and the sample. tools/make-packages packs them.

# The date of the sources, for the manual page and the changelog:
# string(TIMESTAMP) takes SOURCE_DATE_EPOCH when it is set, so that two builds
# of one commit say the same.
string(TIMESTAMP DATAPAIRS_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP DATAPAIRS_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)

if(DATAPAIRS_PLATFORM STREQUAL "win32")
  install(TARGETS datapairs RUNTIME DESTINATION .)
  # Notepad and the console want the texts' lines to end in CR LF.
  configure_file(LICENSE LICENSE @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${PROJECT_BINARY_DIR}/LICENSE ${PROJECT_BINARY_DIR}/README.txt examples/raw1.dat
    DESTINATION .)
  configure_file(doc/README-windows.txt.in README-windows.txt @ONLY)
  configure_file(doc/datapairs.1.in datapairs.1 @ONLY)
  find_program(GROFF groff REQUIRED)
  add_custom_command(OUTPUT README.txt
    COMMAND ${CMAKE_COMMAND} -DGROFF=${GROFF} -DGUIDE=README-windows.txt -DPAGE=datapairs.1
      -DOUT=README.txt -P ${PROJECT_SOURCE_DIR}/cmake/windows-guide.cmake
    DEPENDS ${PROJECT_BINARY_DIR}/README-windows.txt ${PROJECT_BINARY_DIR}/datapairs.1
      ${PROJECT_SOURCE_DIR}/cmake/windows-guide.cmake
    VERBATIM)
  add_custom_target(datapairs_docs ALL DEPENDS README.txt)
else()
  install(TARGETS datapairs RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  configure_file(doc/datapairs.1.in datapairs.1 @ONLY)
  configure_file(doc/changelog.in changelog @ONLY)
  # Debian wants manual pages and changelogs compressed, reproducibly.
  foreach(page IN ITEMS datapairs.1 changelog)
    add_custom_command(OUTPUT ${page}.gz
      COMMAND gzip -9n -c ${page} > ${page}.gz
      DEPENDS ${PROJECT_BINARY_DIR}/${page}
      VERBATIM)
  endforeach()
  add_custom_target(datapairs_docs ALL DEPENDS datapairs.1.gz changelog.gz)
  install(FILES ${PROJECT_BINARY_DIR}/datapairs.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_BINARY_DIR}/changelog.gz debian/copyright
    DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(FILES examples/raw1.dat DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
endif()
