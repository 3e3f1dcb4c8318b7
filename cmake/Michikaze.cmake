# The source files of the calling folder and its subfolders, except those of
# a subfolder with a CMakeLists.txt of its own: that one is a module itself.
function(michikaze_module_sources out)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  file(GLOB_RECURSE nested LIST_DIRECTORIES false ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  set(nested_dirs)
  foreach(list_file ${nested})
    get_filename_component(dir ${list_file} DIRECTORY)
    list(APPEND nested_dirs "${dir}/")
  endforeach()
  set(kept)
  foreach(file ${all})
    set(own TRUE)
    foreach(dir ${nested_dirs})
      string(FIND "${file}" "${dir}" at)
      if(at EQUAL 0)
        set(own FALSE)
      endif()
    endforeach()
    if(own)
      list(APPEND kept ${file})
    endif()
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

# michikaze_module(NAME [DEPS target...]): a static library from every
# source file in the calling folder (recursively), so adding a file needs no
# CMake change.
function(michikaze_module name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  michikaze_module_sources(all)
  set(sources ${all})
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(sources)
    add_library(${name} STATIC ${all})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${M_DEPS})
    target_compile_options(${name} PRIVATE -Wall -Wextra)
  else()
    # A folder whose code is still to come: a header-only module.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
endfunction()

# michikaze_test(NAME SOURCES... [DEPS target...]): one QtTest executable
# registered with ctest, run headless on the offscreen platform.
function(michikaze_test name)
  cmake_parse_arguments(T "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${T_SOURCES} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_DEPS})
  # Shared test helpers: #include "support/...".
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    MICHIKAZE_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
    MICHIKAZE_BIN_DIR="${CMAKE_BINARY_DIR}/bin"
    MICHIKAZE_SAMPLES_DIR="${CMAKE_BINARY_DIR}/samples")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;SDL_AUDIODRIVER=dummy;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config;XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/test-cache"
    TIMEOUT 300)
endfunction()

# michikaze_fare_fixtures(TARGET CSV_DIR OUT_DIR): the fare files of a test
# group, one <route>.hy3 in OUT_DIR for each <route>.csv in CSV_DIR, made
# with michikaze-fare by the target TARGET; .hy3 files in CSV_DIR (those the
# tool refuses to make) are copied as they are.
function(michikaze_fare_fixtures target csv_dir out_dir)
  file(GLOB csv_files CONFIGURE_DEPENDS ${csv_dir}/*.csv)
  set(outputs)
  foreach(csv ${csv_files})
    get_filename_component(route ${csv} NAME_WE)
    add_custom_command(OUTPUT ${out_dir}/${route}.hy3
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
      COMMAND michikaze-fare build ${csv} -o ${out_dir}/${route}.hy3
      DEPENDS ${csv} michikaze-fare VERBATIM)
    list(APPEND outputs ${out_dir}/${route}.hy3)
  endforeach()
  file(GLOB byte_files CONFIGURE_DEPENDS ${csv_dir}/*.hy3)
  foreach(hy3 ${byte_files})
    get_filename_component(name ${hy3} NAME)
    add_custom_command(OUTPUT ${out_dir}/${name}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
      COMMAND ${CMAKE_COMMAND} -E copy ${hy3} ${out_dir}/${name}
      DEPENDS ${hy3} VERBATIM)
    list(APPEND outputs ${out_dir}/${name})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
