// Preparation of expression text: spaces removed, then every operator name replaced by its row's code, in one pass
// over the text. The names are replaced as if one after the other in the substitution order, each at every place
// left to right where it is still whole: where two places of names overlap, the name earlier in that order wins,
// and of two places of the same name, the left one.
#include "uCalculatorPrepare.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "uCalculatorTable.h"

namespace {

// The bytes that operator names are made of, folded to capitals, each a symbol of the trie; kNoSymbol for any
// other byte.
constexpr uint8_t kNoSymbol = 255;
constexpr uint8_t NameSymbol(char c) {
    const char upper = UpperAscii(c);
    if (upper >= 'A' && upper <= 'Z') return static_cast<uint8_t>(upper - 'A');
    if (upper >= '0' && upper <= '9') return static_cast<uint8_t>(26 + (upper - '0'));
    if (upper == '<') return 36;
    if (upper == '>') return 37;
    if (upper == '=') return 38;
    return kNoSymbol;
}
constexpr int kSymbolCount = 39;

constexpr auto SymbolByByte = [] {
    std::array<uint8_t, 256> symbols{};
    for (int byte = 0; byte < 256; ++byte) symbols[byte] = NameSymbol(static_cast<char>(byte));
    return symbols;
}();

constexpr uint8_t SymbolOf(char c) { return SymbolByByte[static_cast<unsigned char>(c)]; }

// A replacement puts in a code, which no name holds: so a name is whole in the text of the moment exactly where it
// is whole in the text without spaces and overlaps no place replaced before it.
constexpr bool NoCodeIsANameByte() {
    for (const TOperatorRec& row : OperatorTable)
        if (!row.Name.empty() && SymbolOf(row.Code) != kNoSymbol) return false;
    return true;
}
static_assert(NoCodeIsANameByte(), "a row's code is a byte of the names");

// Each row's place in the substitution order, kNoOperator for the rows without a name.
constexpr auto SubstitutionRank = [] {
    std::array<uint8_t, kOperatorCount> rank{};
    rank.fill(kNoOperator);
    for (size_t place = 0; place < SubstitutionOrder.size(); ++place)
        rank[SubstitutionOrder[place]] = static_cast<uint8_t>(place);
    return rank;
}();

constexpr size_t kTrieNodes = [] {
    size_t nodes = 1;
    for (const TOperatorRec& row : OperatorTable) nodes += row.Name.size();
    return nodes;
}();
static_assert(kTrieNodes < 256, "the trie's nodes are numbered in a byte");

// The names of the table, folded, in a trie: from node 0, each symbol of a name leads to the next node, and the node
// at its end holds the row. Of rows with the same folded name, the one first in the substitution order holds it:
// once it is replaced, the other is never whole anywhere.
struct TNameTrie {
    std::array<std::array<uint8_t, kSymbolCount>, kTrieNodes> Next{};  // 0: no name goes on so
    std::array<uint8_t, kTrieNodes> Row{};                             // kNoOperator: no name ends here
};

constexpr TNameTrie NameTrie = [] {
    TNameTrie trie;
    trie.Row.fill(kNoOperator);
    size_t used = 1;
    for (int row = 0; row < kOperatorCount; ++row) {
        const std::string_view name = OperatorTable[row].Name;
        if (name.empty()) continue;
        size_t node = 0;
        for (char c : name) {
            const uint8_t symbol = SymbolOf(c);
            if (symbol == kNoSymbol) throw "a name holds a byte that is no symbol of the trie";
            if (trie.Next[node][symbol] == 0) trie.Next[node][symbol] = static_cast<uint8_t>(used++);
            node = trie.Next[node][symbol];
        }
        const uint8_t holder = trie.Row[node];
        if (holder == kNoOperator || SubstitutionRank[row] < SubstitutionRank[holder])
            trie.Row[node] = static_cast<uint8_t>(row);
    }
    return trie;
}();

// A place where a name is whole in the text without spaces.
struct TNamePlace {
    size_t Start;
    uint8_t Row;
    size_t End() const { return Start + OperatorTable[Row].Name.size(); }
};

// Up to N elements in place, so that a common text costs no allocation; more on the heap.
template <class T, size_t N>
class TScratch {
public:
    void Push(const T& item) {
        if (FCount < N) {
            FInline[FCount++] = item;
            return;
        }
        if (FCount == N) FHeap.assign(FInline.begin(), FInline.end());
        FHeap.push_back(item);
        ++FCount;
    }
    // count elements of value, replacing what there was.
    void Assign(size_t count, const T& value) {
        FCount = count;
        if (count <= N) {
            std::fill(FInline.begin(), FInline.begin() + static_cast<ptrdiff_t>(count), value);
        } else {
            FHeap.assign(count, value);
        }
    }
    void Clear() { FCount = 0; }
    size_t Size() const { return FCount; }
    T* begin() { return FCount <= N ? FInline.data() : FHeap.data(); }
    T* end() { return begin() + FCount; }
    T& operator[](size_t i) { return begin()[i]; }

private:
    std::array<T, N> FInline{};
    std::vector<T> FHeap;
    size_t FCount = 0;
};

// Writes the prepared text over the text without spaces, which is never behind it: a name of two bytes or more
// becomes one. Places of names that overlap make a cluster, which is decided as a whole once the scan is past it:
// no place outside a cluster overlaps one inside.
template <class TOrigins>
class TPreparation {
public:
    TPreparation(std::string& text, TOrigins& origins) : FText(text), FOrigins(origins) {}

