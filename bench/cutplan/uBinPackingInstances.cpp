// SPDX-License-Identifier: GPL-3.0-or-later
#include "uBinPackingInstances.h"

#include "base/uErrors.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

namespace {

// The numbers at the start of a line ("   10   10   HBIN,WBIN").
std::vector<double> LeadingNumbers(const QString &line)
{
    std::vector<double> numbers;
    for (const QString &field :
        line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        bool ok = false;
        const double value = field.toDouble(&ok);
        if (!ok)
            break;
        numbers.push_back(value);
    }
    return numbers;
}

std::vector<TBinInstance> ReadClassFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw EKorvelError(QStringLiteral("Soubor %1 nelze otevřít.").arg(fileName));
    std::vector<std::vector<double>> lines;
    QTextStream in(&file);
    while (!in.atEnd()) {
        std::vector<double> numbers = LeadingNumbers(in.readLine());
        if (!numbers.empty())
            lines.push_back(std::move(numbers));
    }
    std::vector<TBinInstance> instances;
    size_t at = 0;
    const auto need = [&](size_t count) {
        if (at >= lines.size() || lines[at].size() < count)
            throw EKorvelError(QStringLiteral("Soubor %1 je poškozený.").arg(fileName));
        return lines[at++];
    };
    while (at < lines.size()) {
        TBinInstance instance;
        instance.cls = int(need(1)[0]);
        instance.n = int(need(1)[0]);
        instance.rel = int(need(2)[0]);
        const std::vector<double> bin = need(2);
        instance.hBin = bin[0];
        instance.wBin = bin[1];
        for (int i = 0; i < instance.n; ++i) {
            const std::vector<double> item = need(2);
            instance.items.push_back({item[0], item[1]});
        }
        instances.push_back(std::move(instance));
    }
    return instances;
}

} // namespace

std::vector<TBinInstance> ReadBinInstances(const QString &folder)
{
    std::vector<TBinInstance> all;
    const QDir dir(folder);
    for (const QString &name :
        dir.entryList({QStringLiteral("Class_*.2bp")}, QDir::Files, QDir::Name))
        for (TBinInstance &instance : ReadClassFile(dir.filePath(name)))
            all.push_back(std::move(instance));
    return all;
}

QHash<QString, int> ReadBestKnown(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw EKorvelError(QStringLiteral("Soubor %1 nelze otevřít.").arg(fileName));
    static const QRegularExpression row(
        QStringLiteral("Class_(\\d+)\\.2bp_(\\d+)_(\\d+),\\s*(\\d+)"));
    QHash<QString, int> best;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QRegularExpressionMatch m = row.match(in.readLine());
        if (m.hasMatch())
            best.insert(QStringLiteral("%1_%2_%3")
                            .arg(m.captured(1).toInt())
                            .arg(m.captured(2))
                            .arg(m.captured(3)),
                m.captured(4).toInt());
    }
    return best;
}
