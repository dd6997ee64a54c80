# Fails when the game code, platform/ or art/ reaches past its layer: the game's folders include
# only platform/, one another and the generated build settings; platform/ includes only itself;
# both include standard headers only (no SDL, GL, Bullet, SQLite or other library header). art/
# includes itself, platform/, standard headers and the header-only maths and noise (glm, stb):
# never host/, SDL or GL, so that what it paints is drawn by whoever uploads it.
#   cmake -DSOURCE_DIR=<repository> -P tools/checks/LayerIncludes.cmake
set(game_folders rules match dice sheet menu lives scenes)
set(faults "")

# allowed_angled: what a bracketed include may name besides a standard header.
function(check_folder folder allowed_quoted allowed_angled)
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
        set(header "${CMAKE_MATCH_1}")
        if(NOT header MATCHES "^(experimental/)?[a-z_]+$" AND NOT header MATCHES "${allowed_angled}")
          list(APPEND faults "${shown}: ${line}")
        endif()
      endif()
    endforeach()
  endforeach()
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

list(JOIN game_folders "|" game_alternatives)
# Matches no header.
set(none "^$")
check_folder(platform "^platform/" "${none}")
foreach(folder IN LISTS game_folders)
  check_folder(${folder} "^((platform|${game_alternatives})/|BuildSettings\\.h$)" "${none}")
endforeach()
check_folder(art "^(art|platform)/" "^(glm/[a-z0-9_/]+\\.hpp|stb_[a-z0-9_]+\\.h)$")

if(faults)
  list(LENGTH faults count)
  list(JOIN faults "\n  " shown)
  message(FATAL_ERROR "${count} include(s) reach past their layer:\n  ${shown}")
endif()
message(STATUS "layer includes: game code, platform/ and art/ include only what their layer may")
