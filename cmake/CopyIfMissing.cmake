# cmake -DSOURCE=... -DDESTINATION=... -P CopyIfMissing.cmake
# Copies SOURCE byte for byte to DESTINATION unless DESTINATION exists.
if(NOT EXISTS "${DESTINATION}")
  file(COPY_FILE "${SOURCE}" "${DESTINATION}")
endif()
