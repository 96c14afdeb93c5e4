# expat from Debian's own source package, for the builds that have no Debian
# package of it (Windows, the web), so that every edition reads workbooks
# with the same parser. Fetched once into the build folder; the target is
# `expat`, its notice QUIZ_EXPAT_NOTICE.
set(QUIZ_EXPAT_SOURCE ${CMAKE_BINARY_DIR}/expat-source CACHE PATH
    "Debian's source of expat, as scripts/fetch-debian-source fetches it")
include(${CMAKE_CURRENT_LIST_DIR}/DebianSource.cmake)
quiz_debian_source(expat ${QUIZ_EXPAT_SOURCE} expat/lib/xmlparse.c)
enable_language(C)
# Only the library, static, into the programs; without DTD support, since a
# part with a DTD is refused whole anyway (and Debian's patches of this
# version expect it set as Debian's own build sets it).
foreach(option BUILD_TOOLS BUILD_EXAMPLES BUILD_TESTS BUILD_DOCS BUILD_PKGCONFIG SHARED_LIBS
               ENABLE_INSTALL DTD)
  set(EXPAT_${option} OFF CACHE BOOL "" FORCE)
endforeach()
add_subdirectory(${QUIZ_EXPAT_SOURCE}/expat ${CMAKE_BINARY_DIR}/expat EXCLUDE_FROM_ALL SYSTEM)
target_compile_definitions(expat INTERFACE XML_STATIC)
set(QUIZ_EXPAT_NOTICE ${QUIZ_EXPAT_SOURCE}/debian/copyright)
