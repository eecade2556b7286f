// Moving a file to a name only while nothing is there: each platform's own way, one file each.
#pragma once

namespace engine {

// 0 once `from` is at `to`; -1 with errno set otherwise, EEXIST when something is at `to`.
int renameNoReplace(const char* from, const char* to);

}  // namespace engine
