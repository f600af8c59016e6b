// SPDX-License-Identifier: GPL-3.0-or-later
// DXF files read back by an independent reader (ezdxf): audit errors, the
// layer table and, per layer, the entities with their closed polylines, arcs
// (vertices with a bulge), rightmost vertex and texts.
#pragma once

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

inline QJsonObject ReadDxf(const QString &file)
{
    static const char *const kReader = R"(
import json, sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
audit = doc.audit()
layers = {}
for e in doc.modelspace():
    info = layers.setdefault(e.dxf.layer, {"count": 0, "closed": 0, "bulges": 0, "texts": [], "maxx": -1e9})
    info["count"] += 1
    if e.dxftype() == "POLYLINE":
        if e.is_closed:
            info["closed"] += 1
        for v in e.vertices:
            if abs(v.dxf.bulge) > 1e-9:
                info["bulges"] += 1
            info["maxx"] = max(info["maxx"], v.dxf.location.x)
    if e.dxftype() == "TEXT":
        info["texts"].append(e.dxf.text)
print(json.dumps({"errors": len(audit.errors), "encoding": doc.encoding,
                  "table": sorted(l.dxf.name for l in doc.layers), "layers": layers}))
)";
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"), QString::fromLatin1(kReader), file});
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

// An empty object when the file has no entity on that layer.
inline QJsonObject DxfLayer(const QJsonObject &dxf, const QString &name)
{
    return dxf.value(QStringLiteral("layers")).toObject().value(name).toObject();
}

// The layers that hold at least one entity.
inline QStringList DxfUsedLayers(const QJsonObject &dxf)
{
    return dxf.value(QStringLiteral("layers")).toObject().keys();
}

inline QStringList DxfTexts(const QJsonObject &layer)
{
    QStringList texts;
    for (const QJsonValue &text : layer.value(QStringLiteral("texts")).toArray())
        texts << text.toString();
    return texts;
}

// The layers every board file has.
inline QStringList DxfLayerTable()
{
    return {QStringLiteral("Deska"), QStringLiteral("Dílec"), QStringLiteral("Kóta"),
        QStringLiteral("Olepení"), QStringLiteral("Text")};
}
