# Debian's own source package PACKAGE, fetched once into FOLDER below the
# build (scripts/fetch-debian-source) unless FOLDER already holds CHECK.
function(quiz_debian_source package folder check)
  if(NOT EXISTS ${folder}/${check})
    execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/fetch-debian-source ${package} ${folder}
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "the source of ${package} could not be fetched")
    endif()
  endif()
endfunction()
