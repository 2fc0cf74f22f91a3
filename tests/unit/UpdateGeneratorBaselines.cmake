# cmake -DFORMC=<formc> -DCASES=<folder> -P UpdateGeneratorBaselines.cmake
#
# Runs formc in each case folder under CASES with the arguments its formc.args holds, writing
# the generated files into the folder itself, as GeneratorTest runs it. Files a case no longer
# generates are removed with the rest, so that what is kept is what formc writes.
file(GLOB args_files ${CASES}/*/formc.args)
if(NOT args_files)
  message(FATAL_ERROR "no case folder with a formc.args under ${CASES}")
endif()
foreach(args_file IN LISTS args_files)
  get_filename_component(folder ${args_file} DIRECTORY)
  file(READ ${args_file} text)
  separate_arguments(args UNIX_COMMAND "${text}")
  file(GLOB old ${folder}/*.h ${folder}/*.cpp)
  if(old)
    file(REMOVE ${old})
  endif()
  execute_process(COMMAND ${FORMC} --out . ${args} WORKING_DIRECTORY ${folder} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "formc failed in ${folder}")
  endif()
  message(STATUS "Wrote the kept output of ${folder}")
endforeach()
