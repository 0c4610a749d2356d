# Checks that -DPNG=<file> exists and starts with the PNG signature and an IHDR of 720 x 1280.
if(NOT EXISTS "${PNG}")
  message(FATAL_ERROR "${PNG} was not written")
endif()
file(READ "${PNG}" head LIMIT 24 HEX)
if(NOT head MATCHES "^89504e470d0a1a0a0000000d49484452000002d000000500$")
  message(FATAL_ERROR "${PNG} is not a 720 x 1280 PNG (starts with ${head})")
endif()
