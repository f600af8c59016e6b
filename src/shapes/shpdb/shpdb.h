// SPDX-License-Identifier: GPL-3.0-or-later
// The shape library: shaped outlines kept in numbered instances, stored in a
// database column, measured, drawn and exported. Every function answers an
// integer code, 0 = success.
#pragma once

// Starts the library once per run, before any instance is made.
int SHPDB_Init();
// Stops the library at the end of the run and releases every instance left.
int SHPDB_Done();
