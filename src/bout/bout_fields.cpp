#include "bout/bout_fields.h"

#include <cstdio>
#include <cstring>
#include <type_traits>

#include "bout/battle_state.h"
#include "bout_field_list.inc"  // BOUT_FIELDS_<Record>(F), written at build time from battle_state.h

namespace {

struct FieldTable;

// One field of a record: where it lies, and for an array or a record of the
// bout, how to find the element within it.
struct Field {
    const char* name;
    std::size_t (*offsetIn)(const void* record);  // bytes from the record's start
    std::size_t size;
    std::size_t elementSize;   // an array's element; a scalar's own size
    int rank;                  // 0, 1 or 2 dimensions
    std::size_t innerExtent;   // the second dimension of a two-dimensional array
    const FieldTable* fields;  // the element's own fields when it is a record of the bout
    bool isInt;                // the element is an int, whose values are shown
};

struct FieldTable {
    const Field* fields;
    int count;
};

template <typename Record, typename Member>
constexpr Field MakeField(const char* name, std::size_t (*offsetIn)(const void*), const FieldTable* fields) {
    using Element = std::remove_all_extents_t<Member>;
    return Field{name,
                 offsetIn,
                 sizeof(Member),
                 sizeof(Element),
                 static_cast<int>(std::rank_v<Member>),
                 std::rank_v<Member> >= 2 ? std::extent_v<Member, 1> : 1,
                 fields,
                 std::is_same_v<Element, int>};
}

template <typename Record>
std::size_t OffsetOf(const void* record, const void* member) {
    return static_cast<std::size_t>(static_cast<const unsigned char*>(member) -
                                    static_cast<const unsigned char*>(record));
}

// The records' own fields, which hold nothing but scalars and small arrays.
#define SCALAR_FIELD(record, member)                                                                          \
    MakeField<record, decltype(record::member)>(                                                              \
        #member,                                                                                              \
        [](const void* r) { return OffsetOf<record>(r, &static_cast<const record*>(r)->member); }, nullptr),

#define TABLE_OF(record)                                                                   \
    const Field k##record##Fields[] = {BOUT_FIELDS_##record(SCALAR_FIELD)};                \
    const FieldTable k##record##Table = {k##record##Fields,                                \
                                         static_cast<int>(sizeof k##record##Fields / sizeof(Field))};

TABLE_OF(Fighter)
TABLE_OF(PanelCell)
TABLE_OF(Block)
TABLE_OF(Clone)
TABLE_OF(MissileSlot)
TABLE_OF(KoPiece)
TABLE_OF(Meteor)
TABLE_OF(TrainingSide)

// The bout's own fields, whose elements may be the records above.
template <typename Element>
constexpr const FieldTable* TableOf() {
    if constexpr (std::is_same_v<Element, Fighter>) return &kFighterTable;
    else if constexpr (std::is_same_v<Element, PanelCell>) return &kPanelCellTable;
    else if constexpr (std::is_same_v<Element, Block>) return &kBlockTable;
    else if constexpr (std::is_same_v<Element, Clone>) return &kCloneTable;
    else if constexpr (std::is_same_v<Element, MissileSlot>) return &kMissileSlotTable;
    else if constexpr (std::is_same_v<Element, KoPiece>) return &kKoPieceTable;
    else if constexpr (std::is_same_v<Element, Meteor>) return &kMeteorTable;
    else if constexpr (std::is_same_v<Element, TrainingSide>) return &kTrainingSideTable;
    else return nullptr;
}

#define BOUT_FIELD(record, member)                                                                 \
    MakeField<record, decltype(record::member)>(                                                   \
        #member, [](const void* r) { return OffsetOf<record>(r, &static_cast<const record*>(r)->member); }, \
        TableOf<std::remove_all_extents_t<decltype(record::member)>>()),

const Field kBoutFields[] = {BOUT_FIELDS_Bout(BOUT_FIELD)};
const FieldTable kBoutTable = {kBoutFields, static_cast<int>(sizeof kBoutFields / sizeof(Field))};

// Appends to the path while there is room.
void Append(char* out, std::size_t size, const char* text) {
    const std::size_t used = std::strlen(out);
    if (used + 1 < size) std::snprintf(out + used, size - used, "%s", text);
}

// Describes the field of `table` holding byte `at` of a record at `base` in
// a and b; recurses into a record's elements.
void Describe(const FieldTable& table, const unsigned char* a, const unsigned char* b, std::size_t at,
              char* out, std::size_t size) {
    for (int i = 0; i < table.count; ++i) {
        const Field& field = table.fields[i];
        const std::size_t start = field.offsetIn(a);
        if (at < start || at >= start + field.size) continue;
        Append(out, size, field.name);
        const std::size_t element = (at - start) / field.elementSize;
        char index[32] = "";
        if (field.rank == 1) std::snprintf(index, sizeof index, "[%zu]", element);
        if (field.rank == 2)
            std::snprintf(index, sizeof index, "[%zu][%zu]", element / field.innerExtent, element % field.innerExtent);
        Append(out, size, index);
        const std::size_t elementStart = start + element * field.elementSize;
        if (field.fields != nullptr) {
            Append(out, size, ".");
            Describe(*field.fields, a + elementStart, b + elementStart, at - elementStart, out, size);
        } else if (field.isInt) {
            int va = 0, vb = 0;
            std::memcpy(&va, a + elementStart, sizeof va);
            std::memcpy(&vb, b + elementStart, sizeof vb);
            char values[48];
            std::snprintf(values, sizeof values, ": %d against %d", va, vb);
            Append(out, size, values);
        }
        return;
    }
    Append(out, size, "(between fields)");
}

}  // namespace

void DescribeFirstDifference(const Bout& a, const Bout& b, char* out, std::size_t size) {
    if (size == 0) return;
    out[0] = '\0';
    const auto* pa = reinterpret_cast<const unsigned char*>(&a);
    const auto* pb = reinterpret_cast<const unsigned char*>(&b);
    for (std::size_t i = 0; i < sizeof(Bout); ++i) {
        if (pa[i] == pb[i]) continue;
        Describe(kBoutTable, pa, pb, i, out, size);
        return;
    }
    Append(out, size, "nothing");
}
