# Each folder of src/ is one library, a layer. A layer may include only from the layers it stands on, directly or not,
# and the build fails where it does otherwise.

# ossivar_layer(NAME [ON layer...]) makes the library ossivar_NAME from every source below the current folder.
function(ossivar_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "ON")
  file(GLOB_RECURSE files CONFIGURE_DEPENDS *.cpp *.h)
  set(sources ${files})
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(ossivar_${name} STATIC ${sources} includes.checked)
  target_include_directories(ossivar_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)

  set(allowed ${name})
  foreach(lower IN LISTS ARG_ON)
    target_link_libraries(ossivar_${name} PUBLIC ossivar_${lower})
    get_target_property(below ossivar_${lower} OSSIVAR_ALLOWED_LAYERS)
    list(APPEND allowed ${below})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set_target_properties(ossivar_${name} PROPERTIES OSSIVAR_ALLOWED_LAYERS "${allowed}")

  set(checker ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake)
  list(JOIN allowed "|" allowed)
  add_custom_command(OUTPUT includes.checked
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${CMAKE_CURRENT_SOURCE_DIR} -DALLOWED=${allowed} -P ${checker}
    COMMAND ${CMAKE_COMMAND} -E touch includes.checked
    DEPENDS ${files} ${checker}
    COMMENT "Checking the includes of src/${name}"
    VERBATIM)
endfunction()
