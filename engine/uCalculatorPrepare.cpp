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

// A name of one byte would end at a node that the scan passes without looking.
static_assert([] {
    for (const TOperatorRec& row : OperatorTable)
        if (row.Name.size() == 1) return false;
    return true;
}(), "a name of one byte");

// The node that a name's first byte leads to from the root, for every byte; 0 where no name starts so (a space
// among them: spaces are gone before any name is matched).
constexpr auto StartNodeByByte = [] {
    std::array<uint8_t, 256> nodes{};
    for (int byte = 0; byte < 256; ++byte) {
        const uint8_t symbol = SymbolByByte[byte];
        nodes[byte] = symbol == kNoSymbol ? 0 : NameTrie.Next[0][symbol];
    }
    return nodes;
}();

// A place where a name is whole once the spaces are gone: the host's bytes [Start, End), from the name's first
// byte to its last, spaces among them included.
struct TNamePlace {
    size_t Start;
    size_t End;
    uint8_t Row;
};

// Up to N elements in place, so that a common text costs no allocation; more on the heap, where they stay until the
// scratch is emptied.
template <class T, size_t N>
class TScratch {
public:
    void Push(const T& item) {
        if (!FOnHeap && FCount < N) {
            FInline[FCount++] = item;
            return;
        }
        if (!FOnHeap) FHeap.assign(FInline.begin(), FInline.begin() + static_cast<ptrdiff_t>(FCount));
        FOnHeap = true;
        FHeap.resize(FCount);
        FHeap.push_back(item);
        ++FCount;
    }
    // count elements of value, replacing what there was.
    void Assign(size_t count, const T& value) {
        FCount = count;
        FOnHeap = count > N;
        if (FOnHeap) {
            FHeap.assign(count, value);
        } else {
            std::fill(FInline.begin(), FInline.begin() + static_cast<ptrdiff_t>(count), value);
        }
    }
    // The first count elements stay (count at most Size()); none, and the next ones go in place again.
    void Resize(size_t count) {
        FCount = count;
        if (count == 0) FOnHeap = false;
    }
    size_t Size() const { return FCount; }
    T* begin() { return FOnHeap ? FHeap.data() : FInline.data(); }
    T* end() { return begin() + FCount; }
    T& operator[](size_t i) { return begin()[i]; }

private:
    std::array<T, N> FInline;  // no initial values: only the first FCount are ever read
    std::vector<T> FHeap;
    size_t FCount = 0;
    bool FOnHeap = false;
};

// One pass over the host's text, spaces skipped, writing the prepared text. At each byte, every name that is whole
// from it is found in the trie. Places of names that overlap make a cluster, which is decided as a whole once the
// scan is past it: no place outside a cluster overlaps one inside.
template <class TOrigins>
class TPreparation {
public:
    TPreparation(std::string_view text, TOrigins& origins) : FText(text), FOrigins(origins) {}

    // The hot state lives in locals: the bytes written could otherwise be taken to change the members.
    void Run(std::string& prepared) {
        prepared.resize(FText.size());
        char* const out = prepared.data();
        size_t written = 0;
        for (size_t at = 0; at < FText.size();) {
            uint8_t node = 0;
            at = CopyUpToName(at, out, written, node);
            if (at == FText.size()) break;
            const size_t clusterEnd = ClusterEndFrom(at, node);
            if (clusterEnd == 0) {
                // A name goes on from here but none is whole: the byte is copied as any other.
                FOrigins.Copy(at);
                out[written++] = FText[at++];
                continue;
            }
            written = DecideCluster(out, written, clusterEnd);
            at = clusterEnd;
        }
        prepared.resize(written);
    }

private:
    // Copies the bytes from at, spaces dropped, up to the first from which a name may go on (its first node in
    // node): where it is, or the end of the text. The bytes outside every name take this loop alone.
    size_t CopyUpToName(size_t at, char* out, size_t& written, uint8_t& node) {
        const char* const text = FText.data();
        const size_t size = FText.size();
        size_t count = written;
        for (; at < size; ++at) {
            const char c = text[at];
            node = StartNodeByByte[static_cast<unsigned char>(c)];
            if (node != 0 && GoesOn(at, node)) break;
            if (c == ' ') continue;
            FOrigins.Copy(at);
            out[count++] = c;
        }
        written = count;
        return at;
    }

    // The places of the names whole from at and of every name that overlaps them, as far as they reach: the end
    // of the cluster, or 0 where no name is whole from at.
    size_t ClusterEndFrom(size_t at, uint8_t node) {
        size_t clusterEnd = FindPlacesFrom(at, node, 0);
        if (clusterEnd == 0) return 0;
        for (++at; at < clusterEnd; ++at) {
            const uint8_t next = StartNodeByByte[static_cast<unsigned char>(FText[at])];
            if (next != 0 && GoesOn(at, next)) clusterEnd = FindPlacesFrom(at, next, clusterEnd);
        }
        return clusterEnd;
    }

private:
    // Whether a name may go on from node, at the byte after at: the common case of a name's first byte followed by
    // no second one is decided here, with no call. A space may come before the second byte.
    bool GoesOn(size_t at, size_t node) const {
        if (at + 1 == FText.size()) return false;
        const char next = FText[at + 1];
        const uint8_t symbol = SymbolOf(next);
        return next == ' ' || (symbol != kNoSymbol && NameTrie.Next[node][symbol] != 0);
    }

