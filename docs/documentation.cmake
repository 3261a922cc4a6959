# Quillo's own documentation, as the program finds it beside itself: the two
# documentation projects are copied to <build>/docs/English and
# <build>/docs/German, and each is compiled in full (with every chapter) to
# HTML by the headless driver, which runs the program's own jobs; the pages
# (in the folder that the main source "Docu.txt" or "Doku.txt" names, its
# letter case kept) go to <build>/help/English and <build>/help/German.  A compile that reports
# an error or a warning fails the build.  Included by the top-level
# CMakeLists.txt.
set(_doc_outputs)
foreach(_doc English:Htmldocu.qlp:Docu German:Htmldoku.qlp:Doku)
  string(REPLACE ":" ";" _doc "${_doc}")
  list(GET _doc 0 _language)
  list(GET _doc 1 _project)
  list(GET _doc 2 _pages)
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/${_language}/*)
  set(_stamp ${CMAKE_BINARY_DIR}/documentation/${_language}.done)
  add_custom_command(
    OUTPUT ${_stamp}
    COMMAND ${CMAKE_COMMAND}
      -DDRIVER=$<TARGET_FILE:qdriver>
      -DSOURCE=${CMAKE_SOURCE_DIR}/docs/${_language}
      -DCOPY=${CMAKE_BINARY_DIR}/docs/${_language}
      -DWORK=${CMAKE_BINARY_DIR}/documentation/${_language}
      -DPROJECT=${_project}
      -DPAGES=${_pages}
      -DHELP=${CMAKE_BINARY_DIR}/help/${_language}
      -DSTAMP=${_stamp}
      -P ${CMAKE_SOURCE_DIR}/docs/compile_documentation.cmake
    DEPENDS ${_sources} qdriver ${CMAKE_SOURCE_DIR}/docs/compile_documentation.cmake
    COMMENT "Compiling Quillo's own documentation (${_language})"
    VERBATIM)
  list(APPEND _doc_outputs ${_stamp})
endforeach()
add_custom_target(documentation ALL DEPENDS ${_doc_outputs})
