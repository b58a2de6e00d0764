# Writes the Windows guide OUT: its own part GUIDE, then the manual page PAGE
# rendered to plain text by GROFF, without what is the POSIX terminal's alone;
# every line ends in CR LF.
execute_process(
  COMMAND ${GROFF} -man -Tascii -rwindows=1 -rcR=1 -rLL=72n -rHY=0 -P-cbou ${PAGE}
  OUTPUT_VARIABLE page
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${GROFF} could not render ${PAGE}")
endif()
file(READ ${GUIDE} guide)
string(REPLACE "\n" "\r\n" text "${guide}${page}")
file(WRITE ${OUT} "${text}")
