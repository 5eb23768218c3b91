// The parameter list's entries and what the program made for them may assume.
#include "uCalculatorParamList.h"

#include <utility>

#include "uAsciiCase.h"
#include "uCalcDefaults.h"
#include "uMathBits.h"

namespace {

constexpr size_t kRetainedParams = 64;

// Whether a NUL-terminated text equals a stored name, in one pass and without measuring the text first. A name
// holds no NUL, so the two are equal exactly when they agree up to and including the text's terminator.
bool SameText(const char* text, const std::string& name) {
    const char* stored = name.c_str();
    for (size_t i = 0;; ++i) {
        if (text[i] != stored[i]) return false;
        if (text[i] == '\0') return true;
    }
}

}  // namespace

// The first entry whose name matches wins, in the index as in order.
int32_t TParamList::PositionIndexingNewEntries(std::string_view Name) const noexcept {
    try {
        IndexNewEntries();
    } catch (...) {
        // Out of memory for the index: the search in order gives the same answer.
        return SearchInOrder(Name);
    }
    return FIndex.Find(Name, FNames);
}

int32_t TParamList::SearchInOrder(std::string_view Name) const {
    for (size_t position = 0; position < FCount; ++position)
        if (SameTextIgnoringCase(FNames[position], Name)) return static_cast<int32_t>(position);
    return -1;
}

// An entry whose name an earlier one has is not indexed: the earlier one wins. After Clear, the index still holds
// the names of before, which go first.
void TParamList::IndexNewEntries() const {
    if (FIndexedCount == 0) FIndex.Clear();
    for (; FIndexedCount < FCount; ++FIndexedCount) {
        const std::string& name = FNames[FIndexedCount];
        FIndex.FindOrAdd(name, static_cast<uint32_t>(FIndexedCount), FNames);
    }
}

void TParamList::SetFirstValuesQuieted(const TCalcColumn* Columns, uint32_t ColumnCount) noexcept {
    for (uint32_t c = 0; c < ColumnCount; ++c)
        SetValue(static_cast<uint32_t>(Columns[c].ParamIndex), CalcMath::Quieted(*Columns[c].Values));
}

void TParamList::Add(const char* Name, double Value) noexcept {
    try {
        AddEntry(Name, Value);
    } catch (...) {
        // Out of memory: the parameter is not added, and no evaluation may go on without it.
        FIncomplete = true;
        MarkNamesDiverged();
    }
}

void TParamList::Clear(bool KeepDefaults) noexcept {
    SetCount(0);
    FIndexedCount = 0;
    // A short list keeps its entries for the next additions, which are usually the same names again; a long one
    // is released, with its index.
    if (FNames.size() > kRetainedParams) {
        FNames.clear();
        FValues.clear();
        FIndex.Release();
        MarkNamesDiverged();  // the names the program was made for are gone
    }
    FIncomplete = false;
    try {
        if (KeepDefaults)
            for (const TDefaultParam& param : kDefaultParams) AddEntry(param.Name, param.Value);
    } catch (...) {
        // Out of memory: the list stays as far as it got, and no evaluation may go on with it.
        FIncomplete = true;
        MarkNamesDiverged();
    }
}

void TParamList::RecordCompiledNames(TProgramPath path) {
    FCompiledCount = FCount;
    FNamesDiverged = FIncomplete;
    ResumeFastPaths(path);
}

void TParamList::ResumeFastPaths(TProgramPath path) {
    const bool stands = !FNamesDiverged;
    FAloneCount = stands && path == TProgramPath::ppAlone ? FCompiledCount : kNoCount;
    FConstantCount = stands && path == TProgramPath::ppConstant ? FCompiledCount : kNoCount;
}

// A host that sets its parameters again usually gives the same names in the same order: then only the value is
// stored.
void TParamList::AddEntry(const char* Name, double Value) {
    const size_t position = FCount;
    if (position < FNames.size() && SameText(Name, FNames[position])) [[likely]] {
        FValues[position] = CalcMath::Quieted(Value);
    } else {
        StoreNewName(position, Name, Value);
    }
    SetCount(FCount + 1);
    if (FCount > FCompiledCount) MarkNamesDiverged();
}

void TParamList::StoreNewName(size_t position, const char* Name, double Value) {
    if (position == FNames.size()) {
        Append(Name, CalcMath::Quieted(Value));
        return;
    }
    FNames[position] = Name;
    FValues[position] = CalcMath::Quieted(Value);
    MarkNamesDiverged();
}

// Both or neither grow.
void TParamList::Append(const char* Name, double Value) {
    std::string name(Name);
    FValues.push_back(Value);
    try {
        FNames.push_back(std::move(name));
    } catch (...) {
        FValues.pop_back();
        throw;
    }
}
