// SPDX-License-Identifier: GPL-3.0-or-later
// Text for other programs: the single-byte Windows code page 1250 (Central
// European), written explicitly so the output does not depend on the machine.
#pragma once

#include <QByteArray>
#include <QString>

enum class TLineBreak { Keep, CrLf, Cr };

// A character the code page lacks becomes "?".
QByteArray EncodeCp1250(const QString &text);
QString DecodeCp1250(const QByteArray &bytes);
// Encodes after turning every line break (CR LF, LF or CR) into the one asked for.
QByteArray EncodeCp1250Lines(const QString &text, TLineBreak lineBreak);
bool IsValidUtf8(const QByteArray &bytes);
