# Copies the text file INPUT to OUTPUT with CR LF line ends, the way
# Windows programs such as Notepad expect text files:
#   cmake -DINPUT=README.md -DOUTPUT=README.txt -P crlf.cmake
file(READ "${INPUT}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUTPUT}" "${text}")
