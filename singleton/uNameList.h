// A sorted list of names, each with an associated object, compared without regard to ASCII letter case.
// Adding a name that is already present is ignored, as a sorted string list with duplicates ignored does.
#ifndef EXPRCALC_UNAMELIST_H
#define EXPRCALC_UNAMELIST_H

#include <string>
#include <string_view>
#include <vector>

#include "uAsciiCase.h"

template <class TObject>
class TNameList {
public:
    int Count() const { return static_cast<int>(FEntries.size()); }

    // Position of Name, or -1 when absent (binary search).
    int IndexOf(std::string_view Name) const {
        auto it = LowerBound(Name);
        if (it == FEntries.end() || CompareText(it->Name, Name) != 0) return -1;
        return static_cast<int>(it - FEntries.begin());
    }
    // Inserts Name in order and returns its position; a present name keeps its entry and returns that position.
    int Add(std::string_view Name, TObject* Object) {
        auto it = LowerBound(Name);
        if (it != FEntries.end() && CompareText(it->Name, Name) == 0) return static_cast<int>(it - FEntries.begin());
        it = FEntries.insert(it, Entry{std::string(Name), Object});
        return static_cast<int>(it - FEntries.begin());
    }
    TObject* Object(int Index) const { return FEntries[static_cast<size_t>(Index)].Object; }
    void Delete(int Index) { FEntries.erase(FEntries.begin() + Index); }

    // Negative, zero or positive as a sorts before, with or after b, ignoring ASCII letter case.
    static int CompareText(std::string_view a, std::string_view b) {
        const size_t n = a.size() < b.size() ? a.size() : b.size();
        for (size_t i = 0; i < n; ++i) {
            const int ca = static_cast<unsigned char>(UpperAscii(a[i]));
            const int cb = static_cast<unsigned char>(UpperAscii(b[i]));
            if (ca != cb) return ca - cb;
        }
        return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
    }

private:
    struct Entry {
        std::string Name;
        TObject* Object;
    };

    auto LowerBound(std::string_view Name) const {
        auto first = FEntries.begin();
        auto count = FEntries.size();
        while (count > 0) {
            const auto half = count / 2;
            if (CompareText((first + half)->Name, Name) < 0) {
                first += half + 1;
                count -= half + 1;
            } else {
                count = half;
            }
        }
        return first;
    }

    std::vector<Entry> FEntries;
};

#endif
