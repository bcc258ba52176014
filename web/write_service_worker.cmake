# Writes SITE/sw.js from TEMPLATE: the list of every file in SITE and a
# version that changes whenever one of them does. First writes
# SITE/sizes.json: the unpacked sizes of the two large downloads, for the
# page's loading bar (a server that compresses them announces only the
# packed length), and a stamp of the build made from their contents, which
# keys the pictures the game keeps in the page's storage. The stamp is 13
# hex digits, a whole number JavaScript holds exactly.
file(SIZE ${SITE}/spinarena.wasm wasm_bytes)
file(SIZE ${SITE}/spinarena.data data_bytes)
file(SHA256 ${SITE}/spinarena.wasm wasm_sum)
file(SHA256 ${SITE}/spinarena.data data_sum)
string(SHA256 build "${wasm_sum}${data_sum}")
string(SUBSTRING ${build} 0 13 build)
set(sizes "{\"spinarena.wasm\": ${wasm_bytes}, \"spinarena.data\": ${data_bytes}, \"build\": \"${build}\"}\n")
if(EXISTS ${SITE}/sizes.json)
  file(READ ${SITE}/sizes.json old_sizes)
endif()
if(NOT old_sizes STREQUAL sizes)
  file(WRITE ${SITE}/sizes.json "${sizes}")
endif()

file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
# The page is kept once, as the folder's own address ('./', which the
# player opens), not again as index.html.
list(REMOVE_ITEM files sw.js index.html)
list(SORT files)
set(digest "")
set(quoted "")
foreach(f IN LISTS files)
  file(SHA256 ${SITE}/${f} sum)
  string(APPEND digest "${f}:${sum}\n")
  if(quoted)
    string(APPEND quoted ", ")
  endif()
  string(APPEND quoted "'${f}'")
endforeach()
string(SHA256 version "${digest}")
string(SUBSTRING ${version} 0 16 version)
file(READ ${TEMPLATE} text)
string(REPLACE "@VERSION@" "${version}" text "${text}")
string(REPLACE "@FILES@" "${quoted}" text "${text}")
file(WRITE ${SITE}/sw.js.new "${text}")
file(COPY_FILE ${SITE}/sw.js.new ${SITE}/sw.js ONLY_IF_DIFFERENT)
file(REMOVE ${SITE}/sw.js.new)
