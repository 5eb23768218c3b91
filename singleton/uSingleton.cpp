/*
 * Keeps at most one instance per class name in a registry reached through one atomic pointer.
 * SingletonAccess passes a get or a release to a helper that loads the pointer, takes the
 * registry's lock and then finds, creates or deletes. The name list finds an instance and the
 * object list owns it, so Add and Delete change both. InitializeSingletonModule has to run before
 * a get or release, which throws while the pointer is null.
 */
#include "uSingleton.h"

#include <memory>

#include "uCalcMessages.h"
#include "uException.h"

std::atomic<TSingletonList*> SingletonList{nullptr};

int32_t TSingletonList::Add(const TSingletonClass* AClass, TSingleton* Obj) {
    // Owned before the name is filed, so that Obj is freed if FNames.Add throws.
    std::unique_ptr<TSingleton> owned(Obj);
    const int32_t index = FNames.Add(AClass->Name, Obj);
    FObjects.Add(std::move(owned));
    return index;
}

TSingleton* TSingletonList::Find(const TSingletonClass* AClass) const {
    if (AClass == nullptr) return nullptr;
    return GetItem(FNames.IndexOf(AClass->Name));
}

TSingleton* TSingletonList::GetItem(int32_t Index) const {
    // An absent name arrives as -1 from IndexOf and gives null.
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
    // The name goes first, so that a destructor that searches this list no longer finds the dying
    // instance.
    FNames.Delete(Index);
    if (instance != nullptr) FObjects.Remove(instance);
}

// From the last name to the first.
void TSingletonList::DeleteAll() {
    while (FNames.Count() > 0) Delete(FNames.Count() - 1);
}

namespace {

TSingletonList& LiveRegistry() {
    TSingletonList* list = SingletonList.load(std::memory_order_acquire);
    if (list == nullptr) throw Exception(kRegistryFreedMessage);
    return *list;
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
    if (AClass == nullptr) throw Exception(kSingletonClassRequiredMessage);
    TSingletonList& list = LiveRegistry();
    // Held from the search to the end of Initialize, so that two threads cannot both create the
    // class. The lock is re-entrant, so Create and Initialize may get other singletons.
    TRegistryLock lock(list);
    if (TSingleton* found = list.Find(AClass)) return found;
    TSingleton* created = AClass->Create();
    list.Add(AClass, created);
    // Registered before Initialize, so that Initialize can get its own class and receive this instance.
    created->Initialize();
    return created;
}

void ReleaseInstance(const TSingletonClass* AClass) {
    TSingletonList& list = LiveRegistry();
    TRegistryLock lock(list);
    list.Remove(AClass);
}

}  // namespace

void FreeSingletonRegistry() noexcept { delete SingletonList.exchange(nullptr, std::memory_order_acq_rel); }

TSingleton* SingletonAccess(const TSingletonClass* AClass, TSingletonMode Mode) {
    switch (Mode) {
        case TSingletonMode::smGetInstance: return GetInstance(AClass);
        case TSingletonMode::smReleaseInstance: ReleaseInstance(AClass); return nullptr;
        case TSingletonMode::smFreeRegistry: FreeSingletonRegistry(); return nullptr;
    }
    return nullptr;
}

void InitializeSingletonModule() {
    if (SingletonList.load(std::memory_order_acquire) != nullptr) return;
    auto* created = new TSingletonList();
    TSingletonList* expected = nullptr;
    // The thread that loses the race deletes its own, still empty list and leaves the winner's in
    // place.
    if (!SingletonList.compare_exchange_strong(expected, created, std::memory_order_acq_rel)) delete created;
}
