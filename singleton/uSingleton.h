// The module-wide registry: at most one instance per singleton class, keyed by class name (ignoring case).
#ifndef EXPRCALC_USINGLETON_H
#define EXPRCALC_USINGLETON_H

#include <cstdint>

#include "uCriticalSection.h"
#include "uNameList.h"
#include "uObjectList.h"

// Base of every class that the registry manages. Its lifetime belongs to the registry.
class TSingleton {
public:
    TSingleton() = default;
    TSingleton(const TSingleton&) = delete;
    TSingleton& operator=(const TSingleton&) = delete;
    virtual ~TSingleton() = default;
    // Called once on each instance right after the registry created and registered it.
    virtual void Initialize() {}
    // The name of the instance's own class, under which the registry files it.
    virtual const char* ClassName() const { return "TSingleton"; }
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

    int32_t Add(TSingleton* Obj);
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

// The registry of the module; null before start-up and after it has been freed.
extern TSingletonList* SingletonList;

// The one entry to the registry: the instance for smGetInstance, null for every other mode. Get and release
// throw Exception when the registry has been freed.
TSingleton* SingletonAccess(const TSingletonClass* AClass, TSingletonMode Mode);

// Module start-up: creates the registry. Runs once, when the library is loaded.
void InitializeSingletonModule();

#endif