    void Run() {
        const size_t size = FText.size();
        for (size_t at = 0; at < size; ++at) {
            if (FPlaces.Size() > 0 && at >= FClusterEnd) DecideCluster();
            FindPlacesAt(at);
            if (FPlaces.Size() == 0) Copy(at);
        }
        if (FPlaces.Size() > 0) DecideCluster();
        FText.resize(FWritten);
    }

private:
    // Every name that is whole from at, shortest first.
    void FindPlacesAt(size_t at) {
        size_t node = 0;
        for (size_t next = at; next < FText.size(); ++next) {
            const uint8_t symbol = SymbolOf(FText[next]);
            if (symbol == kNoSymbol) return;
            node = NameTrie.Next[node][symbol];
            if (node == 0) return;
            const uint8_t row = NameTrie.Row[node];
            if (row == kNoOperator) continue;
            if (FPlaces.Size() == 0) FClusterStart = at;
            FPlaces.Push({at, row});
            FClusterEnd = std::max(FClusterEnd, next + 1);
        }
    }

    void Copy(size_t at) {
        FOrigins.Copy(at);
        FText[FWritten++] = FText[at];
    }

    void Replace(const TNamePlace& place) {
        FOrigins.Replace(place.Start, place.End());
        FText[FWritten++] = OperatorTable[place.Row].Code;
    }

    // The lone place of a cluster is replaced; else the places in the substitution order, each where it overlaps
    // none taken before it, then the cluster's bytes written left to right.
    void DecideCluster() {
        if (FPlaces.Size() == 1) {
            Replace(FPlaces[0]);
        } else {
            TakePlacesInOrder();
            WriteCluster();
        }
        FPlaces.Clear();
        FClusterEnd = 0;
    }

    void TakePlacesInOrder() {
        std::sort(FPlaces.begin(), FPlaces.end(), [](const TNamePlace& a, const TNamePlace& b) {
            const uint8_t rankA = SubstitutionRank[a.Row], rankB = SubstitutionRank[b.Row];
            return rankA != rankB ? rankA < rankB : a.Start < b.Start;
        });
        FMarks.Assign(FClusterEnd - FClusterStart, kFree);
        for (const TNamePlace& place : FPlaces) {
            const size_t from = place.Start - FClusterStart, to = place.End() - FClusterStart;
            if (!std::all_of(&FMarks[from], &FMarks[0] + to, [](uint8_t mark) { return mark == kFree; })) continue;
            std::fill(&FMarks[from], &FMarks[0] + to, kCovered);
            FMarks[from] = static_cast<uint8_t>(kFirstRow + place.Row);
        }
    }

    void WriteCluster() {
        for (size_t at = FClusterStart; at < FClusterEnd;) {
            const uint8_t mark = FMarks[at - FClusterStart];
            if (mark == kFree) {
                Copy(at++);
                continue;
            }
            const TNamePlace place{at, static_cast<uint8_t>(mark - kFirstRow)};
            Replace(place);
            at = place.End();
        }
    }

    // A byte of a cluster: in no place taken, inside one, or the first of one (kFirstRow plus its row).
    static constexpr uint8_t kFree = 0;
    static constexpr uint8_t kCovered = 1;
    static constexpr uint8_t kFirstRow = 2;

    std::string& FText;
    TOrigins& FOrigins;
    size_t FWritten = 0;
    TScratch<TNamePlace, 16> FPlaces;  // the places of the cluster under way
    size_t FClusterStart = 0;
    size_t FClusterEnd = 0;  // past the last byte of any of its places
    TScratch<uint8_t, 64> FMarks;
};

// A preparation that keeps no origins.
struct TNoOrigins {
    void Kept(size_t) {}
    void Copy(size_t) {}
    void Replace(size_t, size_t) {}
};

// The origin of each prepared byte: a copied byte's own, and for a code, the span of its whole name in the host's
// text (spaces inside it included).
class TTrackedOrigins {
public:
    explicit TTrackedOrigins(TTextOrigins& origins) : FOrigins(origins) {}
    void Kept(size_t host) { FHostAt.push_back(static_cast<uint32_t>(host)); }
    void Copy(size_t at) { FOrigins.push_back(TTextSpan{FHostAt[at], FHostAt[at] + 1}); }
    void Replace(size_t start, size_t end) { FOrigins.push_back(TTextSpan{FHostAt[start], FHostAt[end - 1] + 1}); }

private:
    TTextOrigins& FOrigins;
    std::vector<uint32_t> FHostAt;  // the host's position of each byte of the text without spaces
};

template <class TOrigins>
std::string PrepareTracked(std::string_view Text, TOrigins& origins) {
    std::string prepared(Text.size(), '\0');
    size_t kept = 0;
    for (size_t at = 0; at < Text.size(); ++at) {
        if (Text[at] == ' ') continue;
        origins.Kept(at);
        prepared[kept++] = Text[at];
    }
    prepared.resize(kept);
    TPreparation<TOrigins>(prepared, origins).Run();
    return prepared;
}

}  // namespace

std::string PrepareExpression(std::string_view Text) {
    TNoOrigins none;
    return PrepareTracked(Text, none);
}

std::string PrepareExpression(std::string_view Text, TTextOrigins& Origins) {
    Origins.clear();
    Origins.reserve(Text.size());
    TTrackedOrigins tracked(Origins);
    return PrepareTracked(Text, tracked);
}

TTextSpan HostSpan(const TTextOrigins& Origins, uint32_t HostSize, TTextSpan Place) {
    if (Place.Start >= Origins.size()) return TTextSpan{HostSize, HostSize};
    if (Place.End <= Place.Start) return TTextSpan{Origins[Place.Start].Start, Origins[Place.Start].Start};
    return TTextSpan{Origins[Place.Start].Start, Origins[Place.End - 1].End};
}
