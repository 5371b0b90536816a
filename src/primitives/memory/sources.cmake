# The in-memory body of the controls, for the native tests.
add_library(varnel_controls STATIC
  ${CMAKE_CURRENT_LIST_DIR}/bars_memory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/body_memory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/buttons_memory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialogs_memory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dpi_memory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit_memory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list_memory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/listbox_memory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tree_memory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_memory.cpp)
target_link_libraries(varnel_controls PUBLIC varnel_primitives)

add_library(varnel_driver STATIC
  ${CMAKE_CURRENT_LIST_DIR}/driver_memory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/driver_dpi_memory.cpp)
target_link_libraries(varnel_driver PUBLIC varnel_controls)
