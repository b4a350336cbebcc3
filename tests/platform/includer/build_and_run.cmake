# Builds the program that includes the platform library's headers with the other NDEBUG than the
# library's (its target is left out of the plain build) and runs it: both must succeed.
# cmake -DBUILD_DIR=<build folder> -DTARGET=<target> -DPROGRAM=<its file> -P build_and_run.cmake
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
                RESULT_VARIABLE built OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "${TARGET} does not build against the library:\n${log}")
endif()
execute_process(COMMAND ${PROGRAM} RESULT_VARIABLE ran OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "${TARGET} reads its rows wrong (${ran}):\n${out}")
endif()
