// SPDX-License-Identifier: GPL-3.0-or-later
// The check that follows every shape-library call: a failure is shown to the
// user and the caller goes on.
#pragma once

#include <functional>
#include <QString>

// The program's text for a library result code; empty for codes it has no text for.
QString ShpdbMessage(int code);
// Code 0 does nothing. Otherwise shows the code's text, followed (for nCID >= 0)
// by the library's own reason for that instance, and returns normally.
void CheckShpdb(int code, int nCID);
// The code's text with the instance's reason, as CheckShpdb shows it.
QString ShpdbErrorText(int code, int nCID);

// Runs `work`, swallowing any exception: for library calls whose failure the
// program does not report.
void IgnoreExceptions(const std::function<void()> &work);
