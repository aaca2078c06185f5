# Writes the page's own files into the build folder once zept.js, .wasm and
# .data are linked: index.html with the sizes the loader counts against,
# the service worker with this build's version (a new version is a new
# worker to the browser), and the manifest.
#   cmake -DPAGE=<page sources> -DOUT=<build folder> -P page_files.cmake
file(SIZE ${OUT}/zept.wasm ZEPT_WASM_BYTES)
file(SIZE ${OUT}/zept.data ZEPT_DATA_BYTES)
configure_file(${PAGE}/index.html ${OUT}/index.html @ONLY)
configure_file(${PAGE}/zept.webmanifest ${OUT}/zept.webmanifest COPYONLY)
set(hashes "")
foreach(name index.html zept.js zept.wasm zept.data zept-import.js zept-import.wasm zept.webmanifest icon-32.png
        icon-192.png icon-512.png)
  file(SHA256 ${OUT}/${name} hash)
  string(APPEND hashes ${hash})
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 ZEPT_BUILD_VERSION)
configure_file(${PAGE}/service_worker.js ${OUT}/sw.js @ONLY)
