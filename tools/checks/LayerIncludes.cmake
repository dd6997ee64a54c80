# Fails when the game code or platform/ reaches past its layer: the game's folders include only
# platform/, one another and the generated build settings; platform/ includes only itself; both
# include standard headers only (no SDL, GL, Bullet, SQLite or other library header).
#   cmake -DSOURCE_DIR=<repository> -P tools/checks/LayerIncludes.cmake
set(game_folders rules match dice sheet menu lives scenes)
set(faults "")

function(check_folder folder allowed_quoted)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
    file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
    foreach(line IN LISTS lines)
      if(line MATCHES "include[ \t]*\"([^\"]+)\"")
        set(header "${CMAKE_MATCH_1}")
        if(NOT header MATCHES "${allowed_quoted}")
          list(APPEND faults "${shown}: ${line}")
        endif()
      elseif(line MATCHES "include[ \t]*<([^>]+)>")
        # A standard header is one lower-case word, such as <vector> or <cstdint>.
        if(NOT CMAKE_MATCH_1 MATCHES "^(experimental/)?[a-z_]+$")
          list(APPEND faults "${shown}: ${line}")
        endif()
      endif()
    endforeach()
  endforeach()
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

list(JOIN game_folders "|" game_alternatives)
check_folder(platform "^platform/")
foreach(folder IN LISTS game_folders)
  check_folder(${folder} "^((platform|${game_alternatives})/|BuildSettings\\.h$)")
endforeach()

if(faults)
  list(LENGTH faults count)
  list(JOIN faults "\n  " shown)
  message(FATAL_ERROR "${count} include(s) reach past their layer:\n  ${shown}")
endif()
message(STATUS "layer includes: game code and platform/ include only what their layer may")
