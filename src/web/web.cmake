# The browser build: the three programs as one WebAssembly program in one
# page. DATA/ and the font table are made by the native build's tools.
set(ZEPT_NATIVE_BUILD "${CMAKE_SOURCE_DIR}/build" CACHE PATH "The native build, whose zept/DATA and font table are used")
set(ZEPT_FAST_FLOAT_DIR /usr/include/fast_float CACHE PATH "fast_float's headers (Debian's libfast-float-dev)")
set(native_data ${ZEPT_NATIVE_BUILD}/zept/DATA)
set(font_table ${ZEPT_NATIVE_BUILD}/generated/font_table.cpp)
foreach(needed ${native_data}/GRBUTTNS.DAT ${font_table} ${ZEPT_NATIVE_BUILD}/tools/art/zept_artgen ${ZEPT_FAST_FLOAT_DIR}/fast_float.h)
  if(NOT EXISTS ${needed})
    message(FATAL_ERROR "${needed} is missing: build the native tree first (make build)")
  endif()
endforeach()

# The page's machine: its backend, page files and zlib's checksum.
set(web ${CMAKE_SOURCE_DIR}/src/platform/web)
# The platform without PNG files, host processes and host memory: the page
# answers those itself.
set(platform_src ${ZEPT_PLATFORM_SOURCES})
list(FILTER platform_src EXCLUDE REGEX "/(png_file|host_process|host_memory)\\.cpp$")
zept_sources(web_src src/platform/web)
list(FILTER web_src EXCLUDE REGEX "/import_worker\\.cpp$")
list(APPEND platform_src ${web_src} ${web}/zlib/crc32.cpp)
# The editor without its command line, and without the child process that
# parses foreign files with assimp: a page has neither, and its import
# asks the page's import worker (worker_parse.cpp).
set(editor_src ${ZEPT_EDITOR_SOURCES} ${ZEPT_MODEL_FORMAT_SOURCES}
    ${CMAKE_SOURCE_DIR}/src/editor/exchange/worker_parse.cpp)
list(FILTER editor_src EXCLUDE REGEX "/(command_line|child_parse|foreign_file|polygon_cut)\\.cpp$")
# The renderer without its command line's thumbnails (PNG files).
set(renderer_src ${ZEPT_RENDERER_SOURCES})
list(FILTER renderer_src EXCLUDE REGEX "/thumbnail\\.cpp$")

# Only the folder, so that no other host header comes along.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/include)
file(CREATE_LINK ${ZEPT_FAST_FLOAT_DIR} ${CMAKE_BINARY_DIR}/include/fast_float SYMBOLIC)

add_executable(zept ${CMAKE_SOURCE_DIR}/src/web/web_main.cpp ${platform_src} ${ZEPT_TOOLKIT_SOURCES} ${font_table}
               ${editor_src} ${renderer_src} ${ZEPT_LAUNCHER_SOURCES})
target_include_directories(zept PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated ${CMAKE_BINARY_DIR}/include
                           ${web}/zlib)
# The programs end by throwing (exec in place, exit), and wait for the next
# tick by handing the page its turn (Asyncify).
target_compile_options(zept PRIVATE -fexceptions)
target_link_options(zept PRIVATE -fexceptions -sASYNCIFY -sASYNCIFY_STACK_SIZE=1048576
  -sALLOW_MEMORY_GROWTH -sINITIAL_MEMORY=64MB -sMAXIMUM_MEMORY=2GB -sENVIRONMENT=web
  -sFORCE_FILESYSTEM -lidbfs.js "SHELL:--pre-js ${web}/page/page.js"
  "SHELL:--preload-file ${native_data}@/opt/zept/DATA")
set_target_properties(zept PROPERTIES SUFFIX .js LINK_DEPENDS "${web}/page/page.js;${native_data}/GRBUTTNS.DAT")
# emcc's JavaScript optimizer needs acorn, which Debian keeps where only
# Debian's own Node.js looks.
set_property(TARGET zept PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")

# The import worker, a program of its own that the page starts for each
# foreign file: the exchange's reading of it as the desktop's import child
# runs it, on assimp, GEOS and zlib built for the page from Debian's sources
# at the native build's versions (tools/web_import_libs.sh, run by make web).
set(ZEPT_WEB_IMPORT_LIBS ${CMAKE_BINARY_DIR}/import-libs/prefix CACHE PATH "The import worker's libraries, made by tools/web_import_libs.sh")
if(NOT EXISTS ${ZEPT_WEB_IMPORT_LIBS}/versions)
  message(FATAL_ERROR "${ZEPT_WEB_IMPORT_LIBS} is missing: make web builds it (tools/web_import_libs.sh)")
endif()
set(exchange ${CMAKE_SOURCE_DIR}/src/editor/exchange)
add_executable(zept-import ${CMAKE_SOURCE_DIR}/src/web/import_worker.cpp ${web}/import_worker.cpp
               ${exchange}/foreign_file.cpp ${exchange}/polygon_cut.cpp ${exchange}/plain_faces.cpp)
target_include_directories(zept-import PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_include_directories(zept-import SYSTEM PRIVATE ${ZEPT_WEB_IMPORT_LIBS}/include)
target_compile_options(zept-import PRIVATE -fexceptions)
set(import_libs)
foreach(lib assimp draco geos_c geos minizip z)
  list(APPEND import_libs ${ZEPT_WEB_IMPORT_LIBS}/lib/lib${lib}.a)
endforeach()
target_link_libraries(zept-import PRIVATE ${import_libs})
# Its memory stops at kImportWorkerMemory (import_worker.h).
target_link_options(zept-import PRIVATE -fexceptions -sENVIRONMENT=worker -sALLOW_MEMORY_GROWTH -sMAXIMUM_MEMORY=2GB
  -sFORCE_FILESYSTEM -sEXPORTED_RUNTIME_METHODS=ccall "SHELL:--pre-js ${web}/page/import_worker.js")
set_target_properties(zept-import PROPERTIES SUFFIX .js LINK_DEPENDS "${web}/page/import_worker.js;${import_libs}")
set_property(TARGET zept-import PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")

# emcc's own HTML output does not survive its minifier here: the page is
# ours. Its icons are the application icon's art, made by the native
# build's tool.
set(artgen ${ZEPT_NATIVE_BUILD}/tools/art/zept_artgen)
set(icon_art ${CMAKE_SOURCE_DIR}/data/icon/zept.txt)
set(page_files)
foreach(size 32 192 512)
  set(out ${CMAKE_BINARY_DIR}/icon-${size}.png)
  add_custom_command(OUTPUT ${out} COMMAND ${artgen} icon ${icon_art} ${out} ${size} DEPENDS ${artgen} ${icon_art} VERBATIM)
  list(APPEND page_files ${out})
endforeach()
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/index.html ${CMAKE_BINARY_DIR}/sw.js ${CMAKE_BINARY_DIR}/zept.webmanifest
  COMMAND ${CMAKE_COMMAND} -DPAGE=${web}/page -DOUT=${CMAKE_BINARY_DIR} -P ${web}/page/page_files.cmake
  DEPENDS zept zept-import ${page_files} ${web}/page/page_files.cmake ${web}/page/index.html ${web}/page/service_worker.js
          ${web}/page/zept.webmanifest VERBATIM)
add_custom_target(page ALL DEPENDS ${CMAKE_BINARY_DIR}/index.html)
