#pragma once
// One function per migration, named after its file.
class Tdm;

namespace cs::migrations {

void m0001_frame(Tdm& dm);

} // namespace cs::migrations