    // Every name that is whole from at, whose first byte led to node, shortest first; the cluster's end after them.
    size_t FindPlacesFrom(size_t at, size_t node, size_t clusterEnd) {
        for (size_t last = at;;) {
            if (const uint8_t row = NameTrie.Row[node]; row != kNoOperator) {
                if (clusterEnd == 0) FClusterStart = at;
                FPlaces.Push({at, last + 1, row});
                clusterEnd = std::max(clusterEnd, last + 1);
            }
            do {
                ++last;
            } while (last < FText.size() && FText[last] == ' ');
            if (last == FText.size()) break;
            const uint8_t symbol = SymbolOf(FText[last]);
            if (symbol == kNoSymbol) break;
            node = NameTrie.Next[node][symbol];
            if (node == 0) break;
        }
        return clusterEnd;
    }

    size_t Replace(char* out, size_t written, const TNamePlace& place) {
        FOrigins.Replace(place.Start, place.End);
        out[written] = OperatorTable[place.Row].Code;
        return written + 1;
    }

    // The lone place of a cluster is replaced; else the places in the substitution order, each where it overlaps
    // none taken before it, then the cluster's bytes written left to right.
    size_t DecideCluster(char* out, size_t written, size_t clusterEnd) {
        if (FPlaces.Size() == 1) {
            written = Replace(out, written, FPlaces[0]);
        } else {
            TakePlacesInOrder(clusterEnd);
            written = WriteCluster(out, written, clusterEnd);
        }
        FPlaces.Resize(0);
        return written;
    }

    // Leaves the places taken, left to right.
    void TakePlacesInOrder(size_t clusterEnd) {
        if (TakeFirstOfOneStart()) return;
        std::sort(FPlaces.begin(), FPlaces.end(), [](const TNamePlace& a, const TNamePlace& b) {
            const uint8_t rankA = SubstitutionRank[a.Row], rankB = SubstitutionRank[b.Row];
            return rankA != rankB ? rankA < rankB : a.Start < b.Start;
        });
        FTaken.Assign(clusterEnd - FClusterStart, 0);
        uint8_t* const taken = FTaken.begin() - FClusterStart;  // by the host's position
        size_t kept = 0;
        for (const TNamePlace& place : FPlaces) {
            if (std::any_of(taken + place.Start, taken + place.End, [](uint8_t byte) { return byte != 0; })) continue;
            std::fill(taken + place.Start, taken + place.End, uint8_t{1});
            FPlaces[kept++] = place;
        }
        FPlaces.Resize(kept);
        std::sort(FPlaces.begin(), FPlaces.end(), [](const TNamePlace& a, const TNamePlace& b) { return a.Start < b.Start; });
    }

    // Places that all start at one byte (a name and the longer names it begins) overlap there: only the one first
    // in the substitution order is taken, with no sort and no marks.
    bool TakeFirstOfOneStart() {
        const auto startsElsewhere = [this](const TNamePlace& place) { return place.Start != FClusterStart; };
        if (std::any_of(FPlaces.begin(), FPlaces.end(), startsElsewhere)) return false;
        const TNamePlace first = *std::min_element(FPlaces.begin(), FPlaces.end(), [](const TNamePlace& a, const TNamePlace& b) {
            return SubstitutionRank[a.Row] < SubstitutionRank[b.Row];
        });
        FPlaces.Resize(1);
        FPlaces[0] = first;
        return true;
    }

    size_t WriteCluster(char* out, size_t written, size_t clusterEnd) {
        size_t at = FClusterStart;
        const auto copyUpTo = [&](size_t end) {
            for (; at < end; ++at) {
                if (FText[at] == ' ') continue;
                FOrigins.Copy(at);
                out[written++] = FText[at];
            }
        };
        for (const TNamePlace& place : FPlaces) {
            copyUpTo(place.Start);
            written = Replace(out, written, place);
            at = place.End;
        }
        copyUpTo(clusterEnd);
        return written;
    }

    std::string_view FText;
    TOrigins& FOrigins;
    TScratch<TNamePlace, 16> FPlaces;  // the places of the cluster under way
    size_t FClusterStart = 0;
    TScratch<uint8_t, 64> FTaken;  // for each byte of the cluster, whether a place taken covers it
};

// A preparation that keeps no origins.
struct TNoOrigins {
    void Copy(size_t) {}
    void Replace(size_t, size_t) {}
};

// The origin of each prepared byte: a copied byte's own, and for a code, the span of its whole name.
class TTrackedOrigins {
public:
    explicit TTrackedOrigins(TTextOrigins& origins) : FOrigins(origins) {}
    void Copy(size_t at) { FOrigins.push_back(TTextSpan{static_cast<uint32_t>(at), static_cast<uint32_t>(at + 1)}); }
    void Replace(size_t start, size_t end) {
        FOrigins.push_back(TTextSpan{static_cast<uint32_t>(start), static_cast<uint32_t>(end)});
    }

private:
    TTextOrigins& FOrigins;
};

}  // namespace

void PrepareExpression(std::string_view Text, std::string& Prepared) {
    TNoOrigins none;
    TPreparation<TNoOrigins>(Text, none).Run(Prepared);
}

std::string PrepareExpression(std::string_view Text) {
    std::string prepared;
    PrepareExpression(Text, prepared);
    return prepared;
}

std::string PrepareExpression(std::string_view Text, TTextOrigins& Origins) {
    Origins.clear();
    Origins.reserve(Text.size());
    TTrackedOrigins tracked(Origins);
    std::string prepared;
    TPreparation<TTrackedOrigins>(Text, tracked).Run(prepared);
    return prepared;
}

TTextSpan HostSpan(const TTextOrigins& Origins, uint32_t HostSize, TTextSpan Place) {
    if (Place.Start >= Origins.size()) return TTextSpan{HostSize, HostSize};
    if (Place.End <= Place.Start) return TTextSpan{Origins[Place.Start].Start, Origins[Place.Start].Start};
    return TTextSpan{Origins[Place.Start].Start, Origins[Place.End - 1].End};
}
