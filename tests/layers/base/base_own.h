// SPDX-License-Identifier: GPL-3.0-or-later
// A header of the planted bottom layer.
#pragma once
