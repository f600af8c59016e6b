// SPDX-License-Identifier: GPL-3.0-or-later
// The data half of a click on a grid title: sorts the field's dataset by it.
#pragma once

class TDatasetField;

// A memory table alternates ascending and descending, remembered in the
// field's tag (1 means the next click sorts descending). A query dataset sorts
// ascending unless it is already sorted ascending by that field alone; memo,
// binary and calculated fields of a query dataset are not sorted. True when
// the dataset was sorted.
bool SortDatasetByGridField(TDatasetField &field);
