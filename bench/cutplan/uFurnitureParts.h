// SPDX-License-Identifier: GPL-3.0-or-later
// Furniture-like parts for measuring the optimizer: carcass sides, bottoms,
// shelves, doors and backs in several decors and thicknesses, and a stock of
// 2800 x 2070 boards (one grainless decor so that plan B differs).
#pragma once

#include "cutplan/uDesky.h"
#include "cutplan/uPartTable.h"

#include <random>

// Hand parts carry negative keys and their own sizes; order parts go through
// the layout-size provider.
inline TPartTable FurnitureParts(int count, bool handParts, unsigned seed = 42)
{
    static const char *const decors[] = {"Buk", "Dub sonoma", "Bílá", "Antracit"};
    std::mt19937 random(seed);
    const auto between = [&random](int low, int high) {
        return double(std::uniform_int_distribution<int>(low, high)(random));
    };
    TPartTable table;
    table.reserve(size_t(count));
    for (int key = 1; key <= count; ++key) {
        TPartRow row;
        row.idZakazkaKorpusDilce = handParts ? -key : key;
        row.Uzivatelsky = handParts;
        row.Dekor = QString::fromUtf8(decors[key % 4]);
        row.Tloustka = 18;
        row.EvCisloDilce = QStringLiteral("D%1").arg(key);
        switch (key % 6) {
        case 0: // side
            row.Delka = between(300, 2200);
            row.Sirka = between(300, 600);
            break;
        case 1: // bottom or top
            row.Delka = between(300, 600);
            row.Sirka = between(300, 1200);
            break;
        case 2: // shelf
            row.Delka = between(250, 560);
            row.Sirka = between(260, 1160);
            break;
        case 3: // door, 25 mm in two decors
            row.Delka = between(300, 2200);
            row.Sirka = between(200, 600);
            if (key % 4 < 2)
                row.Tloustka = 25;
            break;
        case 4: // back, thin board
            row.Delka = between(300, 2200);
            row.Sirka = between(300, 1200);
            row.Tloustka = 8;
            break;
        default: // front strip
            row.Delka = between(60, 200);
            row.Sirka = between(300, 1200);
        }
        table.push_back(row);
    }
    return table;
}

inline std::vector<TSkladRow> FurnitureStock()
{
    std::vector<TSkladRow> stock;
    int id = 1;
    for (const char *decor : {"Buk", "Dub sonoma", "Bílá", "Antracit"})
        for (const double tloustka : {18.0, 25.0, 8.0})
            stock.push_back({id++, 2070, 2800, tloustka, 1000000, QString::fromUtf8(decor), 320,
                QString::fromUtf8(decor) == QStringLiteral("Bílá")});
    return stock;
}
