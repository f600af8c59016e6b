// SPDX-License-Identifier: GPL-3.0-or-later
// The two database engines the data layer runs on, as the tests and the
// benchmarks name their cases.
#pragma once

#include <ostream>
#include <string>

enum class TEngine { Sqlite, PostgreSql };

inline std::string EngineLabel(TEngine engine)
{
    return engine == TEngine::Sqlite ? "Sqlite" : "PostgreSql";
}

inline std::ostream &operator<<(std::ostream &out, TEngine engine)
{
    return out << EngineLabel(engine);
}
