/*
 * Declares the JC_FIELDSMC entity. The column list below is expanded by CS_ENTITY_COLUMNS inside
 * the class. The class adds only its table definition and a constructor, with no save or delete
 * hooks of its own.
 */
#pragma once
// JC_FIELDSMC: one grid column's settings for one screen and operator.
#include "core/entities/Tbase.h"

// The columns of JC_FIELDSMC, in table order.
#define TJC_FIELDSMC_COLUMNS(X)                                                                                                            \
    X(Rw, int, autoid, Int)                                                                                                                \
    X(Rw, QString, czy, Str)                                                                                                               \
    X(Rw, QString, fname, Str)                                                                                                             \
    X(Rw, QString, BEN, Str)                                                                                                               \
    X(Rw, QString, BCH, Str)                                                                                                               \
    X(Rw, int, cd, Int)                                                                                                                    \
    X(Rw, int, gd, Int)                                                                                                                    \
    X(Rw, int, xh, Int)                                                                                                                    \
    X(Rw, int, chk, Bit)                                                                                                                   \
    X(Rw, int, imechk, Bit)

class TJC_FIELDSMC : public Tbase {
public:
    // One definition is shared by every instance; it is built on the first call, with autoid as an
    // Identity key.
    static const cs::TableDef& Def();
    // Passes Def() to Tbase, so each object is bound to JC_FIELDSMC from construction.
    explicit TJC_FIELDSMC(Tdm& dm);

    CS_ENTITY_COLUMNS(TJC_FIELDSMC_COLUMNS)
};
