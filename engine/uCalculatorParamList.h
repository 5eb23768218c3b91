// The parameter list: an ordered list of names and values, searched from its first entry, names compared ignoring
// ASCII case. A program reads a value by its place, so it stands only for the names it was made for; the list
// keeps which those were, and the counts at which Calculate may skip every other test (the common path).
#ifndef EXPRCALC_UCALCULATORPARAMLIST_H
#define EXPRCALC_UCALCULATORPARAMLIST_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "uCalcIntf.h"
#include "uCalculatorNameIndex.h"
#include "uMathBits.h"

// How a program made for the names of the moment is evaluated: by the lone pass with no guard around it, by its
// constant result, or through the guarded path (a program that computes in the x87 unit where the guard holds it).
enum class TProgramPath : uint8_t { ppAlone, ppConstant, ppGuarded };

class TParamList {
public:
    // The entries in use; the ones after them are kept for reuse.
    size_t Count() const { return FCount; }
    const std::string& Name(size_t position) const { return FNames[position]; }
    // The values lie apart from the names, so that a step and SetParamValue reach one by a single indexed access.
    const std::vector<double>& Values() const { return FValues; }
    double Value(size_t position) const { return FValues[position]; }
    void SetValue(size_t position, double value) { FValues[position] = value; }
    // The first value of each column (Values[0], whatever its stride), quieted, as SetValue of its position, in
    // the columns' order: false, with nothing changed, where a column has no values or a position outside the list.
    bool SetFirstValues(const TCalcColumn* Columns, uint32_t ColumnCount) noexcept;
    // The position of the first entry named Name, or -1, found through an index of the names, made when first
    // searched and extended by the entries added since; with no room for the index, by a search in order.
    int32_t PositionOf(std::string_view Name) const noexcept {
        if (FIndexedCount == FCount && FCount > 0) [[likely]]
            return FIndex.Find(Name, FNames);
        return PositionIndexingNewEntries(Name);
    }

    // Appends an entry (Name not empty; a signalling NaN is stored quieted). Out of memory leaves the list
    // incomplete: then the entry is missing, and no evaluation may go on until the next Clear completes.
    void Add(const char* Name, double Value) noexcept;
    // Empties the list, then adds the defaults if asked; out of memory leaves it incomplete as Add does.
    void Clear(bool KeepDefaults) noexcept;
    bool IsIncomplete() const { return FIncomplete; }

    // Whether the entries below the count a program was last made for may hold other names than it read: then the
    // program must be made anew. An incomplete list always counts as changed.
    bool NamesChangedSinceCompile() const { return FNamesDiverged || FCount != FCompiledCount; }
    // The program made for the names is gone or about to be made anew.
    void MarkNamesDiverged() {
        FNamesDiverged = true;
        FAloneCount = kNoCount;
        FConstantCount = kNoCount;
    }
    // A program made for the names of the moment, and the path that evaluates it.
    void RecordCompiledNames(TProgramPath path);
    // The common path's counts off while a failure is recorded, so that the next evaluation goes the longer way
    // and can say it did not fail; and on again, for the program that still stands.
    void SuspendFastPaths() {
        FAloneCount = kNoCount;
        FConstantCount = kNoCount;
    }
    void ResumeFastPaths(TProgramPath path);
    // The common path of Calculate: one comparison each stands for all the tests of NamesChangedSinceCompile and
    // the program's path.
    bool TakesAlonePath() const { return FCount == FAloneCount; }
    bool TakesConstantPath() const { return FCount == FConstantCount; }
    bool TakesCommonPath() const { return TakesAlonePath() || TakesConstantPath(); }

private:
#if defined(__GNUC__)
    [[gnu::cold, gnu::noinline]]
#endif
    void SetFirstValuesQuieted(const TCalcColumn* Columns, uint32_t ColumnCount) noexcept;
    void AddEntry(const char* Name, double Value);
    void StoreNewName(size_t position, const char* Name, double Value);
    void Append(const char* Name, double Value);
    int32_t PositionIndexingNewEntries(std::string_view Name) const noexcept;
    int32_t SearchInOrder(std::string_view Name) const;
    void IndexNewEntries() const;

    std::vector<std::string> FNames;
    std::vector<double> FValues;
    size_t FCount = 0;
    // The count at which TakesAlonePath holds: the compiled count while the names are those the program was made
    // for and its path is the lone pass, else a count no list reaches. Likewise FConstantCount for a constant
    // program. MarkNamesDiverged resets both wherever anything changes.
    static constexpr size_t kNoCount = ~size_t{0};
    size_t FAloneCount = kNoCount;
    size_t FConstantCount = kNoCount;
    // How many entries the program was made for, and whether a name among them changed since.
    size_t FCompiledCount = 0;
    bool FNamesDiverged = true;
    bool FIncomplete = false;
    // The index of the names of the entries below FIndexedCount. The entries are only ever added at the end, and
    // Clear sets the count to 0 (the index is emptied at the next search), so an indexed name never changes.
    // Mutable: a search makes it.
    mutable TNameIndex FIndex;
    mutable size_t FIndexedCount = 0;
};

// Every column checked before any value is set. The host's variables are read as bits, so that nothing raises a
// flag; at a NaN the columns are set again, each quieted, out of line, so that the loop keeps no register across a
// call. The loops count up to 0, so that each step is one addition and one jump.
inline bool TParamList::SetFirstValues(const TCalcColumn* Columns, uint32_t ColumnCount) noexcept {
    const TCalcColumn* const end = Columns + ColumnCount;
    const ptrdiff_t first = -static_cast<ptrdiff_t>(ColumnCount);
    // A position is valid below both the count and 2^31 (a negative one turns into 2^31 or more).
    const auto limit = static_cast<uint32_t>(FCount < (size_t{1} << 31) ? FCount : (size_t{1} << 31));
    for (ptrdiff_t c = first; c != 0; ++c)
        if (end[c].Values == nullptr || static_cast<uint32_t>(end[c].ParamIndex) >= limit) [[unlikely]]
            return false;
    double* const values = FValues.data();
    for (ptrdiff_t c = first; c != 0; ++c) {
        uint64_t bits;
        std::memcpy(&bits, end[c].Values, sizeof bits);
        if ((bits << 1) > (CalcMath::kInfinityBits << 1)) [[unlikely]] {
            SetFirstValuesQuieted(Columns, ColumnCount);
            return true;
        }
        std::memcpy(values + static_cast<uint32_t>(end[c].ParamIndex), &bits, sizeof bits);
    }
    return true;
}

#endif
