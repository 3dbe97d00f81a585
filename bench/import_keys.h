#pragma once
// The keys of one import on the Import menu: "Begin", the export file's name, "Update" to every
// game, then "Done".
#include <string_view>

#include "platform/console.h"
#include "platform/scripted_console.h"

namespace bench {

inline void TypeImportKeys(ScriptedBackend& keys, std::string_view exportName, int games) {
    keys.Type(keyRight);   // "Begin"
    keys.Type(keyReturn);
    keys.TypeText(exportName);
    keys.Type(keyReturn);
    for (int game = 0; game < games; ++game) keys.Type(keyReturn);   // "Update"
    for (int i = 0; i < 3; ++i) keys.Type(keyRight);                  // "Done"
    keys.Type(keyReturn);
}

}  // namespace bench
