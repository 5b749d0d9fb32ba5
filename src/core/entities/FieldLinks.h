#pragma once
// Copies between a plain struct (what a screen or command holds) and an
// entity by one list of field-to-column links, instead of one setter call per
// field into the entity and one getter call per field back out of it.
//
//   const cs::FieldLink<Tdbjl, DocumentHeader> kHeader[] = {
//       CS_LOADED_FIELD(id, ID),     // read back only: the entity keys it
//       CS_FIELD(date, DJRQ),        // stored with setDJRQ, read with DJRQ()
//   };
//   cs::StoreFields(doc, header, kHeader);
//
// Fields are stored through the entity's setters, in list order, so a setter
// that refuses a value raises as a hand-written call would.
#include <cstddef>

namespace cs {

template <class Entity, class Row> struct FieldLink {
    void (*store)(Entity&, const Row&); // null: the field is only read back
    void (*load)(const Entity&, Row&);
};

template <class Entity, class Row, std::size_t N> void StoreFields(Entity& entity, const Row& row, const FieldLink<Entity, Row> (&links)[N])
{
    for (const auto& link : links)
        if (link.store)
            link.store(entity, row);
}

template <class Entity, class Row, std::size_t N> void LoadFields(const Entity& entity, Row& row, const FieldLink<Entity, Row> (&links)[N])
{
    for (const auto& link : links)
        link.load(entity, row);
}

} // namespace cs

// The struct's `member` is stored into, and read back from, the entity's
// column accessor `column`.
#define CS_FIELD(member, column)                                                                                                           \
    {                                                                                                                                      \
        [](auto& entity, const auto& row) { entity.set##column(row.member); },                                                             \
            [](const auto& entity, auto& row) { row.member = entity.column(); }                                                            \
    }
// Read back only: the entity's rules or the command fill the column.
#define CS_LOADED_FIELD(member, column)                                                                                                    \
    {                                                                                                                                      \
        nullptr, [](const auto& entity, auto& row) { row.member = entity.column(); }                                                       \
    }
