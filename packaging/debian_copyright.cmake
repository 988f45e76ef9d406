# Writes the Debian copyright file (Debian's machine-readable format, 1.0)
# from the project's MIT licence, so that the two never disagree:
#   cmake -DLICENSE=LICENSE -DOUTPUT=copyright -DNAME=quadratic
#         -DCONTACT="Name <address>" -P debian_copyright.cmake
# The licence is "MIT License", a "Copyright (c) YEARS HOLDERS" line, then
# the terms. Debian calls this licence Expat, and has no copy of it in
# /usr/share/common-licenses, so the file carries the terms in full.
file(READ "${LICENSE}" text)
string(REPLACE "\r\n" "\n" text "${text}")
if(NOT text MATCHES "\nCopyright \\(c\\) ([^\n]+)\n(.*)$")
  message(FATAL_ERROR "${LICENSE}: no \"Copyright (c) ...\" line")
endif()
set(holders "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" terms)

# In a field's continuation lines every line starts with a space and an
# empty line is written as " .".
while(terms MATCHES "\n[ \t]*\n")
  string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" terms "${terms}")
endwhile()
string(REPLACE "\n" "\n " terms "${terms}")

file(WRITE "${OUTPUT}" "\
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${NAME}
Upstream-Contact: ${CONTACT}

Files: *
Copyright: ${holders}
License: Expat
 ${terms}
")
