// A list that owns its objects: removing an object from it frees the object.
#ifndef EXPRCALC_UOBJECTLIST_H
#define EXPRCALC_UOBJECTLIST_H

#include <algorithm>
#include <memory>
#include <vector>

template <class TObject>
class TObjectList {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    void Add(std::unique_ptr<TObject> Object) { FItems.push_back(std::move(Object)); }
    // Frees Object if the list holds it.
    void Remove(TObject* Object) {
        auto it = std::find_if(FItems.begin(), FItems.end(), [Object](const auto& p) { return p.get() == Object; });
        if (it == FItems.end()) return;
        // Out of the list first, so that the destructor finds the entry already gone.
        std::unique_ptr<TObject> doomed = std::move(*it);
        FItems.erase(it);
    }

private:
    std::vector<std::unique_ptr<TObject>> FItems;
};

#endif
