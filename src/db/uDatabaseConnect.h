// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a catalogue or orders database and checking that it holds our tables.
#pragma once

#include "base/uErrors.h"

#include <QString>

#include <memory>

class TDatabaseConnection;

// The database could not be connected (or is no database of ours).
class EDatabaseConnectException : public EKorvelError
{
public:
    using EKorvelError::EKorvelError;
};

// Any failure raises EDatabaseConnectException with `failure`; a journal left
// write-protected raises the connection's own read-only error.
std::unique_ptr<TDatabaseConnection> OpenCatalogueDatabase(
    const QString &path, const QString &failure);
std::unique_ptr<TDatabaseConnection> OpenOrdersDatabase(
    const QString &path, const QString &failure);
