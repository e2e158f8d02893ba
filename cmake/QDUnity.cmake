# The unity build: each target's files compiled a batch to a translation unit,
# so that the headers they share are parsed, and their inline functions
# emitted, once a batch rather than once a file.
#
# Only the files cmake/unity-files.txt names for their target join a batch;
# every other file is compiled alone. The list is made by
# scripts/unity-list, which leaves out the files that clash with a neighbour
# (two file-local helpers of the same name, a `using namespace` at file
# scope). A new file is therefore compiled alone, whatever its target, until
# the list is made again (docs/ARCHITECTURE.md, "The unity build").
#
# Applied after every folder is read, to every target, so that no folder's
# CMakeLists has to ask for it.

option(QD_UNITY_BUILD "Compile the files on cmake/unity-files.txt in batches" ON)
# Files to a batch: see docs/PERFORMANCE.md for the measurement behind it.
set(QD_UNITY_BATCH_SIZE 32 CACHE STRING "Files to a unity batch, at most")

set(QD_UNITY_LIST ${CMAKE_CURRENT_LIST_DIR}/unity-files.txt)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QD_UNITY_LIST})

# Sets <out> to the targets of every folder of the project.
function(qd_unity_targets out)
  set(all "")
  set(pending ${PROJECT_SOURCE_DIR})
  while(pending)
    list(POP_FRONT pending directory)
    get_property(found DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    list(APPEND all ${found})
    list(APPEND pending ${subdirectories})
  endwhile()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

function(qd_unity_apply)
  if(NOT QD_UNITY_BUILD OR NOT EXISTS ${QD_UNITY_LIST})
    return()
  endif()
  # "<target> <file> [<group>]" lines: a file joins batches only in the target the
  # list's maker tried it in, and only with files of its group (those that
  # compiled together; two files with a file-local helper of the same name are
  # in different groups).
  file(STRINGS ${QD_UNITY_LIST} lines REGEX "^[^#]")
  set(listed "")
  set(group_of "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ ]+ [^ ]+) ([0-9]+)$")
      list(APPEND listed "${CMAKE_MATCH_1}")
      list(APPEND group_of ${CMAKE_MATCH_2})
    else()
      list(APPEND listed "${line}")
      list(APPEND group_of 0)
    endif()
  endforeach()
  qd_unity_targets(targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|STATIC_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    get_target_property(binary_dir ${target} BINARY_DIR)
    set(groups "")
    foreach(source IN LISTS sources)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE path)
      cmake_path(RELATIVE_PATH path BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE relative)
      list(FIND listed "${target} ${relative}" index)
      if(index GREATER_EQUAL 0)
        list(GET group_of ${index} group)
        list(APPEND groups ${group})
        list(APPEND batched_${group} ${relative})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES groups)
    list(SORT groups COMPARE NATURAL)
    # The batch files include their members by the path under the source folder,
    # not the absolute one, so that every checkout writes the same batch and the
    # shared compiler cache serves them all.
    set(units "")
    set(number 0)
    foreach(group IN LISTS groups)
      set(batched ${batched_${group}})
      unset(batched_${group})
      list(LENGTH batched count)
      if(count LESS 2)
        continue()
      endif()
      # As few batches as the size allows, of equal sizes: no batch of one
      # left over, and no last batch much cheaper than the others.
      math(EXPR batches "(${count} + ${QD_UNITY_BATCH_SIZE} - 1) / ${QD_UNITY_BATCH_SIZE}")
      math(EXPR last_batch "${batches} - 1")
      foreach(batch RANGE 0 ${last_batch})
        math(EXPR start "${batch} * ${count} / ${batches}")
        math(EXPR end "(${batch} + 1) * ${count} / ${batches}")
        math(EXPR size "${end} - ${start}")
        list(SUBLIST batched ${start} ${size} members)
        set(content "// Made by cmake/QDUnity.cmake: ${target}'s files compiled together.\n")
        foreach(member IN LISTS members)
          string(APPEND content "#include \"${member}\"\n")
        endforeach()
        set(unit ${binary_dir}/unity/${target}_${number}.cpp)
        math(EXPR number "${number} + 1")
        file(CONFIGURE OUTPUT ${unit} CONTENT "${content}")
        list(APPEND units ${unit})
        list(TRANSFORM members PREPEND ${PROJECT_SOURCE_DIR}/)
        # Still the target's sources (editors, the file lists), but compiled only in their batch.
        set_source_files_properties(${members} DIRECTORY ${source_dir} PROPERTIES HEADER_FILE_ONLY ON)
      endforeach()
    endforeach()
    if(NOT units)
      continue()
    endif()
    target_sources(${target} PRIVATE ${units})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  endforeach()
endfunction()

cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL qd_unity_apply)
