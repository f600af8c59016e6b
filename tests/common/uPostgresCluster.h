// SPDX-License-Identifier: GPL-3.0-or-later
// The throwaway cluster (pgcluster/) as the tests meet it: a PostgreSQL case
// skips with the reason when there is none.
#pragma once

#include "pgcluster/uPostgresCluster.h"

#include <gtest/gtest.h>

// Skips the current test when there is no cluster; otherwise sets `cluster`.
#define KORVEL_REQUIRE_POSTGRES(cluster)                                                           \
    TPostgresCluster *cluster = TPostgresCluster::Shared();                                        \
    if (!cluster)                                                                                  \
    GTEST_SKIP() << "PostgreSQL: " << TPostgresCluster::Unavailable().toStdString()
