// The module-wide registry: at most one instance per singleton class, keyed by class name (ignoring case).
#ifndef EXPRCALC_USINGLETON_H
#define EXPRCALC_USINGLETON_H

#include <atomic>
#include <cstdint>

#include "uCriticalSection.h"
#include "uNameList.h"
#include "uObjectList.h"

// Base of every class that the registry manages. Its lifetime belongs to the registry, which files it under its
// class descriptor's name (SingletonClassOf): the one name a class has.
class TSingleton {
public:
    TSingleton() = default;
    TSingleton(const TSingleton&) = delete;
    TSingleton& operator=(const TSingleton&) = delete;
    virtual ~TSingleton() = default;
    // Called once on each instance right after the registry created and registered it.
    virtual void Initialize() {}
};

// A class descriptor: the class's name and a way to make an instance of exactly that class.
struct TSingletonClass {
    const char* Name;
    TSingleton* (*Create)();
};

// The descriptor of a TSingleton descendant T, which names itself with a static ClassNameOf().
template <class T>
const TSingletonClass* SingletonClassOf() {
    static const TSingletonClass descriptor{T::ClassNameOf(), []() -> TSingleton* { return new T(); }};
    return &descriptor;
}

class TSingletonList {
public:
    TSingletonList() = default;
    TSingletonList(const TSingletonList&) = delete;
    TSingletonList& operator=(const TSingletonList&) = delete;
    ~TSingletonList() { DeleteAll(); }

    // Files Obj, which the list then owns, under its class's name.
    int32_t Add(const TSingletonClass* AClass, TSingleton* Obj);
    TSingleton* Find(const TSingletonClass* AClass) const;
    TSingleton* GetItem(int32_t Index) const;
    void Remove(const TSingletonClass* AClass);
    void RemoveByName(const char* Name);
    void Delete(int32_t Index);
    void DeleteAll();
    void Lock() { FLock.Enter(); }
    void Unlock() { FLock.Leave(); }

private:
    TObjectList<TSingleton> FObjects;
    TNameList<TSingleton> FNames;
    TCriticalSection FLock;
};

enum class TSingletonMode : uint8_t { smGetInstance = 0, smReleaseInstance = 1, smFreeRegistry = 2 };

// The registry of the module; null before start-up and after it has been freed. Taken out by one exchange when
// freed, so that of two threads freeing it at once one deletes it and the other finds nothing to do.
extern std::atomic<TSingletonList*> SingletonList;

// The entry to the registry: the instance for smGetInstance, null for every other mode (smFreeRegistry is
// FreeSingletonRegistry). Get and release throw Exception when the registry has been freed.
TSingleton* SingletonAccess(const TSingletonClass* AClass, TSingletonMode Mode);

// smFreeRegistry: frees every instance and the registry; a second call, overlapping or later, does nothing. It
// runs destructors alone, which do not throw.
void FreeSingletonRegistry() noexcept;

// Module start-up: creates the registry. Runs once, when the library is loaded.
void InitializeSingletonModule();

#endif
