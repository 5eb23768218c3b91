#include "uSingleton.h"

#include <memory>

#include "uCalcMessages.h"
#include "uException.h"

TSingletonList* SingletonList = nullptr;

int32_t TSingletonList::Add(TSingleton* Obj) {
    std::unique_ptr<TSingleton> owned(Obj);
    const int32_t index = FNames.Add(Obj->ClassName(), Obj);
    FObjects.Add(std::move(owned));
    return index;
}

TSingleton* TSingletonList::Find(const TSingletonClass* AClass) const {
    if (AClass == nullptr) return nullptr;
    return GetItem(FNames.IndexOf(AClass->Name));
}

TSingleton* TSingletonList::GetItem(int32_t Index) const {
    if (Index < 0 || Index >= FNames.Count()) return nullptr;
    return FNames.Object(Index);
}

void TSingletonList::Remove(const TSingletonClass* AClass) {
    if (AClass != nullptr) RemoveByName(AClass->Name);
}

void TSingletonList::RemoveByName(const char* Name) { Delete(FNames.IndexOf(Name)); }

void TSingletonList::Delete(int32_t Index) {
    if (Index < 0 || Index >= FNames.Count()) return;
    TSingleton* instance = FNames.Object(Index);
    FNames.Delete(Index);
    if (instance != nullptr) FObjects.Remove(instance);
}

// The position deleted on each pass is counted in the object list but applied to the sorted name list, so the
// instances go from the last name to the first.
void TSingletonList::DeleteAll() {
    while (FObjects.Count() > 0) Delete(FObjects.Count() - 1);
}

namespace {

TSingletonList& LiveRegistry() {
    if (SingletonList == nullptr) throw Exception(kRegistryFreedMessage);
    return *SingletonList;
}

// Holds the registry's lock for one get or release, also when a step fails.
class TRegistryLock {
public:
    explicit TRegistryLock(TSingletonList& List) : FList(List) { FList.Lock(); }
    ~TRegistryLock() { FList.Unlock(); }
    TRegistryLock(const TRegistryLock&) = delete;
    TRegistryLock& operator=(const TRegistryLock&) = delete;

private:
    TSingletonList& FList;
};

TSingleton* GetInstance(const TSingletonClass* AClass) {
    if (AClass == nullptr) throw Exception("A singleton class is required");
    TSingletonList& list = LiveRegistry();
    TRegistryLock lock(list);
    if (TSingleton* found = list.Find(AClass)) return found;
    TSingleton* created = AClass->Create();
    list.Add(created);
    // Registered before Initialize, so that Initialize can get its own class and receive this instance.
    created->Initialize();
    return created;
}

void ReleaseInstance(const TSingletonClass* AClass) {
    TSingletonList& list = LiveRegistry();
    TRegistryLock lock(list);
    list.Remove(AClass);
}

void FreeRegistry() {
    TSingletonList* doomed = SingletonList;
    if (doomed == nullptr) return;
    delete doomed;
    SingletonList = nullptr;
}

}  // namespace

TSingleton* SingletonAccess(const TSingletonClass* AClass, TSingletonMode Mode) {
    switch (Mode) {
        case TSingletonMode::smGetInstance: return GetInstance(AClass);
        case TSingletonMode::smReleaseInstance: ReleaseInstance(AClass); return nullptr;
        case TSingletonMode::smFreeRegistry: FreeRegistry(); return nullptr;
    }
    return nullptr;
}

void InitializeSingletonModule() {
    if (SingletonList == nullptr) SingletonList = new TSingletonList();
}
