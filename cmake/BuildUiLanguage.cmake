# Builds a language library of the program's own forms with localizer-cli, in a copy of the
# forms project, so the source tree stays untouched.
# -DCLI=<localizer-cli> -DSOURCE=<forms dir> -DWORK=<work dir> -DLANGUAGE=<abbreviation>
# -DOUTPUT=<library file> -DDOF=<configured .dof>
file(REMOVE_RECURSE ${WORK})
file(COPY ${SOURCE}/ DESTINATION ${WORK} PATTERN "*.dof.in" EXCLUDE)
file(COPY_FILE ${DOF} ${WORK}/localizer.dof)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env
          LOCALIZER_REGISTRY=${WORK}/registry LOCALIZER_MACHINE_REGISTRY=${WORK}/machine-registry
          XDG_DATA_HOME=${WORK}/data
          ${CLI} ${WORK}/localizer.dpr -L${LANGUAGE} -G -C
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
set(library ${WORK}/${LANGUAGE}/localizer.${LANGUAGE})
if(NOT result EQUAL 0 OR NOT EXISTS ${library})
  message(FATAL_ERROR "Building the ${LANGUAGE} resources of the forms failed:\n${output}")
endif()
file(COPY_FILE ${library} ${OUTPUT} ONLY_IF_DIFFERENT)
