# A licence notice for the Windows archive, as Notepad on every Windows
# shows it: CR LF line ends and a UTF-8 byte-order mark.
#   cmake -DIN=notice -DOUT=notice.txt -P Notice.cmake
file(READ ${IN} text)
string(ASCII 239 187 191 mark)
string(REGEX REPLACE "^${mark}" "" text "${text}")
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUT} "${mark}${text}")
