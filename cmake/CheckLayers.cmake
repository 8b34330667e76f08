# Run at every build (cmake -DSRC=<src folder> -P CheckLayers.cmake): the includes that the layers rule
# out. The compiler alone cannot see these, as the headers are all on the path.
#  - The base (core, device, service, storage, platform) includes no window folder.
#  - The control kit (widgets) and the list machinery (lists) include no window folder.
#  - Only the composition root (app/ProgramParts, app/HidBackendFactory) names a Linux class.
set(window_folders "ball|mainwindow|account|light|reports|messages|points|lists|widgets|app")
set(failures "")

foreach(folder core device service storage platform)
  file(GLOB_RECURSE files ${SRC}/${folder}/*.h ${SRC}/${folder}/*.cpp)
  foreach(f ${files})
    file(STRINGS ${f} hits REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${window_folders})/")
    foreach(h ${hits})
      string(APPEND failures "  ${f}: ${h}\n")
    endforeach()
  endforeach()
endforeach()

# The control kit and the list machinery serve every window and know none of them.
foreach(folder widgets lists)
  file(GLOB_RECURSE files ${SRC}/${folder}/*.h ${SRC}/${folder}/*.cpp)
  foreach(f ${files})
    file(STRINGS ${f} hits REGEX "^[ \t]*#[ \t]*include[ \t]*\"(ball|mainwindow|account|light|reports|messages|points|app)/")
    foreach(h ${hits})
      string(APPEND failures "  ${f}: ${h}\n")
    endforeach()
  endforeach()
endforeach()

file(GLOB_RECURSE files ${SRC}/*.h ${SRC}/*.cpp)
foreach(f ${files})
  if(f MATCHES "/platform/linux/" OR f MATCHES "/app/(ProgramParts|HidBackendFactory)\\.(h|cpp)$")
    continue()
  endif()
  file(STRINGS ${f} hits REGEX "^[ \t]*#[ \t]*include[ \t]*\"platform/linux/")
  foreach(h ${hits})
    string(APPEND failures "  ${f}: ${h}\n")
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "An include against the layers (the base, the control kit and the lists include "
                      "no window folder; only the "
                      "composition root names platform/linux):\n${failures}")
endif()
