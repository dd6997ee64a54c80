# Fails when clang-format, with the repository's .clang-format, would change a C++ file.
#   cmake -DSOURCE_DIR=<repository> -DCLANG_FORMAT=<clang-format> -P tools/checks/Formatting.cmake
set(folders app authoring bench dice host lives match menu platform rules scenes sheet tests tools)
set(files "")
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE found "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  list(APPEND files ${found})
endforeach()
execute_process(COMMAND "${CLANG_FORMAT}" --dry-run -Werror ${files}
                WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE status ERROR_VARIABLE report)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "clang-format would change these files (run clang-format -i on them):\n"
                      "${report}")
endif()
list(LENGTH files count)
message(STATUS "formatting: ${count} files as clang-format leaves them")
