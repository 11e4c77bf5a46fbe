# The layers include each other's headers by their path from the repository
# root, and each layer may use only the layers it links (README, Layout).
# check_layer_includes(<layer targets...>) holds the build to that: before a
# layer compiles, a quoted include in any of its sources must name one of
# its own headers or one of a layer it links, directly or through another.
# Anything else fails the build, naming the file, the include and the layer
# the header belongs to. Headers count as a layer's when they are listed
# among its sources. Qt's headers likewise: a layer may include those of the
# Qt modules it links (Qt6::Widgets brings Qt6::Gui and Qt6::Core), and those
# that the layers it links pass on publicly; `<QWidget>` or
# `<QtWidgets/QWidget>` in a layer that links no Qt6::Widgets fails.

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

# The folders of Qt's headers (QtCore, QtGui, ...) that `layer` may use: of
# the Qt modules it links, those that the layers in `linked` link publicly,
# and the modules these depend on.
function(_qt_modules_used_by layer linked out)
  get_target_property(todo ${layer} LINK_LIBRARIES)
  foreach(used IN LISTS linked)
    get_target_property(public ${used} INTERFACE_LINK_LIBRARIES)
    if(public)
      list(APPEND todo ${public})
    endif()
  endforeach()
  set(modules "")
  while(todo)
    list(POP_FRONT todo link)
    if(NOT link MATCHES "^Qt6::([A-Za-z0-9]+)$")
      continue()
    endif()
    set(module Qt${CMAKE_MATCH_1})
    if(module IN_LIST modules)
      continue()
    endif()
    list(APPEND modules ${module})
    get_target_property(dependencies ${link} INTERFACE_LINK_LIBRARIES)
    if(dependencies)
      list(APPEND todo ${dependencies})
    endif()
  endwhile()
  # Qt's own helper targets (Qt6::Platform) have no headers.
  set(headers ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_HEADERS})
  list(FILTER modules INCLUDE REGEX "^Qt")
  set(with_headers "")
  foreach(module IN LISTS modules)
    if(IS_DIRECTORY ${headers}/${module})
      list(APPEND with_headers ${module})
    endif()
  endforeach()
  list(SORT with_headers)
  set(${out} ${with_headers} PARENT_SCOPE)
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
  set(qt_headers ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_HEADERS})
  foreach(layer IN LISTS layers)
    _layers_linked_by(${layer} "${layers}" linked)
    set(allowed "")
    foreach(used IN LISTS linked)
      list(APPEND allowed ${headers_of_${used}})
    endforeach()
    _qt_modules_used_by(${layer} "${linked}" qt_modules)
    set(sources ${files_of_${layer}})
    set(config ${PROJECT_BINARY_DIR}/layer_includes/${layer}.cmake)
    file(CONFIGURE OUTPUT ${config} CONTENT [[
set(LAYER "@layer@")
set(LINKED "@linked@")
set(ROOT "@PROJECT_SOURCE_DIR@")
set(SOURCES "@sources@")
set(ALLOWED "@allowed@")
set(OWNERS "@owners@")
set(QT_HEADERS "@qt_headers@")
set(QT_MODULES "@qt_modules@")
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
