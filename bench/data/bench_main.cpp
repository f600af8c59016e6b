// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmark entry: an application object for Qt SQL, Czech number formats,
// every benchmark on both engines.
#include "common/uBenchEngines.h"

#include <QCoreApplication>
#include <QLocale>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    return RunEngineBenchmarks(argc, argv);
}
