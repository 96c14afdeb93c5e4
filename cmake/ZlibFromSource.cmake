# zlib from Debian's own source package, for the web build (emscripten's own
# port would download its source at build time). Fetched once into the
# build folder; the target is `zlib`, its notice QUIZ_ZLIB_NOTICE.
set(QUIZ_ZLIB_SOURCE ${CMAKE_BINARY_DIR}/zlib-source CACHE PATH
    "Debian's source of zlib, as scripts/fetch-debian-source fetches it")
include(${CMAKE_CURRENT_LIST_DIR}/DebianSource.cmake)
quiz_debian_source(zlib ${QUIZ_ZLIB_SOURCE} inflate.c)
enable_language(C)
# The library's own sources, without the gz* file functions: the workbooks
# are read from memory. Built here rather than through zlib's CMake file,
# which rewrites zconf.h in the source folder.
set(sources adler32.c compress.c crc32.c deflate.c infback.c inffast.c inflate.c inftrees.c trees.c
            uncompr.c zutil.c)
list(TRANSFORM sources PREPEND ${QUIZ_ZLIB_SOURCE}/)
add_library(zlib STATIC ${sources})
target_include_directories(zlib SYSTEM PUBLIC ${QUIZ_ZLIB_SOURCE})
set(QUIZ_ZLIB_NOTICE ${QUIZ_ZLIB_SOURCE}/debian/copyright)
