#pragma once
// A company database made only to be looked at: the program's own migrations
// up to a version, run on an empty database. What it holds is, by definition,
// our schema of that version; backup and the company check compare with it.
#include "core/db/ConnectionConfig.h"

#include <memory>

class Tdm;

namespace cs {

class ScratchCompany {
public:
    // SQLite: an in-memory database. PostgreSQL: a new database from
    // template0 on the server `server` names (the connecting role needs
    // CREATEDB), dropped again when this object goes. Throws Error.
    ScratchCompany(const ConnectionConfig& server, int version);
    ~ScratchCompany();
    ScratchCompany(const ScratchCompany&) = delete;
    ScratchCompany& operator=(const ScratchCompany&) = delete;

    Tdm& dm() { return *dm_; }
    const ConnectionConfig& config() const { return config_; }

private:
    ConnectionConfig config_;
    ConnectionConfig server_;
    std::unique_ptr<Tdm> dm_;
};

} // namespace cs
