# cmake -DDRIVER=... -DSOURCE=... -DCOPY=... -DWORK=... -DPROJECT=... -DPAGES=...
#       -DHELP=... -DSTAMP=... -P compile_documentation.cmake
#
# One language of Quillo's own documentation: SOURCE (the project in the
# repository) is copied to COPY beside the program and to the work folder
# WORK, compiled there by the headless driver DRIVER, and the pages (the
# folder PAGES that the project's main source gives) replace HELP.  An error
# or a warning of the compile ends the build with the driver's output.
foreach(_folder ${COPY} ${WORK})
  file(REMOVE_RECURSE ${_folder})
  file(MAKE_DIRECTORY ${_folder})
  file(COPY ${SOURCE}/ DESTINATION ${_folder})
endforeach()
execute_process(
  COMMAND ${DRIVER} ${PROJECT}
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE _status
  OUTPUT_VARIABLE _output
  ERROR_VARIABLE _output)
# The driver prints the errors output as "error: ..." and the error list as
# "errorlist: ..." (warnings included).
if(NOT _status EQUAL 0 OR _output MATCHES "(^|\n)error(list)?: ")
  message(FATAL_ERROR "The documentation ${SOURCE}/${PROJECT} does not compile cleanly:\n${_output}")
endif()
file(REMOVE_RECURSE ${HELP})
file(MAKE_DIRECTORY ${HELP})
file(COPY ${WORK}/${PAGES}/ DESTINATION ${HELP})
file(WRITE ${STAMP} "")
