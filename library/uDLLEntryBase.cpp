// Module start-up: when the library is loaded the registry is created. Nothing runs at unload; the registry is
// freed by ClearSingletons alone.
#include "uSingleton.h"

namespace {

struct TModuleStartup {
    TModuleStartup() { InitializeSingletonModule(); }
};

const TModuleStartup ModuleStartup;

}  // namespace
