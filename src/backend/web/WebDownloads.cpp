// A file of emscripten's file system handed to the browser as a download: a Blob, an object
// address and a clicked link.
#include "backend/web/WebDownloads.h"

#include <emscripten.h>
#include <emscripten/threading.h>

#include "engine/core/Log.h"
#include "render/PngWriter.h"

// 1 once the download was offered; 0 with the reason in `reason` when it could not be.
EM_JS(int, brisko_offerDownload,
      (const char* path, const char* name, char* reason, int reasonBytes), {
          try {
              var file = UTF8ToString(path);
              if (!FS.analyzePath(file).exists)
                  throw new Error("there is no such file");
              var fileName = UTF8ToString(name);
              var type = fileName.toLowerCase().endsWith(".png") ? "image/png"
                                                                 : "application/octet-stream";
              // readFile copies the bytes out of the heap: a Blob cannot be made on shared memory.
              var blob = new Blob([FS.readFile(file)], {
                  type:
                      type
              });
              var address = URL.createObjectURL(blob);
              var link = document.createElement("a");
              link.href = address;
              link.download = fileName;
              link.style.display = "none";
              document.body.appendChild(link);
              link.click();
              document.body.removeChild(link);
              // The browser reads the Blob after the click returns: it is let go a while later.
              setTimeout(
                  function() { URL.revokeObjectURL(address); }, 10000);
              return 1;
          } catch (error) {
              // emscripten's own file errors carry only their number.
              var words = error && error.errno != undefined
                              ? "file error " + error.errno
                              : (error && error.message) || String(error);
              stringToUTF8(words, reason, reasonBytes);
              return 0;
          }
      });

namespace engine {

bool WebDownloads::saveAs(const std::string& path, const std::string& name) {
    if (!emscripten_is_main_runtime_thread()) {
        Log::error("cannot offer " + name + " for download: only the page's thread can");
        return false;
    }
    char reason[256] = "";
    if (brisko_offerDownload(path.c_str(), name.c_str(), reason, sizeof reason) == 0) {
        Log::error("cannot offer " + path + " for download as " + name + ": " + reason);
        return false;
    }
    return true;
}

void WebDownloads::offerPicture(SDL_Surface* picture, const std::string& path,
                                const std::string& name, CaptureResult result) {
    const bool offered = PngWriter::writeNow(picture, path) && saveAs(path, name);
    // The player finds it among the browser's downloads, not in the page's own files.
    if (offered)
        result.keptAs(name);
    result.finish(offered);
}

}  // namespace engine
