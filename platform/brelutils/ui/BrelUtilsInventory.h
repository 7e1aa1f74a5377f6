// The utility library's reader of the decking inventory file: the products
// that decking and cassettes are made of, one record per item in file order.
#pragma once

#include "platform/afx/AfxString.h"

#include <tuple>
#include <vector>

// GUID text, name, first, second and third size, listed flag, category.
using CInventoryRecord = std::tuple<CString, CString, double, double, double, bool, short>;
using CInventoryRecordList = std::vector<CInventoryRecord>;

// Reads the inventory file (a program path) and appends its records. The
// file is XML; every element named "Item" (any case) is one record with the
// attributes "Guid", "Name", "Width", "Length", "Depth", "Listed" and
// "Category" (names of any case; a missing number reads as 0, a missing
// flag as not listed). The result is the number of records read; 0 for a
// missing or unreadable file, a negative number for a file that is no
// well-formed XML (the records before the fault are kept).
int GetInventoryCollection(const CString& strPath, CInventoryRecordList& records);
