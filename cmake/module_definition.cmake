# Reads the module definition's "Name @ordinal" entries in file order and joins
# them, each formatted by a regex replacement in which \1 is the name and \2 the
# ordinal. Re-runs the configuration when the module definition changes.
function(quendar_def_format out replacement)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QUENDAR_DEF})
  file(STRINGS ${QUENDAR_DEF} lines REGEX "^[ \t]*[A-Za-z_][A-Za-z0-9_]*[ \t]+@[0-9]+")
  set(result "")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*([A-Za-z_][A-Za-z0-9_]*)[ \t]+@([0-9]+).*" "${replacement}" entry "${line}")
    string(APPEND result "${entry}")
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()
