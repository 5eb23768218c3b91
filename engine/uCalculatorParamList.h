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
#include <utility>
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
    // The first value of each column (Values[0], whatever its stride) as SetValue of its position, in the
    // columns' order: fvRefused, with nothing changed, where Columns is null (with columns to read), a column has
    // no values or a position outside the list; fvNaN where a value may be a NaN, which then is not yet quieted:
    // SetFirstValuesQuieted sets them all again. The form for a count known when compiled has no loop.
    enum class TFirstValues : uint8_t { fvSet, fvRefused, fvNaN };
    TFirstValues SetFirstValues(const TCalcColumn* Columns, uint32_t ColumnCount) noexcept;
    template <uint32_t kColumns>
    TFirstValues SetFirstValues(const TCalcColumn* Columns) noexcept;
    // The columns checked already: each first value, quieted. Out of line, so that the common path keeps no
    // register across a call.
#if defined(__GNUC__)
    [[gnu::cold, gnu::noinline]]
#endif
    void SetFirstValuesQuieted(const TCalcColumn* Columns, uint32_t ColumnCount) noexcept;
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

private:
    // A column that SetFirstValues may read: its values and a position in the list. A position is valid below
    // FPositionLimit (a negative one turns into 2^31 or more).
    bool IsReadable(const TCalcColumn& column) const {
        return column.Values != nullptr && static_cast<uint32_t>(column.ParamIndex) < FPositionLimit;
    }
    // Stores the column's first value where it is no NaN: false, with nothing stored, at a NaN. The host's
    // variables are read as bits, so that nothing raises a flag, in any unit. 32-bit code, which has no 64-bit
    // comparison, tests the high word alone: an infinity too then takes the way of a NaN, which keeps it as it is.
    static bool StoreUnlessNaN(double* values, const TCalcColumn& column) {
        uint64_t bits;
#if UINTPTR_MAX > 0xFFFFFFFFu
        std::memcpy(&bits, column.Values, sizeof bits);
        if ((bits << 1) > (CalcMath::kInfinityBits << 1)) [[unlikely]] return false;
#else
        if ((CalcMath::HighWordAt(column.Values) << 1) >= static_cast<uint32_t>(CalcMath::kInfinityBits >> 31))
            [[unlikely]] return false;
        std::memcpy(&bits, column.Values, sizeof bits);
#endif
        std::memcpy(values + static_cast<uint32_t>(column.ParamIndex), &bits, sizeof bits);
        return true;
    }
    void SetCount(size_t count) {
        FCount = count;
        FPositionLimit = static_cast<uint32_t>(count < (size_t{1} << 31) ? count : (size_t{1} << 31));
    }
    void AddEntry(const char* Name, double Value);
    void StoreNewName(size_t position, const char* Name, double Value);
    void Append(const char* Name, double Value);
    int32_t PositionIndexingNewEntries(std::string_view Name) const noexcept;
    int32_t SearchInOrder(std::string_view Name) const;
    void IndexNewEntries() const;

    std::vector<std::string> FNames;
    std::vector<double> FValues;
    size_t FCount = 0;
    uint32_t FPositionLimit = 0;  // the count, at most 2^31 (SetCount keeps the two together)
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

// Every column checked before any value is set. The loop counts up to 0, so that each step is one addition and
// one jump.
inline TParamList::TFirstValues TParamList::SetFirstValues(const TCalcColumn* Columns,
                                                           uint32_t ColumnCount) noexcept {
    if (ColumnCount > 0 && Columns == nullptr) [[unlikely]]
        return TFirstValues::fvRefused;
    const TCalcColumn* const end = Columns + ColumnCount;
    const ptrdiff_t first = -static_cast<ptrdiff_t>(ColumnCount);
    for (ptrdiff_t c = first; c != 0; ++c)
        if (!IsReadable(end[c])) [[unlikely]]
            return TFirstValues::fvRefused;
    double* const values = FValues.data();
    for (ptrdiff_t c = first; c != 0; ++c)
        if (!StoreUnlessNaN(values, end[c])) [[unlikely]]
            return TFirstValues::fvNaN;
    return TFirstValues::fvSet;
}

// The same, each column's tests and store written out: no counter, no jump back.
template <uint32_t kColumns>
TParamList::TFirstValues TParamList::SetFirstValues(const TCalcColumn* Columns) noexcept {
    if constexpr (kColumns > 0) {
        if (Columns == nullptr) [[unlikely]]
            return TFirstValues::fvRefused;
    }
    return [&]<size_t... k>(std::index_sequence<k...>) {
        if (!(IsReadable(Columns[k]) && ...)) [[unlikely]]
            return TFirstValues::fvRefused;
        [[maybe_unused]] double* const values = FValues.data();
        if (!(StoreUnlessNaN(values, Columns[k]) && ...)) [[unlikely]]
            return TFirstValues::fvNaN;
        return TFirstValues::fvSet;
    }(std::make_index_sequence<kColumns>{});
}

#endif
