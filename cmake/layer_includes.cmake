# The layers include each other's headers by their path from the repository
# root, and each layer may use only the layers it links (README, Layout).
# check_layer_includes(<layer targets...>) holds the build to that: before a
# layer compiles, a quoted include in any of its sources must name one of
# its own headers or one of a layer it links, directly or through another.
# Anything else fails the build, naming the file, the include and the layer
# the header belongs to. Headers count as a layer's when they are listed
# among its sources.

# The layers among `layers` that `layer` links, itself included.
function(_layers_linked_by layer layers out)
  set(found ${layer})
  set(todo ${layer})
  while(todo)
    list(POP_FRONT todo current)
    get_target_property(links ${current} LINK_LIBRARIES)
    foreach(link IN LISTS links)
      if(link IN_LIST layers AND NOT link IN_LIST found)
        list(APPEND found ${link})
        list(APPEND todo ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(check_layer_includes)
  set(layers ${ARGN})
  set(owners "")
  foreach(layer IN LISTS layers)
    get_target_property(dir ${layer} SOURCE_DIR)
    get_target_property(sources ${layer} SOURCES)
    set(headers_of_${layer} "")
    set(files_of_${layer} "")
    foreach(source IN LISTS sources)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} OUTPUT_VARIABLE file)
      list(APPEND files_of_${layer} ${file})
      if(source MATCHES "\\.h$")
        file(RELATIVE_PATH header ${PROJECT_SOURCE_DIR} ${file})
        list(APPEND headers_of_${layer} ${header})
        list(APPEND owners "${header}=${layer}")
      endif()
    endforeach()
  endforeach()

  set(script ${PROJECT_SOURCE_DIR}/cmake/check_layer_includes.cmake)
  foreach(layer IN LISTS layers)
    _layers_linked_by(${layer} "${layers}" linked)
    set(allowed "")
    foreach(used IN LISTS linked)
      list(APPEND allowed ${headers_of_${used}})
    endforeach()
    set(sources ${files_of_${layer}})
    set(config ${PROJECT_BINARY_DIR}/layer_includes/${layer}.cmake)
    file(CONFIGURE OUTPUT ${config} CONTENT [[
set(LAYER "@layer@")
set(LINKED "@linked@")
set(ROOT "@PROJECT_SOURCE_DIR@")
set(SOURCES "@sources@")
set(ALLOWED "@allowed@")
set(OWNERS "@owners@")
]] @ONLY)
    set(stamp ${PROJECT_BINARY_DIR}/layer_includes/${layer}.checked)
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -DCONFIG=${config} -P ${script}
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS ${sources} ${config} ${script}
      COMMENT "Checking the includes of ${layer}"
      VERBATIM)
    add_custom_target(${layer}_includes DEPENDS ${stamp})
    add_dependencies(${layer} ${layer}_includes)
  endforeach()
endfunction()
